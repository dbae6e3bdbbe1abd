// word_steps.cpp: counting up, cutting low words and scaling by whole words, in place.
#include "word_steps.h"

#include <algorithm>

#include "digit_arithmetic.h"
#include "engine_error.h"
#include "number_internal.h"

void NumIncrement(NumberPtr& n) {
  // Only at exponent 0 does digits[0] count units; a digit already at WORD_MASK would carry, so
  // NumAdd takes that case.
  if (n->count > 0 && n->exponent == 0 && n->sign > 0 && n->digits[0] < WORD_MASK) {
    ++n->digits[0];
    return;
  }
  NumAdd(n, *NumFromInt(1, WORD_BASE), WORD_BASE);
}

void NumDropLowWords(Number& n, int32_t words) noexcept {
  if (words <= 0 || words >= n.count) return;
  // Digits lie lowest first: with count 5 and words 2, digits 2..4 move to 0..2, then slots 3 and
  // 4 are zeroed.
  std::copy(n.digits + words, n.digits + n.count, n.digits);
  std::fill(n.digits + (n.count - words), n.digits + n.count, 0u);
  n.count -= words;
  n.exponent += words;
}

void RatScaleByWords(Rational& a, int64_t words, bool throughDenominator) {
  Number& part = throughDenominator ? *a.denominator : *a.numerator;
  // Summed in 64 bits so that a result beyond int32_t reaches the check before the narrowing cast.
  const int64_t exponent = int64_t{part.exponent} + (throughDenominator ? -words : words);
  CheckedPosition(exponent);  // the exponent field holds it, or ENGINE_OUT_OF_MEMORY
  part.exponent = static_cast<int32_t>(exponent);
}

void RatRemoveCommonWords(Rational& a) noexcept {
  // The minimum may be negative: exponents -2 and 3 become 0 and 5.
  const int32_t common = std::min(a.numerator->exponent, a.denominator->exponent);
  a.numerator->exponent -= common;
  a.denominator->exponent -= common;
}
