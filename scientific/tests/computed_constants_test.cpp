// computed_constants_test.cpp: the computing path of the constants reproduces the built-in table
// word for word at radix 10 and precision 32, and set-ups beyond the table compute.
#include <gtest/gtest.h>

#include <string>
#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "scientific.h"

namespace {

std::vector<uint32_t> Words(const Number& n) { return {n.digits, n.digits + n.count}; }

struct RecordCopy {
  std::vector<uint32_t> numerator, denominator;
  int32_t numeratorSign, denominatorSign, numeratorExponent, denominatorExponent;
  bool operator==(const RecordCopy&) const = default;
};

RecordCopy Copy(const Rational& r) {
  return {Words(*r.numerator), Words(*r.denominator), r.numerator->sign, r.denominator->sign,
          r.numerator->exponent, r.denominator->exponent};
}

class ComputedConstantsTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallComputedConstants(); }
  void TearDown() override {
    ConstantTableCapacity = 2880;
    EngineForgetComputedConstants();
    EngineSetup(10, 32);
  }
};

TEST_F(ComputedConstantsTest, SeriesReproduceTheBuiltInTableWordForWord) {
  EngineSetup(10, 32);
  struct Named {
    const char* name;
    RationalPtr* constant;
  };
  const std::vector<Named> constants = {
      {"pi", &RAT_PI},       {"2 pi", &RAT_TWO_PI}, {"pi/2", &RAT_HALF_PI},
      {"e^(1/2)", &RAT_SQRT_E}, {"e", &RAT_E},      {"ln 10", &RAT_LN10},
      {"ln 2", &RAT_LN2},    {"2^64 - 1", &RAT_QWORD_MAX}, {"2^32 - 1", &RAT_DWORD_MAX},
      {"-(2^32 - 1)", &RAT_DWORD_MIN}, {"1/2", &RAT_HALF}, {"0.85", &RAT_POINT_85}};
  std::vector<RecordCopy> table;
  for (const Named& c : constants) table.push_back(Copy(**c.constant));

  ComputeEngineConstants(2880);
  for (size_t i = 0; i < constants.size(); ++i) {
    EXPECT_EQ(Copy(**constants[i].constant), table[i]) << constants[i].name;
  }
}

// reference: mpmath 1.3.0, 90 digits
constexpr char16_t kPi[] =
    u"3.14159265358979323846264338327950288419716939937510582097494459230781640628620899862803483";
constexpr char16_t kE[] =
    u"2.71828182845904523536028747135266249775724709369995957496696762772407663035354759457138218";
constexpr char16_t kLn2[] =
    u"0.693147180559945309417232121458176568075500134360255254120680009493393621969694715605863327";

// |value - reference| < 10^-digits, computed exactly.
bool AgreesTo(const Rational& value, const char16_t* reference, int digits) {
  RationalPtr difference = RatCopy(value);
  RationalPtr exact = RatFromText(false, reference, false, u"");
  RatSub(*difference, *exact);
  difference->numerator->sign = 1;
  difference->denominator->sign = 1;
  RationalPtr bound = RatFromText(false, u"1", true, std::u16string(u"") + char16_t(u'0' + digits / 10) + char16_t(u'0' + digits % 10));
  return RatLess(*difference, *bound);
}

TEST_F(ComputedConstantsTest, SetUpsBeyondTheTableCompute) {
  // Binary with a 64-bit word needs (65 + 30) bits: the table, computed for decimal 32
  // ((32 + 9) digits, 136 bits), serves it.
  EngineSetup(2, 65);
  EXPECT_EQ(ConstantTableCapacity, 2880);
  EXPECT_EQ(EnginePrecision, 65);
  EngineSetup(10, 32);  // the references are read in decimal
  EXPECT_TRUE(AgreesTo(*RAT_PI, kPi, 45));
  EXPECT_FALSE(AgreesTo(*RAT_PI, kPi, 50)) << "expected the 46-digit table, not a computation";

  // Decimal precision 40 needs 49 digits and computes them.
  EngineSetup(10, 40);
  EXPECT_TRUE(AgreesTo(*RAT_PI, kPi, 48));
  // Decimal precision 64 computes at 73 digits.
  EngineSetup(10, 64);
  EXPECT_EQ(ConstantTableCapacity, 2880);
  EXPECT_EQ(EnginePrecision, 64);
  for (const auto& [name, constant, reference] :
       {std::tuple{"pi", &RAT_PI, kPi}, std::tuple{"e", &RAT_E, kE}, std::tuple{"ln 2", &RAT_LN2, kLn2}}) {
    EXPECT_TRUE(AgreesTo(**constant, reference, 72)) << name;
  }
}

// The constants of a set-up do not depend on the set-ups before it: the same records whatever
// came between, or a more precise computed set where one is held.
TEST_F(ComputedConstantsTest, ConstantsDoNotDependOnEarlierSetUps) {
  const std::vector<std::pair<int32_t, int32_t>> setups = {{10, 43}, {10, 33}, {10, 64}, {2, 65},
                                                           {16, 17}, {10, 40}, {10, 32}};
  for (const auto& [radix, precision] : setups) {
    SCOPED_TRACE(testing::Message() << "EngineSetup(" << radix << ", " << precision << ")");
    EngineForgetComputedConstants();
    EngineSetup(radix, precision);
    const RecordCopy fresh = Copy(*RAT_PI);
    const RecordCopy freshE = Copy(*RAT_E);
    // Histories through set-ups that hold nothing more precise give the same records.
    for (const auto& [otherRadix, otherPrecision] :
         std::vector<std::pair<int32_t, int32_t>>{{2, 65}, {16, 17}, {8, 22}, {10, 32}, {10, 1}}) {
      EngineSetup(otherRadix, otherPrecision);
      EngineSetup(radix, precision);
      EXPECT_EQ(Copy(*RAT_PI), fresh) << "after EngineSetup(" << otherRadix << ", " << otherPrecision << ")";
      EXPECT_EQ(Copy(*RAT_E), freshE);
    }
    // After a more precise set-up its constants may serve, but never less precise ones.
    EngineSetup(10, 64);
    EngineSetup(2, 65);
    EngineSetup(radix, precision);
    RationalPtr held = RatCopy(*RAT_PI);
    EngineSetup(10, 64);  // the references are read in decimal
    const int digits = static_cast<int>(precision * std::log10(radix)) + 8;
    EXPECT_TRUE(AgreesTo(*held, kPi, std::min(digits, 72))) << digits;
  }
}

TEST_F(ComputedConstantsTest, ReturningToAComputedSetUpKeepsItsPrecision) {
  EngineSetup(10, 64);
  EngineSetup(16, 17);  // hexadecimal loads the table
  EXPECT_FALSE(AgreesTo(*RAT_PI, kPi, 50));
  EngineSetup(10, 64);  // within the capacity now, but the table would give only 46 digits
  EXPECT_TRUE(AgreesTo(*RAT_PI, kPi, 72));
  EXPECT_TRUE(AgreesTo(*RAT_E, kE, 72));
}

}  // namespace
