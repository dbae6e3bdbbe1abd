// differential_newton_division.cpp: the division by a Newton reciprocal against Knuth's
// division (DivideDigits), quotient and remainder digit for digit, on seeded random and
// adversarial operands on both sides of its threshold; and a stopped division gives zeros.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "magnitude.h"
#include "newton_division.h"
#include "test_support.h"

namespace {

using Digits = std::vector<uint32_t>;

Digits RandomDigits(std::mt19937_64& random, int64_t length) {
  Digits digits(static_cast<size_t>(length));
  for (uint32_t& digit : digits) digit = static_cast<uint32_t>(random() & WORD_MASK);
  return digits;
}

// DivideLong and DivideDigits on the same u and v (v's top made non-zero).
void ExpectSameAsKnuth(const Digits& u, Digits v, const std::string& label) {
  SCOPED_TRACE(label + ": " + std::to_string(u.size()) + " / " + std::to_string(v.size()) +
               " words");
  if (v.back() == 0) v.back() = 1;
  const int64_t nu = static_cast<int64_t>(u.size());
  const int64_t nv = static_cast<int64_t>(v.size());
  Digits quotient(static_cast<size_t>(nu - nv + 1)), remainder(v.size());
  Digits knuthQuotient(quotient.size()), knuthRemainder(v.size());
  DivideLong(u.data(), nu, v.data(), nv, quotient.data(), remainder.data());
  DivideDigits(u.data(), nu, v.data(), nv, knuthQuotient.data(), knuthRemainder.data(), WORD_BASE);
  EXPECT_TRUE(quotient == knuthQuotient) << "quotients differ";
  EXPECT_TRUE(remainder == knuthRemainder) << "remainders differ";
}

// u = q v + r for the given q and r (r < v), as a digit vector of |q| + |v| words.
Digits Compose(const Digits& q, const Digits& v, const Digits& r) {
  Digits u(q.size() + v.size(), 0u);
  MultiplyDigits(q.data(), static_cast<int64_t>(q.size()), v.data(), static_cast<int64_t>(v.size()),
                 u.data(), WordBaseOps{});
  const uint32_t carry = AddInto(u.data(), static_cast<int64_t>(u.size()), r.data(),
                                 static_cast<int64_t>(r.size()));
  EXPECT_EQ(carry, 0u);
  return u;
}

TEST(NewtonDivisionTest, QuotientAndRemainderAreKnuths) {
  constexpr uint64_t kSeed = 0x4E3770;
  std::mt19937_64 random(kSeed);
  SCOPED_TRACE("seed " + std::to_string(kSeed));
  const int64_t t = NewtonDivisionThreshold;
  // (quotient words, divisor words): under and at the threshold, a divisor much longer and much
  // shorter than the quotient (on both sides of the length ratio), and both long.
  const int64_t r = NewtonDivisionMaxLengthRatio;
  const std::pair<int64_t, int64_t> shapes[] = {
      {t - 1, t},     {t, t - 1},         {t, t},         {t + 1, 5 * t},  {3 * t, t},
      {2 * t, 2 * t}, {t + 7, t + 130},   {r * t, t},     {r * t + 1, t}};
  for (const auto& [quotientWords, divisorWords] : shapes) {
    const Digits v = RandomDigits(random, divisorWords);
    ExpectSameAsKnuth(RandomDigits(random, quotientWords + divisorWords - 1), v, "random");
    // The extremes of the remainder: u = q v exactly and u = q v + v - 1.
    Digits q = RandomDigits(random, quotientWords);
    Digits vTop = v;
    vTop.back() |= 1;
    ExpectSameAsKnuth(Compose(q, vTop, Digits(1, 0u)), vTop, "exact multiple");
    Digits vMinusOne = vTop;
    SubtractFrom(vMinusOne.data(), static_cast<int64_t>(vMinusOne.size()), Digits(1, 1u).data(), 1);
    ExpectSameAsKnuth(Compose(q, vTop, vMinusOne), vTop, "largest remainder");
  }
  // Divisors whose reciprocal lies at the ends of its range: B^(n-1) (reciprocal B^(n+1)
  // exactly) and B^n - 1, against dividends of all ones and B^k.
  for (const int64_t words : {t, 2 * t + 3}) {
    Digits smallest(static_cast<size_t>(words - 1), 0u);
    smallest.push_back(1);
    Digits largest(static_cast<size_t>(words), WORD_MASK);
    Digits ones(static_cast<size_t>(2 * words + 5), WORD_MASK);
    Digits power(static_cast<size_t>(2 * words + 4), 0u);
    power.push_back(1);
    for (const Digits* v : {&smallest, &largest}) {
      ExpectSameAsKnuth(ones, *v, "all ones");
      ExpectSameAsKnuth(power, *v, "power of B");
    }
  }
}

TEST(NewtonDivisionTest, AStoppedDivisionGivesZeros) {
  std::mt19937_64 random(7);
  const int64_t words = 4 * NewtonDivisionThreshold;
  const Digits u = RandomDigits(random, 2 * words);
  Digits v = RandomDigits(random, words);
  v.back() |= 1;
  Digits quotient(static_cast<size_t>(words + 1), 5u), remainder(v.size(), 5u);
  EngineAbort = 1;
  DivideLong(u.data(), 2 * words, v.data(), words, quotient.data(), remainder.data());
  EngineAbort = 0;
  EXPECT_TRUE(quotient == Digits(quotient.size(), 0u));
  EXPECT_TRUE(remainder == Digits(remainder.size(), 0u));
}

}  // namespace
