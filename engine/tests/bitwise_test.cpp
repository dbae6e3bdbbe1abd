// bitwise_test.cpp: And, Or and Xor on the integer parts of values, the word-by-word NumBitwise,
// and the shifts with their count limits.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using Digits = std::vector<uint32_t>;

class BitwiseTest : public EngineTest {};

// 2^n as a fraction n / 1 or 1 / 2^n, built from words (one word holds the low bits, the
// exponent the whole zero words).
RationalPtr PowerOfTwo(int32_t n) {
  NumberPtr power = MakeNumber({1u << (n % 31)}, n / 31);
  return RatFromParts(std::move(power), MakeNumber({1}));
}

RationalPtr Reciprocal(RationalPtr value) {
  std::swap(value->numerator, value->denominator);
  return value;
}

// The words of a non-negative-exponent Number from position 0 up, the top word non-zero.
Digits WordsFromZero(const Number& n) {
  Digits words(static_cast<size_t>(n.exponent), 0);
  for (uint32_t word : DigitsOf(n)) words.push_back(word);
  while (words.size() > 1 && words.back() == 0) words.pop_back();
  return words;
}

using BinaryOperation = void (*)(Rational&, const Rational&);

struct BitCase {
  const char* name;
  std::function<RationalPtr()> a;
  std::function<RationalPtr()> b;
  BinaryOperation operation;
  std::function<RationalPtr()> expected;
};

TEST_F(BitwiseTest, LogicalOperationsCombineTheMagnitudesOfTheIntegerParts) {
  auto integer = [](int32_t v) { return [v] { return RatFromInt(v); }; };
  auto text = [](const char* t) { return [t] { return Rat(t); }; };
  const std::vector<BitCase> cases = {
      {"12 And 10", integer(12), integer(10), RatAnd, integer(8)},
      {"12 Or 10", integer(12), integer(10), RatOr, integer(14)},
      {"12 Xor 10", integer(12), integer(10), RatXor, integer(6)},
      {"5.7 And 3", text("5.7"), integer(3), RatAnd, integer(1)},
      {"7.5 Or 0", text("7.5"), integer(0), RatOr, integer(7)},
      {"3 Or 7.9", integer(3), text("7.9"), RatOr, integer(7)},
      {"-5 And 3", integer(-5), integer(3), RatAnd, integer(-1)},
      {"5 And -3", integer(5), integer(-3), RatAnd, integer(1)},
      {"-12 Xor -10", integer(-12), integer(-10), RatXor, integer(-6)},
      {"2^40 Or 1", [] { return PowerOfTwo(40); }, integer(1), RatOr,
       [] { return Rat("1099511627777"); }},
      {"1 Or 2^40", integer(1), [] { return PowerOfTwo(40); }, RatOr,
       [] { return Rat("1099511627777"); }},
      {"2^31 Xor 2^31", [] { return PowerOfTwo(31); }, [] { return PowerOfTwo(31); }, RatXor,
       integer(0)},
      {"2^64-1 And 2^32-1", [] { return RatCopy(*RAT_QWORD_MAX); },
       [] { return RatCopy(*RAT_DWORD_MAX); }, RatAnd, [] { return RatCopy(*RAT_DWORD_MAX); }},
      {"2^64-1 Xor 2^32-1", [] { return RatCopy(*RAT_QWORD_MAX); },
       [] { return RatCopy(*RAT_DWORD_MAX); }, RatXor,
       [] { return Rat("18446744069414584320"); }},  // 2^64 - 2^32
      {"0.9 And 1", text("0.9"), integer(1), RatAnd, integer(0)},
      // Values whose low words are not stored (as a trimmed product leaves them) whose words
      // cancel give a zero that shows as "0.", not as zero times a power of the radix.
      {"2^1240 Xor 2^1240", [] { return PowerOfTwo(1240); }, [] { return PowerOfTwo(1240); },
       RatXor, integer(0)},
      {"2^1271 And 2^1240", [] { return PowerOfTwo(1271); }, [] { return PowerOfTwo(1240); },
       RatAnd, integer(0)},
      // -5 * 0 leaves a zero numerator with sign -1; a zero has no sign to pass on.
      {"(-5 * 0) Or 3",
       [] {
         RationalPtr zero = RatFromInt(-5);
         RatMul(*zero, *RatFromInt(0));
         return zero;
       },
       integer(3), RatOr, integer(3)},
  };
  for (const BitCase& c : cases) {
    SCOPED_TRACE(c.name);
    RationalPtr a = c.a();
    RationalPtr b = c.b();
    const std::string bBefore = Show(*b);
    c.operation(*a, *b);
    RationalPtr expected = c.expected();
    EXPECT_TRUE(RatEqual(*a, *expected)) << "got " << Show(*a);
    EXPECT_EQ(Show(*a), Show(*expected));
    EXPECT_TRUE(SameRecord(*a->denominator, *MakeNumber({1}))) << Describe(*a->denominator);
    EXPECT_EQ(Show(*b), bBefore) << "the second operand changed";
  }
}

