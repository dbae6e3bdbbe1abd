// differential_short_products.cpp: RatMul, RatDiv, RatAdd and RatSub, which trim products
// formed from their high words only (written into a's records where they have room), against the same operations through full products and
// RatTrim, record for record (sign, count, exponent, digits of both parts), on seeded random
// fractions: every pair of part lengths up to past the short form's limit, precisions 1 to 64
// (and the raised ones of the gamma series) in several radixes, and products and sums built so
// that the words the trim drops are a run of all ones or all zeros next to the cut, where the
// short form must fall back.
#include <gmp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ios>
#include <string>
#include <utility>
#include <vector>

#include "differential_operands.h"
#include "gmp_values.h"
#include "short_products.h"
#include "test_support.h"

namespace {

constexpr uint32_t Radixes[] = {2, 3, 8, 10, 16, 36, 64};
// Beyond 32 limbs (64 words) an operand is left to the full products; from 16 limbs on the
// column sums count their overflows.
constexpr int32_t MaxPartWords = 68;
constexpr int MaxReported = 5;

void ToInteger(mpz_t out, const Number& n) {
  mpz_import(out, static_cast<size_t>(n.count), -1, sizeof(uint32_t), 0, 1, n.digits);
}

// The non-negative integer `value` as a normal-form Number at exponent 0 with `sign`.
NumberPtr FromInteger(const mpz_t value, int32_t sign) {
  const size_t words = mpz_sizeinbase(value, 2) / 31 + 1;
  NumberPtr n = NumAlloc(static_cast<int32_t>(words));
  size_t written = 0;
  mpz_export(n->digits, &written, -1, sizeof(uint32_t), 0, 1, value);
  n->count = written == 0 ? 1 : static_cast<int32_t>(written);
  n->sign = sign;
  return n;
}

enum class Operation { kMul, kDiv, kAdd, kSub };
const char* NameOf(Operation operation) {
  switch (operation) {
    case Operation::kMul:
      return "RatMul";
    case Operation::kDiv:
      return "RatDiv";
    case Operation::kAdd:
      return "RatAdd";
    case Operation::kSub:
      return "RatSub";
  }
  return "";
}

// The operation as RatMul, RatDiv, RatAdd and RatSub are specified: full products, then
// RatTrim (the sum of fractions with equal denominators is the sum of the numerators).
void Reference(Operation operation, Rational& a, const Rational& b) {
  switch (operation) {
    case Operation::kMul:
      if (NumIsZero(*a.numerator)) {
        a.denominator = NumCopy(*NUM_ONE);
        return;
      }
      FullRatProduct(a, *b.numerator, *b.denominator);
      return;
    case Operation::kDiv:
      if (NumIsZero(*a.numerator)) {
        if (NumIsZero(*b.numerator)) throw EngineError(ENGINE_UNDEFINED);
        a.denominator = NumCopy(*NUM_ONE);
        return;
      }
      FullRatProduct(a, *b.denominator, *b.numerator);
      return;
    case Operation::kAdd:
    case Operation::kSub: {
      const int32_t bNumeratorSign =
          operation == Operation::kSub ? -b.numerator->sign : b.numerator->sign;
      if (NumEqual(*a.denominator, *b.denominator)) {
        a.numerator->sign *= a.denominator->sign;
        a.denominator->sign = 1;
        NumberPtr addend = NumCopy(*b.numerator);
        addend->sign = bNumeratorSign * b.denominator->sign;
        NumAdd(a.numerator, *addend, WORD_BASE);
        return;
      }
      FullRatSum(a, b, bNumeratorSign);
      return;
    }
  }
}

void Apply(Operation operation, Rational& a, const Rational& b) {
  switch (operation) {
    case Operation::kMul:
      RatMul(a, b);
      return;
    case Operation::kDiv:
      RatDiv(a, b);
      return;
    case Operation::kAdd:
      RatAdd(a, b);
      return;
    case Operation::kSub:
      RatSub(a, b);
      return;
  }
}

// The short form alone on a copy: whether it decided the record (the caller then checks it).
bool ShortDecides(Operation operation, const Rational& a, const Rational& b) {
  RationalPtr copy = RatCopy(a);
  switch (operation) {
    case Operation::kMul:
      return ShortRatProduct(*copy, *b.numerator, *b.denominator);
    case Operation::kDiv:
      return ShortRatProduct(*copy, *b.denominator, *b.numerator);
    case Operation::kAdd:
      return ShortRatSum(*copy, b, b.numerator->sign);
    case Operation::kSub:
      return ShortRatSum(*copy, b, -b.numerator->sign);
  }
  return false;
}

// A record reused for a shorter result keeps its block zero-filled beyond the count.
bool ZeroPastCount(const Number& n) {
  for (int32_t i = n.count; i < n.capacity; ++i) {
    if (n.digits[i] != 0) return false;
  }
  return true;
}

std::string DescribeRational(const Rational& r) {
  return Describe(*r.numerator) + " / " + Describe(*r.denominator);
}

// Runs one case through the engine and the reference, counts whether the short form decided
// it, and reports a difference with everything needed to repeat it.
class Checker {
 public:
  Checker(const char* test, uint64_t seed) : test_(test), seed_(seed) {}

