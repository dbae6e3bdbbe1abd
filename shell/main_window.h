// main_window.h: the main window of both layouts.
#pragma once

#include <windows.h>

// Creates (rebuild) the main window for the current layout, or only re-reads the regional
// separators and repaints (after a settings change).
void BuildLayout(bool rebuild);
LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
