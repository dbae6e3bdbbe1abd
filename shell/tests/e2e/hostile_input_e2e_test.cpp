// hostile_input_e2e_test.cpp: what a clipboard, win.ini or a command line can throw at the
// program: huge, cut and foreign clipboard texts, damaged settings and regional separators,
// options out of range and quoted program paths with option letters. After each the program
// still answers, shows what it should and nothing garbled.
#include <cstdio>
#include <string>
#include <vector>

#include "e2e_fixture.h"

namespace {

// Runs Paste as its menu item does and waits for it to end; returns how long it took in ms,
// or -1 when it did not end within the deadline.
long long PasteAndWait(const TesmoSession& app, int timeoutMs = 60000) {
  const ULONGLONG started = GetTickCount64();
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(app.Main(), WM_COMMAND, MAKEWPARAM(kPaste, 0), 0, SMTO_NORMAL, timeoutMs, &result)) {
    return -1;
  }
  return static_cast<long long>(GetTickCount64() - started);
}

// C, then 6*7=: the calculator works normally.
void ExpectAnswers(const TesmoSession& app, const std::string& where) {
  app.Click(kClear);
  app.ClickKeys("6*7=");
  EXPECT_TRUE(app.WaitShown("42.")) << where << ": after C and 6*7= the display shows \"" << app.Display() << "\"";
}

void Measured(const char* what, long long ms) {
  std::printf("[ MEASURED ] %s: %lld ms\n", what, ms);
  ::testing::Test::RecordProperty(what, std::to_string(ms));
}

TEST_F(E2eTest, PasteOfCutForeignAndHugeClipboardTexts) {
  Launch();
  struct ClipboardCase {
    const char* name;
    UINT format;
    std::string bytes;  // exactly what the clipboard holds, terminators included
    const char* shown;
    const char* alsoSound = nullptr;  // another outcome that is no fault
  };
  auto wide = [](const std::wstring& text) {
    return std::string(reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t));
  };
  const std::string tenMegabytes(10 * 1024 * 1024, 'z');
  std::wstring blanks(5 * 1024 * 1024, L' ');  // 10 MB of UTF-16
  for (size_t i = 1; i < blanks.size(); i += 64) blanks[i] = L'\n';
  const ClipboardCase cases[] = {
      // A NUL ends the text, wherever the clipboard's block ends.
      {"CF_TEXT with a NUL inside", CF_TEXT, std::string("12\0" "34", 6), "12."},
      {"CF_UNICODETEXT with a NUL inside", CF_UNICODETEXT, wide(std::wstring(L"56\0" L"78", 5)), "56."},
      // The walk ends with the clipboard's block, terminator or not (Wine puts a NUL over the
      // block's last byte).
      {"CF_TEXT without a terminator", CF_TEXT, std::string("1234"), "1234.", "123."},
      // Characters outside ASCII are no keys: the paste ends at the first one.
      {"Chinese", CF_UNICODETEXT, wide(L"12\u4E2D\u65873"), "12."},
      {"outside the BMP", CF_UNICODETEXT, wide(L"45\U0001F6006"), "45."},
      {"GBK double-byte characters", CF_TEXT, std::string("7\xD6\xD0\xCE\xC4" "8", 7), "7."},
      {"UTF-8 bytes", CF_TEXT, std::string("9\xE4\xB8\xAD" "1", 6), "9."},
      {"a colon before a double-byte character", CF_TEXT, std::string("3:\xB0" "0", 5), "3."},
      // 10 MB: an unknown letter right after a digit, and blanks and line ends after one.
      {"10 MB of letters", CF_TEXT, "3" + tenMegabytes + '\0', "3."},
      {"10 MB of blanks and line ends", CF_UNICODETEXT, wide(L"8" + blanks), "8."},
  };
  for (const ClipboardCase& c : cases) {
    SCOPED_TRACE(c.name);
    app.Click(kClear);
    ASSERT_TRUE(SetClipboardBytes(c.format, c.bytes.data(), c.bytes.size()));
    const long long took = PasteAndWait(app);
    ASSERT_GE(took, 0) << "the paste did not end within a minute";
    if (c.bytes.size() > 1000000) Measured((std::string("paste of ") + c.name).c_str(), took);
    const std::string shown = app.Shown();
    EXPECT_TRUE(shown == c.shown || (c.alsoSound != nullptr && shown == c.alsoSound)) << "shows \"" << shown << "\"";
  }

  // A hundred thousand keys: the first ones flash like typed keys, the rest run at full speed.
  std::string sum;
  for (int i = 0; i < 49999; ++i) sum += "1+";
  sum += "1=";
  ASSERT_TRUE(SetClipboardBytes(CF_TEXT, sum.c_str(), sum.size() + 1));
  app.Click(kClear);
  const long long took = PasteAndWait(app, 120000);
  ASSERT_GE(took, 0) << "a paste of 100,000 keys did not end within two minutes";
  Measured("paste of 100,000 keys", took);
  EXPECT_SHOWN("50000.");
  ExpectAnswers(app, "after the pastes");
}

