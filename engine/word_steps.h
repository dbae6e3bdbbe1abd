// word_steps.h: the in-place steps on the words of a number that series and reductions take:
// counting up, cutting low words, scaling by whole words. Each is exact or states its error.
#pragma once

#include <cstdint>

#include "number.h"
#include "rational.h"

// n + 1 for a non-negative integer n, in place in its lowest word when that does not carry (a
// series counter advances so), exact.
void NumIncrement(NumberPtr& n);
// Drops the `words` lowest digits of n (count - words, exponent + words): n moves toward zero by
// less than one unit of its lowest digit kept. Nothing when words <= 0 or n has no more digits
// than that.
void NumDropLowWords(Number& n, int32_t words) noexcept;
// a * 2^(31 words), exact: the numerator's exponent goes up by `words` (down when negative), or
// the denominator's the other way when `throughDenominator`.
void RatScaleByWords(Rational& a, int64_t words, bool throughDenominator);
// Takes the common power of 2^31 out of both parts (value unchanged).
void RatRemoveCommonWords(Rational& a) noexcept;
