// text_conversion_test.cpp: reading text in a radix (NumFromText, RatFromText) and writing
// values as display text (RatToText), with the conversions between radix digits and words.
//
// Expected texts were derived by hand from the rounding and layout rules and cross-checked with
// a short Python model (exact fractions, rounding half away from zero to P digits).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using Digits = std::vector<uint32_t>;

// Sets the engine up for a radix and precision. Radix 2 at 65 digits (the 64-bit binary mode)
// needs computed constants, so it is set up at a precision the built-in table serves and the
// precision is raised afterwards: text conversion reads only the radix constants and P.
void UseRadix(int32_t radix, int32_t precision) {
  EngineRadix = radix;
  if (radix == 2 && precision > 48) {
    EngineSetup(radix, 32);
    EnginePrecision = precision;
  } else {
    EngineSetup(radix, precision);
  }
}

// 2^n as a word Number: one word with the low bits, the rest in the exponent.
NumberPtr PowerOfTwo(int32_t n) { return MakeNumber({1u << (n % 31)}, n / 31); }

// 2^bits - 1 in words.
NumberPtr AllOnes(int32_t bits) {
  Digits words;
  for (int32_t left = bits; left > 0; left -= 31) {
    words.push_back(left >= 31 ? 0x7FFFFFFFu : (1u << left) - 1);
  }
  return MakeNumber(words);
}

// The working precision each radix runs at in these tables: the display's precision for the
// radix modes, and for radix 36 and 64 the largest one the built-in constant table serves.
int32_t PrecisionFor(int32_t radix) {
  switch (radix) {
    case 16: return 17;
    case 8: return 22;
    case 36: return 16;
    case 64: return 9;
    default: return 32;
  }
}

RationalPtr Over(NumberPtr numerator, NumberPtr denominator) {
  return RatFromParts(std::move(numerator), std::move(denominator));
}

RationalPtr Negated(RationalPtr value) {
  value->numerator->sign = -value->numerator->sign;
  return value;
}

std::string Repeat(int count, const std::string& piece) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

// The value of a Number with low zero digits folded into the exponent; zero is empty.
struct Value {
  Digits digits;
  int32_t exponent = 0;
  int32_t sign = 1;
  bool operator==(const Value&) const = default;
};

Value ValueOf(const Number& n) {
  Digits digits = DigitsOf(n);
  int32_t exponent = n.exponent;
  size_t low = 0;
  while (low < digits.size() && digits[low] == 0) ++low;
  if (low == digits.size()) return Value{};
  digits.erase(digits.begin(), digits.begin() + static_cast<std::ptrdiff_t>(low));
  exponent += static_cast<int32_t>(low);
  while (digits.back() == 0) digits.pop_back();
  return Value{digits, exponent, n.sign};
}

std::ostream& operator<<(std::ostream& out, const Value& v) {
  out << "sign " << v.sign << " exp " << v.exponent << " [";
  for (size_t i = 0; i < v.digits.size(); ++i) out << (i ? " " : "") << v.digits[i];
  return out << "]";
}

class TextConversionTest : public EngineTest {};

struct ReadCase {
  std::u16string text;
  int32_t radix;
  std::u16string separator;
  Value expected;  // digits least significant first; {} for zero
};