// win.ini's "layout" and "UseSep" are read as numbers: any non-zero layout is the standard one,
// and a value that does not read as a number is 0.
TEST_F(E2eTest, DamagedLayoutAndGroupingSettingsStillStartTheProgram) {
  struct ProfileCase {
    const wchar_t* value;
    bool standard;
    bool grouping;
  };
  const ProfileCase cases[] = {{L"-5", true, true}, {L"99999999999", true, true}, {L"abc", false, false}};
  for (const ProfileCase& c : cases) {
    SCOPED_TRACE(Utf8(c.value));
    WriteProfile(L"SciZarv", L"layout", c.value);
    WriteProfile(L"SciZarv", L"UseSep", c.value);
    TesmoSession session;
    ASSERT_TRUE(session.Start()) << session.Failure();
    EXPECT_EQ(session.Control(kSta) == nullptr, c.standard);
    EXPECT_TRUE(session.MenuChecked(c.standard ? kStandardMenu : kScientificMenu));
    EXPECT_EQ(session.MenuChecked(kGrouping), c.grouping);
    session.ClickKeys("1234*1000=");
    EXPECT_TRUE(session.WaitShown(c.grouping ? "1,234,000." : "1234000.")) << session.Display();
    ExpectAnswers(session, Utf8(c.value));
    EXPECT_TRUE(session.Close());
  }
}

// The regional separators, as win.ini's [intl] gives them, at start-up and on a settings
// change. A separator the display cannot show without garbling the number (a digit, a letter,
// a sign, a control character, half of a surrogate pair, a blank as the point, or the same
// character for both) gives way to "." and ",".
struct SeparatorCase {
  const wchar_t* sDecimal;
  const wchar_t* sThousand;
  wchar_t decimal;   // shown
  wchar_t thousand;  // shown; 0 for none
};
const SeparatorCase kSeparatorCases[] = {
    {L"", L"", L'.', 0},
    {L"abcd", L"wxyz", L'.', L','},
    {L"5", L"7", L'.', L','},
    {L",", L",", L',', L'.'},
    {L".", L".", L'.', L','},
    {L"\U0001D7D8", L"\U0001F600", L'.', L','},
    {L"-", L"+", L'.', L','},
    {L"\t", L"\t", L'.', L','},
    {L" ", L"e", L'.', L','},
    // Usable ones stay: four characters (the display shows the first), a blank between
    // thousands, a point outside ASCII.
    {L",,,,", L"    ", L',', L' '},
    {L"\u00B7", L"'", L'\u00B7', L'\''},
};

std::string Expected(const SeparatorCase& c, const std::wstring& pattern) {
  std::wstring text;
  for (wchar_t character : pattern) {
    if (character == L'.') text += c.decimal;
    else if (character == L',') { if (c.thousand != 0) text += c.thousand; }
    else text += character;
  }
  return Utf8(text);
}

// Grouping is on: the product shows both separators, the quotient the point, a typed point
// the regional one.
void ExpectSeparatorsShown(const TesmoSession& app, const SeparatorCase& c) {
  app.Click(kClear);
  app.ClickKeys("1234567*2=");
  EXPECT_TRUE(app.WaitShown(Expected(c, L"2,469,134."))) << app.Display();
  app.Click(kClear);
  app.ClickKeys("1/4=");
  EXPECT_TRUE(app.WaitShown(Expected(c, L"0.25"))) << app.Display();
  app.Click(kClear);
  app.ClickKeys("1.5");
  EXPECT_TRUE(app.WaitShown(Expected(c, L"1.5"))) << app.Display();
}

// At start-up the same reading runs; four of the cases, each a start of the program.
TEST_F(E2eTest, DamagedRegionalSeparatorsAtStartUp) {
  WriteProfile(L"SciZarv", L"layout", L"0");
  WriteProfile(L"SciZarv", L"UseSep", L"1");
  for (const SeparatorCase& c : {kSeparatorCases[0], kSeparatorCases[1], kSeparatorCases[2], kSeparatorCases[3]}) {
    SCOPED_TRACE("sDecimal \"" + Utf8(c.sDecimal) + "\", sThousand \"" + Utf8(c.sThousand) + "\"");
    WriteProfile(L"intl", L"sDecimal", c.sDecimal);
    WriteProfile(L"intl", L"sThousand", c.sThousand);
    TesmoSession session;
    ASSERT_TRUE(session.Start()) << session.Failure();
    ExpectSeparatorsShown(session, c);
    EXPECT_TRUE(session.Close());
  }
}

