// watchdog_e2e_test.cpp: a command that runs past 10 seconds brings up the prompt; Stop ends
// it quickly, the prompt leaves the screen at once, and the calculator goes on working. A long
// paste is one such command. The end of a command closes its prompt without waiting for it,
// in whatever order the two meet, and the next command gets its prompt 10 s after it began.
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "prompt_hold.h"

namespace {

// Waits for the prompt of a command that started at `started` (GetTickCount64).
HWND WaitForPrompt(const TesmoSession& app, ULONGLONG started) {
  HWND prompt = nullptr;
  if (!WaitUntil([&] { return (prompt = app.FindDialog(L"Tesmo")) != nullptr; }, 40000)) return nullptr;
  const ULONGLONG shownAfter = GetTickCount64() - started;
  EXPECT_GE(shownAfter, 9500u) << "the prompt came before 10 s";
  std::printf("[ MEASURED ] prompt after %llu ms\n", shownAfter);
  return prompt;
}

// Clicks Stop on the prompt as a mouse click does, without waiting for the prompt to handle
// it, and returns the time from the click to "操作已取消。" on the display, in ms; -1 when it
// did not come within a minute. The prompt belongs to the watchdog thread: it answers while
// the computation runs. (Ending the prompt hands the activation back to the busy main window,
// which Wine waits for up to two seconds; the work must stop before that.)
long long StopAndTimeTheCancellation(const TesmoSession& app, HWND prompt) {
  const ULONGLONG clicked = GetTickCount64();
  if (!PostMessageW(GetDlgItem(prompt, kPromptStop), BM_CLICK, 0, 0)) return -1;
  if (!WaitUntil([&] { return app.Shown() == "操作已取消。"; }, 60000)) return -1;
  const long long latency = static_cast<long long>(GetTickCount64() - clicked);
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(prompt); })) << "the prompt stays";
  return latency;
}

void Measured(const char* what, long long ms) {
  std::printf("[ MEASURED ] %s: %lld ms\n", what, ms);
  ::testing::Test::RecordProperty(what, std::to_string(ms));
}

// The target is a tenth of that; the bound only catches a stop that does not reach the work.
constexpr long long kStopLatencyBoundMs = 5000;

// The visible dialogs of the program captioned "Tesmo": the prompt (it has the Continue key)
// and the message boxes.
struct TesmoDialogs {
  HWND prompt = nullptr;
  HWND messageBox = nullptr;
};

TesmoDialogs FindTesmoDialogs(DWORD processId) {
  struct Search {
    DWORD processId;
    TesmoDialogs found;
  } search{processId, {}};
  EnumWindows([](HWND window, LPARAM parameter) -> BOOL {
    auto* search = reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t text[64] = L"";
    if (owner != search->processId || !IsWindowVisible(window)) return TRUE;
    GetClassNameW(window, text, 64);
    if (lstrcmpW(text, L"#32770") != 0) return TRUE;
    GetWindowTextW(window, text, 64);
    if (lstrcmpW(text, L"Tesmo") != 0) return TRUE;
    (GetDlgItem(window, kPromptContinue) != nullptr ? search->found.prompt
                                                    : search->found.messageBox) = window;
    return TRUE;
  }, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The clipboard held by the test, as another program may hold it: a paste then tells so in a
// message box, and its command lasts until the box is closed, as long as a test wants.
class HeldClipboard {
 public:
  HeldClipboard() : held_(OpenClipboard(nullptr) != FALSE) {}
  ~HeldClipboard() {
    if (held_) CloseClipboard();
  }
  HeldClipboard(const HeldClipboard&) = delete;
  HeldClipboard& operator=(const HeldClipboard&) = delete;
  bool Held() const { return held_; }

 private:
  bool held_;
};

// Ends the paste that waits in its message box: the box's OK, posted, so that it comes in the
// calculator's own queue after whatever the test queued before it and before whatever after.
bool EndThePasteInItsMessageBox(const TesmoSession& app) {
  const HWND box = FindTesmoDialogs(app.ProcessId()).messageBox;
  return box != nullptr && PostMessageW(box, WM_COMMAND, IDOK, 0);
}

// True when the main window's thread answers a message within `timeoutMs`: false while it
// computes.
bool Answers(HWND main, UINT timeoutMs) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &result) != 0;
}

