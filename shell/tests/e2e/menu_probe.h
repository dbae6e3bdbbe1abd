// menu_probe.h: the block the test driver shares with its probe library inside tesmo.exe.
// Under Wine a menu handle is usable only inside the process that owns it, so the driver asks
// the probe (a message hook running on the calculator's own thread) to read the main window's
// menu for it.
#pragma once

#include <windows.h>

// Name of the shared block and of the registered message that carries a request.
inline constexpr wchar_t kProbeBlockName[] = L"TesmoE2EMenuProbe";
inline constexpr wchar_t kProbeMessageName[] = L"TesmoE2EMenuProbeRequest";

// The driver writes commandId and then a new request number; the probe answers with the
// state of that item in the window's current menu and copies the request number to answered.
struct ProbeBlock {
  volatile LONG request;
  volatile LONG answered;
  int commandId;
  // GetMenuState of the item (MF_CHECKED, MF_GRAYED, ...), or -1 when the menu lacks it.
  int itemState;
  // Handle of the window's menu, to tell the menus apart.
  UINT64 menuHandle;
};