TEST_F(E2eTest, DamagedRegionalSeparatorsOnASettingsChange) {
  Launch();
  ASSERT_TRUE(app.ChooseMenu(kGrouping));
  ASSERT_TRUE(WaitUntil([&] { return app.MenuChecked(kGrouping); }));
  for (const SeparatorCase& c : kSeparatorCases) {
    SCOPED_TRACE("sDecimal \"" + Utf8(c.sDecimal) + "\", sThousand \"" + Utf8(c.sThousand) + "\"");
    WriteProfile(L"intl", L"sDecimal", c.sDecimal);
    WriteProfile(L"intl", L"sThousand", c.sThousand);
    DWORD_PTR result = 0;
    ASSERT_TRUE(SendMessageTimeoutW(app.Main(), WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(L"intl"), SMTO_NORMAL,
                                    10000, &result));
    ExpectSeparatorsShown(app, c);
    // Copy and Paste carry a value there and back (a paste matches only ASCII separators).
    if (c.decimal < 0x80 && c.thousand < 0x80) {
      app.Click(kClear);
      app.ClickKeys("1234567/4=");
      const std::string shown = Expected(c, L"308,641.75");
      ASSERT_TRUE(app.WaitShown(shown)) << app.Display();
      ASSERT_TRUE(EmptyTheClipboard());
      ASSERT_TRUE(app.ChooseMenu(kCopy));
      ASSERT_TRUE(WaitUntil([] { return !ClipboardText().empty(); }));
      EXPECT_EQ(Utf8(ClipboardText()), Expected(c, L"308641.75"));
      app.Click(kClear);
      ASSERT_GE(PasteAndWait(app), 0);
      EXPECT_EQ(app.Shown(), shown);
    }
  }
}

// The options P, R and W with values out of range start the program with the nearest bound;
// a quoted program path, blanks and option letters included, is never read for options.
TEST_F(E2eTest, OptionsOutOfRangeAndQuotedProgramPathsWithOptionLetters) {
  WriteProfile(L"SciZarv", L"layout", L"0");
  const std::wstring folder = L"C:\\PRW test";
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring plainCopy = folder + L"\\tesmo.exe";
  const std::wstring letterCopy = folder + L"\\P8 R2 W8.exe";
  ASSERT_TRUE(CopyFileW(Config().tesmoPath.c_str(), plainCopy.c_str(), FALSE));
  ASSERT_TRUE(CopyFileW(Config().tesmoPath.c_str(), letterCopy.c_str(), FALSE));

  struct OptionCase {
    std::wstring program;
    const wchar_t* arguments;
    int precision;  // digits of 1/3
    int binaryDigits;  // the longest binary entry: the word size, at most 64
  };
  const std::wstring tesmo = Config().tesmoPath;
  // R sets only the engine's start-up radix: the window always starts in decimal.
  const OptionCase cases[] = {
      {tesmo, L"P-5 W0 R0", 1, 1},  // no digits after P: 0, raised to 1; a word of at least 1 bit
      {tesmo, L"P99999999999 W1000 R99", 64, 64},
      // Too long for 32 bits: the largest value, never a wrapped one (here -1 and 8).
      {tesmo, L"P4294967295 W4294967304", 64, 64},
      {plainCopy, L"p40 w16", 40, 16},
      {letterCopy, L"", 32, 64},
      {letterCopy, L"/R16 -W32", 32, 32},
  };
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(Utf8(L"\"" + c.program + L"\" " + c.arguments));
    TesmoSession session;
    ASSERT_TRUE(session.StartProgram(c.program, c.arguments)) << session.Failure();
    EXPECT_TRUE(session.Checked(kDec));
    session.ClickKeys("1/3=");
    EXPECT_TRUE(session.WaitShown("0." + std::string(c.precision, '3'))) << session.Display();
    session.Click(kClear);
    session.ClickKeys("2*3=");
    EXPECT_TRUE(session.WaitShown("6.")) << session.Display();
    ASSERT_TRUE(session.PressKey(VK_F8));  // binary
    ASSERT_TRUE(WaitUntil([&] { return session.Checked(kBin); }));
    session.Click(kClear);
    ASSERT_TRUE(session.Type(std::wstring(70, L'1')));
    EXPECT_TRUE(session.WaitShown(std::string(c.binaryDigits, '1'))) << session.Display();
    ASSERT_TRUE(session.PressKey(VK_F6));  // decimal again
    ASSERT_TRUE(WaitUntil([&] { return session.Checked(kDec); }));
    if (c.precision > 1) ExpectAnswers(session, "after the options");
    EXPECT_TRUE(session.Close());
  }
  DeleteFileW(plainCopy.c_str());
  DeleteFileW(letterCopy.c_str());
  RemoveDirectoryW(folder.c_str());
}

}  // namespace