// Holds the thread that makes the long-operation prompt at `point` of its creation, through
// the probe library's hooks on every thread of the program but the main window's: the
// watchdog's thread is among them (it exists once a command has run), and a thread that makes
// no dialog never reaches the point.
class PromptHold {
 public:
  PromptHold(const TesmoSession& app, PromptHoldPoint point) {
    mapping_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(PromptHoldBlock),
                                  kPromptHoldBlockName);
    if (mapping_ != nullptr) {
      block_ = static_cast<PromptHoldBlock*>(MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(PromptHoldBlock)));
    }
    HMODULE library = LoadLibraryW(Config().probePath.c_str());
    if (block_ == nullptr || library == nullptr) return;
    block_->held = 0;
    block_->release = 0;
    block_->timesShown = 0;
    block_->prompt = 0;
    InterlockedExchange(&block_->point, point);
    const auto callHook = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(library, "PromptHoldCallHook")));
    const auto returnHook = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(library, "PromptHoldReturnHook")));
    const DWORD mainThread = GetWindowThreadProcessId(app.Main(), nullptr);
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE || callHook == nullptr || returnHook == nullptr) return;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
      if (entry.th32OwnerProcessID != app.ProcessId() || entry.th32ThreadID == mainThread) continue;
      hooks_.push_back(SetWindowsHookExW(WH_CALLWNDPROC, callHook, library, entry.th32ThreadID));
      hooks_.push_back(SetWindowsHookExW(WH_CALLWNDPROCRET, returnHook, library, entry.th32ThreadID));
    }
    CloseHandle(snapshot);
  }
  ~PromptHold() {
    Release();
    for (HHOOK hook : hooks_) {
      if (hook != nullptr) UnhookWindowsHookEx(hook);
    }
    if (block_ != nullptr) UnmapViewOfFile(block_);
    if (mapping_ != nullptr) CloseHandle(mapping_);
  }
  PromptHold(const PromptHold&) = delete;
  PromptHold& operator=(const PromptHold&) = delete;

  bool Hooked() const {
    return !hooks_.empty() && std::find(hooks_.begin(), hooks_.end(), nullptr) == hooks_.end();
  }
  // The prompt, once its thread is held; null when that did not happen within `timeoutMs`.
  HWND WaitHeld(int timeoutMs) const {
    if (block_ == nullptr || !WaitUntil([&] { return block_->held != 0; }, timeoutMs)) return nullptr;
    return reinterpret_cast<HWND>(block_->prompt);
  }
  void Release() {
    if (block_ != nullptr) InterlockedExchange(&block_->release, 1);
  }
  // How often the held prompt was shown with something to show.
  LONG TimesShown() const { return block_ != nullptr ? block_->timesShown : -1; }

 private:
  HANDLE mapping_ = nullptr;
  PromptHoldBlock* block_ = nullptr;
  std::vector<HHOOK> hooks_;
};

TEST_F(E2eTest, LongComputationBringsThePromptAndStopCancelsIt) {
  Launch();
  const std::string angle = PrepareLongComputation(app);
  EXPECT_NE(angle, "11794112.") << "the factorial was not shown";
  const ULONGLONG started = GetTickCount64();
  app.PostClick(kLongComputation);

  HWND prompt = WaitForPrompt(app, started);
  ASSERT_NE(prompt, nullptr) << "no prompt within 40 s";
  wchar_t text[128] = L"";
  GetWindowTextW(GetDlgItem(prompt, kPromptStop), text, 128);
  EXPECT_EQ(Utf8(text), "停止(&S)");
  GetWindowTextW(GetDlgItem(prompt, kPromptContinue), text, 128);
  EXPECT_EQ(Utf8(text), "继续(&C)");
  // The prompt sits below the display, near the main window's left edge.
  RECT promptRect{}, mainRect{};
  GetWindowRect(prompt, &promptRect);
  GetWindowRect(app.Main(), &mainRect);
  EXPECT_EQ(promptRect.left, mainRect.left + 15);
  ASSERT_TRUE(app.Screenshot("prompt"));

  const long long latency = StopAndTimeTheCancellation(app, prompt);
  ASSERT_GE(latency, 0) << "display shows \"" << app.Display() << "\"";
  Measured("stop latency of the sine of 11794112! radians", latency);
  EXPECT_LT(latency, kStopLatencyBoundMs);

  // Only C, CE and Help are accepted now; afterwards everything works again.
  app.ClickKeys("7");
  EXPECT_SHOWN("操作已取消。");
  ASSERT_TRUE(app.PressKey(VK_ESCAPE));
  EXPECT_SHOWN("0.");
  app.ClickKeys("6*7=");
  EXPECT_SHOWN("42.");
  app.ClickKeys("5");
  app.Click(kFactorial);
  EXPECT_SHOWN("120.");
  EXPECT_EQ(app.FindDialog(L"Tesmo"), nullptr) << "a short command brings no prompt";
}

