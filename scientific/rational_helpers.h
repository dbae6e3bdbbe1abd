// rational_helpers.h: the small measures and in-place steps on a fraction that the scientific
// functions share: its word magnitude and negligibility, the tolerance test, its sign, and
// assignment.
#pragma once

#include <cstdint>

#include "engine.h"

// Top position of the numerator minus that of the denominator, in words of 2^31, taken from
// the records as they stand: 0 for values between about 2^-31 and 2^31.
int64_t WordMagnitude(const Rational& value) noexcept;

// True when the word magnitude, in radix digits, is at or below -P: the value lies below about
// r^-P (about 10^-28 and smaller in decimal at precision 32), where it no longer shows beside 1.
bool IsNegligible(const Rational& value) noexcept;

// True when -epsilon < value < epsilon (both strict).
bool WithinTolerance(const Rational& value);

// x = |x| (both parts' signs made +1).
void MakeAbsolute(Rational& x) noexcept;
// numerator / denominator, exact.
RationalPtr Fraction(int32_t numerator, int32_t denominator);
// x = value, a copy of it.
void Assign(Rational& x, const Rational& value);
