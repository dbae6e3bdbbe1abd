// win32_port.cpp: the core's requests as Win32 calls. Controls a layout lacks (a key of the
// other layout, the parenthesis indicator of the standard one) make the calls fail harmlessly.
#include "win32_port.h"

#include <windows.h>

#include <string_view>

#include "control_texts.h"
#include "menu_commands.h"
#include "shell_state.h"
#include "statistics_box.h"
#include "watchdog.h"

void Win32Port::SetControlText(int32_t controlId, std::u16string_view text) {
  SetControlTextOfMainWindow(controlId, text);
}

void Win32Port::SetCheck(int32_t controlId, bool checked) {
  CheckDlgButton(shell.mainWindow, controlId, checked ? BST_CHECKED : BST_UNCHECKED);
}

void Win32Port::CheckMenuRadio(int32_t first, int32_t last, int32_t checked) {
  // The radix, angle and word-size items are in the second popup ("查看") of the current menu.
  HMENU view = GetSubMenu(GetMenu(shell.mainWindow), 1);
  if (view != nullptr) CheckMenuRadioItem(view, first, last, checked, MF_BYCOMMAND);
}

void Win32Port::CheckRadioButton(int32_t first, int32_t last, int32_t checked) {
  ::CheckRadioButton(shell.mainWindow, first, last, checked);
}

void Win32Port::UseModeMenu(ModeMenu menu) {
  HMENU wanted = menu == ModeMenu::kAngles ? shell.layoutMenu : shell.wordSizeMenu;
  // Only the scientific layout has the word-size menu; the standard layout keeps its own.
  if (shell.wordSizeMenu != nullptr && wanted != nullptr && GetMenu(shell.mainWindow) != wanted) {
    SetMenu(shell.mainWindow, wanted);
  }
}

void Win32Port::ShowControl(int32_t controlId, bool visible) {
  HWND control = GetDlgItem(shell.mainWindow, controlId);
  if (control != nullptr) ShowWindow(control, visible ? SW_SHOW : SW_HIDE);
}

void Win32Port::EnableControl(int32_t controlId, bool enabled) {
  HWND control = GetDlgItem(shell.mainWindow, controlId);
  if (control != nullptr) EnableWindow(control, enabled);
}

void Win32Port::Beep() { MessageBeep(0); }

void Win32Port::SetWaitCursor(bool on) {
  if (on) {
    if (savedCursor_ == nullptr) savedCursor_ = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  } else if (savedCursor_ != nullptr) {
    SetCursor(static_cast<HCURSOR>(savedCursor_));
    savedCursor_ = nullptr;
  }
}

void Win32Port::ShowUnknownError() {
  MessageBoxW(shell.mainWindow, L"An unknown error has occured.", L"Error", MB_OK);
}

std::u16string_view Win32Port::Text(int32_t textId) {
  return std::u16string_view(reinterpret_cast<const char16_t*>(ShellText(textId)));
}

bool Win32Port::StatisticsBoxOpen() { return shell.statisticsBox != nullptr; }
void Win32Port::OpenStatisticsBox() { ::OpenStatisticsBox(); }
void Win32Port::FocusStatisticsBox() { SetFocus(shell.statisticsBox); }
void Win32Port::StatisticsKey(int32_t commandId) { StatisticsBoxKey(commandId); }
void Win32Port::MenuCommand(int32_t commandId) { ::MenuCommand(commandId); }
void Win32Port::WatchdogBegin() { ::WatchdogBegin(); }
bool Win32Port::WatchdogEnd() { return ::WatchdogEnd(); }