// Continue lets the command go on: the prompt closes, and comes again once the command has run
// twice the first wait (20 s) more, with its texts; Stop then ends it.
TEST_F(E2eTest, ContinueBringsThePromptAgainAfterTwiceTheWait) {
  Launch();
  const std::string angle = PrepareLongComputation(app);
  const ULONGLONG started = GetTickCount64();
  app.PostClick(kLongComputation);
  HWND first = WaitForPrompt(app, started);
  ASSERT_NE(first, nullptr) << "no prompt within 40 s";
  ASSERT_TRUE(PostMessageW(GetDlgItem(first, kPromptContinue), BM_CLICK, 0, 0));
  const ULONGLONG continued = GetTickCount64();
  EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(first); })) << "Continue left the prompt up";
  HWND second = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (second = FindTesmoDialogs(app.ProcessId()).prompt) != nullptr; }, 60000))
      << "no second prompt within a minute";
  const long long shownAfter = static_cast<long long>(GetTickCount64() - continued);
  Measured("second prompt after Continue", shownAfter);
  EXPECT_GE(shownAfter, 19500);
  EXPECT_LT(shownAfter, 25000);
  EXPECT_EQ(app.Shown(), angle) << "Continue stopped the command";
  EXPECT_GE(StopAndTimeTheCancellation(app, second), 0) << "display shows \"" << app.Display() << "\"";
  ASSERT_TRUE(app.PressKey(VK_ESCAPE));
  EXPECT_SHOWN("0.");
}

// Five million additions pasted: each key is quick, but the paste as a whole runs for minutes,
// so it brings the prompt, and Stop ends it between two keys.
TEST_F(E2eTest, LongPasteBringsThePromptAndStopEndsIt) {
  Launch();
  std::string sum;
  sum.reserve(10 * 1024 * 1024 + 1);
  while (sum.size() < 10 * 1024 * 1024) sum += "1+";
  ASSERT_TRUE(SetClipboardBytes(CF_TEXT, sum.c_str(), sum.size() + 1));
  const ULONGLONG started = GetTickCount64();
  ASSERT_TRUE(app.ChooseMenu(kPaste));
  HWND prompt = WaitForPrompt(app, started);
  ASSERT_NE(prompt, nullptr) << "no prompt within 40 s";
  const long long latency = StopAndTimeTheCancellation(app, prompt);
  ASSERT_GE(latency, 0) << "display shows \"" << app.Display() << "\"";
  Measured("stop latency of a paste of 10 MB", latency);
  EXPECT_LT(latency, kStopLatencyBoundMs);
  ASSERT_TRUE(app.PressKey(VK_ESCAPE));
  EXPECT_SHOWN("0.");
  app.ClickKeys("6*7=");
  EXPECT_SHOWN("42.");
}