TEST_F(TextConversionTest, ReadingFollowsTheGrammarAndStopsAtTheFirstRefusedCharacter) {
  const Value zero{};
  const std::vector<ReadCase> cases = {
      {u"12.5", 10, u".", {{5, 2, 1}, -1}},
      {u"007.50", 10, u".", {{5, 7}, -1}},
      {u".5", 10, u".", {{5}, -1}},
      {u"0.05", 10, u".", {{5}, -2}},
      {u"5.", 10, u".", {{5}, 0}},
      {u"-3", 10, u".", {{3}, 0, -1}},
      {u"+3", 10, u".", {{3}, 0}},
      {u"1.5e-3", 10, u".", {{5, 1}, -4}},
      {u"1.5e+40", 10, u".", {{5, 1}, 39}},
      {u"000", 10, u".", zero},
      {u"0.000", 10, u".", zero},
      {u"-0", 10, u".", zero},
      {u"0e5", 10, u".", zero},
      {u".", 10, u".", zero},
      {u"-", 10, u".", zero},
      {u"12x34", 10, u".", {{2, 1}, 0}},
      {u"1e1A", 10, u".", {{1}, 1}},     // A is not a decimal digit; the exponent 1 stays
      {u"^3", 10, u".", zero},           // an exponent marker cannot start a number
      {u"e5", 10, u".", zero},
      {u"E5", 10, u".", zero},           // only the lower-case e marks an exponent
      {u"1.2.3", 10, u".", {{2, 1}, -1}},
      {u"1e2e3", 10, u".", {{1}, 2}},
      {u"--5", 10, u".", zero},
      {u"1-2", 10, u".", {{1}, 0}},
      {u"12\n34", 10, u".", {{2, 1}, 0}},
      {std::u16string(u"12\u00005", 4), 10, u".", {{2, 1}, 0}},
      // Only the 32 leading digits are examined for trailing zeros: the 5 below them goes
      // together with the zeros.
      {u"100000000000000000000000000000000005", 10, u".", {{1}, 35}},
      {u"1A.8", 16, u".", {{8, 10, 1}, -1}},
      {u"1a", 16, u".", {{10, 1}, 0}},
      {u"FF^2", 16, u".", {{15, 15}, 2}},  // e would be a digit here
      {u"1e", 16, u".", {{14, 1}, 0}},
      {u"G", 16, u".", zero},
      {u"102", 2, u".", {{1}, 1}},
      {u"1.1", 2, u".", {{1, 1}, -1}},
      {u"1^11", 2, u".", {{1}, 3}},
      {u"-1^-1", 2, u".", {{1}, -1, -1}},
      {u"78", 8, u".", {{7}, 0}},
      {u"z", 36, u".", {{35}, 0}},
      {u"Z", 36, u".", {{35}, 0}},
      {u"a", 64, u".", {{36}, 0}},          // case matters above radix 36
      {u"A", 64, u".", {{10}, 0}},
      {u"_@", 64, u".", {{63, 62}, 0}},
      {u"10^-2", 64, u".", {{1}, -1}},
      // Separators: the whole text must match; '.' stays a point.
      {u"12,,5", 10, u",,", {{5, 2, 1}, -1}},
      {u"12.5", 10, u",,", {{5, 2, 1}, -1}},
      {u"12,5", 10, u",,", {{2, 1}, 0}},
      {u",,5", 10, u",,", {{5}, -1}},
      {u"1,,2,,3", 10, u",,", {{2, 1}, -1}},
      {u"1002", 10, u"00", {{2, 1}, -1}},   // a separator made of digits is matched first
      {u"100", 10, u"00", {{1}, 0}},
      {u"1ab2", 16, u"ab", {{2, 1}, -1}},
      {u"1a", 16, u"ab", {{10, 1}, 0}},
      {u"-5", 10, u"-", {{5}, -1}},
      {u"1-5", 10, u"-", {{5, 1}, -1}},
      {u"1e5", 10, u"e", {{5, 1}, -1}},
      {u"1\u066B5", 10, u"\u066B", {{5, 1}, -1}},
      {u"3<sep>14", 10, u"<sep>", {{4, 1, 3}, -2}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "\"" << Utf8(c.text) << "\" radix " << c.radix
                                    << " separator \"" << Utf8(c.separator) << "\"");
    UseRadix(c.radix, PrecisionFor(c.radix));
    SetDecimalSeparator(c.separator);
    NumberPtr n = NumFromText(c.text);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(ValueOf(*n), c.expected) << Describe(*n);
  }
}

TEST_F(TextConversionTest, ReadingKeepsTheExactRecordOfShortTexts) {
  NumberPtr twelveAndHalf = NumFromText(u"12.5");
  EXPECT_TRUE(SameRecord(*twelveAndHalf, *MakeNumber({5, 2, 1}, -1))) << Describe(*twelveAndHalf);
  NumberPtr twentieth = NumFromText(u"0.05");
  EXPECT_TRUE(SameRecord(*twentieth, *MakeNumber({5}, -2))) << Describe(*twentieth);
  EXPECT_EQ(NumFromText(u""), nullptr);
}

struct RatReadCase {
  int32_t radix;
  bool mantissaNegative;
  std::u16string mantissa;
  bool exponentNegative;
  std::u16string exponent;
  const char* text;
};

