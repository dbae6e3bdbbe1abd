// shell_state.h: the Win32 shell's process-wide state (window, menu and text handles), its
// texts, and the place of its files.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

// The 85 texts of the string table, in one block loaded at start-up and kept until exit.
constexpr int kTextCount = 85;

struct ShellState {
  bool mirrored = false;           // the process layout was right-to-left at start-up
  HINSTANCE instance = nullptr;
  std::array<wchar_t*, kTextCount> texts{};  // each into textBlock, never null once loaded
  wchar_t* textBlock = nullptr;
  HWND clipboardEdit = nullptr;    // hidden EDIT window through which Copy reaches the clipboard
  HWND mainWindow = nullptr;       // the current layout window
  HMENU layoutMenu = nullptr;      // the menu of the layout's template (106 or 107)
  HMENU wordSizeMenu = nullptr;    // menu 108 while the scientific layout exists
  HWND statisticsBox = nullptr;    // null while the box is closed
  HACCEL accelerators = nullptr;
};

extern ShellState shell;

// Text `textId` of the string table (never null).
const wchar_t* ShellText(int textId);
// A NUL-terminated copy of core text for a Win32 call.
std::wstring WideText(std::u16string_view text);

// The full path of a file beside the program (not in the current directory).
std::wstring PathBesideProgram(const wchar_t* fileName);
