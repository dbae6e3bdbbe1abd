// log2_estimate.h: the size of a value in bits, estimated from its leading words: for sizes,
// thresholds and first guesses (an exponent to start from, guard digits), never for a result.
#pragma once

#include "number.h"
#include "rational.h"

// log2 |n| from its top two words (zeros above the top one skipped), within about 2^-30
// relative of the exact logarithm; -infinity for zero.
double NumLog2Estimate(const Number& n) noexcept;
// log2 |a| = NumLog2Estimate of the numerator minus that of the denominator; -infinity for zero.
double RatLog2Estimate(const Rational& a) noexcept;