TEST_F(BitwiseTest, NumBitwiseAlignsWordsAndDropsLeadingZeroWords) {
  const struct {
    Digits x;
    int32_t xExponent;
    int32_t xSign;
    Digits y;
    int32_t yExponent;
    BitwiseOperation operation;
    Digits expected;  // words from position 0
    int32_t sign;
  } cases[] = {
      {{1}, 2, 1, {3}, 0, BITWISE_OR, {3, 0, 1}, 1},
      {{5, 1}, 0, 1, {3, 2}, 0, BITWISE_AND, {1}, 1},  // the top word ANDs to zero
      {{5, 1}, 0, -1, {5, 1}, 0, BITWISE_XOR, {0}, -1},
      {{0x7FFFFFFF, 0x7FFFFFFF}, 0, 1, {0x55555555}, 1, BITWISE_XOR, {0x7FFFFFFF, 0x2AAAAAAA}, 1},
      {{6}, 0, -1, {3}, 0, BITWISE_AND, {2}, -1},
  };
  for (const auto& c : cases) {
    NumberPtr x = MakeNumber(c.x, c.xExponent, c.xSign);
    NumberPtr y = MakeNumber(c.y, c.yExponent);
    NumBitwise(x, *y, c.operation);
    EXPECT_EQ(WordsFromZero(*x), c.expected) << Describe(*x);
    if (c.expected != Digits{0}) {
      EXPECT_EQ(x->sign, c.sign) << Describe(*x);
    }
    EXPECT_GE(x->count, 1);
  }
}

struct ShiftCase {
  const char* name;
  std::function<RationalPtr()> a;
  std::function<RationalPtr()> count;
  BinaryOperation operation;
  std::function<RationalPtr()> expected;  // null: ENGINE_INVALID_INPUT
};