// A paste that finds the clipboard held by another program tells so in a message box, and the
// command lasts as long as the box is up: long enough for the prompt. Closing the program then
// closes the prompt too, at once; the program does not wait for the prompt's answer (up to the
// 40 s it gives its watchdog thread).
TEST_F(E2eTest, ClosingTheProgramWhileThePromptIsUpEndsItAtOnce) {
  Launch();
  app.ClickKeys("42");
  ASSERT_TRUE(OpenClipboard(nullptr)) << "the test could not hold the clipboard";
  const ULONGLONG started = GetTickCount64();
  const bool posted = app.ChooseMenu(kPaste);
  TesmoDialogs dialogs;
  const bool promptShown = posted && WaitUntil([&] {
    dialogs = FindTesmoDialogs(app.ProcessId());
    return dialogs.prompt != nullptr;
  }, 40000);
  const ULONGLONG promptAfter = GetTickCount64() - started;
  CloseClipboard();
  ASSERT_TRUE(promptShown) << "no prompt within 40 s";
  EXPECT_GE(promptAfter, 9500u) << "the prompt came before 10 s";
  EXPECT_NE(dialogs.messageBox, nullptr) << "no message box about the clipboard";

  const ULONGLONG closed = GetTickCount64();
  ASSERT_TRUE(PostMessageW(app.Main(), WM_CLOSE, 0, 0));
  const bool ended = WaitUntil([&] { return !app.Running(); }, 60000);
  const long long closingMs = static_cast<long long>(GetTickCount64() - closed);
  ASSERT_TRUE(ended) << "the program still runs a minute after WM_CLOSE";
  Measured("closing with the prompt up", closingMs);
  // Wine takes about 6 s to end the process here; a shutdown held by the prompt takes 40 s more.
  EXPECT_LT(closingMs, 20000);
}

// The orders in which a prompt's creation and its command's end can meet, forced: the command
// is a paste that waits in its message box (the clipboard held), which the test ends when it
// chooses, while the prompt's thread is held at one point of the prompt's creation. The paste
// ends the 42 typed before it, so the 7 clicked after it starts a new number.

// The command ends before its prompt has handled WM_INITDIALOG: the prompt closes at once,
// never shown, and the calculator takes keys all along.
TEST_F(E2eTest, APromptWhoseCommandEndedAsItWasMadeClosesUnseen) {
  Launch();
  app.ClickKeys("42");  // the watchdog's thread exists from the first command on
  PromptHold hold(app, kHoldBeforeInitDialog);
  ASSERT_TRUE(hold.Hooked());
  {
    HeldClipboard clipboard;
    ASSERT_TRUE(clipboard.Held());
    ASSERT_TRUE(app.ChooseMenu(kPaste));
    const HWND prompt = hold.WaitHeld(40000);
    ASSERT_NE(prompt, nullptr) << "no prompt within 40 s";
    ASSERT_TRUE(EndThePasteInItsMessageBox(app));
    app.PostClick(kDigit0 + 7);
    EXPECT_SHOWN("7.");
    hold.Release();
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(prompt); })) << "the prompt of an ended command stays";
    EXPECT_EQ(hold.TimesShown(), 0) << "the prompt of an ended command was shown";
  }
  app.ClickKeys("*2=");
  EXPECT_SHOWN("14.");
}

// The command ends after its prompt has handled WM_INITDIALOG, before the prompt takes another
// message: the end asks the prompt to close and goes on at once, so that the calculator takes
// keys while the prompt's thread is still held; the prompt closes once it is let go.
TEST_F(E2eTest, TheEndOfACommandDoesNotWaitForItsPromptToClose) {
  Launch();
  app.ClickKeys("42");
  PromptHold hold(app, kHoldAfterInitDialog);
  ASSERT_TRUE(hold.Hooked());
  {
    HeldClipboard clipboard;
    ASSERT_TRUE(clipboard.Held());
    ASSERT_TRUE(app.ChooseMenu(kPaste));
    const HWND prompt = hold.WaitHeld(40000);
    ASSERT_NE(prompt, nullptr) << "no prompt within 40 s";
    ASSERT_TRUE(EndThePasteInItsMessageBox(app));
    app.PostClick(kDigit0 + 7);
    EXPECT_SHOWN("7.") << " while the prompt's thread is held: the end of the command waits for the prompt";
    hold.Release();
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(prompt); })) << "the prompt of an ended command stays";
  }
  app.ClickKeys("*2=");
  EXPECT_SHOWN("14.");
}

