// differential_long_multiplication.cpp: the Karatsuba and transform products against the
// schoolbook product, digit for digit, on seeded random operands of lengths on both sides of
// every threshold, and NumMul records against a schoolbook-built record.
#include <gtest/gtest.h>

#include <ios>
#include <random>
#include <vector>

#include "differential_operands.h"
#include "long_multiplication.h"
#include "magnitude.h"
#include "number_transform.h"
#include "number_internal.h"
#include "radix_words.h"
#include "test_support.h"

namespace {

// Digits biased toward carry chains: all ones, zeros, runs, single bits.
std::vector<uint32_t> RandomDigits(std::mt19937_64& random, int64_t length) {
  std::vector<uint32_t> digits(static_cast<size_t>(length));
  const int shape = static_cast<int>(random() % 5);
  for (uint32_t& digit : digits) {
    switch (shape) {
      case 0:
        digit = 0x7FFFFFFFu;  // the largest digit everywhere: longest carries
        break;
      case 1:
        digit = random() % 4 == 0 ? static_cast<uint32_t>(random() & 0x7FFFFFFFu) : 0u;  // sparse
        break;
      case 2:
        digit = random() % 2 == 0 ? 0x7FFFFFFFu : 0u;
        break;
      default:
        digit = static_cast<uint32_t>(random() & 0x7FFFFFFFu);
    }
  }
  return digits;
}

std::vector<uint32_t> SchoolbookProduct(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  std::vector<uint32_t> product(a.size() + b.size(), 0u);
  MultiplyDigitsSchoolbook(a.data(), static_cast<int64_t>(a.size()), b.data(), static_cast<int64_t>(b.size()),
                 product.data(), WordBaseOps{});
  return product;
}

// Lengths around the forced thresholds (Karatsuba from 4 words, transform from 24) and well
// past them, balanced and unbalanced.
TEST(LongMultiplicationTest, ForcedMethodsMatchSchoolbook) {
  constexpr uint64_t Seed = 0x10C0FFEE;
  std::mt19937_64 random(Seed);
  struct Forced {
    int64_t karatsubaFrom;
    int64_t transformFrom;
  };
  constexpr Forced forcings[] = {{4, 1 << 30}, {4, 24}, {2, 8}, {1, 1}};
  int failures = 0;
  for (int caseIndex = 0; caseIndex < 600 && failures < 5; ++caseIndex) {
    const Forced forced = forcings[caseIndex % 4];
    const int64_t maxLength = caseIndex % 10 == 0 ? 400 : 70;
    const int64_t na = 1 + static_cast<int64_t>(random() % maxLength);
    const int64_t nb = random() % 3 == 0 ? na : 1 + static_cast<int64_t>(random() % maxLength);
    std::vector<uint32_t> a = RandomDigits(random, na);
    std::vector<uint32_t> b = random() % 8 == 0 ? a : RandomDigits(random, nb);  // squares too
    const bool square = a.size() == b.size() && a == b;
    std::vector<uint32_t> fast(a.size() + b.size(), 0x12345u);  // need not be zero-filled
    MultiplyLongWith(a.data(), static_cast<int64_t>(a.size()), square ? a.data() : b.data(),
                     static_cast<int64_t>(b.size()), fast.data(), forced.karatsubaFrom,
                     forced.transformFrom);
    if (fast != SchoolbookProduct(a, b)) {
      ++failures;
      ADD_FAILURE() << "product differs from the schoolbook product; seed 0x" << std::hex << Seed
                    << std::dec << ", case " << caseIndex << ", lengths " << a.size() << " x "
                    << b.size() << ", Karatsuba from " << forced.karatsubaFrom
                    << ", transform from " << forced.transformFrom;
    }
  }
}

// The real thresholds, on operands long enough to reach the transform, balanced and not.
TEST(LongMultiplicationTest, LongProductsMatchSchoolbook) {
  constexpr uint64_t Seed = 0x10C0FFF0;
  std::mt19937_64 random(Seed);
  const int64_t lengths[][2] = {{KaratsubaThreshold, KaratsubaThreshold},
                                {KaratsubaThreshold - 1, 500},
                                {TransformThreshold - 1, TransformThreshold - 1},
                                {TransformThreshold, TransformThreshold + 7},
                                {3000, TransformThreshold},
                                {5000, 900},
                                // Long enough against the shorter to go in pieces of the transform.
                                {30000, TransformThreshold}};
  for (const auto& pair : lengths) {
    std::vector<uint32_t> a = RandomDigits(random, pair[0]);
    std::vector<uint32_t> b = RandomDigits(random, pair[1]);
    std::vector<uint32_t> fast(a.size() + b.size());
    MultiplyLong(a.data(), pair[0], b.data(), pair[1], fast.data());
    EXPECT_TRUE(fast == SchoolbookProduct(a, b))
        << "seed 0x" << std::hex << Seed << std::dec << ", lengths " << pair[0] << " x " << pair[1];
  }
}

// Products whose coefficients pass a power of two by little (4600 x 4600 words: 9199 of 16384
// points, above 8192 by 1008) go through the convolution of 8192 points that wraps round, the
// largest carries and a product that is a multiple of B^8192 - 1 (B = 2^31; the wrapped
// convolution is then B^8192 - 1, the other form of zero) included.
TEST(LongMultiplicationTest, WrappedTransformProductsMatchSchoolbook) {
  constexpr uint64_t Seed = 0x10C0FFF2;
  std::mt19937_64 random(Seed);
  const auto check = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b,
                        const char* shape) {
    std::vector<uint32_t> fast(a.size() + b.size(), 0x12345u);
    MultiplyLong(a.data(), static_cast<int64_t>(a.size()), b.data(), static_cast<int64_t>(b.size()),
                 fast.data());
    EXPECT_TRUE(fast == SchoolbookProduct(a, b)) << shape << ", lengths " << a.size() << " x "
                                                 << b.size();
  };
  const std::vector<uint32_t> a = RandomDigits(random, 4600);
  check(a, RandomDigits(random, 4600), "random");
  check(a, a, "square");
  check(RandomDigits(random, 4700), RandomDigits(random, 4500), "unequal");
  check(std::vector<uint32_t>(4600, WORD_MASK), std::vector<uint32_t>(4600, WORD_MASK), "all ones");
  // (B^4096 - 1) u times (B^4096 + 1) v = (B^8192 - 1) u v.
  std::vector<uint32_t> u = RandomDigits(random, 420);
  std::vector<uint32_t> v = RandomDigits(random, 420);
  u.back() |= 1;
  v.back() |= 1;
  const std::vector<uint32_t> belowPower(4096, WORD_MASK);
  std::vector<uint32_t> abovePower(4097, 0u);
  abovePower.front() = 1;
  abovePower.back() = 1;
  std::vector<uint32_t> first = SchoolbookProduct(belowPower, u);
  std::vector<uint32_t> second = SchoolbookProduct(abovePower, v);
  while (first.back() == 0) first.pop_back();
  while (second.back() == 0) second.pop_back();
  check(first, second, "a multiple of B^8192 - 1");
}

