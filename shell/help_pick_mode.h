// help_pick_mode.h: the caption's "?" button: the pointer turns into the help cursor and the
// next click names the control to explain.
#pragma once

#include <windows.h>

// Runs the "?" mode of `dialog` until the next click or Esc. A click on a control of the
// dialog sends the dialog WM_HELP for that control (HELPINFO_WINDOW, as F1 does); anything
// else ends the mode without help. The system's own handling of SC_CONTEXTHELP does the same
// on Windows; ours also works where the system leaves the command unhandled (Wine).
void PickControlForHelp(HWND dialog);