  bool Check(int caseIndex, Operation operation, const Rational& a, const Rational& b) {
    ++cases_;
    if (ShortDecides(operation, a, b)) ++decided_;
    RationalPtr fast = RatCopy(a);
    RationalPtr reference = RatCopy(a);
    Apply(operation, *fast, b);
    Reference(operation, *reference, b);
    if (SameRecord(*fast->numerator, *reference->numerator) &&
        SameRecord(*fast->denominator, *reference->denominator) &&
        ZeroPastCount(*fast->numerator) && ZeroPastCount(*fast->denominator)) {
      return true;
    }
    ADD_FAILURE() << test_ << ": " << NameOf(operation)
                  << " differs from the full products; seed 0x" << std::hex << seed_ << std::dec
                  << ", case " << caseIndex << ", P " << EnginePrecision << ", W "
                  << DigitsPerWord << "\n  a         " << DescribeRational(a)
                  << "\n  b         " << DescribeRational(b) << "\n  engine    "
                  << DescribeRational(*fast) << "\n  reference " << DescribeRational(*reference);
    return ++reported_ < MaxReported;
  }

  int Cases() const { return cases_; }
  int Decided() const { return decided_; }
  void Print() const {
    std::printf("%s: %d cases, the short form decided %d (%.4f%% fell back)\n", test_, cases_,
                decided_, cases_ == 0 ? 0.0 : 100.0 * (cases_ - decided_) / cases_);
  }