// The vector and the portable kernels give the same carried convolution at every size from 1
// point to past the cache block where the vector transform goes depth first (2^15 points), on
// the largest digits (the largest coefficients), random digits and squares; and at small sizes
// both agree with the schoolbook product.
TEST(LongMultiplicationTest, TransformKernelsAgree) {
  if (!VectorTransformAvailable()) GTEST_SKIP() << "this CPU has no vector kernel";
  constexpr uint64_t Seed = 0x10C0FFF4;
  std::mt19937_64 random(Seed);
  for (int bits = 0; bits <= 18; ++bits) {
    const int64_t size = int64_t{1} << bits;
    for (int shape = 0; shape < 3; ++shape) {
      const int64_t na = std::max<int64_t>(1, size / 2 + (shape == 1 ? 1 : 0));
      const int64_t nb = shape == 2 ? na : size + 1 - na;
      const auto digits = [&](int64_t length) {
        return shape == 0 ? std::vector<uint32_t>(static_cast<size_t>(length), WORD_MASK)
                          : RandomDigits(random, length);
      };
      const std::vector<uint32_t> a = digits(na);
      const std::vector<uint32_t> b = shape == 2 ? a : digits(nb);
      const int64_t nbUsed = static_cast<int64_t>(b.size());
      std::vector<uint32_t> portable(static_cast<size_t>(size));
      std::vector<uint32_t> vector(static_cast<size_t>(size));
      unsigned __int128 portableCarry = 0;
      unsigned __int128 vectorCarry = 0;
      const uint32_t* second = shape == 2 ? a.data() : b.data();
      ASSERT_TRUE(ConvolveAndCarry(a.data(), na, second, nbUsed, size, size, portable.data(),
                                   portableCarry, TransformKernel::kPortable));
      ASSERT_TRUE(ConvolveAndCarry(a.data(), na, second, nbUsed, size, size, vector.data(),
                                   vectorCarry, TransformKernel::kBest));
      EXPECT_TRUE(portable == vector && portableCarry == vectorCarry)
          << "seed 0x" << std::hex << Seed << std::dec << ", " << size << " points, shape " << shape;
      if (size <= 4096) {  // na + nb - 1 <= size: no wrap, so the convolution is the product
        std::vector<uint32_t> product(portable);
        product.push_back(static_cast<uint32_t>(portableCarry));
        std::vector<uint32_t> expected = SchoolbookProduct(a, b);
        expected.resize(product.size(), 0u);
        EXPECT_TRUE(product == expected) << size << " points, shape " << shape;
      }
    }
  }
}

// NumMul of long records (signs, exponents, low zero words) gives the record the schoolbook
// product gives.
class LongNumMulTest : public EngineTest {};

