// headless_port.h: a ShellPort without a window: it records what the core asked for, for the
// tests and the command-line tool.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "shell_port.h"

class HeadlessPort : public ShellPort {
 public:
  void SetControlText(int32_t controlId, std::u16string_view text) override;
  void SetCheck(int32_t controlId, bool checked) override;
  void CheckMenuRadio(int32_t first, int32_t last, int32_t checked) override;
  void CheckRadioButton(int32_t first, int32_t last, int32_t checked) override;
  void UseModeMenu(ModeMenu menu) override;
  void ShowControl(int32_t controlId, bool visible) override;
  void EnableControl(int32_t controlId, bool enabled) override;
  void Beep() override;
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

  // What was recorded.
  std::map<int32_t, std::u16string> controlTexts;
  std::map<int32_t, bool> checks;
  std::map<int32_t, bool> enabled;
  std::map<int32_t, bool> visible;
  std::map<int32_t, int32_t> checkedMenuItem;    // first id of the range -> checked item
  std::map<int32_t, int32_t> checkedRadioButton; // first id of the range -> checked button
  ModeMenu menu = ModeMenu::kAngles;
  int32_t beeps = 0;
  int32_t setTextCalls = 0;
  int32_t unknownErrors = 0;
  bool waitCursor = false;
  bool statisticsBoxOpen = false;
  std::vector<int32_t> menuCommands;
  std::vector<int32_t> statisticsKeys;
  // When set, WatchdogEnd reports that the user stopped the command (once).
  bool cancelNextCommand = false;
};
