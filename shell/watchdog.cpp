// watchdog.cpp: the long-operation watchdog. The user-interface thread sets startEvent when a
// command starts and doneEvent when it ends; the watchdog thread waits for the end until 10 s
// after the command began, and after each Continue 20 s, then 40 s, 40 s... more; at each
// time-out it shows prompt 104 on its own thread (so it stays responsive while the command computes),
// beeping as it comes up. The prompt is bound to the number of the command it was raised for:
// it closes itself unseen when that command has ended before it came up, its Stop stops that
// command and no other, and the end of its command closes it. A command run inside another
// (each key of a paste) belongs to the outer command's watch.
//
// What the two threads share, and how:
//   - watch: the running command's number and start, whether Stop was chosen for it, and
//     whether a prompt about it is open; CommandWatch guards them with its own lock. Through it
//     the engine's stop flag.
//   - startEvent, doneEvent: made on the user-interface thread before the watchdog thread is
//     created, and closed only after it has ended; the thread only waits on them.
//   - shutdownRequested, promptWindow, promptPlacement: single atomic values.
//   - shell.instance: set at start-up, before the thread exists, and never written again.
// The watchdog thread reads nothing else: not the core, not the engine, not shell.mainWindow
// (the user-interface thread publishes it in promptPlacement). The user-interface thread never
// waits for the watchdog thread but at shutdown: it closes a prompt by a posted message.
#include "watchdog.h"

#include <windows.h>

#include <atomic>
#include <chrono>

#include "command_watch.h"
#include "resource.h"
#include "shell_state.h"

namespace {

using Clock = CommandWatch::Clock;
using Milliseconds = std::chrono::milliseconds;

constexpr Milliseconds kFirstTimeout{10000};
constexpr Milliseconds kLongestTimeout{40000};
constexpr DWORD kShutdownWaitMs = 40000;
constexpr DWORD kThreadExitCode = 42;
// Posted to the prompt when its command has ended or the program ends: it closes, as if
// Continue had been chosen.
constexpr UINT kClosePrompt = WM_APP + 1;

// The stop requests and the prompt, bound to the commands they are for. Only the outer command
// of a paste gets a number and a watch, so that a paste of many quick keys is watched as the
// one long command it is, and Stop ends it; were the watch restarted by every key, a paste of
// millions of keys could never be stopped.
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

// Takes the prompt off the screen at once, before it ends. Under Wine on an X display with no
// window manager, hiding a window with a caption first waits two seconds for a window manager
// to have taken it, and the prompt stays on the screen meanwhile, still asking, although the
// system counts it as hidden; an empty window region clears it from the screen at once, and the
// windows under it are repainted. Should the region not take, the prompt closes as before.
void TakeOffTheScreen(HWND dialog) {
  HRGN nothing = CreateRectRgn(0, 0, 0, 0);
  // On success the system owns the region.
  if (nothing != nullptr && !SetWindowRgn(dialog, nothing, TRUE)) DeleteObject(nothing);
}

// Every way the prompt closes: the answer takes effect at once (the prompt counts as closed, so
// that the end of its command has nothing to close), the prompt leaves the screen, and the
// dialog ends with `result`.
void ClosePrompt(HWND dialog, INT_PTR result) {
  promptWindow = nullptr;
  watch.PromptClosed();
  TakeOffTheScreen(dialog);
  EndDialog(dialog, result);
}

// lParam of WM_INITDIALOG: the number of the command the prompt is for.
INT_PTR CALLBACK PromptProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      // Published before the prompt opens in the watch: the end of a command that finds the
      // prompt open there finds its window here.
      promptWindow = dialog;
      const auto command = static_cast<CommandWatch::CommandNumber>(lParam);
      if (shutdownRequested || !watch.OpenPrompt(command)) {
        // The command ended (or the program is ending) as the prompt was being made: it closes
        // before it is seen or heard.
        ClosePrompt(dialog, IDC_CONTINUE);
        return TRUE;
      }
      PlacePrompt(dialog);
      MessageBeep(MB_ICONEXCLAMATION);
      return TRUE;
    }
    case kClosePrompt:
      // Sent for a command that has ended; a stray one for a command still running does nothing.
      if (shutdownRequested || watch.Running() != PromptCommand(dialog)) {
        ClosePrompt(dialog, IDC_CONTINUE);
      }
      return TRUE;
    case WM_COMMAND:
      // The choice takes effect here, before the dialog ends: ending it hands the activation
      // back to the main window, whose thread is busy with the work. Stop (and Esc, and the
      // close box) stops the work at once.
      if (LOWORD(wParam) == IDC_STOP) watch.RequestStop(PromptCommand(dialog));
      ClosePrompt(dialog, LOWORD(wParam));
      return TRUE;
    default:
      return FALSE;
  }
}

