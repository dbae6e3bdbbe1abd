// number_test.cpp: Number and Rational records: construction from integers, the integer part of
// a Number, copies, the sign of a fraction and the release of null handles.
#include <cstdint>
#include <cstring>
#include <vector>

#include "test_support.h"

namespace {

// Checks the basic Number and Rational records by building them from integers or literal digits
// and comparing their fields, converted values or displayed text with expected ones. A Number
// stands for its sign times the sum of digits[i] * base^(i + exponent), and the base is not stored
// in the record, so a conversion has to be given the base the digits were made in. A Rational
// holds two such Numbers, and its value depends on both signs. Block counts taken around a scope
// show that the handles release what they own.
class NumberTest : public EngineTest {};

// The digits are weighted by position from the lowest up: 100 in base 64 is {36, 1}, since 36 + 1
// * 64 = 100.
struct FromIntCase {
  int32_t value;
  uint32_t base;
  int32_t sign;
  std::vector<uint32_t> digits;  // least significant first
};

// Zero is expected as a single digit 0 with sign 1, not as an empty digit array or a zero sign.
TEST_F(NumberTest, FromIntWritesTheMagnitudeLeastSignificantFirst) {
  const std::vector<FromIntCase> cases = {
      {0, 10, 1, {0}},
      {0, WORD_BASE, 1, {0}},
      {0, 2, 1, {0}},
      // The magnitude of -2^31 is taken as unsigned after negation: 2^31 = words 0, 1.
      {INT32_MIN, WORD_BASE, -1, {0, 1}},
      {255, 16, 1, {15, 15}},
      {16, 16, 1, {0, 1}},
      {-1, 2, -1, {1}},
      {7, WORD_BASE, 1, {7}},
      {INT32_MAX, WORD_BASE, 1, {0x7FFFFFFF}},
      // 2147483648 in decimal, least significant digit first.
      {INT32_MIN, 10, -1, {8, 4, 6, 3, 8, 4, 7, 4, 1, 2}},
      {INT32_MAX, 2, 1, std::vector<uint32_t>(31, 1)},
      // Base 2 needs 32 digits for the largest magnitude.
      {INT32_MIN, 2, -1, [] {
         std::vector<uint32_t> bits(32, 0);
         bits[31] = 1;
         return bits;
       }()},
      {100, 64, 1, {36, 1}},
  };
  for (const FromIntCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "NumFromInt(" << c.value << ", " << c.base << ")");
    NumberPtr n = NumFromInt(c.value, c.base);
    EXPECT_EQ(n->sign, c.sign);
    // Trailing zero digits stay in the array instead of moving into the exponent: 16 in base 16 is
    // {0, 1} with exponent 0, not {1} with exponent 1.
    EXPECT_EQ(n->exponent, 0);
    EXPECT_EQ(DigitsOf(*n), c.digits) << Describe(*n);
  }
}

struct ToIntCase {
  std::vector<uint32_t> digits;
  int32_t exponent;
  int32_t sign;
  uint32_t base;
  int32_t expected;
};

// Digits whose position plus exponent is negative are dropped, which truncates toward zero for
// either sign: {5, 2, 1} with exponent -1 loses the 5 and leaves 2 + 10 = 12. Values beyond 32
// bits wrap without an error, whereas RatToInt refuses magnitudes of 2^32 and more.
TEST_F(NumberTest, ToIntTruncatesTowardZeroAndWrapsModulo2To32) {
  const std::vector<ToIntCase> cases = {
      {{5, 2, 1}, -1, 1, 10, 12},   // 12.5
      {{5, 2, 1}, -1, -1, 10, -12}, // -12.5
      {{3}, 2, 1, 10, 300},         // positive exponent multiplies by the base
      {{5}, -1, 1, 10, 0},          // 0.5: every digit lies below position 0
      {{0}, 0, -1, 10, 0},
      {{7, 0x7FFFFFFF}, 0, 1, WORD_BASE, 7 + INT32_MIN},  // 2^62 - 2^31 + 7: low 32 bits
      // 2^64 - 1 in words: the low 32 bits are all ones.
      {{0x7FFFFFFF, 0x7FFFFFFF, 3}, 0, 1, WORD_BASE, -1},
      // 4294967301 = 2^32 + 5 in decimal digits.
      {{1, 0, 3, 7, 6, 9, 4, 9, 2, 4}, 0, 1, 10, 5},
      {{1}, 2, 1, WORD_BASE, 0},                // 2^62
      {{0, 1}, 0, 1, WORD_BASE, INT32_MIN},     // 2^31 wraps to -2^31
      {{0, 1}, 0, -1, WORD_BASE, INT32_MIN},    // -2^31
      {{1, 1}, 0, -1, 16, -17},
  };
  for (const ToIntCase& c : cases) {
    NumberPtr n = MakeNumber(c.digits, c.exponent, c.sign);
    EXPECT_EQ(NumToInt(*n, c.base), c.expected) << Describe(*n) << " base " << c.base;
  }
}

