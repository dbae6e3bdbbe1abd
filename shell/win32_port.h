// win32_port.h: the command core's window requests answered with Win32 calls on the main window.
#pragma once

#include "shell_port.h"

// Finds its windows and menus through the shared shell state at the time of a call; the only state
// held here is the cursor saved between SetWaitCursor calls.
class Win32Port final : public ShellPort {
 public:
  void SetControlText(int32_t controlId, std::u16string_view text) override;
  void SetCheck(int32_t controlId, bool checked) override;
  // Marks the item in the menu attached at that moment, so a switch through UseModeMenu has to
  // come first.
  void CheckMenuRadio(int32_t first, int32_t last, int32_t checked) override;
  void CheckRadioButton(int32_t first, int32_t last, int32_t checked) override;
  void UseModeMenu(ModeMenu menu) override;
  void ShowControl(int32_t controlId, bool visible) override;
  void EnableControl(int32_t controlId, bool enabled) override;
  void Beep() override;
  // Calls do not nest: a repeated true keeps the first saved cursor, and a single false restores
  // it.
  void SetWaitCursor(bool on) override;
  void ShowUnknownError() override;
  std::u16string_view Text(int32_t textId) override;
  bool StatisticsBoxOpen() override;
  void OpenStatisticsBox() override;
  void FocusStatisticsBox() override;
  void StatisticsKey(int32_t commandId) override;
  void MenuCommand(int32_t commandId) override;
  void WatchdogBegin() override;
  bool WatchdogEnd() override;

 private:
  void* savedCursor_ = nullptr;  // the cursor the wait cursor replaced
};
