// rounding_test.cpp: the exact rounding to P digits, half away from zero, and what it says was
// cut off.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine.h"
#include "test_support.h"

namespace {

class RoundingTest : public EngineTest {};

// value / 10^k (or times), exact.
RationalPtr Scaled(const char* digits, int32_t tenPower) {
  RationalPtr value = Rat(digits);
  RationalPtr scale = RatFromInt(10);
  NumPowInt(scale->numerator, tenPower < 0 ? -tenPower : tenPower);
  if (tenPower < 0) std::swap(scale->numerator, scale->denominator);
  NumberPtr numerator = NumCopy(*value->numerator);
  NumMul(numerator, *scale->numerator);
  NumberPtr denominator = NumCopy(*value->denominator);
  NumMul(denominator, *scale->denominator);
  return RatFromParts(std::move(numerator), std::move(denominator));
}

TEST_F(RoundingTest, RoundsHalfAwayFromZeroOnEveryDigitOfTheValue) {
  struct Case {
    uint32_t radix;
    int32_t digits;
    RationalPtr (*value)();
    const char* text;  // the rounded value written out at `digits` digits
    bool inexact;
  };
  const Case cases[] = {
      {10, 2, [] { return Scaled("125", -3); }, "1.3e-1", true},    // an exact tie goes up
      {10, 2, [] { return Scaled("-125", -3); }, "-1.3e-1", true},  // and away from zero
      {10, 2, [] { return Scaled("124999999999999999999999999999999999999999", -42); }, "1.2e-1",
       true},
      {10, 2, [] { return Scaled("125", 27); }, "1.3e+29", true},
      {10, 2, [] { return Scaled("125", 8998); }, "1.3e+9000", true},
      {10, 2, [] { return Scaled("12", -9001); }, "1.2e-9000", false},
      {10, 2, [] { return Scaled("995", -1); }, "1.e+2", true},  // a carry into a new digit
      {10, 3, [] { return Ratio(1, 3); }, "3.33e-1", true},
      {10, 3, [] { return Ratio(-2, 3); }, "-6.67e-1", true},
      {16, 1, [] { return Ratio(3, 128); }, "6.^-2", false},  // 0x0.06 exactly
      {16, 2, [] { return Ratio(1, 3); }, "5.5^-1", true},
      {2, 3, [] { return Ratio(13, 16); }, "1.11^-1", true},  // 0.1101 binary, a tie, goes up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EngineSetup(static_cast<int32_t>(c.radix), c.digits);
    RationalPtr value = c.value();
    const RoundedValue rounded = RoundToDigits(*value, c.radix, c.digits);
    EXPECT_EQ(rounded.inexact, c.inexact);
    RationalPtr back = RoundedToRational(rounded, c.radix);
    EXPECT_EQ(Show(*back, FORMAT_SCIENTIFIC), c.text);
    EXPECT_EQ(Show(*value, FORMAT_SCIENTIFIC), c.text);  // the display's text rounds the same
  }
}

TEST_F(RoundingTest, ExactSumsKeepEveryWord) {
  EngineSetup(10, 2);
  RationalPtr tiny = Scaled("1", -200);
  RationalPtr sum = RatExactSum(*Rat("1"), *tiny, false);
  RationalPtr back = RatExactSum(*sum, *Rat("1"), true);
  EXPECT_TRUE(RatEqual(*back, *tiny));
}

}  // namespace
