// factorial.h: x! for every x that is not a negative integer: an exact product for
// non-negative integers, Gamma(x + 1) otherwise. Each replaces its operand.
#pragma once

#include "engine.h"

// ENGINE_INVALID_INPUT for negative integers (and negative values whose fraction is negligible).
void RatFactorial(Rational& x);
// The end of RatFactorial once its downward steps P = x0 (x0 - 1) ... (x + 1) have brought the
// argument x0 down to x, at or below 0 or negligible: x! = P * x!, by the exact integer
// factorial for a negligible x, else by upward steps for x below -1 and Gamma(x + 1). x is
// replaced by the result; when a stop is requested, by the partial product.
void RatFactorialFromDownwardProduct(Rational& x, Rational& product);
// Gamma(y) for 0 < y < 1, by the lower incomplete gamma series at a cut-off beyond which the
// tail is below the precision.
void RatGamma(Rational& y);
