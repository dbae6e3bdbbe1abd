// watchdog.cpp: the long-operation watchdog. The user-interface thread sets startEvent when a
// command starts and doneEvent when it ends; the watchdog thread waits for the end with a
// time-out of 10 s, doubled after each Continue up to 40 s, and on a time-out beeps and shows
// prompt 104 on its own thread (so it stays responsive while the command computes). Stop sets
// EngineAbort, which the engine's long loops poll. Only the events and single atomic values
// are shared between the threads.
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
      if (shutdownRequested || choice == IDC_STOP) {
        EngineAbort = 1;
        break;  // the command notices the flag; no need to wait for it here
      }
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
  EngineAbort = 0;
  ResetEvent(doneEvent);
  SetEvent(startEvent);
}

bool WatchdogEnd() {
  CreateOnFirstUse();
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
