// context_help_e2e_test.cpp: "这是什么?" without a WinHelp file: the program's own popup
// beside the control, with the control's name and what it does, in the main window (right
// click, then the menu item) and in the statistics box (F1, right click); closed by Esc, a
// click or losing the activation, none of which reaches the calculator as a key. With zarv.hlp
// beside the program the WinHelp calls go out instead, as a stand-in WinHelp window receives
// them.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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

// A key pressed with `modifier` held (0 for none), as it comes, to whichever window has it now.
void SendKeyWith(WORD modifier, WORD virtualKey) {
  INPUT inputs[4] = {};
  int count = 0;
  const auto add = [&](WORD key, DWORD flags) {
    inputs[count].type = INPUT_KEYBOARD;
    inputs[count].ki.wVk = key;
    inputs[count].ki.dwFlags = flags;
    ++count;
  };
  if (modifier != 0) add(modifier, 0);
  add(virtualKey, 0);
  add(virtualKey, KEYEVENTF_KEYUP);
  if (modifier != 0) add(modifier, KEYEVENTF_KEYUP);
  SendInput(count, inputs, sizeof(INPUT));
}

// A key held down: pressed, repeated `repeats` times as the keyboard repeats a held key, then
// let go.
void SendKeyHeld(WORD virtualKey, int repeats) {
  std::vector<INPUT> inputs(static_cast<size_t>(repeats) + 2);
  for (INPUT& input : inputs) {
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
  }
  inputs.back().ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// The absolute input that moves the pointer to a point of the screen.
INPUT MoveInput(int x, int y) {
  const int screenWidth = std::max(GetSystemMetrics(SM_CXSCREEN) - 1, 1);
  const int screenHeight = std::max(GetSystemMetrics(SM_CYSCREEN) - 1, 1);
  INPUT move{};
  move.type = INPUT_MOUSE;
  move.mi.dx = MulDiv(x, 65535, screenWidth);
  move.mi.dy = MulDiv(y, 65535, screenHeight);
  move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  return move;
}

// Moves the pointer to a point of the screen and waits a little until it stays there. In Wine's
// desktop each move of the pointer is echoed back by the X server as a motion event, which Wine
// takes as input: an echo of an earlier move that arrives late puts the pointer back where it
// was, and a click sent then lands on, and opens the menu of, the control clicked before. While a
// menu is open Wine reports no move at all; the click then goes after the attempts.
void SettlePointerAt(int x, int y) {
  const auto there = [&] {
    POINT at{};
    return GetCursorPos(&at) && std::abs(at.x - x) <= 1 && std::abs(at.y - y) <= 1;
  };
  INPUT move = MoveInput(x, y);
  for (int attempt = 0; attempt < 3; ++attempt) {
    SetCursorPos(x, y);
    SendInput(1, &move, sizeof(INPUT));
    int steadyChecks = 0;
    for (int check = 0; check < 8 && steadyChecks < 4; ++check) {
      Sleep(40);
      steadyChecks = there() ? steadyChecks + 1 : 0;
    }
    if (steadyChecks >= 4) return;
  }
}

// A click of the right or left button at a point of the screen, the move to it queued once more
// just before the button's.
bool ClickAtPoint(int x, int y, bool right) {
  SettlePointerAt(x, y);
  INPUT inputs[3] = {MoveInput(x, y)};
  inputs[1].type = inputs[2].type = INPUT_MOUSE;
  inputs[1].mi.dwFlags = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
  inputs[2].mi.dwFlags = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
  return SendInput(3, inputs, sizeof(INPUT)) == 3;
}

bool ClickAt(HWND window, bool right) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return ClickAtPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, right);
}

