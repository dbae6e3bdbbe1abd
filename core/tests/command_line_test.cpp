// command_line_test.cpp: the start-up options P, R and W.
#include "command_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct OptionCase {
  std::string_view commandLine;  // ASCII; also read in its UTF-16 form
  int decimalPrecision;
  int radix;
  int wordBits;
};

std::u16string Widen(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

TEST(CommandLineTest, OptionsSetTheStartUpSettings) {
  const OptionCase cases[] = {
      {"", 32, 10, 64},
      {"tesmo.exe", 32, 10, 64},
      {"tesmo.exe P40 R16 W32", 40, 16, 32},
      {"tesmo.exe p40 r8 w16", 40, 8, 16},
      {"tesmo.exe /P40 -R2 --w8", 40, 2, 8},
      // Colons, blanks and tabs may stand between the letter and its digits.
      {"tesmo.exe P:40", 40, 10, 64},
      {"tesmo.exe P 40", 40, 10, 64},
      {"tesmo.exe P\t40", 40, 10, 64},
      {"tesmo.exe P: \t:40", 40, 10, 64},
      // The character after the digits is consumed unexamined.
      {"tesmo.exe P40R16", 40, 10, 64},
      {"tesmo.exe P40,R16", 40, 16, 64},
      {"tesmo.exe R16W8", 32, 16, 64},
      // Any other character is ignored; the last of one option wins.
      {"tesmo.exe x5 P40 q7 P20", 20, 10, 64},
      {"tesmo.exe W24", 32, 10, 24},
      // Bounds: precision and word size 1..64, radix 2..16.
      {"tesmo.exe P100", 64, 10, 64},
      {"tesmo.exe P64", 64, 10, 64},
      {"tesmo.exe P1", 1, 10, 64},
      {"tesmo.exe P0", 1, 10, 64},
      {"tesmo.exe P", 1, 10, 64},
      {"tesmo.exe R1", 32, 2, 64},
      {"tesmo.exe R99", 32, 16, 64},
      {"tesmo.exe R", 32, 2, 64},
      {"tesmo.exe R5", 32, 5, 64},
      {"tesmo.exe W0", 32, 10, 1},
      {"tesmo.exe W65", 32, 10, 64},
      {"tesmo.exe W1000", 32, 10, 64},
      // A sign after the letter is no digit: the value is 0, and the sign is consumed.
      {"tesmo.exe W-5", 32, 10, 1},
      {"tesmo.exe P-40", 1, 10, 64},
      // A digit run too long for 32 bits is the largest value, never a wrapped one: 2^32 - 1
      // would wrap to -1, 2^32 + 40 to 40, 2^31 to -2^31.
      {"tesmo.exe P99999999999", 64, 10, 64},
      {"tesmo.exe P4294967295", 64, 10, 64},
      {"tesmo.exe P4294967336", 64, 10, 64},
      {"tesmo.exe W4294967304", 32, 10, 64},
      {"tesmo.exe R2147483648", 32, 16, 64},
      {"tesmo.exe P12345678901234567890 R4294967298 W18446744073709551624", 64, 16, 64},
      // The program path ends at a blank or tab outside quotes, and its letters are not read.
      {"  \"C:\\Program Files\\Power Tools\\tesmo.exe\"", 32, 10, 64},
      {"\"C:\\Program Files\\Wr\\P.exe\" R8", 32, 8, 64},
      {"\"C:\\x y\"P40 W8", 32, 10, 8},
      {"C:\\Programs\\Wr.exe\tR8", 32, 8, 64},
      {"P40", 32, 10, 64},
  };
  for (const OptionCase& c : cases) {
    const StartupOptions wide = ParseCommandLine(Widen(c.commandLine));
    EXPECT_EQ(wide.decimalPrecision, c.decimalPrecision) << c.commandLine;
    EXPECT_EQ(wide.radix, c.radix) << c.commandLine;
    EXPECT_EQ(wide.wordBits, c.wordBits) << c.commandLine;

    const StartupOptions narrow = ParseCommandLine(c.commandLine);
    EXPECT_EQ(narrow.decimalPrecision, c.decimalPrecision) << c.commandLine;
    EXPECT_EQ(narrow.radix, c.radix) << c.commandLine;
    EXPECT_EQ(narrow.wordBits, c.wordBits) << c.commandLine;
  }
}

TEST(CommandLineTest, OptionTextAloneHasNoProgramPath) {
  const StartupOptions options = ParseOptions("P40 r8 w16");
  EXPECT_EQ(options.decimalPrecision, 40);
  EXPECT_EQ(options.radix, 8);
  EXPECT_EQ(options.wordBits, 16);
  EXPECT_EQ(ParseOptions(u"W:24").wordBits, 24);
  EXPECT_EQ(ParseOptions(u"").decimalPrecision, 32);
}

TEST(CommandLineTest, NonAsciiCharactersAreIgnored) {
  const StartupOptions options = ParseCommandLine(u"t\u00E9smo.exe \u00C9P40 \U0001F600R8");
  EXPECT_EQ(options.decimalPrecision, 40);
  EXPECT_EQ(options.radix, 8);
}

TEST(CommandLineTest, ReadDecimalReadsOneRunOfDigits) {
  struct ReadCase {
    std::string_view text;
    size_t position;
    int32_t value;
    size_t next;
  };
  const ReadCase cases[] = {
      {"", 0, 0, 0},
      {"abc", 0, 0, 0},
      {"x123y", 1, 123, 4},
      {"x123y", 2, 23, 4},
      {"007", 0, 7, 3},
      {"-5", 0, 0, 0},
      {"2147483647", 0, 2147483647, 10},
      {"214748364 ", 0, 214748364, 9},
      {"2147483648", 0, INT32_MAX, 10},
      {"2147483650", 0, INT32_MAX, 10},
      {"4294967296", 0, INT32_MAX, 10},
      {"4294967297 ", 0, INT32_MAX, 10},
      {"99999999999999999999999999999999x", 0, INT32_MAX, 32},
  };
  for (const ReadCase& c : cases) {
    const DecimalRead narrow = ReadDecimal(c.text, c.position);
    EXPECT_EQ(narrow.value, c.value) << c.text;
    EXPECT_EQ(narrow.next, c.next) << c.text;
    const DecimalRead wide = ReadDecimal(Widen(c.text), c.position);
    EXPECT_EQ(wide.value, c.value) << c.text;
    EXPECT_EQ(wide.next, c.next) << c.text;
  }
}

}  // namespace