 private:
  const char* test_;
  uint64_t seed_;
  int cases_ = 0;
  int decided_ = 0;
  int reported_ = 0;
};

// A precision from 1 to 64 (now and then one of the raised precisions of the gamma series, up
// to 250) in one of several radixes.
void PickPrecision(OperandMaker& maker) {
  const int32_t precision = maker.OneIn(8) ? maker.Between(65, 250) : maker.Between(1, 64);
  UsePrecision(precision, maker.Pick(Radixes));
}

// A non-zero part of `count` words: exponent mostly 0, sometimes a few trailing zero words
// held as exponent, now and then far enough to put the two products of a sum out of reach of
// each other.
NumberPtr Part(OperandMaker& maker, int32_t count) {
  const int32_t exponent = maker.OneIn(2) ? 0 : (maker.OneIn(8) ? maker.Between(0, 24) : maker.Between(0, 3));
  NumberPtr part = maker.Make(WORD_BASE, count, exponent, exponent);
  if (maker.OneIn(12)) {
    for (int32_t i = 0; i < count; ++i) part->digits[i] = WORD_BASE - 1;  // all ones
  }
  return part;
}

RationalPtr FractionOf(NumberPtr numerator, NumberPtr denominator) {
  RationalPtr r = RatAlloc();
  r->numerator = std::move(numerator);
  r->denominator = std::move(denominator);
  return r;
}

RationalPtr RandomFraction(OperandMaker& maker, int32_t numeratorWords, int32_t denominatorWords) {
  return FractionOf(Part(maker, numeratorWords), Part(maker, denominatorWords));
}

constexpr Operation Operations[] = {Operation::kMul, Operation::kDiv, Operation::kAdd,
                                    Operation::kSub};

class ShortProductsTest : public EngineTest {};

TEST_F(ShortProductsTest, RandomFractionsMatchFullProducts) {
  constexpr uint64_t Seed = 0x5A0A7001;
  constexpr int Cases = 40000;
  OperandMaker maker(Seed);
  Checker checker("random fractions", Seed);
  for (int caseIndex = 0; caseIndex < Cases; ++caseIndex) {
    PickPrecision(maker);
    RationalPtr a = RandomFraction(maker, maker.Count(MaxPartWords), maker.Count(MaxPartWords));
    RationalPtr b = RandomFraction(maker, maker.Count(MaxPartWords), maker.Count(MaxPartWords));
    if (maker.OneIn(20)) b->denominator = NumCopy(*a->denominator);  // equal denominators
    if (maker.OneIn(40)) a->numerator = maker.Zero(0, 0);
    if (!checker.Check(caseIndex, maker.Pick(Operations), *a, *b)) break;
  }
  checker.Print();
  // Most random cases are decided by the short form: the comparison above tests it.
  EXPECT_GT(checker.Decided(), checker.Cases() / 2);
}

// Every pair of operand lengths from 1 to past the short form's limit, for all four operations,
// at the working precisions that cut such fractions.
TEST_F(ShortProductsTest, EveryLengthPairMatchesFullProducts) {
  constexpr uint64_t Seed = 0x5A0A7002;
  OperandMaker maker(Seed);
  Checker checker("every length pair", Seed);
  int caseIndex = 0;
  for (int32_t aWords = 1; aWords <= MaxPartWords; ++aWords) {
    for (int32_t bWords = 1; bWords <= MaxPartWords; ++bWords) {
      for (Operation operation : Operations) {
        PickPrecision(maker);
        const int32_t aOther = std::max(1, aWords + maker.Between(-2, 2));
        const int32_t bOther = std::max(1, bWords + maker.Between(-2, 2));
        RationalPtr a = maker.OneIn(2) ? RandomFraction(maker, aWords, aOther)
                                       : RandomFraction(maker, aOther, aWords);
        RationalPtr b = maker.OneIn(2) ? RandomFraction(maker, bWords, bOther)
                                       : RandomFraction(maker, bOther, bWords);
        if (!checker.Check(caseIndex++, operation, *a, *b)) return;
      }
    }
  }
  checker.Print();
  EXPECT_GT(checker.Decided(), checker.Cases() / 2);
}

// Products whose words below the top are a long run of all ones (the product just under a
// carry into the kept words) or of zeros (just above a borrow), and sums that cancel most of
// their words: here the left-out low columns decide the kept words or the length, and the
// short form has to see its doubt and fall back.
TEST_F(ShortProductsTest, ProductsAndSumsAtTheCarryMatchFullProducts) {
  constexpr uint64_t Seed = 0x5A0A7003;
  constexpr int Cases = 12000;
  OperandMaker maker(Seed);
  Checker checker("at the carry", Seed);
  Integer target, factor, quotient;
  for (int caseIndex = 0; caseIndex < Cases; ++caseIndex) {
    PickPrecision(maker);
    const Operation operation = maker.Pick(Operations);
    const int32_t aWords = maker.Between(2, 60);
    const int32_t bWords = maker.Between(2, 60);
    RationalPtr a = RandomFraction(maker, aWords, maker.Between(2, 26));
    RationalPtr b = RandomFraction(maker, bWords, maker.Between(2, 26));
    // One part of a re-made so that its product with a part of b is T or just above or below
    // it, T being one or two random top words over a run of ones or zeros.
    const bool numeratorOfA = maker.OneIn(2);
    const Number& other = maker.OneIn(2) ? *b->numerator : *b->denominator;
    ToInteger(factor.v, other);
    const int32_t productWords = aWords + other.count;
    mpz_set_ui(target.v, 1 + maker.Below(WORD_BASE - 1));
    const bool ones = maker.OneIn(2);
    for (int32_t i = 1; i < productWords; ++i) {
      mpz_mul_2exp(target.v, target.v, 31);
      if (ones) mpz_add_ui(target.v, target.v, WORD_BASE - 1);
    }
    if (ones) {
      mpz_fdiv_q(quotient.v, target.v, factor.v);
    } else {
      mpz_cdiv_q(quotient.v, target.v, factor.v);
    }
    NumberPtr made = FromInteger(quotient.v, maker.OneIn(2) ? 1 : -1);
    made->exponent = maker.OneIn(2) ? 0 : maker.Between(0, 3);
    (numeratorOfA ? a->numerator : a->denominator) = std::move(made);
    if (operation == Operation::kAdd || operation == Operation::kSub) {
      if (maker.OneIn(2)) {
        // b = a (c + tiny) / c: the sum cancels all but the last words.
        NumberPtr scale = maker.Random(WORD_BASE, 3, 0, 0);
        scale->sign = 1;
        b = RatCopy(*a);
        NumMul(b->numerator, *scale);
        NumMul(b->denominator, *scale);
        NumberPtr nudge = NumFromInt(maker.OneIn(2) ? 1 : -1, WORD_BASE);
        nudge->exponent = static_cast<int32_t>(maker.Below(3));
        NumAdd(b->denominator, *nudge, WORD_BASE);
        if (maker.OneIn(2)) b->numerator->sign = -b->numerator->sign;
      }
    }
    if (NumIsZero(*a->denominator) || NumIsZero(*b->denominator) ||
        (operation == Operation::kDiv && NumIsZero(*b->numerator))) {
      continue;
    }
    if (!checker.Check(caseIndex, operation, *a, *b)) break;
  }
  checker.Print();
  // The cases reach the fallback, and most are still decided.
  EXPECT_LT(checker.Decided(), checker.Cases());
  EXPECT_GT(checker.Decided(), checker.Cases() / 4);
}

// Parts of all ones at the lengths where the column sums of the limb products come nearest to
// overflowing (from 16 limbs on they count their overflows; 32 limbs is the short form's limit).
TEST_F(ShortProductsTest, AllOnesAtTheColumnLimitsMatchFullProducts) {
  constexpr uint64_t Seed = 0x5A0A7005;
  OperandMaker maker(Seed);
  Checker checker("all ones at the limits", Seed);
  constexpr int32_t Lengths[] = {29, 30, 31, 32, 33, 61, 62, 63, 64, 65};
  // All ones, or words just under all ones (the column sums as large, the products' words
  // no longer in runs, so that the short form decides them).
  bool exactOnes = true;
  auto allOnes = [&](int32_t words) {
    NumberPtr n = NumAlloc(words);
    n->count = words;
    n->sign = 1;
    for (int32_t i = 0; i < words; ++i) {
      n->digits[i] = WORD_BASE - 1 - (exactOnes ? 0 : maker.Below(1 << 12));
    }
    return n;
  };
  int caseIndex = 0;
  for (int32_t aWords : Lengths) {
    for (int32_t bWords : Lengths) {
      for (Operation operation : Operations) {
        PickPrecision(maker);
        exactOnes = maker.OneIn(2);
        RationalPtr a = FractionOf(allOnes(aWords), allOnes(maker.Pick(Lengths)));
        RationalPtr b = FractionOf(allOnes(bWords), allOnes(maker.Pick(Lengths)));
        if (!checker.Check(caseIndex++, operation, *a, *b)) return;
      }
    }
  }
  checker.Print();
}

// (B^8 - 1)(B^8 + 1) = B^16 - 1, B = 2^31: sixteen words of ones, so the low columns the short
// form leaves out carry into every word it keeps. It has to fall back, and the record is the
// full products' one.
TEST_F(ShortProductsTest, AProductOfOnesJustUnderACarryFallsBack) {
  std::vector<uint32_t> ones(8, WORD_BASE - 1);
  std::vector<uint32_t> onePlus(9, 0);
  onePlus[0] = 1;
  onePlus[8] = 1;
  for (const Operation operation : {Operation::kMul, Operation::kDiv}) {
    RationalPtr a = RatAlloc();
    a->numerator = MakeNumber(ones);
    a->denominator = MakeNumber({12345, 678, 91011, 1213, 1415, 1617, 1819, 2021});
    RationalPtr b = RatAlloc();
    b->numerator = MakeNumber(onePlus);
    b->denominator = MakeNumber({3, 5, 7, 11, 13, 17, 19, 23, 29});
    if (operation == Operation::kDiv) std::swap(b->numerator, b->denominator);
    EXPECT_FALSE(ShortDecides(operation, *a, *b)) << NameOf(operation);
    Checker checker("ones under a carry", 0);
    checker.Check(0, operation, *a, *b);
  }
}

// A fraction squared (a and b the same record) and a fraction added to itself.
TEST_F(ShortProductsTest, OperandsThatAreTheSameRecordMatchFullProducts) {
  constexpr uint64_t Seed = 0x5A0A7004;
  OperandMaker maker(Seed);
  for (int caseIndex = 0; caseIndex < 2000; ++caseIndex) {
    PickPrecision(maker);
    RationalPtr a = RandomFraction(maker, maker.Count(MaxPartWords), maker.Count(MaxPartWords));
    const Operation operation = maker.Pick(Operations);
    RationalPtr fast = RatCopy(*a);
    Apply(operation, *fast, *fast);
    RationalPtr reference = RatCopy(*a);
    Reference(operation, *reference, *a);
    ASSERT_TRUE(SameRecord(*fast->numerator, *reference->numerator) &&
                SameRecord(*fast->denominator, *reference->denominator))
        << NameOf(operation) << " of a fraction with itself; seed 0x" << std::hex << Seed
        << std::dec << ", case " << caseIndex << "\n  a " << DescribeRational(*a);
  }
}

}  // namespace
