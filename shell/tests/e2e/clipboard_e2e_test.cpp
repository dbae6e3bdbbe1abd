// clipboard_e2e_test.cpp: Copy and Paste through the real clipboard, with and without digit
// grouping, and the regional separators.
#include <string>

#include "e2e_fixture.h"

namespace {

// Copies the display with Ctrl+C and returns what the clipboard then holds.
std::wstring CopyWithCtrlC(const TesmoSession& app) {
  // The clipboard is emptied first so that text left by an earlier copy cannot pass for a new one.
  // Each failure returns a bracketed message, which no display text equals, so the caller's
  // comparison fails and prints the reason.
  if (!EmptyTheClipboard()) return L"<cannot empty the clipboard>";
  const DWORD emptied = GetClipboardSequenceNumber();
  if (!app.PressKey('C', true)) return L"<no keyboard input>";
  // The sequence number also moves when the copying program empties the clipboard, before its text
  // is there, so the wait asks for text as well.
  if (!WaitUntil([&] { return GetClipboardSequenceNumber() != emptied && !ClipboardText().empty(); })) {
    return L"<nothing copied>";
  }
  return ClipboardText();
}

TEST_F(E2eTest, CopyPutsTheDisplayWithoutGroupingOrATrailingPointOnTheClipboard) {
  Launch();
  app.ClickKeys("12.5");
  EXPECT_EQ(Utf8(CopyWithCtrlC(app)), "12.5");

  // Goes on from the 12.5 still on the display: 12.5 * 2 = 25.
  app.ClickKeys("*2=");
  EXPECT_SHOWN("25.");
  EXPECT_EQ(Utf8(CopyWithCtrlC(app)), "25") << "a whole result is copied without its point";

  ASSERT_TRUE(app.ChooseMenu(kGrouping));
  EXPECT_TRUE(WaitUntil([&] { return app.MenuChecked(kGrouping); }));
  app.Click(kClear);
  app.ClickKeys("1234567");
  EXPECT_SHOWN("1,234,567.");
  EXPECT_EQ(Utf8(CopyWithCtrlC(app)), "1234567") << "Copy takes the text without grouping";
  // Ctrl+Insert copies as well.
  EmptyTheClipboard();
  // The clipboard was emptied because the Ctrl+C above left the same 1234567 there.
  ASSERT_TRUE(app.PressKey(VK_INSERT, true));
  EXPECT_TRUE(WaitUntil([] { return ClipboardText() == L"1234567"; })) << Utf8(ClipboardText());
}

TEST_F(E2eTest, PasteRoundTripsWithGroupingOnAndOff) {
  Launch();
  // Off comes first: both passes share one session, and the second switches grouping on from the
  // menu.
  for (bool grouping : {false, true}) {
    SCOPED_TRACE(grouping ? "grouping on" : "grouping off");
    if (grouping) {
      ASSERT_TRUE(app.ChooseMenu(kGrouping));
      ASSERT_TRUE(WaitUntil([&] { return app.MenuChecked(kGrouping); }));
    }
    app.Click(kClear);
    // 64 is a power of two, so the quotient ends after six decimals (19290 + 7/64) and the text
    // can come back without loss.
    app.ClickKeys("1234567/64=");
    const std::string shown = grouping ? "19,290.109375" : "19290.109375";
    ASSERT_SHOWN(shown);
    EXPECT_EQ(Utf8(CopyWithCtrlC(app)), "19290.109375");
    app.Click(kClear);
    ASSERT_TRUE(app.PressKey('V', true));
    EXPECT_SHOWN(shown);

    // The commas are accepted in both passes; only the display differs.
    ASSERT_TRUE(SetClipboardText(L"1,234,567"));
    app.Click(kClear);
    ASSERT_TRUE(app.PressKey(VK_INSERT, false, true));  // Shift+Insert pastes too
    EXPECT_SHOWN(grouping ? "1,234,567." : "1234567.");
    EXPECT_EQ(Utf8(CopyWithCtrlC(app)), "1234567");
  }
}

TEST_F(E2eTest, PasteOfALongExpressionAndOfSignsExponentsAndColonCodes) {
  Launch();
  std::wstring sum;
  // 1 + 2 + ... + 60 = 60 * 61 / 2 = 1830.
  for (int i = 1; i <= 60; ++i) sum += (i > 1 ? L"+" : L"") + std::to_wstring(i);
  sum += L"=";  // 171 characters
  ASSERT_TRUE(SetClipboardText(sum));
  ASSERT_TRUE(app.ChooseMenu(kPaste));
  EXPECT_SHOWN("1830.");

  // The order matters, since C clears neither the memory nor the radix. "255:5" switches to
  // hexadecimal and so stands last; the checks after the loop read the M and the radix that the
  // last two cases leave. In "12z3" the paste ends at the z, so the 3 is not typed.
  const std::pair<const wchar_t*, const char*> cases[] = {
      {L"2*(3+4)=", "14."}, {L"-42", "-42."}, {L"1e-5", "1.e-5"}, {L"12z3", "12."},
      {L"7:m q :r", "7."}, {L"255:5", "FF"}};
  for (const auto& [text, shown] : cases) {
    app.Click(kClear);
    ASSERT_TRUE(SetClipboardText(text));
    ASSERT_TRUE(app.PressKey('V', true));
    EXPECT_SHOWN(shown) << " pasting " << Utf8(text);
  }
  EXPECT_TEXT(kMemoryIndicator, " M");
  EXPECT_TRUE(app.Checked(kHex));
}

TEST_F(E2eTest, SeparatorChangeFromTheRegionalSettingsTakesEffectAtOnce) {
  Launch();
  app.ClickKeys("12");
  EXPECT_SHOWN("12.");
  WriteProfile(L"intl", L"sDecimal", L",");
  WriteProfile(L"intl", L"sThousand", L".");
  DWORD_PTR result = 0;
  // Sent, not posted: the next clicks come after the window has handled the change.
  ASSERT_TRUE(SendMessageTimeoutW(app.Main(), WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(L"intl"), SMTO_NORMAL,
                                  10000, &result));
  // There is no C before this, yet 1,5 is expected and not 121,5.
  app.ClickKeys("1.5");  // the point key now enters the regional separator
  EXPECT_SHOWN("1,5");
  ASSERT_TRUE(app.Screenshot("intl-decimal-comma"));

  ASSERT_TRUE(app.ChooseMenu(kGrouping));
  EXPECT_TRUE(WaitUntil([&] { return app.MenuChecked(kGrouping); }));
  app.Click(kClear);
  ASSERT_TRUE(SetClipboardText(L"1.234,5*2="));
  ASSERT_TRUE(app.PressKey('V', true));
  // 1234.5 * 2 = 2469: the point now groups and the comma ends the whole number; Copy drops both.
  EXPECT_SHOWN("2.469,");
  EXPECT_EQ(Utf8(CopyWithCtrlC(app)), "2469");

  // Back to the defaults: a change of another section leaves the separators alone.
  WriteProfile(L"intl", L"sDecimal", nullptr);
  WriteProfile(L"intl", L"sThousand", nullptr);
  SendMessageTimeoutW(app.Main(), WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(L"windows"), SMTO_NORMAL, 10000, &result);
  app.Click(kClear);
  app.ClickKeys("1.5");
  EXPECT_SHOWN("1,5");
  // Without a section name the message makes the program read the separators again, so the point
  // returns.
  SendMessageTimeoutW(app.Main(), WM_WININICHANGE, 0, 0, SMTO_NORMAL, 10000, &result);
  app.Click(kClear);
  app.ClickKeys("1.5");
  EXPECT_SHOWN("1.5");
}

}  // namespace
