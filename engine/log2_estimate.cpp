// log2_estimate.cpp: log2 of a magnitude from its leading words.
#include "log2_estimate.h"

#include <cmath>
#include <limits>

// Takes the logarithm of a number's leading words alone and adds the word position as whole bits,
// so a ratio needs only a subtraction, no division.
double NumLog2Estimate(const Number& n) noexcept {
  int32_t top = n.count - 1;
  while (top >= 0 && n.digits[top] == 0) --top;
  if (top < 0) return -std::numeric_limits<double>::infinity();
  double leading = n.digits[top];
  if (top > 0) leading += n.digits[top - 1] / static_cast<double>(WORD_BASE);
  // Digits {0, 1} with exponent 0 give log2(1) + 31 * (0 + 1) = 31.
  return std::log2(leading) + static_cast<double>(WORD_BITS) * (int64_t{n.exponent} + top);
}

double RatLog2Estimate(const Rational& a) noexcept {
  // A zero denominator under a non-zero numerator gives +infinity; zero over zero gives NaN.
  return NumLog2Estimate(*a.numerator) - NumLog2Estimate(*a.denominator);
}