TEST_F(TextConversionTest, RatFromTextScalesByThePowerOfTheRadix) {
  const std::vector<RatReadCase> cases = {
      {10, false, u"1.5", true, u"3", "0.0015"},
      {10, false, u"1.5", false, u"3", "1500."},
      {10, false, u"", false, u"3", "1000."},    // an empty mantissa with an exponent is 1
      {10, false, u"", false, u"", "0."},
      {10, true, u"", false, u"", "0."},
      {10, true, u"2", false, u"2", "-200."},
      {10, true, u"-2", false, u"", "2."},       // the flag flips the sign read from the text
      {10, false, u"1", false, u"-3", "1."},     // a negative count scales only with the flag
      {10, false, u"1", true, u"-3", "0.001"},
      {10, false, u"1", false, u"2.7", "100."},  // the count is truncated
      {10, false, u"1", false, u"1e1", "10000000000."},
      {10, false, u"7", false, u"0", "7."},
      {10, false, u"0", false, u"9", "0."},
      {16, false, u"1", false, u"10", "10000000000000000."},  // 16^16
      {16, false, u"A", true, u"1", "0.A"},
      {2, true, u"11", true, u"10", "-0.11"},
      {8, false, u"17", false, u"", "17."},
  };
  for (const RatReadCase& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.mantissaNegative ? "-" : "") << Utf8(c.mantissa)
                                    << " exp " << (c.exponentNegative ? "-" : "")
                                    << Utf8(c.exponent) << " radix " << c.radix);
    UseRadix(c.radix, PrecisionFor(c.radix));
    RationalPtr value = RatFromText(c.mantissaNegative, c.mantissa, c.exponentNegative,
                                    c.exponent);
    EXPECT_EQ(Show(*value), c.text);
  }

  // The count keeps every digit at any precision: a reading of the count at the working
  // precision used to drop the digits after a zero (1e101 became 1e100 at two digits).
  const struct {
    int32_t radix;
    int32_t precision;
    bool exponentNegative;
    const char16_t* exponent;
    int64_t power;
  } counts[] = {
      {10, 1, false, u"101", 101},   {10, 2, false, u"101", 101},   {10, 2, true, u"109", -109},
      {10, 2, false, u"1050", 1050}, {10, 3, false, u"1001", 1001}, {10, 3, true, u"9009", -9009},
      {10, 2, false, u"9999", 9999}, {16, 1, false, u"101", 257},   {8, 2, true, u"1001", -513},
      {2, 3, false, u"100001", 33},
  };
  for (const auto& c : counts) {
    SCOPED_TRACE(testing::Message() << "radix " << c.radix << " precision " << c.precision
                                    << " exponent " << Utf8(c.exponent));
    UseRadix(c.radix, c.precision);
    RationalPtr value = RatFromText(false, u"1", c.exponentNegative, c.exponent);
    NumberPtr power = NumCopy(*NUM_RADIX);
    NumPowInt(power, static_cast<int32_t>(c.power < 0 ? -c.power : c.power));
    RationalPtr expected = c.power < 0 ? RatFromParts(NumFromInt(1, WORD_BASE), std::move(power))
                                       : RatFromParts(std::move(power), NumFromInt(1, WORD_BASE));
    EXPECT_TRUE(RatEqual(*value, *expected));
  }

  // 1.5e-3 is 15/10 divided by 1000, kept unreduced.
  UseRadix(10, 32);
  RationalPtr small = RatFromText(false, u"1.5", true, u"3");
  EXPECT_EQ(DigitsOf(*small->numerator), Digits{15});
  EXPECT_EQ(DigitsOf(*small->denominator), Digits{10000});
}

// A zero of any record shows as the zero over one does, in every format and radix.
TEST_F(TextConversionTest, AZeroHighAboveThePointShowsAsZero) {
  for (const int32_t radix : {10, 16, 2}) {
    UseRadix(radix, PrecisionFor(radix));
    for (const NumberFormat format : {FORMAT_AUTOMATIC, FORMAT_SCIENTIFIC}) {
      SCOPED_TRACE(testing::Message() << "radix " << radix << " format " << format);
      RationalPtr plain = RatCopy(*RAT_ZERO);
      const std::string expected = Show(*plain, format);
      // Zeros 40 words up, over one and over a long denominator, as a difference of trimmed
      // values leaves them; and a negative zero.
      RationalPtr high = RatFromParts(MakeNumber({0}, 40), MakeNumber({1}));
      RationalPtr overLong = RatFromParts(MakeNumber({0}, 40), MakeNumber({5, 7, 9}, 3));
      RationalPtr negative = RatFromParts(MakeNumber({0}, 2, -1), MakeNumber({3}));
      EXPECT_EQ(Show(*high, format), expected);
      EXPECT_EQ(Show(*overLong, format), expected);
      EXPECT_EQ(Show(*negative, format), expected);
    }
  }
}

