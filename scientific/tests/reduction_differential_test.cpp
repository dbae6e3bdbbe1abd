// reduction_differential_test.cpp: the shortcut of the angle reductions against the integer
// part it replaces. A reduction forms x - int(q) * b for the quotient q = x / b;
// when |q| < 1/2 it uses 0/1 for int(q) instead of RatInt(q). Both must leave the same record
// of the remainder, on seeded random angles, turns and quotients, at several precisions and
// radixes.
#include <gtest/gtest.h>

#include <ios>
#include <random>
#include <string>

#include "scientific_test_support.h"

namespace {

using scientific_test::Value;

bool SameRecord(const Number& a, const Number& b) {
  if (a.sign != b.sign || a.count != b.count || a.exponent != b.exponent) return false;
  for (int32_t i = 0; i < a.count; ++i) {
    if (a.digits[i] != b.digits[i]) return false;
  }
  return true;
}

// A random decimal of 1 to 40 digits with an exponent from `low` to `high`, either sign.
RationalPtr RandomDecimal(std::mt19937_64& random, int low, int high) {
  std::string text;
  const int digits = 1 + static_cast<int>(random() % 40);
  for (int i = 0; i < digits; ++i) text += static_cast<char>('0' + random() % 10);
  const int exponent = low + static_cast<int>(random() % static_cast<uint64_t>(high - low + 1));
  text = text.substr(0, 1) + "." + text.substr(1) + "e" + std::to_string(exponent);
  RationalPtr value = Value(text);
  if (random() % 2) RatNegate(*value);
  return value;
}

class ReductionDifferentialTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallComputedConstants(); }
  void TearDown() override { EngineSetup(10, 32); }
};

TEST_F(ReductionDifferentialTest, ZeroIntegerPartGivesTheRemainderOfRatInt) {
  constexpr uint64_t Seed = 0x2B1A0001;
  std::mt19937_64 random(Seed);
  constexpr int32_t precisions[] = {32, 64, 1, 12, 40};
  constexpr int32_t radixes[] = {10, 10, 16, 2, 8};
  int reported = 0;
  for (int caseIndex = 0; caseIndex < 600 && reported < 5; ++caseIndex) {
    const int setting = caseIndex % 5;
    EngineSetup(radixes[setting], precisions[setting]);
    const int turnKind = static_cast<int>(random() % 4);
    RationalPtr turn = turnKind == 0   ? RatCopy(*RAT_TWO_PI)
                       : turnKind == 1 ? RatCopy(*RAT_360)
                       : turnKind == 2 ? RatCopy(*RAT_400)
                                       : RandomDecimal(random, -3, 5);
    if (RatIsZero(*turn)) turn = RatCopy(*RAT_360);
    // An angle and its quotient as a reduction forms them; or a quotient just below one half.
    RationalPtr angle;
    RationalPtr quotient;
    if (random() % 4 == 0) {
      angle = RandomDecimal(random, -35, 25);
      quotient = Value("0.5");
      RationalPtr below = Value("1e-" + std::to_string(1 + random() % 45));
      RatSub(*quotient, *below);
      if (random() % 2) RatNegate(*quotient);
    } else {
      angle = RandomDecimal(random, -35, 3);
      quotient = RatCopy(*angle);
      RatDiv(*quotient, *turn);
    }
    if (!RatIntegerPartIsZero(*quotient)) continue;

    RationalPtr literal = RatCopy(*angle);
    RationalPtr literalMultiple = RatCopy(*quotient);
    RatInt(*literalMultiple);
    RatMul(*literalMultiple, *turn);
    RatSub(*literal, *literalMultiple);

    RationalPtr fast = RatCopy(*angle);
    RationalPtr fastMultiple = RatCopy(*RAT_ZERO);
    RatMul(*fastMultiple, *turn);
    RatSub(*fast, *fastMultiple);

    if (!SameRecord(*fast->numerator, *literal->numerator) ||
        !SameRecord(*fast->denominator, *literal->denominator)) {
      ++reported;
      ADD_FAILURE() << "seed 0x" << std::hex << Seed << std::dec << ", case " << caseIndex
                    << ", P " << EnginePrecision << ", radix " << EngineRadix << ": angle "
                    << scientific_test::Show(*angle) << ", quotient "
                    << scientific_test::Show(*quotient) << ": " << scientific_test::Show(*fast)
                    << " instead of " << scientific_test::Show(*literal)
                    << " (or another record of it)";
    }
  }
}

TEST_F(ReductionDifferentialTest, OnlyMagnitudesBelowOneHalfHaveAZeroIntegerPart) {
  EngineSetup(10, 32);
  for (const char* below : {"0", "0.49999999999999999999999999999999999999", "-0.4999", "1e-40"}) {
    EXPECT_TRUE(RatIntegerPartIsZero(*Value(below))) << below;
  }
  for (const char* notBelow : {"0.5", "-0.5", "0.50000000000000000000000000000000000001", "0.99999", "1", "-7.25"}) {
    EXPECT_FALSE(RatIntegerPartIsZero(*Value(notBelow))) << notBelow;
  }
}

}  // namespace
