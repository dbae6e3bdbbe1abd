// differential_word_product.cpp: the paired-word product of short magnitudes against the
// schoolbook product one digit at a time, digit for digit, on seeded random operands.
#include <gtest/gtest.h>

#include <algorithm>
#include <ios>
#include <vector>

#include "differential_operands.h"
#include "magnitude.h"
#include "number_internal.h"
#include "test_support.h"

namespace {

// Every length pair the paired product takes is reachable: lengths up to its limit, biased to
// the short ones (the 4 to 30 words of series terms) and to the limit itself.
int64_t Length(OperandMaker& maker) {
  switch (maker.Below(4)) {
    case 0:
      return maker.Between(1, 8);
    case 1:
      return maker.Between(3, 40);
    case 2:
      return PairedProductMaxWords - maker.Below(4);
    default:
      return maker.Between(1, static_cast<int32_t>(PairedProductMaxWords));
  }
}

std::vector<uint32_t> Digits(OperandMaker& maker, int64_t length) {
  std::vector<uint32_t> digits(static_cast<size_t>(length));
  const bool allOnes = maker.OneIn(8);  // the largest column sums and carries
  for (uint32_t& digit : digits) digit = allOnes ? WORD_BASE - 1 : maker.Digit(WORD_BASE);
  return digits;
}

TEST(WordProductTest, PairedProductMatchesSchoolbook) {
  constexpr uint64_t seed = 0x5eed2026u;
  OperandMaker maker(seed);
  int reported = 0;
  for (int caseIndex = 0; caseIndex < 4000 && reported < 5; ++caseIndex) {
    const std::vector<uint32_t> a = Digits(maker, Length(maker));
    const std::vector<uint32_t> b = Digits(maker, Length(maker));
    const int64_t na = static_cast<int64_t>(a.size());
    const int64_t nb = static_cast<int64_t>(b.size());
    std::vector<uint32_t> expected(static_cast<size_t>(na + nb + 1), 0u);
    MultiplyDigitsSchoolbook(a.data(), na, b.data(), nb, expected.data(), WordBaseOps{});
    // Old contents and the digit past the product must not matter or change.
    std::vector<uint32_t> actual(static_cast<size_t>(na + nb + 1), 0x5A5A5A5Au);
    actual[static_cast<size_t>(na + nb)] = 0;
    if (UsesPairedProduct(na, nb)) {
      MultiplyWordPairs(a.data(), na, b.data(), nb, actual.data());
    } else {
      std::fill(actual.begin(), actual.end(), 0u);
      MultiplyDigits(a.data(), na, b.data(), nb, actual.data(), WordBaseOps{});
    }
    if (actual != expected) {
      size_t first = 0;
      while (actual[first] == expected[first]) ++first;
      ADD_FAILURE() << "paired product differs; seed 0x" << std::hex << seed << std::dec
                    << ", case " << caseIndex << ", lengths " << na << " x " << nb
                    << ", first wrong digit " << first << ": " << actual[first] << " instead of "
                    << expected[first];
      ++reported;
    }
  }
}

// The largest column sums at the limits of both column summations: all digits 2^31 - 1, with
// the shorter operand just inside (30 words, 15 limbs) and just outside (31, 32 words) the
// summation without an overflow count, and both operands at the paired product's limit.
TEST(WordProductTest, AllOnesAtTheLimitsMatchSchoolbook) {
  const int64_t lengths[][2] = {{30, 30}, {30, 256}, {31, 31}, {32, 256}, {256, 256}, {3, 3}, {3, 256}};
  for (const auto& pair : lengths) {
    const std::vector<uint32_t> a(static_cast<size_t>(pair[0]), WORD_BASE - 1);
    const std::vector<uint32_t> b(static_cast<size_t>(pair[1]), WORD_BASE - 1);
    std::vector<uint32_t> expected(static_cast<size_t>(pair[0] + pair[1]), 0u);
    MultiplyDigitsSchoolbook(a.data(), pair[0], b.data(), pair[1], expected.data(), WordBaseOps{});
    std::vector<uint32_t> actual(expected.size(), 0u);
    ASSERT_TRUE(UsesPairedProduct(pair[0], pair[1]));
    MultiplyWordPairs(a.data(), pair[0], b.data(), pair[1], actual.data());
    EXPECT_EQ(actual, expected) << pair[0] << " x " << pair[1] << " words";
  }
}

// Every pair of short lengths (each kept product size has its own unrolled code), random digits
// and all digits 2^31 - 1.
TEST(WordProductTest, EveryShortLengthPairMatchesSchoolbook) {
  constexpr uint64_t seed = 0x5407e11u;
  OperandMaker maker(seed);
  for (int64_t na = 3; na <= 20; ++na) {
    for (int64_t nb = 3; nb <= 20; ++nb) {
      for (const bool allOnes : {false, true}) {
        std::vector<uint32_t> a(static_cast<size_t>(na), WORD_BASE - 1);
        std::vector<uint32_t> b(static_cast<size_t>(nb), WORD_BASE - 1);
        if (!allOnes) {
          for (uint32_t& digit : a) digit = maker.Digit(WORD_BASE);
          for (uint32_t& digit : b) digit = maker.Digit(WORD_BASE);
        }
        std::vector<uint32_t> expected(static_cast<size_t>(na + nb), 0u);
        MultiplyDigitsSchoolbook(a.data(), na, b.data(), nb, expected.data(), WordBaseOps{});
        std::vector<uint32_t> actual(expected.size(), 0u);
        MultiplyWordPairs(a.data(), na, b.data(), nb, actual.data());
        ASSERT_EQ(actual, expected) << "seed 0x" << std::hex << seed << std::dec << ", " << na
                                    << " x " << nb << " words" << (allOnes ? ", all ones" : "");
      }
    }
  }
}

// Through NumMul: the same records (sign, count, exponent, digits) as a product formed by the
// schoolbook on a copy.
TEST(WordProductTest, NumMulRecordsMatchSchoolbook) {
  constexpr uint64_t seed = 0x70d0c7u;
  OperandMaker maker(seed);
  for (int caseIndex = 0; caseIndex < 2000; ++caseIndex) {
    NumberPtr a = maker.Random(WORD_BASE, 60, -3, 3);
    NumberPtr b = maker.Random(WORD_BASE, 60, -3, 3);
    NumberPtr expected = NumAlloc(a->count + b->count);
    MultiplyDigitsSchoolbook(a->digits, a->count, b->digits, b->count, expected->digits,
                             WordBaseOps{});
    expected->count = a->count + b->count;
    while (expected->count > 1 && expected->digits[expected->count - 1] == 0) --expected->count;
    expected->sign = a->sign * b->sign;
    expected->exponent = a->exponent + b->exponent;
    NumMul(a, *b);
    if (IsUnit(*b)) continue;  // a unit factor keeps a's record: covered by the engine tests
    ASSERT_TRUE(SameRecord(*a, *expected))
        << "seed 0x" << std::hex << seed << std::dec << ", case " << caseIndex << "\n  NumMul  "
        << Describe(*a) << "\n  expected " << Describe(*expected);
  }
}

// NumMul by a one-word factor (a series counter) into a record with room to spare, which takes
// the product in place: the same record as the schoolbook on a copy, and the block past the
// count still zero.
TEST(WordProductTest, OneWordFactorInPlaceMatchesSchoolbook) {
  constexpr uint64_t seed = 0x70d0c8u;
  OperandMaker maker(seed);
  for (int caseIndex = 0; caseIndex < 4000; ++caseIndex) {
    NumberPtr made = maker.Random(WORD_BASE, 70, -3, 3);
    // The same value in a block with 2 to 5 digits to spare.
    NumberPtr a = NumAlloc(made->count + 1 + static_cast<int32_t>(maker.Below(4)));
    a->count = made->count;
    a->sign = made->sign;
    a->exponent = made->exponent;
    std::copy(made->digits, made->digits + made->count, a->digits);
    NumberPtr b = maker.Make(WORD_BASE, 1, -2, 2);
    if (maker.OneIn(8)) b->digits[0] = WORD_BASE - 1;
    if (maker.OneIn(16)) b->digits[0] = 0;
    NumberPtr expected = NumAlloc(a->count + 1);
    MultiplyDigitsSchoolbook(a->digits, a->count, b->digits, 1, expected->digits, WordBaseOps{});
    expected->count = a->count + 1;
    while (expected->count > 1 && expected->digits[expected->count - 1] == 0) --expected->count;
    expected->sign = a->sign * b->sign;
    expected->exponent = a->exponent + b->exponent;
    const bool unitFactor = IsUnit(*b);
    NumMul(a, *b);
    if (unitFactor) continue;  // a unit factor keeps a's record: covered by the engine tests
    bool zeroPastCount = true;
    for (int32_t i = a->count; i < a->capacity; ++i) zeroPastCount = zeroPastCount && a->digits[i] == 0;
    ASSERT_TRUE(SameRecord(*a, *expected) && zeroPastCount)
        << "seed 0x" << std::hex << seed << std::dec << ", case " << caseIndex << "\n  NumMul  "
        << Describe(*a) << "\n  expected " << Describe(*expected);
  }
}

}  // namespace