TEST_F(LongNumMulTest, RecordsMatchSchoolbookRecords) {
  constexpr uint64_t Seed = 0x10C0FFF1;
  OperandMaker maker(Seed);
  for (int caseIndex = 0; caseIndex < 40; ++caseIndex) {
    const int32_t countA = maker.Between(1, caseIndex % 8 == 0 ? 3000 : 300);
    const int32_t countB = maker.Between(KaratsubaThreshold, caseIndex % 8 == 0 ? 3000 : 300);
    NumberPtr a = maker.Make(WORD_BASE, countA, 0, 3);
    NumberPtr b = maker.Make(WORD_BASE, countB, 0, 3);
    const bool square = maker.OneIn(5);
    NumberPtr expected = NumAlloc(a->count + (square ? a->count : b->count));
    const Number& second = square ? *a : *b;
    MultiplyDigitsSchoolbook(a->digits, a->count, second.digits, second.count, expected->digits, WordBaseOps{});
    expected->sign = a->sign * second.sign;
    expected->exponent = a->exponent + second.exponent;
    expected->count = static_cast<int32_t>(SignificantLength(expected->digits, a->count + second.count));
    NumberPtr fast = NumCopy(*a);
    NumMul(fast, square ? *fast : *b);
    ASSERT_TRUE(SameRecord(*fast, *expected))
        << "seed 0x" << std::hex << Seed << std::dec << ", case " << caseIndex << ", counts "
        << a->count << " x " << second.count;
  }
}

}  // namespace

namespace {

// A run of products with cuts, one step at a time: NumMul, then the low words dropped.
NumberPtr SequentialTrimmedProduct(const Number& start, const std::vector<TrimmedStep>& steps) {
  NumberPtr value = NumCopy(start);
  value->sign = 1;
  for (const TrimmedStep& step : steps) {
    NumMul(value, *step.factor);
    if (step.cut >= value->count) {
      value = NumFromInt(0, WORD_BASE);
    } else if (step.cut > 0) {
      value = NumFromDigits(value->digits + step.cut, value->count - step.cut, 0, 1);
    }
  }
  return value;
}

class TrimmedProductTest : public EngineTest {};

// Random runs: factors of one to a few words, cuts from none to more than a factor adds, start
// values from zero to longer than all the cuts together.
TEST_F(TrimmedProductTest, MatchesOneStepAtATime) {
  constexpr uint64_t Seed = 0x7219ED01;
  OperandMaker maker(Seed);
  for (int caseIndex = 0; caseIndex < 40; ++caseIndex) {
    const int32_t stepCount = maker.Between(0, caseIndex % 5 == 0 ? 3000 : 200);
    const int32_t factorWords = maker.Between(1, 3);
    const uint32_t cutOneIn = 1 + maker.Below(40);
    std::vector<TrimmedStep> steps;
    for (int32_t i = 0; i < stepCount; ++i) {
      NumberPtr factor = maker.Make(WORD_BASE, maker.Between(1, factorWords), 0, 0);
      factor->sign = 1;
      const int32_t cut = maker.OneIn(cutOneIn) ? maker.Between(1, factorWords + 1) : 0;
      steps.push_back(TrimmedStep{std::move(factor), cut});
    }
    NumberPtr start = maker.OneIn(8) ? NumFromInt(0, WORD_BASE)
                                     : maker.Make(WORD_BASE, maker.Between(1, 400), 0, 0);
    NumberPtr fast = NumTrimmedProduct(*start, steps);
    NumberPtr expected = SequentialTrimmedProduct(*start, steps);
    ASSERT_TRUE(SameRecord(*fast, *expected))
        << "seed 0x" << std::hex << Seed << std::dec << ", case " << caseIndex << ", steps "
        << stepCount << "\n  fast     " << fast->count << " words\n  expected " << expected->count
        << " words";
  }
}

}  // namespace

namespace {

// Radix digits to words by halves against the word-wise conversion, for lengths on both sides of
// the split, every radix from 2 to 64, with leading zero digits and runs of the largest digit.
TEST(RadixSplitTest, MatchesWordwiseConversion) {
  constexpr uint64_t Seed = 0x5A11D001;
  std::mt19937_64 random(Seed);
  for (int caseIndex = 0; caseIndex < 40; ++caseIndex) {
    const uint32_t radix = 2 + static_cast<uint32_t>(caseIndex * 37 % 63);
    const int64_t length = caseIndex % 8 == 0 ? RadixSplitDigits * 4 + static_cast<int64_t>(random() % 5000)
                                              : RadixSplitDigits - 2 + static_cast<int64_t>(random() % 4000);
    std::vector<uint32_t> digits(static_cast<size_t>(length));
    const int shape = caseIndex % 3;
    for (uint32_t& digit : digits) {
      digit = shape == 0 ? radix - 1 : static_cast<uint32_t>(random() % radix);
    }
    if (shape == 2) std::fill(digits.end() - static_cast<int64_t>(random() % 3000), digits.end(), 0u);
    NumberPtr fast = RadixDigitsToWords(digits.data(), length, radix);
    NumberPtr wordwise = RadixDigitsToWordsWordwise(digits.data(), length, radix);
    ASSERT_TRUE(SameRecord(*fast, *wordwise))
        << "seed 0x" << std::hex << Seed << std::dec << ", case " << caseIndex << ", radix "
        << radix << ", " << length << " digits";
  }
}

}  // namespace
