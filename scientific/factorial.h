// factorial.h: x! for every x that is not a negative integer: an exact product for
// non-negative integers, Gamma(x + 1) otherwise. Each replaces its operand.
#pragma once

#include "engine.h"

// ENGINE_INVALID_INPUT for negative integers (and negative values whose fraction is negligible).
void RatFactorial(Rational& x);
// Gamma(y) for 0 < y < 1, by the lower incomplete gamma series at a cut-off beyond which the
// tail is below the precision.
void RatGamma(Rational& y);