// A command queued behind one whose prompt is up begins as that one ends and closes its prompt,
// and is under way before the prompt's thread is done with the closing (held there): its own
// prompt comes 10 s after it began, not after the time-out that a Continue doubles.
TEST_F(E2eTest, ACommandQueuedBehindAnotherGetsItsPromptTenSecondsAfterItBegan) {
  Launch();
  PrepareLongComputation(app);
  PromptHold hold(app, kHoldAtDestroy);
  ASSERT_TRUE(hold.Hooked());
  HWND first = nullptr;
  ULONGLONG secondQueued = 0;
  {
    HeldClipboard clipboard;
    ASSERT_TRUE(clipboard.Held());
    ASSERT_TRUE(app.ChooseMenu(kPaste));
    ASSERT_TRUE(WaitUntil([&] { return (first = FindTesmoDialogs(app.ProcessId()).prompt) != nullptr; }, 40000))
        << "no prompt for the paste within 40 s";
    // The box's OK, then the sine of the huge angle (a minute of work), in the calculator's
    // queue in that order: the sine begins as the paste ends.
    ASSERT_TRUE(EndThePasteInItsMessageBox(app));
    app.PostClick(kLongComputation);
    secondQueued = GetTickCount64();
  }
  ASSERT_EQ(hold.WaitHeld(10000), first) << "the paste's prompt did not close";
  EXPECT_TRUE(WaitUntil([&] { return !Answers(app.Main(), 500); })) << "the sine did not begin";
  hold.Release();
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(first); })) << "the paste's prompt stays";
  HWND second = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (second = FindTesmoDialogs(app.ProcessId()).prompt) != nullptr; }, 60000))
      << "no prompt for the sine within a minute";
  const long long shownAfter = static_cast<long long>(GetTickCount64() - secondQueued);
  Measured("prompt of a command queued behind a prompt", shownAfter);
  EXPECT_GE(shownAfter, 9500);
  EXPECT_LT(shownAfter, 15000) << "the queued command's prompt waited out the first one's doubled time-out";
  EXPECT_GE(StopAndTimeTheCancellation(app, second), 0) << "display shows \"" << app.Display() << "\"";
  ASSERT_TRUE(app.PressKey(VK_ESCAPE));
  EXPECT_SHOWN("0.");
}

// The screen's pixels in `area`, as 0x00RRGGBB values row by row.
std::vector<DWORD> ScreenPixels(const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  std::vector<DWORD> pixels(static_cast<size_t>(width) * height);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap != nullptr) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    GdiFlush();
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<const DWORD*>(bits)[i] & 0xFFFFFF;
    SelectObject(memory, old);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

// A click of the left button at the middle of `window`, as the user's hand makes it.
void ClickWithTheMouse(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  INPUT inputs[2] = {};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, inputs, sizeof(INPUT));
}

// Stop takes the prompt off the screen at once, and the keys it covered show again, within
// 100 ms. Run where each window is an X window of its own and no window manager answers Wine,
// as in a bare X session: there Wine leaves a hidden captioned window on the screen for two
// seconds unless the program clears it. The command is a long paste, which stops at the next
// key, so that the main window is free to repaint.
TEST_F(BareDisplayTest, StopTakesThePromptOffTheScreenAtOnce) {
  Launch();
  std::string sum;
  sum.reserve(10 * 1024 * 1024 + 1);
  while (sum.size() < 10 * 1024 * 1024) sum += "1+";
  ASSERT_TRUE(SetClipboardBytes(CF_TEXT, sum.c_str(), sum.size() + 1));
  // The main window below the display, where the prompt comes, as it looks before.
  RECT mainRect{}, displayRect{};
  ASSERT_TRUE(GetWindowRect(app.Main(), &mainRect));
  ASSERT_TRUE(GetWindowRect(app.Control(kDisplay), &displayRect));
  const RECT area{mainRect.left, displayRect.bottom + 20, mainRect.right, mainRect.bottom};
  std::vector<DWORD> before;
  // Painted and on the screen: the same pixels twice, 50 ms apart.
  ASSERT_TRUE(WaitUntil([&] {
    std::vector<DWORD> now = ScreenPixels(area);
    Sleep(50);
    const bool steady = now == ScreenPixels(area);
    before = std::move(now);
    return steady;
  }));

  const ULONGLONG started = GetTickCount64();
  ASSERT_TRUE(app.ChooseMenu(kPaste));
  HWND prompt = WaitForPrompt(app, started);
  ASSERT_NE(prompt, nullptr) << "no prompt within 40 s";
  ASSERT_TRUE(WaitUntil([&] { return ScreenPixels(area) != before; })) << "the prompt is not on the screen";

  ClickWithTheMouse(GetDlgItem(prompt, kPromptStop));
  const ULONGLONG clicked = GetTickCount64();
  const bool cleared = WaitUntil([&] { return !IsWindowVisible(prompt) && ScreenPixels(area) == before; }, 10000);
  const long long clearedAfter = static_cast<long long>(GetTickCount64() - clicked);
  app.Screenshot("prompt-after-stop");
  ASSERT_TRUE(cleared) << "the prompt's place does not show the keys again within 10 s";
  Measured("prompt off the screen after Stop", clearedAfter);
  EXPECT_LT(clearedAfter, 100) << "the prompt stayed on the screen after Stop";
  EXPECT_SHOWN("操作已取消。");
  ASSERT_TRUE(app.PressKey(VK_ESCAPE));
  EXPECT_SHOWN("0.");
}

}  // namespace

