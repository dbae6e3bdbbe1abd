// window_robustness_e2e_test.cpp: what the window itself must keep right around the
// calculator: the clipboard free for other programs while a paste runs, an error that outlives
// a settings change, and the window's rectangle across minimising.
#include <string>

#include "e2e_fixture.h"

namespace {

TEST_F(E2eTest, AnotherProgramCanUseTheClipboardWhileAPasteRuns) {
  Launch();
  std::wstring sum;
  for (int i = 0; i < 50000; ++i) sum += L"1+";
  sum += L"0=";
  ASSERT_TRUE(SetClipboardText(sum));
  ASSERT_TRUE(PostMessageW(app.Main(), WM_COMMAND, MAKEWPARAM(kPaste, 0), 0));
  ASSERT_TRUE(WaitUntil([&] { return app.Shown() != "0."; })) << "the paste did not start";

  // The paste shows its last keys only when it ends: until then it is running.
  bool opened = false;
  bool pasteRunning = false;
  WaitUntil(
      [&] {
        if (OpenClipboard(nullptr)) {
          opened = true;
          pasteRunning = app.Shown() != "50000.";
          // Another program's text replaces the one being pasted.
          EmptyClipboard();
          CloseClipboard();
          return true;
        }
        return app.Shown() == "50000.";
      },
      60000);
  EXPECT_TRUE(opened && pasteRunning) << "the clipboard could be opened only after the paste";
  EXPECT_TRUE(app.WaitShown("50000.", 60000)) << "the paste of the text it read was disturbed: "
                                              << app.Display();
}

TEST_F(E2eTest, ASettingsChangeLeavesAnErrorShownUntilC) {
  Launch();
  app.ClickKeys("1/0=");
  const std::string error = "除数不能为零。";
  ASSERT_SHOWN(error);
  WriteProfile(L"intl", L"sDecimal", L",");
  WriteProfile(L"intl", L"sThousand", L".");
  DWORD_PTR result = 0;
  ASSERT_TRUE(SendMessageTimeoutW(app.Main(), WM_WININICHANGE, 0, reinterpret_cast<LPARAM>(L"intl"),
                                  SMTO_NORMAL, 10000, &result));
  EXPECT_EQ(app.Shown(), error) << "the error state stays, so its text must too";
  app.ClickKeys("5");  // refused while the error is on
  EXPECT_EQ(app.Shown(), error);
  app.Click(kClear);
  EXPECT_SHOWN("0,");
  app.ClickKeys("1.5");
  EXPECT_SHOWN("1,5");
}

TEST_F(E2eTest, MinimisingAndRestoringGiveBackTheSameRectangle) {
  for (Layout layout : {Layout::kScientific, Layout::kStandard}) {
    SCOPED_TRACE(layout == Layout::kScientific ? "scientific" : "standard");
    Launch(layout);
    HWND main = app.Main();
    RECT before{};
    ASSERT_TRUE(GetWindowRect(main, &before));
    DWORD_PTR result = 0;
    ASSERT_TRUE(SendMessageTimeoutW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0, SMTO_NORMAL, 10000, &result));
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(main) != FALSE; })) << "the window was not minimised";
    ASSERT_TRUE(SendMessageTimeoutW(main, WM_SYSCOMMAND, SC_RESTORE, 0, SMTO_NORMAL, 10000, &result));
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(main) == FALSE; })) << "the window was not restored";
    RECT after{};
    ASSERT_TRUE(GetWindowRect(main, &after));
    EXPECT_TRUE(EqualRect(&after, &before)) << "the restored window has another rectangle";
    app.ClickKeys("12");
    EXPECT_SHOWN("12.");
    ASSERT_TRUE(app.Close());
  }
}

// The size message of a minimised window (client area 0 by 0) only hides the statistics box.
// Wine without a window manager ignores a resize of a minimised window, so the message is
// given to the shown window, where a fit to its size would show: the window would grow, and
// the size message of that growth would show the box again.
TEST_F(E2eTest, TheSizeMessageOfAMinimisedWindowOnlyHidesTheStatisticsBox) {
  Launch();
  app.Click(kSta);
  HWND box = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (box = app.FindDialog(L"统计框")) != nullptr; })) << "no statistics box";
  HWND main = app.Main();
  RECT before{};
  RECT client{};
  ASSERT_TRUE(GetWindowRect(main, &before));
  ASSERT_TRUE(GetClientRect(main, &client));
  DWORD_PTR result = 0;
  ASSERT_TRUE(SendMessageTimeoutW(main, WM_SIZE, SIZE_MINIMIZED, 0, SMTO_NORMAL, 10000, &result));
  RECT after{};
  ASSERT_TRUE(GetWindowRect(main, &after));
  EXPECT_TRUE(EqualRect(&after, &before)) << "the window was fitted to a minimised size";
  EXPECT_FALSE(IsWindowVisible(box)) << "the box is shown under a minimised window";
  ASSERT_TRUE(SendMessageTimeoutW(main, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom),
                                  SMTO_NORMAL, 10000, &result));
  EXPECT_TRUE(IsWindowVisible(box)) << "the box stays hidden after the window is restored";
  ASSERT_TRUE(GetWindowRect(main, &after));
  EXPECT_TRUE(EqualRect(&after, &before));
}

}  // namespace