class ContextHelpTest : public E2eTest {
 protected:
  // Right-clicks `control` (of the main window or the statistics box), chooses
  // "这是什么?(&W)" from the menu and returns the popup that comes up, or null.
  HWND WhatsThis(HWND control) {
    SetForegroundWindow(GetAncestor(control, GA_ROOT));
    if (!ClickAt(control, true)) return nullptr;
    if (!ChooseWhatsThis()) return nullptr;
    return WaitPopup();
  }
  // Chooses "这是什么?(&W)", the only item, from the context menu that the right click opens,
  // by a click on it: keys would go to whichever window has the keyboard, which in Wine's
  // desktop is not always the menu yet.
  bool ChooseWhatsThis() {
    const auto menuWindow = [&] { return FindWindows(app.ProcessId(), L"#32768"); };
    if (!WaitUntil([&] { return menuWindow().count == 1; })) {
      ADD_FAILURE() << "no context menu";
      return false;
    }
    // The item is the menu's only one: it fills the menu window but for the border.
    const HWND menu = menuWindow().found;
    for (int attempt = 0; attempt < 3; ++attempt) {
      ClickAt(menu, false);
      if (WaitUntil([&] { return menuWindow().count == 0; }, 3000)) return true;
    }
    ADD_FAILURE() << "the menu stayed open";
    return false;
  }
  HWND WaitPopup() {
    HWND popup = nullptr;
    if (!WaitUntil([&] { return (popup = FindWindows(app.ProcessId(), kPopupClass).found) != nullptr; })) {
      ADD_FAILURE() << "no help popup";
    }
    return popup;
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
// (the right click reaches it through the window), a radio button, the display, and the size
// marker, which has no topic.
TEST_F(ContextHelpTest, ContextHelpAnswersForEachKindOfControl) {
  Launch();
  struct Case {
    int controlId;
    const char* name;
    const char* detail;  // its keyboard key, or another part of its text
  };
  const Case cases[] = {
      {kDigit0 + 5, "0–9", "键盘：0–9"},
      {kDigitA + 2, "A–F", "键盘：A–F"},  // disabled in decimal
      {104, "x^2", "键盘：@"},             // its context differs from its id
      {kHex, "十六进制", "键盘：F5"},
      {kClear, "C", "键盘：Esc"},
      {kDisplay, "显示框", "Ctrl+C"},
      {1000, "没有帮助", "没有帮助主题"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND control = app.Control(c.controlId);
    ASSERT_NE(control, nullptr);
    HWND popup = WhatsThis(control);
    ASSERT_NE(popup, nullptr);
    const std::string text = WindowText(popup);
    EXPECT_EQ(text.rfind(std::string(c.name) + "\n", 0), 0u) << text;
    EXPECT_NE(text.find(c.detail), std::string::npos) << text;
    SendKeyAsIs(VK_ESCAPE);
    ASSERT_TRUE(WaitPopupGone());
  }
}

// Esc held down to close the popup repeats as a held key does: the repeats and the release go
// no further, so that the calculator is not cleared; the keys typed after it count.
TEST_F(ContextHelpTest, AKeyHeldDownToCloseThePopupDoesNotRepeatIntoTheCalculator) {
  Launch();
  app.ClickKeys("7");
  HWND popup = WhatsThis(app.Control(kSin));
  ASSERT_NE(popup, nullptr);
  SendKeyHeld(VK_ESCAPE, 5);
  EXPECT_TRUE(WaitPopupGone()) << "Esc left the popup open";
  // Typed, so that they come after the held Esc in the same input.
  ASSERT_TRUE(app.Type(L"+1="));
  EXPECT_SHOWN("8.");  // 1. when a repeat of Esc ran C
  // A new Esc is a key again.
  ASSERT_TRUE(app.PressKey(VK_ESCAPE));
  EXPECT_SHOWN("0.");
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
  // Asked again until it takes: in Wine's desktop another process's request for the foreground
  // can be dropped while the popup is being activated.
  EXPECT_TRUE(WaitUntil([&] {
    SetForegroundWindow(app.Main());
    return FindWindows(app.ProcessId(), kPopupClass).count == 0;
  })) << "the popup stayed after the main window was activated";
  app.ClickKeys("2*3=");
  EXPECT_SHOWN("6.");
}

TEST_F(ContextHelpTest, StatisticsBoxAnswersF1TheRightClickAndTheQuestionMark) {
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

  // The caption's "?" button, then a click on a control.
  SetForegroundWindow(box);
  PostMessageW(box, WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
  GUITHREADINFO threadInfo{};
  threadInfo.cbSize = sizeof(threadInfo);
  ASSERT_TRUE(WaitUntil([&] {
    return GetGUIThreadInfo(GetWindowThreadProcessId(box, nullptr), &threadInfo) && threadInfo.hwndCapture == box;
  })) << "the \"?\" did not take the mouse";
  ASSERT_TRUE(ClickAt(GetDlgItem(box, kStatsClearAll), false));
  popup = WaitPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(WindowText(popup).rfind("全清\n", 0), 0u) << WindowText(popup);
  SendKeyAsIs(VK_ESCAPE);
  ASSERT_TRUE(WaitPopupGone());
}

// From the keyboard (Shift+F10, the menu key) the statistics box's menu opens at the control
// with the focus, wherever the pointer is, and is about that control.
TEST_F(ContextHelpTest, TheKeyboardOpensTheStatisticsBoxMenuAtTheFocus) {
  Launch();
  app.Click(kSta);
  HWND box = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (box = app.FindDialog(kBoxCaption)) != nullptr; })) << "no statistics box";
  HWND load = GetDlgItem(box, kStatsLoad);
  RECT loadRect{};
  GetWindowRect(load, &loadRect);
  RECT displayRect{};
  GetWindowRect(app.Control(kDisplay), &displayRect);
  const struct {
    const char* name;
    WORD modifier;
    WORD key;
  } keys[] = {{"Shift+F10", VK_SHIFT, VK_F10}, {"the menu key", 0, VK_APPS}};
  for (const auto& key : keys) {
    SCOPED_TRACE(key.name);
    SetForegroundWindow(box);
    ASSERT_TRUE(ClickAt(load, false));  // the focus to Load (which only beeps on an empty list)
    // The pointer away from the box, over the main window's display.
    SettlePointerAt(displayRect.left + 10, (displayRect.top + displayRect.bottom) / 2);
    SendKeyWith(key.modifier, key.key);
    WindowSearch menu{};
    ASSERT_TRUE(WaitUntil([&] { return (menu = FindWindows(app.ProcessId(), L"#32768")).count == 1; }))
        << "no context menu";
    RECT menuRect{};
    GetWindowRect(menu.found, &menuRect);
    const POINT menuCorner{menuRect.left, menuRect.top};
    EXPECT_TRUE(PtInRect(&loadRect, menuCorner))
        << "the menu opens at " << menuRect.left << "," << menuRect.top << ", the focused key spans "
        << loadRect.left << ".." << loadRect.right << ", " << loadRect.top << ".." << loadRect.bottom;
    ASSERT_TRUE(ChooseWhatsThis());
    HWND popup = WaitPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(WindowText(popup).rfind("加载\n", 0), 0u) << WindowText(popup);
    SendKeyAsIs(VK_ESCAPE);
    ASSERT_TRUE(WaitPopupGone());
  }
}

// A stand-in for the WinHelp program: a hidden window of the class WinHelp's window has, on
// a thread of its own, that records what the system's WinHelpW sends it (WM_COPYDATA with a
// block: size, command, data, reserved, then the offsets of the file name and of the data).
class WinHelpStandIn {
 public:
  struct Request {
    UINT command;
    LONG data;
    std::string file;
  };

