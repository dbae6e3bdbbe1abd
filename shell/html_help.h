// html_help.h: the help systems: HTML Help through a loader that finds the control at run
// time, and context help on single controls: WinHelp, or our own popup without zarv.hlp.
#pragma once

#include <windows.h>

// HtmlHelpW of the HTML Help control; 0 (and nothing shown) where the control is missing.
HWND HtmlHelpThroughLoader(HWND owner, const wchar_t* file, UINT command, DWORD_PTR data);
// Opens help topics: zarv.chm beside the program, its default topic.
void ShowHelpTopics();
// WinHelpW with zarv.hlp beside the program (found through the program's own path, never the
// current directory). Without the file (current systems have no WinHelp viewer either) the
// popup of help_popup.h answers instead: HELP_CONTEXTPOPUP shows context `data`; HELP_WM_HELP
// and HELP_CONTEXTMENU look `window`'s control id up in the table `data` (HelpContextRow rows
// ended by {0, 0}), the latter after the "这是什么?" menu. HELP_QUIT is always passed on.
void ContextHelp(HWND window, UINT command, ULONG_PTR data);
