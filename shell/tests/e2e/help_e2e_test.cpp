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
