// integer_part.h: the integer part of a value rounded to the working precision, and the
// operations built on it.
#pragma once

#include <cstdint>

#include "rational.h"

// a rounded half away from zero to EnginePrecision digits of EngineRadix, then truncated toward
// zero; when P cannot hold the integer digits and one more, it is rounded to that many digits
// instead. Computed by one exact division of the parts, so the cost is that division's. The
// result is always an integer over +1, and a zero is +0 (a value already over +-1 keeps its
// numerator's digits).
// ENGINE_OUT_OF_MEMORY only when a's parts, their powers of 2^31 written out, exceed a Number.
void RatInt(Rational& a);
// For a caller that only multiplies the integer part and subtracts the product (the reductions
// of angles): true when |a| < 1/2, whose integer part is 0 at any rounding. The caller then uses
// 0/1 instead of RatInt(a): RatMul makes every zero 0/1, and a zero's exponent and sign do not
// reach a sum, so the remainder is the same record, without the division.
bool RatIntegerPartIsZero(const Rational& a);
// The signed 32-bit integer part of a (wrapping: 4294967295 gives -1).
// ENGINE_INVALID_INPUT beyond +-(2^32 - 1).
int32_t RatToInt(const Rational& a);
// a - RatInt(a / b) * b; for a of a word or more (|a| >= about 2^31) with the precision raised by
// the digits of a's integer part for its duration (restored on every exit). Errors as RatDiv.
void RatModTrunc(Rational& a, const Rational& b);
// An upper bound of the number of radix digits of trunc(|a|), from the bit lengths of its parts
// (a few above the exact count); 0 when |a| < 1 is certain.
int64_t RatIntegerDigitsBound(const Rational& a) noexcept;
