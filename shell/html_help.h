// html_help.h: the help systems: HTML Help through a loader that finds the control at run
// time, and WinHelp for context help on single controls.
#pragma once

#include <windows.h>

// HtmlHelpW of the HTML Help control; 0 (and nothing shown) where the control is missing.
HWND HtmlHelpThroughLoader(HWND owner, const wchar_t* file, UINT command, DWORD_PTR data);
// Opens help topics: zarv.chm beside the program, its default topic.
void ShowHelpTopics();
// WinHelpW with zarv.hlp beside the program. Skipped when the file is missing (there is no
// help program to start then, and an error window would be all the user got); HELP_QUIT is
// always passed on.
void ContextHelp(HWND window, UINT command, ULONG_PTR data);
