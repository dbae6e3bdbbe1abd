// watchdog.cpp: the long-operation watchdog. The user-interface thread sets startEvent when a
// command starts and doneEvent when it ends; the watchdog thread waits for the end with a
// time-out of 10 s, doubled after each Continue up to 40 s, and on a time-out beeps and shows
// prompt 104 on its own thread (so it stays responsive while the command computes). Stop sets
// EngineAbort, which the engine's long loops poll. Only the events and single atomic values
// are shared between the threads. A command run inside another (each key of a paste) belongs
// to the outer command's watch.
#include "watchdog.h"

#include <windows.h>

#include <atomic>

#include "engine.h"
#include "resource.h"
#include "shell_state.h"

namespace {

constexpr DWORD kFirstTimeoutMs = 10000;
constexpr DWORD kLongestTimeoutMs = 40000;
constexpr DWORD kThreadExitCode = 42;

HANDLE startEvent = nullptr;  // auto-reset: a command started
HANDLE doneEvent = nullptr;   // manual-reset: the command ended
HANDLE thread = nullptr;
std::atomic<bool> shutdownRequested{false};
std::atomic<HWND> promptWindow{nullptr};
// Commands running on the user-interface thread, the outer one included: a paste runs one
// command per key inside its own. Only the outer command arms and ends the watch, so that a
// paste of many quick keys is watched as the one long command it is, and Stop ends it; were
// the watch restarted by every key, a paste of millions of keys could never be stopped.
// User-interface thread only.
int runningCommands = 0;

INT_PTR CALLBACK PromptProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      promptWindow = dialog;
      // Just below the display line, near the left edge of the main window.
      RECT mainRect{};
      RECT displayRect{};
      GetWindowRect(shell.mainWindow, &mainRect);
      GetWindowRect(GetDlgItem(shell.mainWindow, IDC_DISPLAY), &displayRect);
      SetWindowPos(dialog, nullptr, mainRect.left + 15, displayRect.bottom + 40, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return TRUE;
    }
    case WM_COMMAND:
      // The choice takes effect here, before the dialog ends: ending it hands the activation
      // back to the main window, whose thread is busy with the work, and the system may wait
      // for that thread (Wine, up to two seconds) without answering messages. Stop (and Esc,
      // and the close box) stops the work at once, and the prompt counts as closed, so that
      // the end of the command does not wait for it.
      promptWindow = nullptr;
      if (LOWORD(wParam) == IDC_STOP) EngineAbort = 1;
      EndDialog(dialog, LOWORD(wParam));
      return TRUE;
    default:
      return FALSE;
  }
}

DWORD WINAPI WatchdogThread(void*) {
  for (;;) {
    if (shutdownRequested) return kThreadExitCode;
    WaitForSingleObject(startEvent, INFINITE);
    if (shutdownRequested) return kThreadExitCode;
    DWORD timeout = kFirstTimeoutMs;
    while (WaitForSingleObject(doneEvent, timeout) == WAIT_TIMEOUT) {
      MessageBeep(MB_ICONEXCLAMATION);
      const INT_PTR choice = DialogBoxParamW(shell.instance, MAKEINTRESOURCEW(IDD_LONG_OPERATION),
                                             nullptr, PromptProc, 0);
      promptWindow = nullptr;
      // Stop set the flag when it was chosen; setting it again now could stop the next
      // command, which may have started while the prompt was ending.
      if (shutdownRequested) EngineAbort = 1;
      if (shutdownRequested || choice == IDC_STOP) break;  // the command notices the flag
      // Continue, a prompt closed because the command ended, or one that could not be shown.
      timeout = timeout * 2 > kLongestTimeoutMs ? kLongestTimeoutMs : timeout * 2;
    }
  }
}

void CreateOnFirstUse() {
  if (startEvent == nullptr) startEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (doneEvent == nullptr) doneEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (thread == nullptr) thread = CreateThread(nullptr, 0, WatchdogThread, nullptr, 0, nullptr);
}

}  // namespace

void WatchdogBegin() {
  CreateOnFirstUse();
  if (runningCommands++ > 0) return;
  EngineAbort = 0;
  ResetEvent(doneEvent);
  SetEvent(startEvent);
}

bool WatchdogEnd() {
  CreateOnFirstUse();
  if (runningCommands > 0) --runningCommands;
  // A key of a paste that ends after Stop shows the cancellation, which ends the paste.
  if (runningCommands > 0) return EngineAbort != 0;
  SetEvent(doneEvent);
  // Sent, not posted: it returns once the prompt has closed, before the flag is read.
  HWND prompt = promptWindow;
  if (prompt != nullptr) SendMessageW(prompt, WM_COMMAND, IDC_CONTINUE, 0);
  return EngineAbort != 0;
}

void WatchdogShutdown() {
  shutdownRequested = true;
  if (startEvent != nullptr) SetEvent(startEvent);
  if (doneEvent != nullptr) SetEvent(doneEvent);
  if (thread != nullptr) WaitForSingleObject(thread, kLongestTimeoutMs);
  for (HANDLE* handle : {&thread, &startEvent, &doneEvent}) {
    if (*handle != nullptr) CloseHandle(*handle);
    *handle = nullptr;
  }
}
