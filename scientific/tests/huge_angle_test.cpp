// huge_angle_test.cpp: angles far longer than any typed number (millions of digits, as n! makes
// them): degrees and grads are reduced by the short full turn however long the angle, and radians
// are refused with "invalid input" beyond the limit of their reduction, never "out of memory".
#include <string>

#include "scientific_test_support.h"

namespace {

using scientific_test::ScientificTest;
using scientific_test::Show;

class HugeAngleTest : public ScientificTest {};

// n (2^31)^words + addend, a long integer with low words zero.
NumberPtr LongInteger(int32_t words, int32_t addend) {
  NumberPtr n = NumFromInt(1, WORD_BASE);
  n->exponent = words;
  NumAdd(n, *NumFromInt(addend, WORD_BASE), WORD_BASE);
  return n;
}

// (turn * 2^(31 words) + offset) * 3 / 3: an angle of about 9.3 million decimal digits for a
// million words, more radix digits than the Number limit has words, held over the denominator 3.
RationalPtr HugeAngle(int32_t turn, int32_t offset, int32_t words) {
  NumberPtr numerator = LongInteger(words, 0);
  NumMul(numerator, *NumFromInt(turn, WORD_BASE));
  NumAdd(numerator, *NumFromInt(offset, WORD_BASE), WORD_BASE);
  NumMul(numerator, *NumFromInt(3, WORD_BASE));
  return RatFromParts(std::move(numerator), NumFromInt(3, WORD_BASE));
}

TEST_F(HugeAngleTest, DegreesAndGradsOfMillionsOfDigitsAreReduced) {
  constexpr int32_t kWords = 1000000;
  RationalPtr degrees = HugeAngle(360, 30, kWords);
  RatSin(*degrees, ANGLE_DEGREES);
  EXPECT_EQ(Show(*degrees), "5.e-1");
  RationalPtr grads = HugeAngle(400, 100, kWords);
  RatSin(*grads, ANGLE_GRADS);
  EXPECT_EQ(Show(*grads), "1.e+0");
  EXPECT_EQ(EnginePrecision, 32);
}

TEST_F(HugeAngleTest, RadiansBeyondTheReductionLimitAreInvalidInput) {
  for (const int32_t words : {static_cast<int32_t>(MaxRadianAngleWords) + 2, 1000000}) {
    SCOPED_TRACE(std::to_string(words) + " words");
    RationalPtr radians = HugeAngle(1, 7, words);
    try {
      RatSin(*radians, ANGLE_RADIANS);
      ADD_FAILURE() << "no error; the result shows " << Show(*radians);
    } catch (const EngineError& error) {
      EXPECT_EQ(error.code(), ENGINE_INVALID_INPUT) << EngineErrorName(error.code());
    }
    EXPECT_EQ(EnginePrecision, 32);
  }
}

}  // namespace