TEST_F(TextConversionTest, RadixDigitsConvertToWordsExactly) {
  // 12.5 read in decimal becomes 125/10.
  NumberPtr twelveAndHalf = MakeNumber({5, 2, 1}, -1);
  RationalPtr fraction = RatFromRadixNum(*twelveAndHalf, 10);
  EXPECT_TRUE(SameRecord(*fraction->numerator, *MakeNumber({125}))) << Describe(*fraction->numerator);
  EXPECT_TRUE(SameRecord(*fraction->denominator, *MakeNumber({10})))
      << Describe(*fraction->denominator);

  NumberPtr scaled = NumFromRadix(*MakeNumber({5, 2, 1}, 2, -1));
  EXPECT_TRUE(SameRecord(*scaled, *MakeNumber({12500}, 0, -1))) << Describe(*scaled);

  // 2^31 in decimal digits.
  NumberPtr wordBase = NumToRadix(*MakeNumber({0, 1}), 10);
  EXPECT_EQ(ValueOf(*wordBase), (Value{{8, 4, 6, 3, 8, 4, 7, 4, 1, 2}, 0}));

  // 2^93 = 9903520314283042199192993792 is exact at P = 32 (all four words are converted) ...
  NumberPtr exact = NumToRadix(*MakeNumber({0, 0, 0, 1}), 10);
  EXPECT_EQ(ValueOf(*exact), (Value{{2, 9, 7, 3, 9, 9, 2, 9, 1, 9, 9, 1, 2, 4, 0, 3, 8, 2, 4, 1, 3,
                                     0, 2, 5, 3, 0, 9, 9},
                                    0}));
  // ... but at P = 1 only the top two words (2^31) are converted and the scale (2^31)^2 is cut
  // to P + W = 10 digits while squaring: 2147483648 * 4611686018 * 10^9.
  UseRadix(10, 1);
  NumberPtr truncated = NumToRadix(*MakeNumber({0, 0, 0, 1}), 10);
  EXPECT_EQ(ValueOf(*truncated),
            (Value{{4, 6, 6, 3, 3, 2, 5, 6, 3, 3, 1, 3, 0, 2, 5, 3, 0, 9, 9}, 9}));
}

TEST_F(TextConversionTest, ConversionToARadixStopsWhenAborted) {
  // With the stop request already set no word is converted: the partial value is zero, and no
  // error is raised; the display text is still produced.
  EngineAbort = 1;
  NumberPtr partial = NumToRadix(*MakeNumber({5, 7}), 10);
  EXPECT_TRUE(NumIsZero(*partial)) << Describe(*partial);
  RationalPtr value = Ratio(2, 3);
  TextPtr text = RatToText(*value, 10, FORMAT_AUTOMATIC);
  EXPECT_NE(text, nullptr);
}

struct WriteCase {
  int32_t radix;
  int32_t precision;
  std::function<RationalPtr()> value;
  NumberFormat format;
  std::string text;
};