// By hand, since each prompt costs 10 s: the long operations, how long each runs here and,
// for those that bring the prompt, the time from Stop to the cancellation. Prints a table.
//   ./scripts/test-e2e.sh build/windows --gtest_also_run_disabled_tests --gtest_filter='*StopLatencyOfTheLongOperations'
TEST_F(E2eTest, DISABLED_StopLatencyOfTheLongOperations) {
  Launch();
  struct Row {
    const char* name;
    const char* setUp;  // pasted
    std::vector<int> timed;  // keys clicked; the last one is timed
  };
  const Row rows[] = {
      {"100000!", "100000", {kFactorial}},
      {"99999.5!", "99999.5", {kFactorial}},
      {"sinh 200000", "200000h", {kSin}},
      {"cosh 200000", "200000h", {kSin + 1}},
      {"sinh 10^9999", "1e9999h", {kSin}},
      {"cosh 10^9999", "1e9999h", {kSin + 1}},
      {"1 Lsh 100000, shown in binary", "1<100000", {kEquals, kBin}},
      {"Mod of 3^62877 (30,000 digits)", "3y62877=%7", {kEquals}},
      {"3^62877 Mod 7^30000", "3y62877=%7y30000", {kEquals}},
      {"3^(10^9)", "3y1000000000", {kEquals}},
      {"2.5^(10^7)", "2.5y10000000", {kEquals}},
      {"sin 10^9999, degrees", ":61e9999", {kSin}},
      {"sin 10^9999, radians", ":31e9999", {kSin}},
      {"sin 10^9999, grads", ":41e9999", {kSin}},
      {"sin of 11794112! radians", ":311794112", {kFactorial, kSin}},
  };
  std::printf("| operation | time under Wine (ms) | prompt | shows | Stop to cancellation (ms) |\n|---|---|---|---|---|\n");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    app.Click(kDec);
    app.Click(kDegrees);
    app.Click(kClear);
    ASSERT_TRUE(app.WaitShown("0."));
    ASSERT_TRUE(SetClipboardBytes(CF_TEXT, row.setUp, strlen(row.setUp) + 1));
    DWORD_PTR result = 0;
    ASSERT_TRUE(SendMessageTimeoutW(app.Main(), WM_COMMAND, kPaste, 0, SMTO_NORMAL, 120000, &result));
    for (size_t i = 0; i + 1 < row.timed.size(); ++i) app.Click(row.timed[i]);
    const ULONGLONG started = GetTickCount64();
    if (SendMessageTimeoutW(app.Control(row.timed.back()), BM_CLICK, 0, 0, SMTO_NORMAL, 9000, &result)) {
      std::printf("| %s | %llu | no | %.40s | |\n", row.name, GetTickCount64() - started, app.Display().c_str());
      continue;
    }
    HWND prompt = nullptr;
    bool busy = true;
    WaitUntil([&] {
      prompt = app.FindDialog(L"Tesmo");
      busy = !SendMessageTimeoutW(app.Main(), WM_NULL, 0, 0, SMTO_NORMAL, 20, &result);
      return prompt != nullptr || !busy;
    }, 60000);
    if (prompt == nullptr) {
      std::printf("| %s | %llu | no | %.40s | |\n", row.name, GetTickCount64() - started, app.Display().c_str());
      continue;
    }
    const ULONGLONG promptAfter = GetTickCount64() - started;
    const long long latency = StopAndTimeTheCancellation(app, prompt);
    std::printf("| %s | > %llu | yes | %.40s | %lld |\n", row.name, promptAfter, app.Display().c_str(), latency);
    EXPECT_GE(latency, 0);
  }
  std::fflush(stdout);
}
