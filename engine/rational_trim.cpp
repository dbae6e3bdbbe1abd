// rational_trim.cpp: the trimming of fractions to the working precision.
#include "rational_trim.h"

#include <algorithm>

namespace {

// Removes `words` low words from one part of a fraction: lowers its exponent where it can,
// else discards its lowest digits. The part keeps its top word (callers cut fewer words than
// the part has above its lowest).
void CutLowWords(Number& part, int64_t words) noexcept {
  if (words <= part.exponent) {
    part.exponent -= static_cast<int32_t>(words);
    return;
  }
  const int64_t dropped = words - part.exponent;
  std::copy(part.digits + dropped, part.digits + part.count, part.digits);
  std::fill(part.digits + (part.count - dropped), part.digits + part.count, 0u);
  part.count -= static_cast<int32_t>(dropped);
  part.exponent = 0;
}

}  // namespace

void RatTrim(Rational& a) noexcept {
  Number& numerator = *a.numerator;
  Number& denominator = *a.denominator;
  const int64_t words = RatTrimWords(std::min(numerator.Top(), denominator.Top()));
  if (words > 0) {
    CutLowWords(numerator, words);
    CutLowWords(denominator, words);
  }
  const int32_t common = std::min(numerator.exponent, denominator.exponent);
  numerator.exponent -= common;
  denominator.exponent -= common;
}
