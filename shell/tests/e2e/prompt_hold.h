// prompt_hold.h: the block the test driver shares with the probe library's prompt hooks inside
// tesmo.exe. The hooks hold the thread that makes the long-operation prompt at one point of its
// creation or of its end, until the driver lets it go, so that a test can end the command, or
// begin the next one, at exactly that point.
#pragma once

#include <windows.h>

inline constexpr wchar_t kPromptHoldBlockName[] = L"TesmoE2EPromptHold";

// Where the hooks hold the prompt's thread.
enum PromptHoldPoint : LONG {
  kHoldNowhere = 0,
  kHoldBeforeInitDialog = 1,  // WH_CALLWNDPROC: the prompt has not seen WM_INITDIALOG yet
  kHoldAfterInitDialog = 2,   // WH_CALLWNDPROCRET: it has handled WM_INITDIALOG
  kHoldAtDestroy = 3,         // WH_CALLWNDPROC: it has closed and is being destroyed
};

// The driver sets `point` and clears the rest; a hook that reaches the point writes the prompt's
// window to `prompt`, sets `held` and waits until the driver sets `release` (at most a minute,
// so that a failed test leaves no thread held for ever). The hooks also count the times the
// held prompt was shown with something to show (a window-position change with SWP_SHOWWINDOW
// while its window region is not empty).
struct PromptHoldBlock {
  volatile LONG point;
  volatile LONG held;
  volatile LONG release;
  volatile LONG timesShown;
  UINT64 prompt;
};