// Milliseconds from now until `deadline`, rounded up; 0 once it has passed.
DWORD MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<Milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<DWORD>(left.count()) : 0;
}

// Watches one command until it ends, is stopped, or the program ends; shows the prompt at each
// time-out. Returns at once when another command has begun meanwhile, for the caller to watch
// that one from its own start.
void WatchCommand(const CommandWatch::RunningCommand& command) {
  Milliseconds timeout = kFirstTimeout;
  Clock::time_point deadline = command.began + timeout;
  const HANDLE events[] = {doneEvent, startEvent};
  for (;;) {
    // doneEvent: the latest command ended; startEvent: a command began (this one, or one after
    // it, which means this one has ended). A failed wait gives up this command rather than spin.
    const DWORD woken = WaitForMultipleObjects(2, events, FALSE, MillisecondsUntil(deadline));
    if (woken == WAIT_FAILED) return;
    if (shutdownRequested || watch.Running() != command.number) return;
    if (woken != WAIT_TIMEOUT) continue;  // this command's own start, seen late
    // A prompt that cannot be shown (-1) counts as Continue.
    const INT_PTR choice =
        DialogBoxParamW(shell.instance, MAKEINTRESOURCEW(IDD_LONG_OPERATION), nullptr,
                        PromptProc, static_cast<LPARAM>(command.number));
    if (shutdownRequested) {
      watch.RequestStop(command.number);
      return;
    }
    if (choice == IDC_STOP) return;  // the command notices the request
    // The prompt closed because its command ended: another may have begun behind it.
    if (watch.Running() != command.number) return;
    // Continue, or a prompt that could not be shown: the next wait starts now.
    timeout = timeout * 2 > kLongestTimeout ? kLongestTimeout : timeout * 2;
    deadline = Clock::now() + timeout;
  }
}

DWORD WINAPI WatchdogThread(void*) {
  for (;;) {
    if (shutdownRequested) return kThreadExitCode;
    if (WaitForSingleObject(startEvent, INFINITE) != WAIT_OBJECT_0) return kThreadExitCode;
    // Every command that runs from now on, each from its own start, until none runs; one that
    // was stopped is not watched again while it winds down.
    CommandWatch::CommandNumber watched = 0;
    for (;;) {
      if (shutdownRequested) return kThreadExitCode;
      const CommandWatch::RunningCommand command = watch.Current();
      if (command.number == 0 || command.number == watched) break;
      WatchCommand(command);
      watched = command.number;
    }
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

// Closes the prompt on the screen, if any, without waiting for it: posted, so that this thread
// is never held by the prompt's (a prompt gone meanwhile drops the message with its window).
void ClosePromptOnTheScreen() {
  const HWND prompt = promptWindow;
  if (prompt != nullptr) PostMessageW(prompt, kClosePrompt, 0, 0);
}

}  // namespace

void WatchdogBegin() {
  promptPlacement = shell.mainWindow;
  const bool watched = WatchdogAvailable();
  // Down before the command counts as running, so that the watchdog thread never finds it
  // running with the previous command's end still signalled. (Inside another command the event
  // is down already.) Neither call fails on a valid event; were one to fail, this command goes
  // unwatched.
  if (watched) ResetEvent(doneEvent);
  if (watch.Begin() == 0 || !watched) return;
  SetEvent(startEvent);
}

bool WatchdogEnd() {
  const CommandWatch::Ending ending = watch.End();
  if (!ending.outer || threadState != WatchdogThreadState::kRunning) return ending.stopped;
  SetEvent(doneEvent);
  // A prompt still up belongs to the command that just ended: it closes as if Continue had
  // been chosen. The watch says whether one opened; its window was published before it did.
  if (ending.promptOpen) ClosePromptOnTheScreen();
  return ending.stopped;
}

void WatchdogShutdown() {
  shutdownRequested = true;
  if (threadState != WatchdogThreadState::kRunning) return;
  SetEvent(startEvent);
  SetEvent(doneEvent);
  // A prompt on the screen would hold the thread until answered; it closes now (and one
  // coming up sees shutdownRequested and closes itself).
  ClosePromptOnTheScreen();
  // Should the thread not end, the handles are closed anyway and the process exits.
  WaitForSingleObject(thread, kShutdownWaitMs);
  CloseHandles();
  threadState = WatchdogThreadState::kUnavailable;
}
