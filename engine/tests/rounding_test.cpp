// rounding_test.cpp: the exact rounding to P digits, half away from zero, and what it says was
// cut off.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>

#include "engine.h"
#include "number_internal.h"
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

// Between 2^+-(4096 + the digits' bits) and 2^+-2^18 a short value (a function's result: a few
// words over a few, shifted by whole words) is scaled by a power known from below, and rounds as
// the same value with both parts multiplied by one long integer, which is divided exactly.
TEST_F(RoundingTest, ShortValuesFarFromOneRoundAsTheirLongForm) {
  std::mt19937 random(37);
  std::uniform_int_distribution<uint32_t> word(1, WORD_MASK);
  const auto randomNumber = [&](int32_t words) {
    std::vector<uint32_t> digits(static_cast<size_t>(words));
    for (uint32_t& digit : digits) digit = word(random);
    return NumFromDigits(digits.data(), words, 0, 1);
  };
  int cases = 0;
  for (const int32_t shiftWords : {-8000, -300, -160, 160, 300, 1000, 8000}) {
    for (int32_t digits = 1; digits <= 64; digits += 7) {
      RationalPtr value = RatFromParts(randomNumber(1 + cases % 4), randomNumber(1 + cases % 3));
      if (shiftWords > 0) {
        value->numerator->exponent += shiftWords;
      } else {
        value->denominator->exponent -= shiftWords;
      }
      if (random() % 2) RatNegate(*value);
      const NumberPtr factor = randomNumber(1200);
      NumberPtr numerator = NumCopy(*value->numerator);
      NumberPtr denominator = NumCopy(*value->denominator);
      NumMul(numerator, *factor);
      NumMul(denominator, *factor);
      RationalPtr longForm = RatFromParts(std::move(numerator), std::move(denominator));
      ASSERT_FALSE(ExactRoundingIsCheap(*value, 10, digits));
      ASSERT_TRUE(ExactRoundingIsCheap(*longForm, 10, digits));
      const RoundedValue got = RoundToDigits(*value, 10, digits);
      const RoundedValue expected = RoundToDigits(*longForm, 10, digits);
      EXPECT_TRUE(SameRounding(got, expected) && got.inexact == expected.inexact)
          << Show(*value) << " at " << digits << " digits";
      ++cases;
    }
  }
  EXPECT_EQ(cases, 7 * 10);
}

TEST_F(RoundingTest, ExactSumsKeepEveryWord) {
  EngineSetup(10, 2);
  RationalPtr tiny = Scaled("1", -200);
  RationalPtr sum = RatExactSum(*Rat("1"), *tiny, false);
  RationalPtr back = RatExactSum(*sum, *Rat("1"), true);
  EXPECT_TRUE(RatEqual(*back, *tiny));
}

// A value far from 1 (beyond 2^+-2^18, where the rounding scales by a power of the radix known
// only from below) rounds as the same value brought near 1 by an exact power of ten and rounded
// there exactly: random fractions of one to three words shifted by thousands of words, at
// every precision, and exact ties and values within 10^-300 of one, which the scaled powers
// cannot decide.
TEST_F(RoundingTest, ValuesFarFromOneRoundAsTheirExactlyScaledValue) {
  std::mt19937 random(31);
  std::uniform_int_distribution<uint32_t> word(1, WORD_MASK);
  std::uniform_int_distribution<int32_t> length(1, 3);
  const auto randomPart = [&] {
    RationalPtr part = RatFromInt(0);
    for (int32_t i = length(random); i > 0; --i) {
      NumMul(part->numerator, *NumFromInt(static_cast<int32_t>(WORD_MASK), WORD_BASE));
      RatAdd(*part, *RatFromInt(static_cast<int32_t>(word(random))));
    }
    return NumCopy(*part->numerator);
  };
  // a = value * 10^tenPower exactly, and RoundToDigits of it through value's own rounding.
  const auto check = [](const Rational& value, int64_t tenPower, int32_t digits) {
    NumberPtr scale = NumFromInt(10, WORD_BASE);
    NumPowInt(scale, static_cast<int32_t>(tenPower < 0 ? -tenPower : tenPower));
    NumberPtr numerator = NumCopy(*value.numerator);
    NumberPtr denominator = NumCopy(*value.denominator);
    NumMul(tenPower < 0 ? denominator : numerator, *scale);
    RationalPtr far = RatFromParts(std::move(numerator), std::move(denominator));
    ASSERT_FALSE(ExactRoundingIsCheap(*far, 10, digits));
    RoundedValue expected = RoundToDigits(value, 10, digits);
    expected.exponent += tenPower;
    const RoundedValue got = RoundToDigits(*far, 10, digits);
    EXPECT_TRUE(SameRounding(got, expected) && got.inexact == expected.inexact)
        << "10^" << tenPower << " times " << Show(value) << " at " << digits << " digits";
  };
  int cases = 0;
  for (const int64_t tenPower : {-90000, 80000, 100000}) {
    for (int32_t digits = 1; digits <= 64; digits += 5) {
      RationalPtr value = RatFromParts(randomPart(), randomPart());
      if (random() % 2) RatNegate(*value);
      check(*value, tenPower, digits);
      // An exact tie (P digits and a 5, over 10^P) and its neighbours 10^-300 away.
      NumberPtr tieDigits = NumFromInt(1, WORD_BASE);
      for (int32_t i = 1; i <= digits; ++i) {
        NumMul(tieDigits, *NumFromInt(10, WORD_BASE));
        NumAdd(tieDigits, *NumFromInt(i == digits ? 5 : static_cast<int32_t>(random() % 10),
                                      WORD_BASE), WORD_BASE);
      }
      NumberPtr tieScale = NumFromInt(10, WORD_BASE);
      NumPowInt(tieScale, digits);
      RationalPtr tie = RatFromParts(std::move(tieDigits), std::move(tieScale));
      check(*tie, tenPower, digits);
      RationalPtr offset = RatFromInt(1);
      NumPowInt(offset->denominator = NumFromInt(10, WORD_BASE), 300);
      check(*RatExactSum(*tie, *offset, false), tenPower, digits);
      check(*RatExactSum(*tie, *offset, true), tenPower, digits);
      // A number on the grid itself, which is no rounding at all.
      NumberPtr halfUnitScale = NumFromInt(10, WORD_BASE);
      NumPowInt(halfUnitScale, digits);
      RationalPtr halfUnit = RatFromParts(NumFromInt(5, WORD_BASE), std::move(halfUnitScale));
      check(*RatExactSum(*tie, *halfUnit, true), tenPower, digits);
      cases += 5;
    }
  }
  EXPECT_EQ(cases, 3 * 5 * 13);
}

}  // namespace
