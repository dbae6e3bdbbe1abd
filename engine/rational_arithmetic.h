// rational_arithmetic.h: sums, products and quotients of fractions with the trimming rule,
// exact comparisons, remainders, clamping and integer powers. The first operand is replaced by
// the result; the second is only read.
#pragma once

#include <cstdint>

#include "rational.h"
#include "rational_trim.h"

void RatAdd(Rational& a, const Rational& b);
void RatSub(Rational& a, const Rational& b);
// a * b, trimmed. A zero a becomes 0/1.
void RatMul(Rational& a, const Rational& b);
// a / b, trimmed. ENGINE_DIVIDE_BY_ZERO for a != 0, b = 0 (a is left altered);
// ENGINE_UNDEFINED for 0 / 0.
void RatDiv(Rational& a, const Rational& b);

bool RatIsZero(const Rational& a) noexcept;
bool RatEqual(const Rational& a, const Rational& b);
bool RatNotEqual(const Rational& a, const Rational& b);
bool RatLess(const Rational& a, const Rational& b);
bool RatLessEqual(const Rational& a, const Rational& b);
bool RatGreater(const Rational& a, const Rational& b);
bool RatGreaterEqual(const Rational& a, const Rational& b);

// a = -a (the numerator's sign flipped; a zero may carry either sign).
void RatNegate(Rational& a) noexcept;

// a minus its integer part, keeping the sign of a; never rounds.
void RatFrac(Rational& a);
// a - trunc(a / b) * b, exact, with the sign of a. ENGINE_UNDEFINED for b = 0.
void RatRem(Rational& a, const Rational& b);
// a limited to -b .. b (b >= 0).
void RatClamp(Rational& a, const Rational& b);
// a^n, trimmed along the way; a^0 = 1. ENGINE_INVALID_INPUT for n = -2^31, whose inverse
// power has no 32-bit count.
void RatPowInt(Rational& a, int32_t n);
