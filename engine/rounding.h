// rounding.h: the one rounding rule of displayed values: a fraction rounded half away from zero
// to a number of significant digits in a radix, exactly, saying whether anything was cut off.
#pragma once

#include <cstdint>

#include "number.h"
#include "rational.h"

// sign * mantissa * radix^exponent, with radix^(digits - 1) <= mantissa < radix^digits, or the
// zero (mantissa 0, exponent 0, sign +1).
struct RoundedValue {
  NumberPtr mantissa;    // base 2^31, integer, non-negative
  int64_t exponent = 0;  // in digits of the radix
  int32_t sign = 1;
  bool inexact = false;  // true when the value was not already on a digits-digit number
};

// radix^count (count >= 0), exact. The powers of up to 4096 digits are the ones every rounding
// and error bound asks for again and again: each is kept after its first use (as plain digits,
// per thread, outside the engine's records) and copied from there.
NumberPtr NumRadixPower(uint32_t radix, int64_t count);

// a rounded half away from zero to `digits` significant digits of `radix` (2 .. 64). Exact: the
// decision reads every digit of a's parts, so a value just below or at a tie is never taken for
// its neighbour. a is only read. Under a stop request the result is a partial value (zero when
// the stop comes first).
RoundedValue RoundToDigits(const Rational& a, uint32_t radix, int32_t digits);

// The same, and `settled`: whether every value within `bound` (>= 0) of a rounds to the same
// number (conservative: false when unsure, as on the lowest number of a decade). One division.
RoundedValue RoundToDigitsWithin(const Rational& a, const Rational& bound, uint32_t radix,
                                 int32_t digits, bool& settled);

// The rule itself: a value that falls short of the next rounding point by `shortfall` rounds up
// to it when 2 shortfall <= unit, the distance between rounding points (both on one scale,
// magnitudes): half away from zero, so an exact tie goes up.
bool RoundsUpToNext(const Number& shortfall, const Number& unit);

// Whether RoundToDigits divides exactly by radix^exponent: a zero, a value within
// 2^+-(4096 + digits log2 radix) of 1 (a power of at most some 130 words beyond the digits'),
// or within 2^+-2^18 with its parts at least an eighth as long as the power. Beyond, the power
// is known from below to a few hundred bits and the exact division only decides values within
// about 2^-250 of a tie (the value scaled near radix^digits is then always near enough).
// Measured at 32 digits on a value of five words over five: the exact rounding takes 1.9 us at
// 10^1000, 4.4 us at 10^2500 and 120 us at 10^20000, the scaled powers 2.5 to 2.9 us from
// 10^1000 on.
bool ExactRoundingIsCheap(const Rational& a, uint32_t radix, int32_t digits);

// True when both are the same rounded number.
bool SameRounding(const RoundedValue& a, const RoundedValue& b);

// The rounded number as a Number whose digits and exponent are in `radix`.
NumberPtr RoundedToRadixNumber(const RoundedValue& rounded, uint32_t radix);

// The rounded number as a fraction.
RationalPtr RoundedToRational(const RoundedValue& rounded, uint32_t radix);

// A value no smaller than |b| with at most two words in each part: error bounds need no more
// digits, and short parts keep their sums and products cheap. The numerator is cut and raised
// by a unit of its lowest word kept, the denominator cut.
RationalPtr RatBoundAbove(const Rational& b);

// a + b or a - b (when `subtract`), exact: neither part is trimmed. For the ends of an interval
// around an approximation, which must not move.
RationalPtr RatExactSum(const Rational& a, const Rational& b, bool subtract);
// a * b and a / b, exact: parts multiplied, nothing trimmed (for bounds and exact tests).
RationalPtr RatExactProduct(const Rational& a, const Rational& b);
RationalPtr RatExactQuotient(const Rational& a, const Rational& b);