  WinHelpStandIn() {
    thread_ = std::thread([this] { Run(); });
    WaitUntil([this] { return ready_; });
  }
  ~WinHelpStandIn() {
    if (window_ != nullptr) PostMessageW(window_, WM_CLOSE, 0, 0);
    thread_.join();
  }
  bool Ready() const { return window_ != nullptr; }
  std::vector<Request> Requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<WinHelpStandIn*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_COPYDATA && self != nullptr) {
      self->Record(*reinterpret_cast<const COPYDATASTRUCT*>(lParam));
      return TRUE;
    }
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
  }
  void Record(const COPYDATASTRUCT& copy) {
    const auto* block = static_cast<const BYTE*>(copy.lpData);
    constexpr DWORD kHeaderBytes = 16;
    if (block == nullptr || copy.cbData < kHeaderBytes) return;
    WORD command = 0, fileOffset = 0;
    LONG data = 0;
    std::memcpy(&command, block + 2, sizeof command);
    std::memcpy(&data, block + 4, sizeof data);
    std::memcpy(&fileOffset, block + 12, sizeof fileOffset);
    std::string file;
    for (DWORD i = fileOffset; fileOffset != 0 && i < copy.cbData && block[i] != 0; ++i) {
      file += static_cast<char>(block[i]);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back({command, data, file});
  }
  void Run() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"MS_WINHELP";
    RegisterClassW(&windowClass);
    window_ = CreateWindowW(L"MS_WINHELP", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                            windowClass.hInstance, nullptr);
    if (window_ != nullptr) SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ready_ = true;
    MSG message{};
    while (window_ != nullptr && GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    UnregisterClassW(L"MS_WINHELP", windowClass.hInstance);
  }

  std::thread thread_;
  HWND window_ = nullptr;
  volatile bool ready_ = false;
  std::mutex mutex_;
  std::vector<Request> requests_;
};

