// watchdog.cpp: the long-operation watchdog. The user-interface thread sets startEvent when a
// command starts and doneEvent when it ends; the watchdog thread waits for the end with a
// time-out of 10 s, doubled after each Continue up to 40 s, and on a time-out beeps and shows
// prompt 104 on its own thread (so it stays responsive while the command computes). The prompt
// is bound to the number of the command it was raised for: it closes itself when that command
// has ended before it came up, and its Stop stops that command and no other. A command run
// inside another (each key of a paste) belongs to the outer command's watch.
//
// What the two threads share, and how:
//   - watch: the running command's number and whether Stop was chosen for it, and through it
//     the engine's stop flag; CommandWatch guards them with its own lock.
//   - startEvent, doneEvent: made on the user-interface thread before the watchdog thread is
//     created, and closed only after it has ended; the thread only waits on them.
//   - shutdownRequested, promptWindow, promptPlacement: single atomic values.
//   - shell.instance: set at start-up, before the thread exists, and never written again.
// The watchdog thread reads nothing else: not the core, not the engine, not shell.mainWindow
// (the user-interface thread publishes it in promptPlacement).
#include "watchdog.h"

#include <windows.h>

#include <atomic>

#include "command_watch.h"
#include "resource.h"
#include "shell_state.h"

namespace {

constexpr DWORD kFirstTimeoutMs = 10000;
constexpr DWORD kLongestTimeoutMs = 40000;
constexpr DWORD kThreadExitCode = 42;

// The stop requests, bound to the commands they are for. Only the outer command of a paste
// gets a number and a watch, so that a paste of many quick keys is watched as the one long
// command it is, and Stop ends it; were the watch restarted by every key, a paste of millions
// of keys could never be stopped.
CommandWatch watch;

// User-interface thread only (the handles are read by the watchdog thread, see above).
enum class WatchdogThreadState { kNotStarted, kRunning, kUnavailable };
WatchdogThreadState threadState = WatchdogThreadState::kNotStarted;
HANDLE startEvent = nullptr;  // auto-reset: a command started
HANDLE doneEvent = nullptr;   // manual-reset: the command ended
HANDLE thread = nullptr;

std::atomic<bool> shutdownRequested{false};
std::atomic<HWND> promptWindow{nullptr};
// The main window the prompt is placed by, as of the latest command's start.
std::atomic<HWND> promptPlacement{nullptr};

// Lays the prompt just below the display line, near the left edge of the main window: 15 and
// 40 pixels at 96 DPI, as many points at any other DPI of the session (the dialogs grow with
// the DPI, so must the offsets). A window gone meanwhile (a layout switch) leaves the prompt
// where the system put it.
void PlacePrompt(HWND dialog) {
  const HWND mainWindow = promptPlacement.load();
  RECT mainRect{};
  RECT displayRect{};
  if (!GetWindowRect(mainWindow, &mainRect) ||
      !GetWindowRect(GetDlgItem(mainWindow, IDC_DISPLAY), &displayRect)) {
    return;
  }
  HDC screen = GetDC(nullptr);
  const int dotsPerInch = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  const int offsetRightPixels = MulDiv(15, dotsPerInch, 96);
  const int offsetDownPixels = MulDiv(40, dotsPerInch, 96);
  SetWindowPos(dialog, nullptr, mainRect.left + offsetRightPixels,
               displayRect.bottom + offsetDownPixels, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CommandWatch::CommandNumber PromptCommand(HWND dialog) {
  return static_cast<CommandWatch::CommandNumber>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// lParam of WM_INITDIALOG: the number of the command the prompt is for.
INT_PTR CALLBACK PromptProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      // Published first, then the command asked about: WatchdogEnd ends the command first,
      // then looks for a prompt to close, so that one of the two sees the other.
      promptWindow = dialog;
      const auto command = static_cast<CommandWatch::CommandNumber>(lParam);
      if (watch.Running() != command || shutdownRequested) {
        promptWindow = nullptr;
        EndDialog(dialog, IDC_CONTINUE);
        return TRUE;
      }
      PlacePrompt(dialog);
      return TRUE;
    }
    case WM_COMMAND:
      // The choice takes effect here, before the dialog ends: ending it hands the activation
      // back to the main window, whose thread is busy with the work, and the system may wait
      // for that thread (Wine, up to two seconds) without answering messages. Stop (and Esc,
      // and the close box) stops the work at once, and the prompt counts as closed, so that
      // the end of the command does not wait for it.
      promptWindow = nullptr;
      if (LOWORD(wParam) == IDC_STOP) watch.RequestStop(PromptCommand(dialog));
      EndDialog(dialog, LOWORD(wParam));
      return TRUE;
    default:
      return FALSE;
  }
}

// Watches one command until it ends, is stopped, or the program ends.
void WatchCommand(CommandWatch::CommandNumber command) {
  DWORD timeoutMs = kFirstTimeoutMs;
  for (;;) {
    // Signalled: the command ended. A failed wait gives up this command rather than spin.
    if (WaitForSingleObject(doneEvent, timeoutMs) != WAIT_TIMEOUT) return;
    // The event belongs to the latest command: this one may have ended and another begun.
    if (shutdownRequested || watch.Running() != command) return;
    MessageBeep(MB_ICONEXCLAMATION);
    // A prompt that cannot be shown (-1) counts as Continue.
    const INT_PTR choice = DialogBoxParamW(shell.instance, MAKEINTRESOURCEW(IDD_LONG_OPERATION),
                                           nullptr, PromptProc, static_cast<LPARAM>(command));
    promptWindow = nullptr;
    if (shutdownRequested) {
      watch.RequestStop(command);
      return;
    }
    if (choice == IDC_STOP) return;  // the command notices the request
    // Continue, a prompt closed because the command ended, or one that could not be shown.
    timeoutMs = timeoutMs * 2 > kLongestTimeoutMs ? kLongestTimeoutMs : timeoutMs * 2;
  }
}

DWORD WINAPI WatchdogThread(void*) {
  for (;;) {
    if (shutdownRequested) return kThreadExitCode;
    if (WaitForSingleObject(startEvent, INFINITE) != WAIT_OBJECT_0) return kThreadExitCode;
    if (shutdownRequested) return kThreadExitCode;
    const CommandWatch::CommandNumber command = watch.Running();
    if (command != 0) WatchCommand(command);  // 0: the command ended before the thread woke
  }
}

void CloseHandles() {
  for (HANDLE* handle : {&thread, &startEvent, &doneEvent}) {
    if (*handle != nullptr) CloseHandle(*handle);
    *handle = nullptr;
  }
}

// The events, then the thread, once. Without any of them the program runs unwatched: the
// commands run as before, and no prompt offers to stop them.
bool WatchdogAvailable() {
  if (threadState == WatchdogThreadState::kNotStarted) {
    startEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    doneEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (startEvent != nullptr && doneEvent != nullptr) {
      thread = CreateThread(nullptr, 0, WatchdogThread, nullptr, 0, nullptr);
    }
    threadState = thread != nullptr ? WatchdogThreadState::kRunning : WatchdogThreadState::kUnavailable;
    if (threadState == WatchdogThreadState::kUnavailable) CloseHandles();
  }
  return threadState == WatchdogThreadState::kRunning;
}

}  // namespace

