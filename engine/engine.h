// engine.h: the number engine: exact fractions of arbitrary-length integers, their arithmetic,
// their text in radixes 2 to 64, and the engine's set-up and constants.
#pragma once

#include "allocation.h"
#include "bitwise.h"
#include "digit_arithmetic.h"
#include "engine_error.h"
#include "engine_globals.h"
#include "engine_setup.h"
#include "integer_part.h"
#include "log2_estimate.h"
#include "number.h"
#include "precision_raise.h"
#include "prime_factorial.h"
#include "range_product.h"
#include "rational.h"
#include "rational_arithmetic.h"
#include "rounding.h"
#include "text_conversion.h"
#include "trimmed_product.h"
#include "utf8.h"
#include "word_reduction.h"
#include "word_steps.h"
