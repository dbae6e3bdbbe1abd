// menu_probe.cpp: a WH_GETMESSAGE hook library that the test driver loads into tesmo.exe to
// read the state of the main window's menu items on the calculator's own thread.
#include "menu_probe.h"

namespace {

ProbeBlock* OpenBlock() {
  static ProbeBlock* block = nullptr;
  if (block == nullptr) {
    HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, kProbeBlockName);
    if (mapping == nullptr) return nullptr;
    block = static_cast<ProbeBlock*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(ProbeBlock)));
  }
  return block;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK MenuProbeHook(int code, WPARAM removed, LPARAM lParam) {
  static const UINT requestMessage = RegisterWindowMessageW(kProbeMessageName);
  MSG* message = reinterpret_cast<MSG*>(lParam);
  if (code == HC_ACTION && removed == PM_REMOVE && message->message == requestMessage) {
    if (ProbeBlock* block = OpenBlock()) {
      HMENU menu = GetMenu(message->hwnd);
      block->itemState = menu == nullptr ? -1 : static_cast<int>(GetMenuState(menu, block->commandId, MF_BYCOMMAND));
      block->menuHandle = reinterpret_cast<UINT64>(menu);
      InterlockedExchange(&block->answered, static_cast<LONG>(message->wParam));
    }
    message->message = WM_NULL;  // the calculator never sees the request
  }
  return CallNextHookEx(nullptr, code, removed, lParam);
}
