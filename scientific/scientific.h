// scientific.h: the scientific functions over the number engine: exponential, logarithms,
// powers and roots; trigonometry in three angle units; hyperbolic functions; the factorial;
// and the computed constants.
#pragma once

#include "computed_constants.h"
#include "correct_rounding.h"
#include "exponential.h"
#include "factorial.h"
#include "gamma.h"
#include "hyperbolic.h"
#include "rational_helpers.h"
#include "rounded_factorial.h"
#include "rounded_functions.h"
#include "series.h"
#include "trigonometry.h"
