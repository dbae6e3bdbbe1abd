// whole_division.h: the exact quotient and remainder of two magnitudes of any exponents.
#pragma once

#include "number.h"

// |numerator| = quotient * divisor' + remainder with 0 <= remainder < divisor', all positive
// integers of exponent 0, where divisor' is |denominator| with the common power of 2^31 of the
// two parts left out (the quotient does not change; divisor and remainder are on one scale).
// Exact: one long division (Newton's reciprocal over the fast products for long operands, else
// (quotient words + 1) * divisor words digit products).
// A stop request during a long division leaves quotient and remainder zero (a partial result).
// ENGINE_DIVIDE_BY_ZERO for a zero denominator (the record a failed division can leave on the
// stack of pending operators); ENGINE_OUT_OF_MEMORY when a part, its power of 2^31 written out,
// exceeds a Number.
struct WholeQuotient {
  NumberPtr quotient;
  NumberPtr remainder;
  NumberPtr divisor;
};
WholeQuotient DivideWhole(const Number& numerator, const Number& denominator);
