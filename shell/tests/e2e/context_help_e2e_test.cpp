// context_help_e2e_test.cpp: "这是什么?" without a WinHelp file: the program's own popup
// beside the control, with the control's name and what it does, in the main window (right
// click, then the menu item) and in the statistics box (F1, right click); closed by Esc, a
// click or losing the activation, none of which reaches the calculator as a key.
#include <string>

#include "e2e_fixture.h"

namespace {

constexpr wchar_t kPopupClass[] = L"TesmoHelpPopup";
constexpr wchar_t kBoxCaption[] = L"统计框";
constexpr int kStatsCountLabel = 409;  // the "n=" label

struct WindowSearch {
  DWORD processId;
  const wchar_t* className;
  HWND found;
  int count;
};

// The visible top-level windows of the process with a class: how many, and one of them.
WindowSearch FindWindows(DWORD processId, const wchar_t* className) {
  WindowSearch search{processId, className, nullptr, 0};
  EnumWindows(
      [](HWND window, LPARAM parameter) -> BOOL {
        auto* search = reinterpret_cast<WindowSearch*>(parameter);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        wchar_t name[64] = L"";
        GetClassNameW(window, name, 64);
        if (owner == search->processId && IsWindowVisible(window) && lstrcmpW(name, search->className) == 0) {
          search->found = window;
          ++search->count;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search;
}

std::string WindowText(HWND window) {
  wchar_t text[1024] = L"";
  GetWindowTextW(window, text, 1024);
  return Utf8(text);
}

// Real input as it comes, to whichever window has it now.
void SendKeyAsIs(WORD virtualKey) {
  INPUT inputs[2] = {};
  inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
  inputs[0].ki.wVk = inputs[1].ki.wVk = virtualKey;
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, inputs, sizeof(INPUT));
}

// A click of the right or left button at the middle of `window`.
bool ClickAt(HWND window, bool right) {
  RECT rect{};
  GetWindowRect(window, &rect);
  SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  INPUT clicks[2] = {};
  clicks[0].type = clicks[1].type = INPUT_MOUSE;
  clicks[0].mi.dwFlags = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
  clicks[1].mi.dwFlags = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
  return SendInput(2, clicks, sizeof(INPUT)) == 2;
}

class ContextHelpTest : public E2eTest {
 protected:
  // Right-clicks `control` (of the main window or the statistics box), chooses
  // "这是什么?(&W)" from the menu and returns the popup that comes up, or null.
  HWND WhatsThis(HWND control) {
    SetForegroundWindow(GetAncestor(control, GA_ROOT));
    if (!ClickAt(control, true)) return nullptr;
    if (!WaitUntil([&] { return MenuOpen(); })) {
      ADD_FAILURE() << "no context menu";
      return nullptr;
    }
    SendKeyAsIs(VK_DOWN);  // "这是什么?(&W)", the only item
    SendKeyAsIs(VK_RETURN);
    return WaitPopup();
  }
  HWND WaitPopup() {
    HWND popup = nullptr;
    if (!WaitUntil([&] { return (popup = FindWindows(app.ProcessId(), kPopupClass).found) != nullptr; })) {
      ADD_FAILURE() << "no help popup";
    }
    return popup;
  }
  bool MenuOpen() {
    return FindWindows(app.ProcessId(), L"#32768").count == 1;
  }
  bool WaitPopupGone() {
    return WaitUntil([&] { return FindWindows(app.ProcessId(), kPopupClass).count == 0; });
  }
};

// The popup stands just below or just above the control and shares columns with it.
void ExpectBeside(HWND popup, HWND control) {
  RECT popupRect{}, controlRect{};
  GetWindowRect(popup, &popupRect);
  GetWindowRect(control, &controlRect);
  const bool below = popupRect.top >= controlRect.bottom && popupRect.top - controlRect.bottom < 20;
  const bool above = popupRect.bottom <= controlRect.top && controlRect.top - popupRect.bottom < 20;
  EXPECT_TRUE(below || above) << "popup " << popupRect.top << ".." << popupRect.bottom << ", control "
                              << controlRect.top << ".." << controlRect.bottom;
  EXPECT_TRUE(popupRect.left < controlRect.right && popupRect.right > controlRect.left)
      << "popup " << popupRect.left << ".." << popupRect.right << ", control " << controlRect.left
      << ".." << controlRect.right;
}

TEST_F(ContextHelpTest, ContextHelpNamesTheKeyAndItsKeyboardKeyAndEscClosesIt) {
  Launch();
  app.ClickKeys("7");
  HWND sin = app.Control(kSin);
  ASSERT_NE(sin, nullptr);
  HWND popup = WhatsThis(sin);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(FindWindows(app.ProcessId(), kPopupClass).count, 1);
  const std::string text = WindowText(popup);
  EXPECT_EQ(text.rfind("sin\n", 0), 0u) << text;
  EXPECT_NE(text.find("正弦"), std::string::npos) << text;
  EXPECT_NE(text.find("键盘：S"), std::string::npos) << text;
  ExpectBeside(popup, sin);
  ASSERT_TRUE(app.Screenshot("context-help-popup"));

  SendKeyAsIs(VK_ESCAPE);
  EXPECT_TRUE(WaitPopupGone()) << "Esc left the popup open";
  // Esc closed the popup only: as a key it would have cleared the 7 (C).
  app.ClickKeys("+1=");
  EXPECT_SHOWN("8.");
}

// Every kind of control answers with its own text: keys that share a topic, a disabled key
// (the right click reaches it through the window), a radio button and the display.
TEST_F(ContextHelpTest, ContextHelpAnswersForEachKindOfControl) {
  Launch();
  struct Case {
    int controlId;
    const char* name;
    const char* keyboard;
  };
  const Case cases[] = {
      {kDigit0 + 5, "0–9", "键盘：0–9"},
      {kDigitA + 2, "A–F", "键盘：A–F"},  // disabled in decimal
      {104, "x^2", "键盘：@"},             // its context differs from its id
      {kHex, "十六进制", "键盘：F5"},
      {kClear, "C", "键盘：Esc"},
      {kDisplay, "显示框", "Ctrl+C"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND control = app.Control(c.controlId);
    ASSERT_NE(control, nullptr);
    HWND popup = WhatsThis(control);
    ASSERT_NE(popup, nullptr);
    const std::string text = WindowText(popup);
    EXPECT_EQ(text.rfind(std::string(c.name) + "\n", 0), 0u) << text;
    EXPECT_NE(text.find(c.keyboard), std::string::npos) << text;
    SendKeyAsIs(VK_ESCAPE);
    ASSERT_TRUE(WaitPopupGone());
  }
}

TEST_F(ContextHelpTest, AClickClosesThePopupWithoutPressingTheKeyClicked) {
  Launch(Layout::kStandard);
  app.ClickKeys("7");
  HWND sqrt = app.Control(kSqrt);
  ASSERT_NE(sqrt, nullptr);
  HWND popup = WhatsThis(sqrt);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(WindowText(popup).rfind("sqrt\n", 0), 0u) << WindowText(popup);
  ASSERT_TRUE(ClickAt(app.Control(kDigit0 + 5), false));
  EXPECT_TRUE(WaitPopupGone()) << "a click left the popup open";
  app.ClickKeys("+1=");
  EXPECT_SHOWN("8.");  // the click on 5 only closed the popup
}

TEST_F(ContextHelpTest, ThePopupClosesWhenItLosesTheActivation) {
  Launch();
  HWND popup = WhatsThis(app.Control(kEquals));
  ASSERT_NE(popup, nullptr);
  SetForegroundWindow(app.Main());
  EXPECT_TRUE(WaitPopupGone()) << "the popup stayed after the main window was activated";
  app.ClickKeys("2*3=");
  EXPECT_SHOWN("6.");
}

TEST_F(ContextHelpTest, StatisticsBoxAnswersF1AndTheRightClick) {
  Launch();
  app.Click(kSta);
  HWND box = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (box = app.FindDialog(kBoxCaption)) != nullptr; })) << "no statistics box";

  // F1 on the control with the focus: the Load button.
  HWND load = GetDlgItem(box, kStatsLoad);
  SetForegroundWindow(box);
  ASSERT_TRUE(ClickAt(load, false));  // loads nothing from an empty list, only beeps
  SendKeyAsIs(VK_F1);
  HWND popup = WaitPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(WindowText(popup).rfind("加载\n", 0), 0u) << WindowText(popup);
  ExpectBeside(popup, load);
  SendKeyAsIs(VK_ESCAPE);
  ASSERT_TRUE(WaitPopupGone());
  EXPECT_TRUE(IsWindowVisible(box)) << "Esc reached the box";

  // The "n=" label and the count let the click through to the box, which finds them under
  // the pointer; both show the count's topic.
  const int controlIds[] = {kStatsCountLabel, kStatsCount, kStatsList};
  for (int id : controlIds) {
    SCOPED_TRACE(id);
    popup = WhatsThis(GetDlgItem(box, id));
    ASSERT_NE(popup, nullptr);
    const std::string text = WindowText(popup);
    EXPECT_EQ(text.rfind(id == kStatsList ? "统计列表\n" : "n=\n", 0), 0u) << text;
    ASSERT_TRUE(ClickAt(GetDlgItem(box, kStatsList), false));
    ASSERT_TRUE(WaitPopupGone());
  }
  EXPECT_TRUE(IsWindowVisible(box));
}

}  // namespace
