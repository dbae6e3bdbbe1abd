// two_pi.cpp: 2 pi to any number of digits by Machin's formula, summed in fixed point.
#include "two_pi.h"

#include <cmath>
#include <vector>

#include "digit_loops.h"

namespace {

// A fixed-point magnitude: words of 2^31, least significant first; the value is the integer
// they make divided by 2^(31 * (size - 1)), so the top word holds the integer part.
using FixedPoint = std::vector<uint32_t>;

// value /= divisor in place, from the top word `top` down (the words above it are zero);
// returns the new top.
int64_t DivideSmall(FixedPoint& value, int64_t top, uint32_t divisor) noexcept {
  DivideByDigit(value.data(), value.data(), top + 1, divisor);
  while (top > 0 && value[static_cast<size_t>(top)] == 0) --top;
  return top;
}

// sum += term or sum -= term over words 0 .. top, carrying or borrowing above (the sum stays
// non-negative: the partial sums of an alternating series with falling terms are positive).
void AddTo(FixedPoint& sum, const FixedPoint& term, int64_t top, bool subtract) noexcept {
  const int64_t length = static_cast<int64_t>(sum.size());
  if (subtract) {
    SubtractFrom(sum.data(), length, term.data(), top + 1);
  } else {
    AddInto(sum.data(), length, term.data(), top + 1);
  }
}

// atan(1/x) = 1/x - 1/(3 x^3) + 1/(5 x^5) - ..., in fixed point with `words` words; each floor
// loses less than a unit of the last word. Stops when the power of 1/x is zero or the user asks
// to stop.
FixedPoint ArcTangentOfInverse(uint32_t x, size_t words) {
  FixedPoint sum(words, 0), power(words, 0), term(words, 0);
  power[words - 1] = 1;
  int64_t top = DivideSmall(power, static_cast<int64_t>(words) - 1, x);  // 1/x
  const uint32_t square = x * x;
  bool subtract = false;
  for (uint32_t oddNumber = 1;; oddNumber += 2) {
    DivideByDigit(term.data(), power.data(), top + 1, oddNumber);  // AddTo reads no higher word
    AddTo(sum, term, top, subtract);
    subtract = !subtract;
    top = DivideSmall(power, top, square);
    if ((top == 0 && power[0] == 0) || StopRequested()) break;
  }
  return sum;
}

NumberPtr NumberFromFixed(const FixedPoint& value) {
  int64_t count = static_cast<int64_t>(value.size());
  while (count > 1 && value[static_cast<size_t>(count - 1)] == 0) --count;
  NumberPtr n = NumAlloc(static_cast<int32_t>(count));
  for (int64_t i = 0; i < count; ++i) n->digits[i] = value[static_cast<size_t>(i)];
  n->count = static_cast<int32_t>(count);
  n->sign = 1;
  return n;
}

}  // namespace

RationalPtr TwoPiToDigits(int64_t digits) {
  // The words for the digits asked, and two more: each series loses less than one unit of the
  // last word per term, and there are far fewer than 2^31 terms.
  const double bits = static_cast<double>(digits + 1) * std::log2(static_cast<double>(EngineRadix));
  const int64_t fractionWords = static_cast<int64_t>(std::ceil(bits / WORD_BITS)) + 2;
  if (fractionWords > MaxNumberWords / 2) throw EngineError(ENGINE_OUT_OF_MEMORY);
  const size_t words = static_cast<size_t>(fractionWords) + 1;
  // 2 pi = 8 (4 atan(1/5) - atan(1/239)).
  NumberPtr numerator = NumberFromFixed(ArcTangentOfInverse(5, words));
  NumMul(numerator, *NumFromInt(32, WORD_BASE));
  NumberPtr second = NumberFromFixed(ArcTangentOfInverse(239, words));
  NumMul(second, *NumFromInt(-8, WORD_BASE));
  NumAdd(numerator, *second, WORD_BASE);
  NumberPtr denominator = NumFromInt(1, WORD_BASE);  // 2^(31 fractionWords)
  denominator->exponent = static_cast<int32_t>(fractionWords);
  return RatFromParts(std::move(numerator), std::move(denominator));
}
