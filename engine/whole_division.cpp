// whole_division.cpp: the exact quotient and remainder of two magnitudes, by one long division.
#include "whole_division.h"

#include <algorithm>

#include "digit_arithmetic.h"
#include "engine_error.h"
#include "magnitude.h"
#include "newton_division.h"
#include "number_capacity.h"
#include "number_internal.h"

// Lays both magnitudes out as plain word arrays on one scale, trims high zero words, then either
// answers at once for a smaller dividend or runs one long division. Input signs are never read.
WholeQuotient DivideWhole(const Number& numerator, const Number& denominator) {
  // Exponents 5 and 3 give common 3, so the numerator's digits start at word 2 and the
  // denominator's at word 0.
  const int64_t common = std::min(numerator.exponent, denominator.exponent);
  const int64_t dividendLength = numerator.Top() - common;
  const int64_t divisorLength = denominator.Top() - common;
  // Checked before allocating, because a wide exponent gap makes a short number long once written
  // out.
  if (dividendLength > NumberCapacityWords() || divisorLength > NumberCapacityWords()) {
    throw EngineError(ENGINE_OUT_OF_MEMORY);
  }
  DigitBuffer dividend(static_cast<size_t>(dividendLength));
  std::copy(numerator.digits, numerator.digits + numerator.count,
            dividend.data() + (numerator.exponent - common));
  DigitBuffer divisor(static_cast<size_t>(divisorLength));
  std::copy(denominator.digits, denominator.digits + denominator.count,
            divisor.data() + (denominator.exponent - common));
  // Comparing by length below is valid only without high zero words.
  const int64_t dividendWords = SignificantLength(dividend.data(), dividendLength);
  const int64_t divisorWords = SignificantLength(divisor.data(), divisorLength);
  if (divisorWords == 0) throw EngineError(ENGINE_DIVIDE_BY_ZERO);

  WholeQuotient result;
  // Set before the branch, so both returns carry it.
  result.divisor = NumFromDigits(divisor.data(), divisorWords, 0, 1);
  if (dividendWords < divisorWords ||
      (dividendWords == divisorWords &&
       CompareDigits(dividend.data(), divisor.data(), divisorWords) < 0)) {
    result.quotient = NumFromInt(0, WORD_BASE);
    // A zero dividend still keeps one digit.
    result.remainder = NumFromDigits(dividend.data(), std::max<int64_t>(dividendWords, 1), 0, 1);
    return result;
  }
  // Five words by three give at most three quotient words.
  DigitBuffer quotient(static_cast<size_t>(dividendWords - divisorWords + 1));
  DigitBuffer rest(static_cast<size_t>(divisorWords));
  DivideLong(dividend.data(), dividendWords, divisor.data(), divisorWords, quotient.data(),
             rest.data());
  result.quotient = NumFromDigits(quotient.data(), dividendWords - divisorWords + 1, 0, 1);
  result.remainder = NumFromDigits(rest.data(), divisorWords, 0, 1);
  return result;
}
