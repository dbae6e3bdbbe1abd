// reduction_differential_test.cpp: the angle reductions (remainder by 2 pi, by 360 and by 400)
// against their literal versions, which always take the integer part through text, record for
// record, on seeded random angles: tiny, ordinary and huge, either sign, near multiples of the
// turn and just past half of it, at several precisions and radixes.
#include <gtest/gtest.h>

#include <algorithm>
#include <ios>
#include <random>
#include <string>

#include "precision_raise.h"
#include "scientific_test_support.h"

namespace {

using scientific_test::Value;

// x - RatInt(x / 2 pi) * 2 pi, 2 pi as precise as the angle.
void LiteralModTwoPi(Rational& x) {
  const int64_t integerDigits = int64_t{DigitsPerWord} * WordMagnitude(x);
  const int32_t extra = integerDigits > 0 ? static_cast<int32_t>(std::min<int64_t>(integerDigits, INT32_MAX / 2)) : 0;
  PrecisionRaise raise(extra);
  RationalPtr twoPi;
  if (extra <= 0) {
    twoPi = RatCopy(*RAT_TWO_PI);
  } else {
    twoPi = RatCopy(*RAT_HALF);
    RatAsinRadians(*twoPi);
    RatMul(*twoPi, *RAT_SIX);
    RatMul(*twoPi, *RAT_TWO);
  }
  RationalPtr multiple = RatCopy(x);
  RatDiv(*multiple, *twoPi);
  RatInt(*multiple);
  RatMul(*multiple, *twoPi);
  RatSub(x, *multiple);
}

// a - RatInt(a / b) * b.
void LiteralModTrunc(Rational& a, const Rational& b) {
  RationalPtr multiple = RatCopy(a);
  const int64_t integerDigits =
      int64_t{DigitsPerWord} * (multiple->numerator->Top() - multiple->denominator->Top());
  const int32_t extra = integerDigits > 0 ? static_cast<int32_t>(std::min<int64_t>(integerDigits, INT32_MAX / 2)) : 0;
  PrecisionRaise raise(extra);
  RatDiv(*multiple, b);
  RatInt(*multiple);
  RatMul(*multiple, b);
  RatSub(a, *multiple);
}

bool SameRecord(const Number& a, const Number& b) {
  if (a.sign != b.sign || a.count != b.count || a.exponent != b.exponent) return false;
  for (int32_t i = 0; i < a.count; ++i) {
    if (a.digits[i] != b.digits[i]) return false;
  }
  return true;
}

bool SameValueRecord(const Rational& a, const Rational& b) {
  return SameRecord(*a.numerator, *b.numerator) && SameRecord(*a.denominator, *b.denominator);
}

// A random angle: a decimal mantissa of 1 to 40 digits with an exponent from -35 to 25, or a
// multiple of a half turn (pi, 180, 200) nudged by a small amount, either sign.
RationalPtr RandomAngle(std::mt19937_64& random, const Rational& halfTurn) {
  RationalPtr angle;
  if (random() % 3 == 0) {
    angle = RatFromInt(static_cast<int32_t>(random() % 9));
    RatMul(*angle, halfTurn);
    std::string nudge = "1e-" + std::to_string(random() % 40);
    RationalPtr small = Value(nudge);
    if (random() % 2) small->numerator->sign = -1;
    RatAdd(*angle, *small);
  } else {
    std::string text;
    const int digits = 1 + static_cast<int>(random() % 40);
    for (int i = 0; i < digits; ++i) text += static_cast<char>('0' + random() % 10);
    text = text.substr(0, 1) + "." + text.substr(1) + "e" + std::to_string(static_cast<int>(random() % 61) - 35);
    angle = Value(text);
  }
  if (random() % 2) angle->numerator->sign = -angle->numerator->sign;
  return angle;
}

class ReductionDifferentialTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallComputedConstants(); }
  void TearDown() override { EngineSetup(10, 32); }
};

TEST_F(ReductionDifferentialTest, RemaindersMatchTheLiteralIntegerPart) {
  constexpr uint64_t Seed = 0x2B1A0001;
  std::mt19937_64 random(Seed);
  constexpr int32_t precisions[] = {32, 64, 1, 12, 40};
  constexpr int32_t radixes[] = {10, 10, 16, 10, 8};
  int reported = 0;
  for (int caseIndex = 0; caseIndex < 600 && reported < 5; ++caseIndex) {
    const int setting = caseIndex % 5;
    EngineSetup(radixes[setting], precisions[setting]);
    const int unit = (caseIndex / 5) % 3;  // radians, degrees, grads
    const Rational& turn = unit == 0 ? *RAT_TWO_PI : (unit == 1 ? *RAT_360 : *RAT_400);
    RationalPtr halfTurn = RatCopy(turn);
    RatDiv(*halfTurn, *RAT_TWO);
    RationalPtr angle = RandomAngle(random, *halfTurn);
    RationalPtr fast = RatCopy(*angle);
    RationalPtr literal = RatCopy(*angle);
    // RatReduceAngle is the whole reduction of sine, cosine and tangent.
    RatReduceAngle(*fast, static_cast<AngleUnit>(unit == 0 ? ANGLE_RADIANS : (unit == 1 ? ANGLE_DEGREES : ANGLE_GRADS)));
    if (unit == 0) {
      LiteralModTwoPi(*literal);
    } else {
      LiteralModTrunc(*literal, turn);
    }
    if (!SameValueRecord(*fast, *literal)) {
      ++reported;
      ADD_FAILURE() << "seed 0x" << std::hex << Seed << std::dec << ", case " << caseIndex
                    << ", P " << EnginePrecision << ", radix " << EngineRadix << ", unit " << unit
                    << ": " << scientific_test::Show(*angle) << " reduces to "
                    << scientific_test::Show(*fast) << " instead of "
                    << scientific_test::Show(*literal) << " (or to another record of it)";
    }
  }
}

}  // namespace
