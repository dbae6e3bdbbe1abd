// engine_setup_test.cpp: EngineSetup's globals, the radix constants it rebuilds and the
// built-in constant table it loads for the radixes and precisions the table serves.
#include <cstdint>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

// Live blocks without the set-up the engine keeps for a return to it.
int64_t LiveBlocksBesidesTheHeldSetup() {
  EngineForgetHeldSetup();
  return EngineLiveBlocks();
}

using Digits = std::vector<uint32_t>;

class EngineSetupTest : public EngineTest {
 protected:
  void Setup(int32_t radix, int32_t precision) {
    EngineRadix = radix;
    EngineSetup(radix, precision);
  }
};

struct RadixCase {
  int32_t radix;
  int32_t precision;
  int32_t digitsPerWord;
  Digits epsilonDenominator;  // radix^precision in words (Python)
};

TEST_F(EngineSetupTest, SetupSetsTheGlobalsAndTheRadixConstants) {
  const std::vector<RadixCase> cases = {
      {10, 32, 9, {0, 190439170, 901055854, 10097}},  // 10^32
      {16, 17, 7, {0, 0, 64}},                        // 2^68
      {8, 22, 10, {0, 0, 16}},                        // 2^66
      {2, 48, 30, {0, 131072}},                       // 2^48: 2 * 48 * 30 = 2880, still the table
      {3, 1, 19, {3}},
      {36, 16, 5, {0, 1144814850, 1725759}},          // 36^16
      {64, 9, 5, {0, 8388608}},                       // 2^54
      {10, 0, 9, {1}},                                // precision 0: the tolerance is 1
  };
  for (const RadixCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "EngineSetup(" << c.radix << ", " << c.precision << ")");
    // A stop request belongs to the command that runs the set-up: the set-up keeps it.
    EngineAbort = 1;
    Setup(c.radix, c.precision);
    EXPECT_EQ(EnginePrecision, c.precision);
    EXPECT_EQ(DigitsPerWord, c.digitsPerWord);
    EXPECT_EQ(EngineAbort.load(), 1u);
    EngineAbort = 0;
    EXPECT_EQ(ConstantTableCapacity, 2880);

    EXPECT_TRUE(SameRecord(*NUM_RADIX, *MakeNumber({uint32_t(c.radix)}))) << Describe(*NUM_RADIX);
    EXPECT_TRUE(SameRecord(*RAT_RADIX->numerator, *MakeNumber({uint32_t(c.radix)})));
    EXPECT_TRUE(SameRecord(*RAT_RADIX->denominator, *MakeNumber({1})));

    EXPECT_TRUE(SameRecord(*RAT_EPSILON->numerator, *MakeNumber({1})))
        << Describe(*RAT_EPSILON->numerator);
    EXPECT_EQ(RAT_EPSILON->denominator->sign, 1);
    EXPECT_TRUE(SameRecord(*RAT_NEG_EPSILON->numerator, *MakeNumber({1}, 0, -1)))
        << Describe(*RAT_NEG_EPSILON->numerator);
    // The power may keep whole zero words in its exponent; compare the value's words.
    for (const Rational* epsilon : {RAT_EPSILON.get(), RAT_NEG_EPSILON.get()}) {
      const Number& denominator = *epsilon->denominator;
      Digits words(static_cast<size_t>(denominator.exponent), 0);
      for (uint32_t word : DigitsOf(denominator)) words.push_back(word);
      EXPECT_EQ(words, c.epsilonDenominator) << Describe(denominator);
    }
  }
}

struct ConstantCase {
  const char* name;
  const RationalPtr* constant;
  Digits numerator;
  int32_t numeratorSign;
  Digits denominator;
};

