// entry_test.cpp: how many digits a typed number may have, by keypad and by paste, at every
// precision, with every kind of decimal separator, and in words of any size.
#include <string>

#include "keypad_fixture.h"
#include "paste.h"

namespace {

// The decimal separators tried: the usual two, one outside ASCII (never matched by a paste),
// and regional values of several characters (only the first is typed and shown).
const std::u16string_view kSeparators[] = {u".", u",", u"\u066B", u",,", u"'.'"};

class EntryLimitTest : public KeypadTest {
 protected:
  void TearDown() override {
    SetDecimalSeparator(u".");
    KeypadTest::TearDown();
  }

  void UsePrecisionAndSeparator(int32_t precision, std::u16string_view separator) {
    coreSettings.decimalPrecision = precision;
    SetDecimalSeparator(separator);
    CoreBuildLayout();  // selects radix 10 again, which sets the engine and the entry limit up
  }

  // Types `keys` (an optional leading {CLEAR}, then digits, "." for the point and "+-*/=") by
  // the keypad, or as a pasted text with the separator's first character in place of ".".
  void Type(std::string_view keys, bool byPaste) {
    if (!byPaste) {
      Press(keys);
      return;
    }
    constexpr std::string_view clear = "{CLEAR}";
    if (keys.starts_with(clear)) {
      Press(clear);
      keys.remove_prefix(clear.size());
    }
    const char16_t point = DecimalSeparatorCharacter();
    std::string text(keys);
    for (char& c : text) {
      if (c == '.') c = static_cast<char>(point);
    }
    const PasteSeparators separators{point, u'_'};
    const PasteResult result = PasteText(
        text, separators, [] { return EngineRadix; },
        [](int32_t commandId) {
          ExecuteCommand(commandId);
          return !core.errorState;
        });
    ASSERT_EQ(result.end, PasteEnd::EndOfText) << text;
  }

