// watchdog_e2e_test.cpp: a command that runs past 10 seconds brings up the prompt; Stop ends
// it quickly and the calculator goes on working. A long paste is one such command.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "e2e_fixture.h"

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

TEST_F(E2eTest, LongComputationBringsThePromptAndStopCancelsIt) {
  Launch();
  app.ClickKeys("99999999");
  EXPECT_SHOWN("99999999.");
  const ULONGLONG started = GetTickCount64();
  // A hundred million factorial: minutes of work even for a fast product, and the memory it
  // holds after 10 seconds stays near a hundred megabytes.
  app.PostClick(kFactorial);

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
  Measured("stop latency of 99999999!", latency);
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
      {"99999999!", "99999999", {kFactorial}},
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