// A fresh record has sign 0 and count 0, so it is not yet a usable value: its user must set both
// as well as the digits.
TEST_F(NumberTest, AllocIsZeroFilledWithRoomForOneMoreDigit) {
  NumberPtr n = NumAlloc(5);
  EXPECT_EQ(n->sign, 0);
  EXPECT_EQ(n->count, 0);
  EXPECT_EQ(n->exponent, 0);
  // An assertion that ends the test, because the loop below reads six digits and would run past a
  // smaller array.
  ASSERT_GE(n->capacity, 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(n->digits[i], 0u) << "digit " << i;
}

TEST_F(NumberTest, CopiesAreIndependentRecords) {
  NumberPtr source = MakeNumber({9, 8, 7}, 2, -1);
  NumberPtr copy = NumCopy(*source);
  EXPECT_TRUE(SameRecord(*copy, *source)) << Describe(*copy);
  EXPECT_NE(copy->digits, source->digits);
  // Writing through the copy shows that the digit storage itself is separate, beyond the two
  // pointers being different.
  copy->digits[0] = 1;
  EXPECT_EQ(source->digits[0], 9u);

  // The parts differ in sign, length and exponent, so a copy that mixed them up or lost a field
  // would show.
  RationalPtr fraction = RatFromParts(MakeNumber({3}, 0, -1), MakeNumber({4, 1}, 1));
  RationalPtr fractionCopy = RatCopy(*fraction);
  EXPECT_TRUE(SameRecord(*fractionCopy->numerator, *fraction->numerator));
  EXPECT_TRUE(SameRecord(*fractionCopy->denominator, *fraction->denominator));
  EXPECT_NE(fractionCopy->numerator.get(), fraction->numerator.get());
  EXPECT_NE(fractionCopy->denominator.get(), fraction->denominator.get());
}

TEST_F(NumberTest, RatFromIntHoldsTheValueOverOne) {
  RationalPtr minusSeven = RatFromInt(-7);
  EXPECT_EQ(minusSeven->numerator->sign, -1);
  EXPECT_EQ(DigitsOf(*minusSeven->numerator), std::vector<uint32_t>{7});
  EXPECT_EQ(minusSeven->denominator->sign, 1);
  EXPECT_EQ(DigitsOf(*minusSeven->denominator), std::vector<uint32_t>{1});

  // The magnitude 2^31 equals WORD_BASE, one more than a single word can hold, so it takes the two
  // words 0 and 1.
  RationalPtr lowest = RatFromInt(INT32_MIN);
  EXPECT_EQ(lowest->numerator->sign, -1);
  EXPECT_EQ(DigitsOf(*lowest->numerator), (std::vector<uint32_t>{0, 1}));
  EXPECT_EQ(Show(*lowest), "-2147483648.");
}

struct SignCase {
  int32_t numeratorSign;
  int32_t denominatorSign;
  const char* text;  // 3/2 with these signs
  bool negative;
};

TEST_F(NumberTest, SignOfAFractionIsTheProductOfItsPartsSigns) {
  const SignCase cases[] = {
      {1, 1, "1.5", false},
      {-1, -1, "1.5", false},
      {1, -1, "-1.5", true},
      {-1, 1, "-1.5", true},
  };
  for (const SignCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "signs " << c.numeratorSign << "/" << c.denominatorSign);
    RationalPtr value =
        RatFromParts(MakeNumber({3}, 0, c.numeratorSign), MakeNumber({2}, 0, c.denominatorSign));
    EXPECT_EQ(value->Sign(), c.negative ? -1 : 1);
    EXPECT_EQ(Show(*value), c.text);
    // The comparisons must weigh both signs too: -3/-2 has a negative numerator, yet it is greater
    // than zero.
    EXPECT_EQ(RatLess(*value, *RAT_ZERO), c.negative);
    EXPECT_EQ(RatGreater(*value, *RAT_ZERO), !c.negative);
  }
}

TEST_F(NumberTest, ReleasingNullDoesNothingAndHandlesReleaseTheirBlocks) {
  const int64_t before = EngineLiveBlocks();
  NumFree(nullptr);
  RatFree(nullptr);
  EXPECT_EQ(EngineLiveBlocks(), before);
  {
    NumberPtr n = NumFromInt(5, 10);
    // A Number counts as one block, its digits included.
    EXPECT_EQ(EngineLiveBlocks(), before + 1);
    RationalPtr r = RatFromInt(5);  // the record and its two parts
    // One block for n, still alive, plus three for the fraction gives before + 4.
    EXPECT_EQ(EngineLiveBlocks(), before + 4);
  }
  // Both handles have left their scope, so the count must be back at its start without an explicit
  // free.
  EXPECT_EQ(EngineLiveBlocks(), before);
}

TEST_F(NumberTest, ErrorsCarryTheirCodeAndName) {
  const struct {
    uint32_t code;
    const char* name;
  } cases[] = {
      {ENGINE_DIVIDE_BY_ZERO, "ENGINE_DIVIDE_BY_ZERO"},
      {ENGINE_INVALID_INPUT, "ENGINE_INVALID_INPUT"},
      {ENGINE_UNDEFINED, "ENGINE_UNDEFINED"},
      {ENGINE_OUT_OF_MEMORY, "ENGINE_OUT_OF_MEMORY"},
  };
  for (const auto& c : cases) {
    try {
      throw EngineError(c.code);
    } catch (const EngineError& error) {
      EXPECT_EQ(error.code(), c.code);
      EXPECT_STREQ(EngineErrorName(error.code()), c.name);
    }
  }
}

}  // namespace
