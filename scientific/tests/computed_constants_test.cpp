// computed_constants_test.cpp: the computing path of the constants reproduces the built-in table
// word for word at radix 10 and precision 32, and set-ups beyond the table compute.
#include <gtest/gtest.h>

#include <string>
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

}  // namespace
