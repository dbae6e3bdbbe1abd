// two_pi.cpp: 2 pi to any number of digits from the Chudnovsky series and a Pell-equation
// fraction for sqrt(10005), as an exact fraction cut to the digits asked.
#include "two_pi.h"

#include <bit>
#include <cmath>
#include <utility>

#include "chudnovsky_series.h"

namespace {

constexpr int32_t kRadicand = 10005;

// A fraction x / y with x^2 - 10005 y^2 = 1 and y of at least `halfBits` bits, so that
//   x / y - sqrt(10005) = 1 / (y (x + y sqrt(10005))) < 1 / (2 * 10005 y^2) < 2^-(2 halfBits - 2)
// relative (x / y lies above the root, by less than that).
// From the smallest solution 4001^2 - 10005 * 40^2 = 1, each step squares x + y sqrt(10005):
// x' = x^2 + 10005 y^2, y' = 2 x y, again a solution, with y' about y^2: the bits double.
struct PellFraction {
  NumberPtr x;
  NumberPtr y;
};

int64_t BitLength(const Number& n) {
  return (int64_t{n.exponent} + n.count - 1) * WORD_BITS + std::bit_width(n.digits[n.count - 1]);
}

PellFraction SquareRootOfRadicand(int64_t halfBits) {
  PellFraction root{NumFromInt(4001, WORD_BASE), NumFromInt(40, WORD_BASE)};
  while (BitLength(*root.y) < halfBits && !StopRequested()) {
    NumberPtr xSquared = NumCopy(*root.x);
    NumMul(xSquared, *xSquared);
    NumberPtr ySquared = NumCopy(*root.y);
    NumMul(ySquared, *ySquared);
    NumMul(ySquared, *NumFromInt(kRadicand, WORD_BASE));
    NumMul(root.y, *root.x);
    NumMul(root.y, *NumFromInt(2, WORD_BASE));
    NumAdd(xSquared, *ySquared, WORD_BASE);
    root.x = std::move(xSquared);
  }
  return root;
}

// n without its low words beyond the top `keepWords` (floored; exponent raised to match): a
// relative change below 2^(-31 (keepWords - 1)).
NumberPtr CutToWords(const Number& n, int64_t keepWords) {
  if (n.count <= keepWords) return NumCopy(n);
  const int32_t dropped = static_cast<int32_t>(n.count - keepWords);
  NumberPtr cut = NumAlloc(static_cast<int32_t>(keepWords));
  for (int64_t i = 0; i < keepWords; ++i) cut->digits[i] = n.digits[dropped + i];
  cut->count = static_cast<int32_t>(keepWords);
  cut->sign = n.sign;
  cut->exponent = n.exponent + dropped;
  return cut;
}

}  // namespace

RationalPtr TwoPiToDigits(int64_t digits) {
  // The words for the digits asked, and two more.
  const double digitBits =
      static_cast<double>(digits + 1) * std::log2(static_cast<double>(EngineRadix));
  const int64_t fractionWords = static_cast<int64_t>(std::ceil(digitBits / WORD_BITS)) + 2;
  // The series multiplies numbers of fractionWords + 2 words by each other.
  if (fractionWords + 2 > NumberCapacityWords() / 2) throw EngineError(ENGINE_OUT_OF_MEMORY);
  const int64_t bits = fractionWords * WORD_BITS;
  // Relative errors: the series' tail below 2^-bits; the cuts inside the sum, kept to
  // fractionWords + 2 words, below 2^(-31 (fractionWords + 1) + 4) < 2^-bits; x / y above
  // sqrt(10005) by less than 2^-bits; cutting the numerator and the denominator to
  // fractionWords + 1 words, each below 2^(-31 fractionWords) = 2^-bits. Together below
  // 5 * 2^-bits, which the two spare words keep far below radix^-(digits + 1).
  ChudnovskySum sum = ChudnovskyPartialSum(ChudnovskyTermsForBits(bits), fractionWords + 2);
  PellFraction root = SquareRootOfRadicand(bits / 2 + 1);
  // 2 pi = 2 * 426880 sqrt(10005) Q / T, with sqrt(10005) as x / y.
  NumberPtr numerator = std::move(sum.q);
  NumMul(numerator, *root.x);
  NumMul(numerator, *NumFromInt(2 * 426880, WORD_BASE));
  NumberPtr denominator = std::move(sum.t);
  NumMul(denominator, *root.y);
  return RatFromParts(CutToWords(*numerator, fractionWords + 1),
                      CutToWords(*denominator, fractionWords + 1));
}
