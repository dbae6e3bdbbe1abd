// help_popup.h: our own context-help popup, shown when there is no WinHelp file: a small
// window beside a control with the control's name and what it does.
#pragma once

#include <windows.h>

// The popup's window class; its window text is the whole help text, name line included.
inline constexpr wchar_t kHelpPopupClass[] = L"TesmoHelpPopup";

// Shows the text of help context `contextId` (the "no topic" text when it has none) next to
// `control` and returns once the popup is closed: by a click anywhere, a key (Esc among them,
// swallowed so that it clears nothing), or the popup losing the activation.
void ShowHelpPopup(HWND control, DWORD contextId);

// For the program's message loop, before anything else sees `message`: true when it is the key
// that closed the popup, still held down (its repeats) or let go, which goes no further, so
// that a held Esc does not clear the calculator once the popup is gone. A new press of that key
// is a key as any other.
bool SwallowKeyThatClosedHelpPopup(const MSG& message);
