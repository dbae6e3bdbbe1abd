// statistics_e2e_test.cpp: the statistics box with its list and buttons, and the keys Sta,
// Dat, Ave, Sum and s of the main window.
#include <string>
#include <vector>

#include "e2e_fixture.h"

namespace {

constexpr wchar_t kBoxCaption[] = L"统计框";

std::vector<std::string> ListLines(HWND box) {
  std::vector<std::string> lines;
  HWND list = GetDlgItem(box, kStatsList);
  DWORD_PTR count = 0;
  if (list == nullptr || !SendMessageTimeoutW(list, LB_GETCOUNT, 0, 0, SMTO_NORMAL, 5000, &count)) return lines;
  for (DWORD_PTR i = 0; i < count; ++i) {
    wchar_t line[256] = L"";
    DWORD_PTR length = 0;
    SendMessageTimeoutW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line), SMTO_NORMAL, 5000, &length);
    std::string text = Utf8(line);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    lines.push_back(text);
  }
  return lines;
}

int Selection(HWND box) {
  DWORD_PTR selection = 0;
  SendMessageTimeoutW(GetDlgItem(box, kStatsList), LB_GETCURSEL, 0, 0, SMTO_NORMAL, 5000, &selection);
  return static_cast<int>(static_cast<LRESULT>(selection));
}

std::string Count(HWND box) {
  wchar_t text[32] = L"";
  GetWindowTextW(GetDlgItem(box, kStatsCount), text, 32);
  return Utf8(text);
}

void ClickBoxButton(HWND box, int id) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(GetDlgItem(box, id), BM_CLICK, 0, 0, SMTO_NORMAL, 30000, &result);
}

TEST_F(E2eTest, StatisticsBoxListsDataAndComputesFromIt) {
  Launch();
  for (int key : {kAve, kSum, kStdDev, kDat}) EXPECT_FALSE(app.Enabled(key)) << key << " before Sta";
  app.Click(kSta);
  HWND box = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (box = app.FindDialog(kBoxCaption)) != nullptr; })) << "no statistics box";
  for (int key : {kAve, kSum, kStdDev, kDat}) EXPECT_TRUE(app.Enabled(key)) << key << " with the box open";
  EXPECT_EQ(Count(box), "0");

  for (const char* value : {"2", "4", "9"}) {
    app.ClickKeys(value);
    app.Click(kDat);
  }
  EXPECT_EQ(Count(box), "3");
  EXPECT_EQ(ListLines(box), (std::vector<std::string>{"2.", "4.", "9."}));
  EXPECT_EQ(Selection(box), 2) << "the new line is selected";
  ASSERT_TRUE(app.Screenshot("statistics"));

  app.Click(kAve);
  EXPECT_SHOWN("5.");
  app.Click(kSum);
  EXPECT_SHOWN("15.");
  app.Click(kStdDev);
  EXPECT_SHOWN("3.6055512754639892931192212674705");  // sqrt(13), the sample deviation
  app.Click(kInv);
  app.Click(kSum);
  EXPECT_SHOWN("101.");  // with Inv: the sum of squares
  // The keyboard reaches them as well: Ctrl+A is Ave, Insert is Dat.
  ASSERT_TRUE(app.PressKey('A', true));
  EXPECT_SHOWN("5.");

  // Load the selected line, delete one line, delete all.
  SendMessageW(GetDlgItem(box, kStatsList), LB_SETCURSEL, 1, 0);
  ClickBoxButton(box, kStatsLoad);
  EXPECT_SHOWN("4.");
  ClickBoxButton(box, kStatsClearOne);
  EXPECT_EQ(Count(box), "2");
  EXPECT_EQ(ListLines(box), (std::vector<std::string>{"2.", "9."}));
  EXPECT_EQ(Selection(box), 1) << "the line that moved up is selected";
  app.Click(kSum);
  EXPECT_SHOWN("11.");
  ClickBoxButton(box, kStatsClearAll);
  EXPECT_EQ(Count(box), "0");
  EXPECT_TRUE(ListLines(box).empty());
  app.Click(kAve);
  EXPECT_SHOWN("除数不能为零。");
  app.Click(kClear);

  // RET gives the keypad the focus back; the box stays.
  ClickBoxButton(box, kStatsReturn);
  ASSERT_TRUE(app.PressKey(VK_INSERT));  // Dat from the keyboard
  EXPECT_TRUE(WaitUntil([&] { return Count(box) == "1"; })) << Count(box);

  // Minimising the main window hides the box; restoring shows it again.
  ShowWindow(app.Main(), SW_MINIMIZE);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(box); })) << "the box stayed on the screen";
  ShowWindow(app.Main(), SW_RESTORE);
  EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(box) != FALSE; })) << "the box did not come back";

  // Closing the box disables the keys; Sta opens an empty box again.
  PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(box); })) << "the box did not close";
  EXPECT_TRUE(WaitUntil([&] { return !app.Enabled(kDat); }));
  for (int key : {kAve, kSum, kStdDev}) EXPECT_FALSE(app.Enabled(key)) << key << " after closing";
  ASSERT_TRUE(app.PressKey('S', true));  // Ctrl+S is Sta
  ASSERT_TRUE(WaitUntil([&] { return (box = app.FindDialog(kBoxCaption)) != nullptr; })) << "the box did not reopen";
  EXPECT_EQ(Count(box), "0");
  EXPECT_TRUE(ListLines(box).empty());
  EXPECT_TRUE(app.Enabled(kDat));
}

TEST_F(E2eTest, LeavingTheScientificLayoutClosesTheStatisticsBox) {
  Launch();
  app.Click(kSta);
  ASSERT_TRUE(WaitUntil([&] { return app.FindDialog(kBoxCaption) != nullptr; }));
  HWND scientific = app.Main();
  ASSERT_TRUE(app.ChooseMenu(kStandardMenu));
  HWND standard = app.WaitNewMain(scientific);
  ASSERT_NE(standard, nullptr);
  EXPECT_EQ(GetDlgItem(standard, kSta), nullptr);
  EXPECT_TRUE(WaitUntil([&] { return app.FindDialog(kBoxCaption) == nullptr; }));
}

}  // namespace