bool EndsWithNoCase(const std::string& text, const std::string& end) {
  return text.size() >= end.size() &&
         lstrcmpiA(text.c_str() + text.size() - end.size(), end.c_str()) == 0;
}

TEST_F(ContextHelpTest, WithTheWinHelpFileBesideTheProgramTheWinHelpCallsGoOut) {
  WriteProfile(L"SciZarv", L"layout", L"0");
  const std::wstring folder = L"C:\\winhelp test";
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring program = folder + L"\\tesmo.exe";
  const std::wstring helpFile = folder + L"\\zarv.hlp";
  ASSERT_TRUE(CopyFileW(Config().tesmoPath.c_str(), program.c_str(), FALSE));
  HANDLE file = CreateFileW(helpFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  {
    WinHelpStandIn winHelp;
    ASSERT_TRUE(winHelp.Ready());
    ASSERT_TRUE(app.StartProgram(program, L"")) << app.Failure();

    // Wine's desktop may still move a window just shown: click once it stays put.
    RECT placed{};
    ASSERT_TRUE(WaitUntil([&] {
      RECT now{};
      GetWindowRect(app.Main(), &now);
      const bool still = EqualRect(&now, &placed) != FALSE;
      placed = now;
      Sleep(200);
      return still;
    }));
    SetForegroundWindow(app.Main());
    ASSERT_TRUE(ClickAt(app.Control(kSin), true));
    ASSERT_TRUE(ChooseWhatsThis());
    ASSERT_TRUE(WaitUntil([&] { return !winHelp.Requests().empty(); })) << "no WinHelp call; popups: " << FindWindows(app.ProcessId(), kPopupClass).count;
    const WinHelpStandIn::Request request = winHelp.Requests().front();
    EXPECT_EQ(request.command, static_cast<UINT>(HELP_CONTEXTPOPUP));
    EXPECT_EQ(request.data, 98);  // sin's context
    EXPECT_TRUE(EndsWithNoCase(request.file, "\\winhelp test\\zarv.hlp")) << request.file;
    EXPECT_EQ(FindWindows(app.ProcessId(), kPopupClass).count, 0) << "our popup came as well";

    // Closing tells WinHelp to quit, once.
    EXPECT_TRUE(app.Close());
    const std::vector<WinHelpStandIn::Request> requests = winHelp.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests.back().command, static_cast<UINT>(HELP_QUIT));
  }
  DeleteFileW(helpFile.c_str());
  DeleteFileW(program.c_str());
  RemoveDirectoryW(folder.c_str());
}

}  // namespace
