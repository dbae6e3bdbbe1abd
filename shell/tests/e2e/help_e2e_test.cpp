// help_e2e_test.cpp: the help topics (menu and F1) and the About box (Ctrl+Shift+K) open their
// windows, and the calculator goes on working beside them.
#include "e2e_fixture.h"

namespace {

struct ClassSearch {
  DWORD processId;
  const wchar_t* className;
  int count;
};

// Number of visible top-level windows of the process with the given class.
int CountWindows(DWORD processId, const wchar_t* className) {
  ClassSearch search{processId, className, 0};
  EnumWindows(
      [](HWND window, LPARAM parameter) -> BOOL {
        auto* search = reinterpret_cast<ClassSearch*>(parameter);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        wchar_t name[64] = L"";
        GetClassNameW(window, name, 64);
        if (owner == search->processId && IsWindowVisible(window) && lstrcmpW(name, search->className) == 0) {
          ++search->count;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.count;
}

TEST_F(E2eTest, HelpTopicsOpenTheHelpFileBesideTheProgram) {
  Launch();
  ASSERT_TRUE(app.ChooseMenu(317));
  // The platform's HTML Help viewer, inside the calculator's process.
  EXPECT_TRUE(WaitUntil([&] { return CountWindows(app.ProcessId(), L"HH Parent") == 1; }))
      << "no help window: is zarv.chm beside tesmo.exe?";
  ASSERT_TRUE(app.Screenshot("help"));
  app.ClickKeys("2+2=");
  EXPECT_SHOWN("4.");
  ASSERT_TRUE(app.PressKey(VK_F1));  // F1 shows the same file again
  app.ClickKeys("*3=");
  EXPECT_SHOWN("12.");
}

TEST_F(E2eTest, CtrlShiftKShowsTheAboutBox) {
  Launch();
  app.ClickKeys("7");
  ASSERT_TRUE(app.PressKey('K', true, true));
  HWND about = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (about = app.FindDialog(nullptr)) != nullptr; })) << "no About box";
  wchar_t caption[128] = L"";
  GetWindowTextW(about, caption, 128);
  EXPECT_NE(Utf8(caption).find("Tesmo"), std::string::npos) << Utf8(caption);
  EXPECT_FALSE(IsWindowEnabled(app.Main())) << "the About box is modal";
  PostMessageW(about, WM_CLOSE, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(about); }));
  EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(app.Main()) != FALSE; }));
  app.ClickKeys("+1=");
  EXPECT_SHOWN("8.");
}

}  // namespace

namespace {

// Real input as it comes, to whichever window has it now (here: an open popup menu).
void SendKeyAsIs(WORD virtualKey) {
  INPUT inputs[2] = {};
  inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
  inputs[0].ki.wVk = inputs[1].ki.wVk = virtualKey;
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, inputs, sizeof(INPUT));
}

TEST_F(E2eTest, RightClickOnAKeyOffersWhatsThisAndAMissingWinHelpFileDoesNoHarm) {
  Launch();
  HWND key = app.Control(kSin);
  ASSERT_NE(key, nullptr);
  SetForegroundWindow(app.Main());
  RECT rect{};
  GetWindowRect(key, &rect);
  SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  INPUT clicks[2] = {};
  clicks[0].type = clicks[1].type = INPUT_MOUSE;
  clicks[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
  clicks[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
  ASSERT_EQ(SendInput(2, clicks, sizeof(INPUT)), 2u);
  // The context menu is a popup menu window of the program.
  EXPECT_TRUE(WaitUntil([&] { return CountWindows(app.ProcessId(), L"#32768") == 1; })) << "no context menu";
  ASSERT_TRUE(app.Screenshot("context-help"));
  SendKeyAsIs(VK_DOWN);    // "这是什么?(&W)", the only item
  SendKeyAsIs(VK_RETURN);  // no zarv.hlp: our popup answers (context_help_e2e_test.cpp)
  EXPECT_TRUE(WaitUntil([&] { return CountWindows(app.ProcessId(), L"#32768") == 0; })) << "the menu stayed";
  app.ClickKeys("2+2=");
  EXPECT_SHOWN("4.");
}

}  // namespace