TEST_F(TextConversionTest, WritingRoundsHalfAwayFromZeroAndPicksTheLayout) {
  const NumberFormat automatic = FORMAT_AUTOMATIC;
  const NumberFormat scientific = FORMAT_SCIENTIFIC;
  const std::vector<WriteCase> cases = {
      {10, 32, [] { return Ratio(1, 3); }, automatic, "0." + std::string(32, '3')},
      {10, 32, [] { return Ratio(2, 3); }, automatic, "0." + std::string(31, '6') + "7"},
      {10, 32, [] { return Ratio(-2, 3); }, automatic, "-0." + std::string(31, '6') + "7"},
      {10, 32, [] { return Ratio(25, 2); }, automatic, "12.5"},
      {10, 32, [] { return RatCopy(*RAT_ZERO); }, automatic, "0."},
      {10, 32, [] { return RatFromInt(123); }, automatic, "123."},
      {10, 32, [] { return RatFromInt(123); }, scientific, "1.23e+2"},
      {10, 32, [] { return RatFromInt(-123); }, scientific, "-1.23e+2"},
      {10, 32, [] { return RatFromInt(5); }, scientific, "5.e+0"},
      {10, 32, [] { return Ratio(25, 2); }, scientific, "1.25e+1"},
      {10, 32, [] { return Ratio(1, 3); }, scientific, "3." + std::string(31, '3') + "e-1"},
      {10, 32, [] { return Ratio(2, 3); }, scientific, "6." + std::string(30, '6') + "7e-1"},
      {10, 32, [] { return Ratio(-1, 20); }, automatic, "-0.05"},
      {10, 32, [] { return Ratio(1, -2); }, automatic, "-0.5"},
      {10, 32, [] { return Rat("1e31"); }, automatic, "1" + std::string(31, '0') + "."},
      {10, 32, [] { return Rat("1e32"); }, automatic, "1.e+32"},
      {10, 32, [] { return Rat(std::string(32, '9')); }, automatic, std::string(32, '9') + "."},
      {10, 32, [] { return Rat(std::string(35, '9')); }, automatic, "1.e+35"},
      {10, 32, [] { return Rat("1e-33"); }, automatic, "0." + std::string(32, '0') + "1"},
      {10, 32, [] { return Rat("1.5e-33"); }, automatic, "0." + std::string(32, '0') + "15"},
      {10, 32, [] { return Rat("1.5e-34"); }, automatic, "1.5e-34"},
      {10, 32, [] { return Rat("1e-40"); }, automatic, "1.e-40"},
      {10, 32, [] { return Rat("1e-40"); }, scientific, "1.e-40"},
      {10, 32, [] { return Over(MakeNumber({3}, 1), MakeNumber({1})); }, automatic,
       "6442450944."},  // 3 * 2^31
      {10, 3, [] { return Rat("19.96"); }, automatic, "20."},
      {10, 3, [] { return Rat("19.94"); }, automatic, "19.9"},
      {10, 3, [] { return Rat("19.95"); }, automatic, "20."},
      {10, 3, [] { return Rat("-19.95"); }, automatic, "-20."},
      {16, 17, [] { return RatFromInt(255); }, automatic, "FF."},
      {16, 17, [] { return Ratio(1, 16); }, automatic, "0.1"},
      {16, 17, [] { return Ratio(1, 3); }, automatic, "0." + std::string(17, '5')},
      {16, 17, [] { return Over(PowerOfTwo(68), MakeNumber({1})); }, automatic, "1.^+11"},
      {16, 17, [] { return Over(MakeNumber({1}), PowerOfTwo(80)); }, automatic, "1.^-14"},
      {16, 17, [] { return RatFromInt(-255); }, scientific, "-F.F^+1"},
      {8, 22, [] { return Over(PowerOfTwo(66), MakeNumber({1})); }, automatic, "1.^+26"},
      {8, 22, [] { return RatFromInt(64); }, automatic, "100."},
      {8, 22, [] { return Ratio(1, 8); }, automatic, "0.1"},
      {8, 22, [] { return RatFromInt(-7); }, automatic, "-7."},
      {64, 9, [] { return RatFromInt(63); }, automatic, "@."},
      {64, 9, [] { return RatFromInt(64); }, automatic, "10."},
      {64, 9, [] { return Ratio(1, 2); }, automatic, "0.W"},
      {36, 16, [] { return RatFromInt(1295); }, automatic, "ZZ."},
      // Radix 2 at 65 digits: long texts are never cut.
      {2, 65, [] { return RatFromInt(5); }, automatic, "101."},
      {2, 65, [] { return Ratio(1, 2); }, automatic, "0.1"},
      {2, 65, [] { return Ratio(1, 3); }, automatic, "0.0" + Repeat(32, "10") + "1"},
      {2, 65, [] { return Ratio(1, 3); }, scientific, "1." + Repeat(32, "01") + "^-10"},
      {2, 65, [] { return Over(AllOnes(64), MakeNumber({1})); }, automatic,
       std::string(64, '1') + "."},
      {2, 65, [] { return Over(AllOnes(65), MakeNumber({1})); }, automatic,
       std::string(65, '1') + "."},
      {2, 65, [] { return Over(PowerOfTwo(64), MakeNumber({1})); }, automatic,
       "1" + std::string(64, '0') + "."},
      {2, 65, [] { return Over(PowerOfTwo(65), MakeNumber({1})); }, automatic, "1.^+1000001"},
      {2, 65, [] { return Over(MakeNumber({1}), PowerOfTwo(1000)); }, automatic,
       "1.^-1111101000"},
      {2, 65, [] { return Over(MakeNumber({1}), PowerOfTwo(1000)); }, scientific,
       "1.^-1111101000"},
      // (2^60 + 1) / 2^1060: 61 digits, printed in full.
      {2, 65, [] { return Over(MakeNumber({1, 1u << 29}), PowerOfTwo(1060)); }, automatic,
       "1." + std::string(59, '0') + "1^-1111101000"},
      {2, 65, [] { return Negated(Over(MakeNumber({1, 1u << 29}), PowerOfTwo(1060))); },
       scientific, "-1." + std::string(59, '0') + "1^-1111101000"},
      // (2^70 - 1) / 2^1070 rounds up to 2^-1000.
      {2, 65, [] { return Over(AllOnes(70), PowerOfTwo(1070)); }, automatic, "1.^-1111101000"},
      {2, 65, [] { return Over(AllOnes(65), PowerOfTwo(1065)); }, automatic,
       "1." + std::string(64, '1') + "^-1111101001"},
      // 85 characters: the exponent alone has 17 binary digits.
      {2, 65, [] { return Over(AllOnes(65), PowerOfTwo(100065)); }, automatic,
       "1." + std::string(64, '1') + "^-11000011010100001"},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "radix " << c.radix << " precision " << c.precision
                                    << (c.format == scientific ? " scientific" : " automatic")
                                    << ", expecting " << c.text);
    UseRadix(c.radix, c.precision);
    RationalPtr value = c.value();
    EXPECT_EQ(Show(*value, c.format), c.text);
  }
}

