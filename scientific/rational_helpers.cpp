// rational_helpers.cpp: the measures and in-place steps on a fraction shared by the functions.
#include "rational_helpers.h"

#include <cmath>
#include <limits>

namespace {

// log2 |n| from its top two words (the top one non-zero in normal form; zeros above it are
// skipped for safety). -infinity for zero.
double Log2OfNumber(const Number& n) noexcept {
  int32_t top = n.count - 1;
  while (top >= 0 && n.digits[top] == 0) --top;
  if (top < 0) return -std::numeric_limits<double>::infinity();
  double leading = n.digits[top];
  if (top > 0) leading += n.digits[top - 1] / static_cast<double>(WORD_BASE);
  return std::log2(leading) + static_cast<double>(WORD_BITS) * (int64_t{n.exponent} + top);
}

}  // namespace

int64_t WordMagnitude(const Rational& value) noexcept {
  return value.numerator->Top() - value.denominator->Top();
}

double Log2OfMagnitude(const Rational& value) noexcept {
  return Log2OfNumber(*value.numerator) - Log2OfNumber(*value.denominator);
}

bool IsNegligible(const Rational& value) noexcept {
  return WordMagnitude(value) * DigitsPerWord <= -int64_t{EnginePrecision};
}

bool WithinTolerance(const Rational& value) {
  return RatGreater(value, *RAT_NEG_EPSILON) && RatLess(value, *RAT_EPSILON);
}

void MakeAbsolute(Rational& x) noexcept {
  x.numerator->sign = 1;
  x.denominator->sign = 1;
}

void Assign(Rational& x, const Rational& value) {
  RationalPtr copy = RatCopy(value);
  RatSwap(x, *copy);
}