TEST_F(BitwiseTest, ShiftsMultiplyOrDivideByPowersOfTwoWithinTheLimits) {
  auto integer = [](int32_t v) { return [v] { return RatFromInt(v); }; };
  auto text = [](const char* t) { return [t] { return Rat(t); }; };
  const std::function<RationalPtr()> refused;
  const std::vector<ShiftCase> cases = {
      {"1 Lsh 3", integer(1), integer(3), RatShiftLeft, integer(8)},
      {"1 Lsh -3", integer(1), integer(-3), RatShiftLeft, [] { return Ratio(1, 8); }},
      {"5 Lsh 1.9", integer(5), text("1.9"), RatShiftLeft, integer(10)},  // count truncated
      {"7.9 Lsh 0", text("7.9"), integer(0), RatShiftLeft, integer(7)},   // integer part first
      {"-3 Lsh 2", integer(-3), integer(2), RatShiftLeft, integer(-12)},
      {"0 Lsh 10^9", integer(0), text("1e9"), RatShiftLeft, integer(0)},
      {"0 Lsh 10^40", integer(0), text("1e40"), RatShiftLeft, integer(0)},  // count not looked at
      {"1 Lsh 100000", integer(1), integer(100000), RatShiftLeft, [] { return PowerOfTwo(100000); }},
      {"1 Lsh 100001", integer(1), integer(100001), RatShiftLeft, refused},
      {"1 Lsh 100000.5", integer(1), text("100000.5"), RatShiftLeft, refused},
      {"1 Lsh -(2^32)", integer(1), text("-4294967296"), RatShiftLeft, refused},
      {"5 Rsh 1", integer(5), integer(1), RatShiftRight, [] { return Ratio(5, 2); }},
      {"8 Rsh 3", integer(8), integer(3), RatShiftRight, integer(1)},
      {"1 Rsh -3", integer(1), integer(-3), RatShiftRight, integer(8)},
      {"1 Rsh 100001", integer(1), integer(100001), RatShiftRight,
       [] { return Reciprocal(PowerOfTwo(100001)); }},
      {"1 Rsh -100000", integer(1), integer(-100000), RatShiftRight,
       [] { return PowerOfTwo(100000); }},
      {"1 Rsh -100001", integer(1), integer(-100001), RatShiftRight, refused},
      {"1 Rsh 2^32", integer(1), text("4294967296"), RatShiftRight, refused},
      // Counts the signed 32-bit range cannot hold would wrap to the other direction (a right
      // shift by 2^32 - 1 would double the value), so they are refused.
      {"1 Rsh 2^32 - 1", integer(1), text("4294967295"), RatShiftRight, refused},
      {"1 Rsh 2^31", integer(1), text("2147483648"), RatShiftRight, refused},
      {"1 Lsh -(2^32 - 1)", integer(1), text("-4294967295"), RatShiftLeft, refused},
      {"1 Lsh -(2^31)", integer(1), text("-2147483648"), RatShiftLeft, refused},
      {"0 Rsh -10^9", integer(0), text("-1e9"), RatShiftRight, integer(0)},
  };
  for (const ShiftCase& c : cases) {
    SCOPED_TRACE(c.name);
    RationalPtr a = c.a();
    RationalPtr count = c.count();
    try {
      c.operation(*a, *count);
      ASSERT_TRUE(c.expected) << "accepted, giving " << Show(*a);
      RationalPtr expected = c.expected();
      EXPECT_TRUE(RatEqual(*a, *expected)) << "got " << Show(*a);
      EXPECT_EQ(Show(*a), Show(*expected));
    } catch (const EngineError& error) {
      EXPECT_FALSE(c.expected) << "refused with " << EngineErrorName(error.code());
      EXPECT_EQ(error.code(), ENGINE_INVALID_INPUT) << EngineErrorName(error.code());
    }
  }
}

TEST_F(BitwiseTest, LongShiftsAreExactPowersOfTwo) {
  // 2^100000: word 3225 holds 2^25 (100000 = 31 * 3225 + 25) and every other word is zero.
  RationalPtr up = RatFromInt(1);
  RatShiftLeft(*up, *RatFromInt(100000));
  Digits expectedUp(3226, 0);
  expectedUp[3225] = 1u << 25;
  EXPECT_EQ(WordsFromZero(*up->numerator), expectedUp);
  EXPECT_EQ(WordsFromZero(*up->denominator), Digits{1});

  // 2^-100001: the same word pattern in the denominator, one bit higher.
  RationalPtr down = RatFromInt(1);
  RatShiftRight(*down, *RatFromInt(100001));
  Digits expectedDown(3226, 0);
  expectedDown[3225] = 1u << 26;
  EXPECT_EQ(WordsFromZero(*down->denominator), expectedDown);
  EXPECT_EQ(WordsFromZero(*down->numerator), Digits{1});
  EXPECT_EQ(down->Sign(), 1);
}

}  // namespace
