// factorial_differential_test.cpp: the factorial against the literal downward loop (one RatMul
// and one RatSub per unit of x), record for record, on seeded random arguments: integers held
// in every way a value can reach the key (negative denominators, the denominator 10 that an
// integer part keeps, a negligible fraction), and non-integers.
#include <gtest/gtest.h>

#include <ios>
#include <random>
#include <string>

#include "scientific_test_support.h"

namespace {

using scientific_test::Ratio;
using scientific_test::Value;

// The factorial of a positive x step by step: the downward product, one RatMul and one RatSub
// per unit of x, handed to the factorial's own end (the integer part when x ends negligible,
// else the gamma function of the rest), which the fast paths share and do not replace.
void LiteralFactorial(Rational& x) {
  RationalPtr product = RatCopy(*RAT_ONE);
  while (RatGreater(x, *RAT_ZERO)) {
    if (IsNegligible(x)) break;
    RatMul(*product, x);
    RatSub(x, *RAT_ONE);
  }
  RatFactorialFromDownwardProduct(x, *product);
}

std::string Describe(const Number& n) {
  std::string text = "sign " + std::to_string(n.sign) + " exponent " + std::to_string(n.exponent) +
                     " count " + std::to_string(n.count) + " top";
  for (int32_t i = n.count - 1; i >= 0 && i >= n.count - 3; --i) {
    text += ' ';
    text += std::to_string(n.digits[i]);
  }
  return text;
}

bool SameRecord(const Number& a, const Number& b) {
  if (a.sign != b.sign || a.count != b.count || a.exponent != b.exponent) return false;
  for (int32_t i = 0; i < a.count; ++i) {
    if (a.digits[i] != b.digits[i]) return false;
  }
  return true;
}

class FactorialDifferentialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallComputedConstants();
    EngineSetup(10, 32);
  }
  void TearDown() override { EngineSetup(10, 32); }

  // RatFactorial(x) and the literal loop give the same two records.
  void ExpectSameAsLiteral(const Rational& x, uint64_t seed, int caseIndex) {
    RationalPtr fast = RatCopy(x);
    RationalPtr literal = RatCopy(x);
    RatFactorial(*fast);
    LiteralFactorial(*literal);
    EXPECT_TRUE(SameRecord(*fast->numerator, *literal->numerator) &&
                SameRecord(*fast->denominator, *literal->denominator))
        << "seed 0x" << std::hex << seed << std::dec << ", case " << caseIndex << ", P "
        << EnginePrecision << ", radix " << EngineRadix << "\n  x numerator "
        << Describe(*x.numerator) << ", denominator " << Describe(*x.denominator)
        << "\n  fast    " << Describe(*fast->numerator) << " / " << Describe(*fast->denominator)
        << "\n  literal " << Describe(*literal->numerator) << " / "
        << Describe(*literal->denominator);
  }
};

TEST_F(FactorialDifferentialTest, IntegersMatchTheLiteralProduct) {
  constexpr uint64_t Seed = 0xFAC70001;
  std::mt19937_64 random(Seed);
  constexpr int32_t precisions[] = {32, 64, 1, 12};
  constexpr int32_t radixes[] = {10, 16, 2, 8};
  for (int caseIndex = 0; caseIndex < 60; ++caseIndex) {
    EngineSetup(radixes[caseIndex % 4], precisions[(caseIndex / 4) % 4]);
    // Mostly small, sometimes past the point where the product tree multiplies long products.
    const int32_t n = static_cast<int32_t>(caseIndex % 10 == 0 ? 1500 + random() % 1500 : random() % 200);
    RationalPtr x;
    switch (caseIndex % 5) {
      case 0:  // -n / -1
        x = RatFromParts(NumFromInt(-n, WORD_BASE), NumFromInt(-1, WORD_BASE));
        break;
      case 1:  // n / 1 with a low zero word in the numerator's reach: n times 2^31 over 2^31
        x = RatFromParts(NumFromInt(n, WORD_BASE), NumFromInt(1, WORD_BASE));
        x->numerator->exponent = 1;
        x->denominator->exponent = 1;
        break;
      case 2: {  // 10n / 10, as an integer part can leave it
        x = RatFromParts(NumFromInt(n, WORD_BASE), NumFromInt(1, WORD_BASE));
        RationalPtr ten = RatFromInt(10);
        NumMul(x->numerator, *ten->numerator);
        NumMul(x->denominator, *ten->numerator);
        break;
      }
      case 3: {  // n + 10^-40, negligible
        x = RatFromInt(n);
        RatAdd(*x, *Value("1e-40"));
        break;
      }
      default:
        x = RatFromInt(n);
    }
    if (x->Sign() < 0) continue;  // refused by both
    ExpectSameAsLiteral(*x, Seed, caseIndex);
  }
}

// Non-integers run the downward loop trimmed at every step; the product tree must not take
// them.
TEST_F(FactorialDifferentialTest, NonIntegersKeepTheirTrimmedProduct) {
  const char* arguments[] = {"99.5", "1000.25", "3.000001", "2500.5", "7e-31", "12.99999999999999999999999999999"};
  for (int caseIndex = 0; caseIndex < 6; ++caseIndex) {
    ExpectSameAsLiteral(*Value(arguments[caseIndex]), 0, caseIndex);
  }
}

// Long runs of the downward loop on random non-integers: fractions with short and long
// denominators (m + p/q, and values left by a division at the working precision), at several
// precisions and radixes, so that the trimming cuts the numerator at many different steps.
TEST_F(FactorialDifferentialTest, LongNonIntegerRunsMatchTheLiteralLoop) {
  constexpr uint64_t Seed = 0xFAC70002;
  std::mt19937_64 random(Seed);
  constexpr int32_t precisions[] = {32, 64, 1, 12, 40};
  constexpr int32_t radixes[] = {10, 16, 2, 8, 10};
  for (int caseIndex = 0; caseIndex < 24; ++caseIndex) {
    EngineSetup(radixes[caseIndex % 5], precisions[(caseIndex / 5) % 5]);
    const int32_t whole = static_cast<int32_t>(caseIndex % 6 == 0 ? 600 + random() % 900 : 100 + random() % 300);
    const int32_t denominator = static_cast<int32_t>(2 + random() % (caseIndex % 2 == 0 ? 9 : 100000));
    const int32_t numerator = static_cast<int32_t>(1 + random() % (denominator - 1));
    RationalPtr x = RatFromInt(whole);
    RatAdd(*x, *Ratio(numerator, denominator));
    if (caseIndex % 3 == 2) {
      RatDiv(*x, *Ratio(7, 3));  // long parts, trimmed to the precision
      RatMul(*x, *Ratio(7, 3));
    }
    ExpectSameAsLiteral(*x, Seed, caseIndex);
  }
}

}  // namespace
