// rational_helpers.cpp: the measures and in-place steps on a fraction shared by the functions.
#include "rational_helpers.h"

#include <cmath>

// Measures a fraction's size from the top word positions of its two parts, without dividing, and
// tests it against the running precision or the tolerance. The other helpers overwrite a fraction
// in place or build one from two integers.
int64_t WordMagnitude(const Rational& value) noexcept {
  return value.numerator->Top() - value.denominator->Top();
}

bool IsNegligible(const Rational& value) noexcept {
  return WordMagnitude(value) * DigitsPerWord <= -int64_t{EnginePrecision};
}

bool WithinTolerance(const Rational& value) {
  return RatGreater(value, *RAT_NEG_EPSILON) && RatLess(value, *RAT_EPSILON);
}

// The sign is carried by both parts, so both are set; the digits stay untouched.
void MakeAbsolute(Rational& x) noexcept {
  x.numerator->sign = 1;
  x.denominator->sign = 1;
}

// The copy is complete before the swap, so x keeps its old value if copying throws, and value may
// be x itself.
void Assign(Rational& x, const Rational& value) {
  RationalPtr copy = RatCopy(value);
  RatSwap(x, *copy);
}

RationalPtr Fraction(int32_t numerator, int32_t denominator) {
  return RatFromParts(NumFromInt(numerator, WORD_BASE), NumFromInt(denominator, WORD_BASE));
}
