// word_reduction_test.cpp: a value reduced to a word of the integer radixes (RatToWord) against
// the same reduction spelled out with the bitwise operations, and on values whose words are known.
#include <random>
#include <string>

#include "differential_operands.h"
#include "test_support.h"

namespace {

class WordReductionTest : public EngineTest {};

// 2^bits - 1 as a value.
RationalPtr AllOnes(int32_t bits) {
  RationalPtr mask = RatCopy(*RAT_ONE);
  RatShiftLeft(*mask, *RatFromInt(bits));
  RatSub(*mask, *RAT_ONE);
  return mask;
}

// The reduction by the bitwise operations: the integer part, and for -k, (k - 1) Xor all ones;
// then And all ones.
RationalPtr ReducedByBitwiseOperations(const Rational& value, int32_t bits) {
  RationalPtr result = RatCopy(value);
  const RationalPtr mask = AllOnes(bits);
  RatInt(*result);
  if (RatLess(*result, *RAT_ZERO)) {
    result->numerator->sign = -result->numerator->sign;
    RatSub(*result, *RAT_ONE);
    RatXor(*result, *mask);
  }
  RatAnd(*result, *mask);
  return result;
}

TEST_F(WordReductionTest, KnownWordsInTwosComplement) {
  const struct {
    const char* value;
    int32_t bits;
    const char* word;  // decimal
  } cases[] = {
      {"-17", 32, "4294967279"},  // FFFFFFEF
      {"-1", 8, "255"},
      {"-1", 64, "18446744073709551615"},
      {"-256", 8, "0"},
      {"-257", 8, "255"},
      {"300.7", 8, "44"},
      {"-300.7", 8, "212"},  // -300 is ...FED4 in two's complement
      {"-0.5", 16, "0"},
      {"18446744073709551621", 64, "5"},  // 2^64 + 5
      {"-18446744073709551616", 64, "0"},  // -2^64
      {"-9223372036854775808", 64, "9223372036854775808"},  // -2^63
      {"65535", 16, "65535"},
      {"65536", 16, "0"},
      {"-2147483648", 32, "2147483648"},
      {"5", 1, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " in " + std::to_string(c.bits) + " bits");
    RationalPtr value = Rat(c.value);
    RatToWord(*value, c.bits);
    EXPECT_EQ(Show(*value), std::string(c.word) + ".");
    EXPECT_TRUE(RatEqual(*value, *Rat(c.word)));
  }
}

// Records that are integers or zeros without being over +1: a zero over another denominator
// or of either sign (ln 1 outside decimal), a value over -1.
TEST_F(WordReductionTest, ZerosAndValuesOverMinusOneGiveTheirWords) {
  const struct {
    const char* name;
    NumberPtr numerator;
    NumberPtr denominator;
    const char* word;  // decimal, in 8 bits
  } cases[] = {
      {"0 / 3", MakeNumber({0}), MakeNumber({3}), "0"},
      {"-0 / 3", MakeNumber({0}, 0, -1), MakeNumber({3}), "0"},
      {"0 / -2^31", MakeNumber({0}), MakeNumber({1}, 1, -1), "0"},
      {"-0 / 1", MakeNumber({0}, 0, -1), MakeNumber({1}), "0"},
      {"5 / -1", MakeNumber({5}), MakeNumber({1}, 0, -1), "251"},
      {"-5 / -1", MakeNumber({5}, 0, -1), MakeNumber({1}, 0, -1), "5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RationalPtr value = RatFromParts(NumCopy(*c.numerator), NumCopy(*c.denominator));
    RatToWord(*value, 8);
    EXPECT_TRUE(RatEqual(*value, *Rat(c.word))) << Show(*value);
    EXPECT_TRUE(SameRecord(*value->denominator, *MakeNumber({1})));
  }
}

// Random values of every size and sign, in the key radixes at their word sizes and at a few
// others: the mask of the low bits gives what the bitwise operations give, always an integer
// over 1.
TEST_F(WordReductionTest, AgreesWithTheBitwiseOperationsOnRandomValues) {
  constexpr uint64_t kSeed = 1214;
  OperandMaker maker(kSeed);
  const int32_t tableCapacity = ConstantTableCapacity;
  ConstantTableCapacity = INT32_MAX;
  int failures = 0;
  for (const int32_t radix : {16, 8, 2, 10}) {
    EngineRadix = radix;
    EngineSetup(radix, radix == 10 ? 32 : 64);
    for (int trial = 0; trial < 400 && failures < 5; ++trial) {
      static constexpr int32_t kBits[] = {64, 32, 16, 8, 1, 31, 62, 63};
      const int32_t bits = maker.Pick(kBits);
      RationalPtr value =
          RatFromParts(maker.Random(WORD_BASE, 12, 0, 2), maker.Random(WORD_BASE, 3, 0, 1));
      SCOPED_TRACE("seed " + std::to_string(kSeed) + ", radix " + std::to_string(radix) + ", " +
                   std::to_string(bits) + " bits, " + Describe(*value->numerator) + " / " +
                   Describe(*value->denominator));
      RationalPtr expected = ReducedByBitwiseOperations(*value, bits);
      RatToWord(*value, bits);
      const bool same = RatEqual(*value, *expected);
      EXPECT_TRUE(same) << "got " << Show(*value) << ", expected " << Show(*expected);
      EXPECT_TRUE(SameRecord(*value->denominator, *MakeNumber({1})));
      if (!same) ++failures;
    }
  }
  ConstantTableCapacity = tableCapacity;
}

}  // namespace