  // `text` with "." shown as the separator's first character, in UTF-8.
  static std::string WithSeparator(std::string text) {
    std::u16string shown(text.begin(), text.end());
    for (char16_t& c : shown) {
      if (c == u'.') c = DecimalSeparatorCharacter();
    }
    return Utf16ToUtf8(shown);
  }
};

// The limit is on digits: the separator is extra, the leading "0" of "0." is a digit, and the
// first digit replaces the initial "0" even when the limit is a single digit.
TEST_F(EntryLimitTest, DecimalEntryCountsDigitsNotTheSeparator) {
  for (const std::u16string_view separator : kSeparators) {
    const bool asciiSeparator = separator[0] < 0x80;
    for (int32_t precision = 1; precision <= 64; ++precision) {
      for (const bool byPaste : {false, true}) {
        if (byPaste && !asciiSeparator) continue;  // a paste never matches such a separator
        UsePrecisionAndSeparator(precision, separator);
        SCOPED_TRACE("precision " + std::to_string(precision) + ", separator " +
                     Utf16ToUtf8(separator) + (byPaste ? ", pasted" : ", keypad"));
        const size_t size = static_cast<size_t>(precision);

        // 1.0…01 with `precision` digits; a further digit is refused.
        const std::string smallest = precision == 1 ? "1." : "1." + std::string(size - 2, '0') + "1";
        Type("{CLEAR}" + smallest + "7", byPaste);
        EXPECT_EQ(Shown(), WithSeparator(smallest));
        // Its sum with 1 keeps every digit.
        Type("+1=", byPaste);
        EXPECT_EQ(Shown(), WithSeparator(precision == 1 ? "2." : "2." + std::string(size - 2, '0') + "1"));

        // "0." and precision - 1 further digits.
        std::string fraction = "0.";
        for (size_t i = 1; i < size; ++i) fraction += static_cast<char>('1' + i % 9);
        Type("{CLEAR}" + fraction + "5", byPaste);
        EXPECT_EQ(Shown(), WithSeparator(fraction));

        // A full mantissa still takes the point, and then no digit.
        const std::string nines(size, '9');
        Type("{CLEAR}" + nines + "9.9", byPaste);
        EXPECT_EQ(Shown(), WithSeparator(nines + "."));

        // The first digit is taken at every limit, including a single digit.
        Type("{CLEAR}9=", byPaste);
        EXPECT_EQ(Shown(), WithSeparator("9."));
        Type("{CLEAR}4/2=", byPaste);
        EXPECT_EQ(Shown(), WithSeparator("2."));
      }
    }
  }
}

// The exponent keeps all of its up to four digits at every precision, a zero inside it too.
TEST_F(EntryLimitTest, ExponentDigitsAreKeptAtEveryPrecision) {
  const char* const exponents[] = {"101", "109", "1001", "1050", "9009", "9999"};
  for (int32_t precision = 1; precision <= 64; ++precision) {
    UsePrecisionAndSeparator(precision, u".");
    for (const char* exponent : exponents) {
      SCOPED_TRACE("precision " + std::to_string(precision) + ", exponent " + exponent);
      Press(std::string("{CLEAR}1{EXP}") + exponent + "=");
      EXPECT_EQ(Shown(), std::string("1.e+") + exponent);
      Press(std::string("{CLEAR}1{EXP}") + exponent + "~=");
      EXPECT_EQ(Shown(), std::string("1.e-") + exponent);
    }
  }
}

TEST_F(EntryLimitTest, OnePlusTheSmallestStepAtPrecision32) {
  Press("1+1.0000000000000000000000000000001=");
  EXPECT_EQ(Shown(), "2.0000000000000000000000000000001");
  Press("{CLEAR}0.1234567890123456789012345678901");
  EXPECT_EQ(Shown(), "0.1234567890123456789012345678901");
}

// Words too small for the menu's sizes (the start-up option W): a word of one digit takes that
// digit; the octal extra digit still follows the bits left over.
TEST_F(EntryLimitTest, SmallWordsTakeTheirDigits) {
  struct SmallWord {
    int32_t wordBits;
    const char* radix;
    const char* typed;
    const char* shown;
  };
  const SmallWord words[] = {
      {1, "{BIN}", "11", "1"},     {4, "{HEX}", "FF", "F"},    {7, "{HEX}", "99", "9"},
      {3, "{OCT}", "77", "7"},     {4, "{OCT}", "111", "11"},  {4, "{OCT}", "71", "7"},
      {5, "{OCT}", "377", "37"},   {2, "{OCT}", "33", "3"},    {2, "{OCT}", "4", "0"},
      {1, "{OCT}", "11", "1"},     {2, "{BIN}", "111", "11"},  {8, "{HEX}", "FFF", "FF"},
  };
  for (const SmallWord& word : words) {
    SCOPED_TRACE(std::to_string(word.wordBits) + " bits " + word.radix + word.typed);
    SetStartupWordBits(word.wordBits);
    Press("{CLEAR}");
    Press(word.radix);
    Press(word.typed);
    EXPECT_EQ(Shown(), word.shown);
    Press("{DEC}");
  }
}

// Every word size of the option W in every integer radix: a run of 1s fills the digits that
// whole digits of the word give (w / bits per digit), and in octal one more, since a leading 1
// always fits the bits left over.
TEST_F(EntryLimitTest, EveryWordSizeTakesItsDigits) {
  struct Radix {
    const char* command;
    int32_t bitsPerDigit;
    bool octal;
  };
  const Radix radixes[] = {{"{BIN}", 1, false}, {"{OCT}", 3, true}, {"{HEX}", 4, false}};
  for (const Radix& radix : radixes) {
    for (int32_t wordBits = 1; wordBits <= 64; ++wordBits) {
      SCOPED_TRACE(std::string(radix.command) + " " + std::to_string(wordBits) + " bits");
      SetStartupWordBits(wordBits);
      Press("{CLEAR}");
      Press(radix.command);
      Press(std::string(70, '1'));
      const int32_t digits = wordBits / radix.bitsPerDigit + (radix.octal && wordBits % 3 != 0 ? 1 : 0);
      EXPECT_EQ(Shown(), digits == 0 ? "0" : std::string(static_cast<size_t>(digits), '1'));
      Press("{DEC}");
    }
  }
}

}  // namespace
