// stirling_coefficients.cpp: the Stirling series' coefficients B_2k / (2k (2k - 1)), exact, by
// the integer recurrence of the tangent numbers.
#include "stirling_coefficients.h"

#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

#include "rational_helpers.h"

namespace {

struct Coefficients {
  std::vector<RationalPtr> exact;  // exact[k - 1] = c_k
  std::vector<double> log2;        // log2 |c_k|
};

Coefficients& Held() {
  static Coefficients held;
  return held;
}

// The tangent numbers T_1 .. T_n (1, 2, 16, 272, 7936, ...; tan x = sum T_k x^(2k-1)/(2k-1)!)
// by the recurrence of integers only (Brent and Harvey, "Fast computation of Bernoulli, tangent
// and secant numbers", 2011):
//   T_k = (k - 1) T_(k-1) for k = 2 .. n, then for k = 2 .. n and j = k .. n, in place:
//   T_j = (j - k) T_(j-1) + (j - k + 2) T_j.
// n^2 / 2 products by a small integer and as many sums of integers of at most 2n log2(n) bits.
std::vector<NumberPtr> TangentNumbers(int32_t count) {
  std::vector<NumberPtr> t;
  t.push_back(NumFromInt(1, WORD_BASE));
  for (int32_t k = 2; k <= count; ++k) {
    NumberPtr next = NumCopy(*t.back());
    NumMul(next, *NumFromInt(k - 1, WORD_BASE));
    t.push_back(std::move(next));
  }
  for (int32_t k = 2; k <= count; ++k) {
    for (int32_t j = k; j <= count; ++j) {  // in place: T_(j-1) is already this round's
      NumberPtr& current = t[static_cast<size_t>(j - 1)];
      NumMul(current, *NumFromInt(j - k + 2, WORD_BASE));
      NumberPtr left = NumCopy(*t[static_cast<size_t>(j - 2)]);
      NumMul(left, *NumFromInt(j - k, WORD_BASE));
      NumAdd(current, *left, WORD_BASE);
    }
  }
  return t;
}

// c_k = (-1)^(k-1) T_k / (2^2k (2^2k - 1) (2k - 1)), from B_2k = (-1)^(k-1) 2k T_k /
// (2^2k (2^2k - 1)).
RationalPtr CoefficientFromTangent(const Number& tangent, int32_t k) {
  NumberPtr numerator = NumCopy(tangent);
  numerator->sign = k % 2 == 1 ? 1 : -1;
  NumberPtr power = NumFromInt(2, WORD_BASE);
  NumPowInt(power, 2 * k);  // 2^2k
  NumberPtr lessOne = NumCopy(*power);
  NumAdd(lessOne, *NumFromInt(-1, WORD_BASE), WORD_BASE);
  NumMul(power, *lessOne);
  NumMul(power, *NumFromInt(2 * k - 1, WORD_BASE));
  return RatFromParts(std::move(numerator), std::move(power));
}

void MakeAtLeast(int32_t count) {
  Coefficients& held = Held();
  if (static_cast<int32_t>(held.exact.size()) >= count) return;
  // Doubling keeps the total work of the recurrences within twice that of the last one.
  const int32_t target = std::max(count, 2 * static_cast<int32_t>(held.exact.size()));
  const std::vector<NumberPtr> tangents = TangentNumbers(target);
  Coefficients made;
  for (int32_t k = 1; k <= target; ++k) {
    made.exact.push_back(CoefficientFromTangent(*tangents[static_cast<size_t>(k - 1)], k));
    made.log2.push_back(RatLog2Estimate(*made.exact.back()));
  }
  held = std::move(made);  // only a complete list replaces the one held
}

}  // namespace

const Rational& StirlingCoefficient(int32_t k) {
  assert(k >= 1);
  MakeAtLeast(k);
  return *Held().exact[static_cast<size_t>(k - 1)];
}

double StirlingCoefficientLog2(int32_t k) {
  assert(k >= 1);
  MakeAtLeast(k);
  return Held().log2[static_cast<size_t>(k - 1)];
}
