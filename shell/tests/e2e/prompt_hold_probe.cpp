// prompt_hold_probe.cpp: the hooks of the probe library that hold the long-operation prompt's
// thread (prompt_hold.h). They are set on the threads of tesmo.exe other than the main
// window's, so the only dialog they see is the prompt; they check its caption and its Stop key
// all the same.
#include "prompt_hold.h"

namespace {

PromptHoldBlock* OpenHoldBlock() {
  static PromptHoldBlock* block = nullptr;
  if (block == nullptr) {
    HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, kPromptHoldBlockName);
    if (mapping == nullptr) return nullptr;
    block = static_cast<PromptHoldBlock*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(PromptHoldBlock)));
  }
  return block;
}

bool IsPrompt(HWND window) {
  wchar_t text[32] = L"";
  GetClassNameW(window, text, 32);
  if (lstrcmpW(text, L"#32770") != 0) return false;
  GetWindowTextW(window, text, 32);
  return lstrcmpW(text, L"Tesmo") == 0 && GetDlgItem(window, 2) != nullptr && GetDlgItem(window, 4) != nullptr;
}

void HoldAt(PromptHoldPoint point, HWND window) {
  PromptHoldBlock* block = OpenHoldBlock();
  if (block == nullptr || block->point != point || block->held != 0 || !IsPrompt(window)) return;
  block->prompt = reinterpret_cast<UINT64>(window);
  InterlockedExchange(&block->held, 1);
  const ULONGLONG giveUp = GetTickCount64() + 60000;
  while (block->release == 0 && GetTickCount64() < giveUp) Sleep(1);
}

// A show of the held prompt counts unless its window region is empty (a window with nothing to
// show is not seen).
void CountShowing(HWND window, const WINDOWPOS& position) {
  PromptHoldBlock* block = OpenHoldBlock();
  if (block == nullptr || (position.flags & SWP_SHOWWINDOW) == 0 ||
      reinterpret_cast<UINT64>(window) != block->prompt) {
    return;
  }
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  const int regionKind = GetWindowRgn(window, region);  // ERROR: no region, the whole window
  DeleteObject(region);
  if (regionKind != NULLREGION) InterlockedIncrement(&block->timesShown);
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK PromptHoldCallHook(int code, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && call->message == WM_INITDIALOG) HoldAt(kHoldBeforeInitDialog, call->hwnd);
  if (code == HC_ACTION && call->message == WM_DESTROY) HoldAt(kHoldAtDestroy, call->hwnd);
  if (code == HC_ACTION && call->message == WM_WINDOWPOSCHANGING) {
    CountShowing(call->hwnd, *reinterpret_cast<const WINDOWPOS*>(call->lParam));
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

extern "C" __declspec(dllexport) LRESULT CALLBACK PromptHoldReturnHook(int code, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  if (code == HC_ACTION && call->message == WM_INITDIALOG) HoldAt(kHoldAfterInitDialog, call->hwnd);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