void WatchdogBegin() {
  promptPlacement = shell.mainWindow;
  if (watch.Begin() == 0 || !WatchdogAvailable()) return;
  // Neither call fails on a valid event; were one to fail, this command goes unwatched.
  ResetEvent(doneEvent);
  SetEvent(startEvent);
}

bool WatchdogEnd() {
  const CommandWatch::Ending ending = watch.End();
  if (!ending.outer || threadState != WatchdogThreadState::kRunning) return ending.stopped;
  SetEvent(doneEvent);
  // A prompt still up belongs to the command that just ended: closed as if Continue had been
  // chosen. Sent, not posted: it returns once the prompt has closed.
  const HWND prompt = promptWindow;
  if (prompt != nullptr) SendMessageW(prompt, WM_COMMAND, IDC_CONTINUE, 0);
  return ending.stopped;
}

void WatchdogShutdown() {
  shutdownRequested = true;
  if (threadState != WatchdogThreadState::kRunning) return;
  SetEvent(startEvent);
  SetEvent(doneEvent);
  // A prompt on the screen would hold the thread until answered; it closes now (and one
  // coming up sees shutdownRequested and closes itself).
  const HWND prompt = promptWindow;
  if (prompt != nullptr) SendMessageW(prompt, WM_COMMAND, IDC_CONTINUE, 0);
  // Should the thread not end, the handles are closed anyway and the process exits.
  WaitForSingleObject(thread, kLongestTimeoutMs);
  CloseHandles();
  threadState = WatchdogThreadState::kUnavailable;
}