TEST_F(TextConversionTest, WritingUsesTheFirstCharacterOfTheSeparator) {
  const struct {
    const char16_t* separator;
    std::function<RationalPtr()> value;
    NumberFormat format;
    const char* text;
  } cases[] = {
      {u",", [] { return Ratio(25, 2); }, FORMAT_AUTOMATIC, "12,5"},
      {u",,", [] { return Ratio(25, 2); }, FORMAT_AUTOMATIC, "12,5"},
      {u"<sep>", [] { return Ratio(25, 2); }, FORMAT_AUTOMATIC, "12<5"},
      {u",", [] { return RatFromInt(123); }, FORMAT_SCIENTIFIC, "1,23e+2"},
      {u",", [] { return RatCopy(*RAT_ZERO); }, FORMAT_AUTOMATIC, "0,"},
      {u",", [] { return Ratio(-1, 20); }, FORMAT_AUTOMATIC, "-0,05"},
  };
  for (const auto& c : cases) {
    SetDecimalSeparator(c.separator);
    RationalPtr value = c.value();
    EXPECT_EQ(Show(*value, c.format), c.text) << "separator " << Utf8(c.separator);
  }
}

TEST_F(TextConversionTest, WritingRescalesTheValueInPlaceOnly) {
  // 3 * 2^62 / 2^31: the common power of 2^31 leaves both parts; the value stays 6442450944.
  RationalPtr value = Over(MakeNumber({3}, 2), MakeNumber({1}, 1));
  TextPtr text = RatToText(*value, 10, FORMAT_AUTOMATIC);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(Utf8(text.get()), "6442450944.");
  EXPECT_EQ(value->numerator->exponent, 1);
  EXPECT_EQ(value->denominator->exponent, 0);
  EXPECT_EQ(Show(*value), "6442450944.");
}

TEST_F(TextConversionTest, NumToTextReplacesItsOperandByTheRoundedForm) {
  // 19.95 at P = 3 prints as 20.; the operand keeps the rounded value.
  UseRadix(10, 3);
  NumberPtr q = MakeNumber({5, 9, 9, 1}, -2);
  TextPtr text = NumToText(q, FORMAT_AUTOMATIC);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(Utf8(text.get()), "20.");
  EXPECT_EQ(ValueOf(*q), (Value{{2}, 1}));
}

}  // namespace