// The built-in table, digit for digit, least significant word first.
std::vector<ConstantCase> BuiltInTable() {
  const Digits piNumerator{0x077B6758, 0x10EBF1EE, 0x74DAC370, 0x63B5AD4A, 0x4CC7E350, 0x00000008};
  const Digits piDenominator{0x4CCB1FF2, 0x42C39DB9, 0x6EE3D3F4, 0x73E0E436, 0x5E63B0B4,
                             0x00000002};
  return {
      {"RAT_ZERO", &RAT_ZERO, {0}, 1, {1}},
      {"RAT_ONE", &RAT_ONE, {1}, 1, {1}},
      {"RAT_TWO", &RAT_TWO, {2}, 1, {1}},
      {"RAT_SIX", &RAT_SIX, {6}, 1, {1}},
      {"RAT_TEN", &RAT_TEN, {10}, 1, {1}},
      {"RAT_MINUS_ONE", &RAT_MINUS_ONE, {1}, -1, {1}},
      {"RAT_HALF", &RAT_HALF, {1}, 1, {2}},
      {"RAT_POINT_85", &RAT_POINT_85, {85}, 1, {100}},
      {"RAT_PI", &RAT_PI, piNumerator, 1, piDenominator},
      {"RAT_TWO_PI", &RAT_TWO_PI,
       {0x0EF6CEB0, 0x21D7E3DC, 0x69B586E0, 0x476B5A95, 0x198FC6A1, 0x00000011}, 1, piDenominator},
      {"RAT_HALF_PI", &RAT_HALF_PI, piNumerator, 1,
       {0x19963FE4, 0x05873B73, 0x5DC7A7E9, 0x67C1C86D, 0x3CC76169, 0x00000005}},
      {"RAT_SQRT_E", &RAT_SQRT_E,
       {0x0F50ADCC, 0x0CE33F23, 0x0D529842, 0x1C753224, 0x22A2544D, 0x00000017}, 1,
       {0x5B9A23CB, 0x29A20704, 0x4331B7FB, 0x0D5D50D2, 0x0EA20610, 0x0000000E}},
      {"RAT_E", &RAT_E, {0x383F302F, 0x5FC225B8, 0x4143E0EA, 0x68DE2E98, 0x63A5A17B, 0x001124FD},
       1, {0x34682BE0, 0x7892B364, 0x24CCAB22, 0x51F3C0C4, 0x5182137B, 0x00064E9E}},
      {"RAT_LN10", &RAT_LN10,
       {0x7C59EFFA, 0x09E1D2BC, 0x54676BCF, 0x6E5A8FDE, 0x70D88A68, 0x03E56B39}, 1,
       {0x0198CAFC, 0x21A615C7, 0x2EBADD41, 0x0CE05CF0, 0x5D439450, 0x01B12C6A}},
      {"RAT_LN2", &RAT_LN2, {0x6AA57CA1, 0x3F0EB2BC, 0x2AA4201D, 0x362B34D9, 0x541E3333, 0x00000003},
       1, {0x5CF9B997, 0x73137EE6, 0x493A5C7B, 0x0D0DBBDF, 0x2359FA13, 0x00000005}},
      {"RAT_QWORD_MAX", &RAT_QWORD_MAX, {0x7FFFFFFF, 0x7FFFFFFF, 0x00000003}, 1, {1}},
      {"RAT_DWORD_MAX", &RAT_DWORD_MAX, {0x7FFFFFFF, 0x00000001}, 1, {1}},
      {"RAT_DWORD_MIN", &RAT_DWORD_MIN, {0x7FFFFFFF, 0x00000001}, -1, {1}},
      {"RAT_WORD_MAX", &RAT_WORD_MAX, {65535}, 1, {1}},
      {"RAT_BYTE_MAX", &RAT_BYTE_MAX, {255}, 1, {1}},
      {"RAT_180", &RAT_180, {180}, 1, {1}},
      {"RAT_200", &RAT_200, {200}, 1, {1}},
      {"RAT_360", &RAT_360, {360}, 1, {1}},
      {"RAT_400", &RAT_400, {400}, 1, {1}},
      {"RAT_HUNDRED_THOUSAND", &RAT_HUNDRED_THOUSAND, {100000}, 1, {1}},
      {"RAT_MINUS_HUNDRED_THOUSAND", &RAT_MINUS_HUNDRED_THOUSAND, {100000}, -1, {1}},
  };
}

TEST_F(EngineSetupTest, TheTableIsLoadedDigitForDigitForEveryServedRadix) {
  const std::vector<ConstantCase> table = BuiltInTable();
  const std::pair<int32_t, int32_t> setups[] = {{10, 32}, {16, 17}, {8, 22}, {2, 48}, {10, 1}};
  for (const auto& [radix, precision] : setups) {
    Setup(radix, precision);
    EXPECT_TRUE(SameRecord(*NUM_ONE, *MakeNumber({1}))) << Describe(*NUM_ONE);
    EXPECT_TRUE(SameRecord(*NUM_TWO, *MakeNumber({2}))) << Describe(*NUM_TWO);
    for (const ConstantCase& c : table) {
      SCOPED_TRACE(testing::Message() << c.name << " after EngineSetup(" << radix << ", "
                                      << precision << ")");
      const Rational& value = **c.constant;
      EXPECT_TRUE(SameRecord(*value.numerator, *MakeNumber(c.numerator, 0, c.numeratorSign)))
          << Describe(*value.numerator);
      EXPECT_TRUE(SameRecord(*value.denominator, *MakeNumber(c.denominator)))
          << Describe(*value.denominator);
    }
  }
}

