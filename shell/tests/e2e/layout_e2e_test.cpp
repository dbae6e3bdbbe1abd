// layout_e2e_test.cpp: the two layouts, the switch between them, the settings kept in
// win.ini and the command-line options.
#include <string>

#include "e2e_fixture.h"

namespace {

POINT TopLeft(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return {rect.left, rect.top};
}

// How wide the display line's font (the dialogs' "宋体" at 9 points) makes the text of
// `control`, in pixels.
int DisplayTextWidth(HWND control) {
  wchar_t text[512] = L"";
  const int length = GetWindowTextW(control, text, 512);
  HDC screen = GetDC(nullptr);
  HFONT font = CreateFontW(-MulDiv(9, GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE,
                           FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH, L"\u5B8B\u4F53");
  HGDIOBJ previous = SelectObject(screen, font);
  SIZE size{};
  GetTextExtentPoint32W(screen, text, length, &size);
  SelectObject(screen, previous);
  DeleteObject(font);
  ReleaseDC(nullptr, screen);
  return size.cx;
}

// A value of the full default precision, negative, fits the display line of either layout:
// none of its digits is cut off at the left edge.
TEST_F(E2eTest, AValueOfThirtyTwoDigitsFitsTheDisplayLineOfEitherLayout) {
  for (Layout layout : {Layout::kStandard, Layout::kScientific}) {
    SCOPED_TRACE(layout == Layout::kStandard ? "standard layout" : "scientific layout");
    Launch(layout);
    app.ClickKeys("1/7=");
    app.Click(kSign);
    EXPECT_SHOWN("-0.14285714285714285714285714285714");
    RECT line{};
    GetClientRect(app.Control(kDisplay), &line);
    EXPECT_LE(DisplayTextWidth(app.Control(kDisplay)), line.right - line.left);
    ASSERT_TRUE(app.Close());
  }
}

TEST_F(E2eTest, LayoutSwitchKeepsThePositionAndTheMemory) {
  Launch();
  HWND scientific = app.Main();
  ASSERT_TRUE(SetWindowPos(scientific, nullptr, 120, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
  ASSERT_TRUE(WaitUntil([&] { POINT p = TopLeft(scientific); return p.x == 120 && p.y == 90; }));
  EXPECT_TRUE(app.MenuChecked(kScientificMenu));
  app.ClickKeys("7");
  app.Click(kMS);
  app.ClickKeys("+2");
  ASSERT_TRUE(app.Screenshot("scientific"));
  ASSERT_TRUE(app.PressKey(VK_F5));  // hexadecimal: the new window starts in decimal again

  ASSERT_TRUE(app.ChooseMenu(kStandardMenu));
  HWND standard = app.WaitNewMain(scientific);
  ASSERT_NE(standard, nullptr) << "no standard window";
  EXPECT_FALSE(IsWindow(scientific)) << "the old window is destroyed";
  POINT where = TopLeft(standard);
  EXPECT_EQ(where.x, 120);
  EXPECT_EQ(where.y, 90);
  EXPECT_SHOWN("0.");
  EXPECT_TEXT(kMemoryIndicator, " M");
  EXPECT_EQ(app.Control(kSta), nullptr);
  EXPECT_TRUE(app.MenuChecked(kStandardMenu));
  EXPECT_FALSE(app.MenuHas(kHex)) << "the standard layout's menu has no radix items";
  RECT scientificRect{}, standardRect{};
  GetWindowRect(standard, &standardRect);
  EXPECT_LT(standardRect.right - standardRect.left, 400) << "the standard layout is the narrow one";
  ASSERT_TRUE(app.Screenshot("standard"));
  app.Click(kMR);
  EXPECT_SHOWN("7.");
  app.ClickKeys("+1=");
  EXPECT_SHOWN("8.");

  // Choosing the layout already shown does nothing.
  ASSERT_TRUE(app.ChooseMenu(kStandardMenu));
  app.ClickKeys("*2=");  // runs after the menu command: the window must still be this one
  EXPECT_SHOWN("16.");
  EXPECT_EQ(app.Main(), standard);

  ASSERT_TRUE(app.ChooseMenu(kScientificMenu));
  HWND scientificAgain = app.WaitNewMain(standard);
  ASSERT_NE(scientificAgain, nullptr) << "no scientific window";
  where = TopLeft(scientificAgain);
  EXPECT_EQ(where.x, 120);
  EXPECT_EQ(where.y, 90);
  EXPECT_SHOWN("0.");
  EXPECT_TRUE(app.Checked(kDec));
  EXPECT_TEXT(kMemoryIndicator, " M");
  GetWindowRect(scientificAgain, &scientificRect);
  EXPECT_GT(scientificRect.right - scientificRect.left, standardRect.right - standardRect.left);
  // The statistics keys start disabled in every new scientific window.
  EXPECT_FALSE(app.Enabled(kDat));
}

TEST_F(E2eTest, SettingsArePersistedAndReadAgainAfterARestart) {
  Launch();
  ASSERT_TRUE(app.ChooseMenu(kGrouping));
  ASSERT_TRUE(WaitUntil([] { return ReadProfileInt(L"SciZarv", L"UseSep", -1) == 1; }));
  HWND scientific = app.Main();
  ASSERT_TRUE(app.ChooseMenu(kStandardMenu));
  ASSERT_TRUE(WaitUntil([] { return ReadProfileInt(L"SciZarv", L"layout", -1) == 1; }));
  ASSERT_NE(app.WaitNewMain(scientific), nullptr);
  ASSERT_TRUE(app.Close());

  TesmoSession again;
  ASSERT_TRUE(again.Start()) << again.Failure();
  EXPECT_EQ(again.Control(kSta), nullptr) << "restarted in the standard layout";
  EXPECT_NE(again.Control(kPercent), nullptr);
  EXPECT_TRUE(again.MenuChecked(kGrouping));
  EXPECT_TRUE(again.MenuChecked(kStandardMenu));
  again.ClickKeys("1234567");
  EXPECT_TRUE(again.WaitShown("1,234,567.")) << again.Display();

  ASSERT_TRUE(again.ChooseMenu(kGrouping));
  HWND standard = again.Main();
  ASSERT_TRUE(again.ChooseMenu(kScientificMenu));
  ASSERT_TRUE(WaitUntil([] { return ReadProfileInt(L"SciZarv", L"layout", -1) == 0; }));
  ASSERT_NE(again.WaitNewMain(standard), nullptr);
  EXPECT_EQ(ReadProfileInt(L"SciZarv", L"UseSep", -1), 0);
  EXPECT_TRUE(again.Close());

  // Any non-zero layout value means the standard layout.
  WriteProfile(L"SciZarv", L"layout", L"7");
  TesmoSession third;
  ASSERT_TRUE(third.Start()) << third.Failure();
  EXPECT_EQ(third.Control(kSta), nullptr);
  EXPECT_TRUE(third.Close());
}

TEST_F(E2eTest, PrecisionOptionP64WidensTheDisplayAndGivesSixtyFourDigits) {
  Launch(Layout::kScientific, L"/P64");
  app.ClickKeys("1/3=");
  EXPECT_SHOWN("0." + std::string(64, '3'));
  // The wider display line has equal margins on both sides of the client area.
  RECT display{}, client{};
  GetWindowRect(app.Control(kDisplay), &display);
  GetClientRect(app.Main(), &client);
  MapWindowPoints(app.Main(), nullptr, reinterpret_cast<POINT*>(&client), 2);
  EXPECT_LE(std::abs((display.left - client.left) - (client.right - display.right)), 1)
      << "left margin " << display.left - client.left << ", right margin " << client.right - display.right;
  ASSERT_TRUE(app.Screenshot("scientific-p64"));
  ASSERT_TRUE(app.Close());

  // P with a colon and a blank before the number; R sets only the engine's start-up radix.
  TesmoSession forty;
  ASSERT_TRUE(forty.Start(L"p: 40 r99")) << forty.Failure();
  forty.ClickKeys("2/3=");
  EXPECT_TRUE(forty.WaitShown("0." + std::string(39, '6') + "7")) << forty.Display();
  EXPECT_TRUE(forty.Checked(kDec)) << "R has no effect on the window's radix";
  EXPECT_TRUE(forty.Close());

  // Without the option the display keeps the template's place: a wider left margin.
  TesmoSession plain;
  ASSERT_TRUE(plain.Start()) << plain.Failure();
  RECT narrow{};
  GetWindowRect(plain.Control(kDisplay), &narrow);
  EXPECT_LT(narrow.right - narrow.left, display.right - display.left);
  EXPECT_TRUE(plain.Close());
}

TEST_F(E2eTest, WordSizeOptionWChoosesTheWordOrLimitsTheEntry) {
  // W8 is the byte, as its menu item: two hex digits, and sums wrap at 8 bits.
  Launch(Layout::kScientific, L"-w8");
  ASSERT_TRUE(app.PressKey(VK_F5));
  ASSERT_TRUE(WaitUntil([&] { return app.Checked(kHex); }));
  EXPECT_TRUE(app.Checked(kByte));
  EXPECT_TRUE(app.MenuChecked(kByte));
  ASSERT_TRUE(app.Type(L"fff"));
  EXPECT_SHOWN("FF");
  ASSERT_TRUE(app.Type(L"+1="));
  EXPECT_SHOWN("0");
  ASSERT_TRUE(app.Close());

  // A size no item stands for limits the entry and stays on the 64-bit item.
  TesmoSession odd;
  ASSERT_TRUE(odd.Start(L"W24")) << odd.Failure();
  ASSERT_TRUE(odd.PressKey(VK_F5));
  ASSERT_TRUE(WaitUntil([&] { return odd.Checked(kHex); }));
  EXPECT_TRUE(odd.Checked(kQword));
  ASSERT_TRUE(odd.Type(L"fffffff"));  // six hex digits fill 24 bits
  EXPECT_TRUE(odd.WaitShown("FFFFFF")) << odd.Display();
  ASSERT_TRUE(odd.Close());

  TesmoSession wide;
  ASSERT_TRUE(wide.Start(L"W16")) << wide.Failure();
  ASSERT_TRUE(wide.PressKey(VK_F8));  // binary: sixteen digits
  ASSERT_TRUE(WaitUntil([&] { return wide.Checked(kBin); }));
  EXPECT_TRUE(wide.Checked(kWord));
  ASSERT_TRUE(wide.Type(L"11111111111111111"));
  EXPECT_TRUE(wide.WaitShown(std::string(16, '1'))) << wide.Display();
  EXPECT_TRUE(wide.Close());
}

}  // namespace
