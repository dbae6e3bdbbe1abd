// html_help.h: the help systems: HTML Help through a loader that finds the control at run
// time, and context help on single controls: WinHelp, or our own popup without zarv.hlp.
#pragma once

#include <windows.h>

#include "help_contexts.h"

// HtmlHelpW of the HTML Help control; 0 (and nothing shown) where the control is missing.
HWND HtmlHelpThroughLoader(HWND owner, const wchar_t* file, UINT command, DWORD_PTR data);
// Opens help topics: zarv.chm beside the program, its default topic.
void ShowHelpTopics();
// WinHelpW with zarv.hlp beside the program (found through the program's own path, never the
// current directory). Without the file (current systems have no WinHelp viewer either) the
// popup of help_popup.h answers instead: HELP_CONTEXTPOPUP shows context `data`; HELP_WM_HELP
// looks `window`'s control id up in the table `data` (HelpContextRow rows ended by {0, 0}).
// HELP_QUIT is always passed on.
void ContextHelp(HWND window, UINT command, ULONG_PTR data);

// Where the context menu of `root` (the main window or the statistics box) opens, and the window
// it is about, for a WM_CONTEXTMENU with `clicked` (its wParam) and `lParam`: the point of a right
// click and the window clicked; from the keyboard (Shift+F10 or the menu key, lParam -1) a point
// just inside the control with the focus and that control, or `root`'s corner and `root` when no
// control of it has the focus.
struct ContextMenuPlace {
  HWND window;
  POINT point;
};
ContextMenuPlace PlaceContextMenu(HWND root, HWND clicked, LPARAM lParam);

// WinHelpW's HELP_CONTEXTMENU for the window of `place` with `table` (rows ended by {0, 0}) when
// zarv.hlp is beside the program; otherwise the "这是什么?" menu at the point of `place`, for that
// window, or for the control under the point when the window is a dialog itself, then the popup
// of the control's context.
void ContextHelpMenu(const ContextMenuPlace& place, const HelpContextRow* table);