TEST_F(EngineSetupTest, TheTableConstantsShowTheirKnownValues) {
  // 32-digit values of the constants (Python: Machin's formula for pi, Decimal exp and ln),
  // rounded half up; the table's fractions agree with them to about 46 digits.
  const struct {
    const RationalPtr* constant;
    std::string text;
  } cases[] = {
      {&RAT_PI, "3.1415926535897932384626433832795"},
      {&RAT_HALF_PI, "1.5707963267948966192313216916398"},
      {&RAT_TWO_PI, "6.283185307179586476925286766559"},
      {&RAT_E, "2.7182818284590452353602874713527"},
      {&RAT_SQRT_E, "1.6487212707001281468486507878142"},
      {&RAT_LN10, "2.3025850929940456840179914546844"},
      {&RAT_LN2, "0.69314718055994530941723212145818"},
      {&RAT_QWORD_MAX, "18446744073709551615."},
      {&RAT_DWORD_MAX, "4294967295."},
      {&RAT_DWORD_MIN, "-4294967295."},
      {&RAT_EPSILON, "0." + std::string(31, '0') + "1"},
      {&RAT_NEG_EPSILON, "-0." + std::string(31, '0') + "1"},
  };
  for (const auto& c : cases) EXPECT_EQ(Show(**c.constant), c.text);

  // Pi in the other display radixes, from the same independent value.
  Setup(16, 17);
  EXPECT_EQ(Show(*RAT_PI), "3.243F6A8885A308D3");
  Setup(8, 22);
  EXPECT_EQ(Show(*RAT_PI), "3.110375524210264302152");
}

TEST_F(EngineSetupTest, RepeatedSetupReplacesTheConstantsWithoutLeaking) {
  Setup(10, 32);
  const int64_t settled = LiveBlocksBesidesTheHeldSetup();
  for (int round = 0; round < 3; ++round) {
    Setup(16, 17);
    Setup(8, 22);
    Setup(10, 32);
    EXPECT_EQ(LiveBlocksBesidesTheHeldSetup(), settled) << "round " << round;
  }
}

// A stand-in for the scientific functions' computation of the constants: it counts its runs
// and, when told to, is stopped halfway, as a Stop chosen during a long set-up stops the series
// (which then leave constants with wrong digits: here a pi of 3).
int computationRuns = 0;
bool stopDuringComputation = false;
void StoppableComputation(int64_t) {
  ++computationRuns;
  EngineLoadConstants();
  if (stopDuringComputation) {
    EngineAbort = 1;
    RAT_PI = RatFromInt(3);
  }
}

TEST_F(EngineSetupTest, ASetupStoppedWhileItComputesKeepsTheSetupBeforeAndSavesNothing) {
  EngineInstallConstantComputer(StoppableComputation);
  EngineForgetComputedConstants();
  Setup(10, 32);
  const std::string piBefore = Show(*RAT_PI);
  computationRuns = 0;
  for (const bool stopBefore : {true, false}) {
    SCOPED_TRACE(stopBefore ? "stop requested before the set-up" : "stop requested during it");
    EngineAbort = stopBefore ? 1 : 0;
    stopDuringComputation = !stopBefore;
    try {
      Setup(10, 64);
      ADD_FAILURE() << "the stopped set-up succeeded";
    } catch (const EngineError& error) {
      EXPECT_EQ(error.code(), ENGINE_CANCELLED);
    }
    EXPECT_EQ(EngineAbort.load(), 1u) << "the set-up lowered the stop request";
    EngineAbort = 0;  // else the conversion of pi below stops too
    EXPECT_EQ(EngineRadix, 10);
    EXPECT_EQ(EnginePrecision, 32);
    EXPECT_EQ(Show(*RAT_PI), piBefore);
  }
  EXPECT_EQ(computationRuns, 1) << "a set-up already stopped computed anyway";

  // The next set-up computes afresh: the stopped one left no constants to be reused.
  EngineAbort = 0;
  stopDuringComputation = false;
  Setup(10, 64);
  EXPECT_EQ(computationRuns, 2);
  EXPECT_EQ(Show(*RAT_PI).substr(0, 10), "3.14159265");
  EngineForgetComputedConstants();
  EngineInstallConstantComputer(nullptr);
}

}  // namespace
