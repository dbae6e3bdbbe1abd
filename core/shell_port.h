// shell_port.h: everything the command core may ask of the window, and nothing more. The Win32
// shell implements it over the main window; HeadlessPort records the requests for tests and
// the terminal.
#pragma once

#include <cstdint>
#include <string_view>

// The two menus the main window switches between in the scientific layout.
enum class ModeMenu { kAngles, kWordSizes };

class ShellPort {
 public:
  virtual ~ShellPort() = default;

  // Text of a static control: 401 memory indicator, 402 parenthesis indicator, 403 display.
  virtual void SetControlText(int32_t controlId, std::u16string_view text) = 0;
  // Check box 140 (Inv) or 141 (Hyp); no effect where the layout has none.
  virtual void SetCheck(int32_t controlId, bool checked) = 0;
  // Marks `checked` among the menu items first..last of the main window's mode submenu.
  virtual void CheckMenuRadio(int32_t first, int32_t last, int32_t checked) = 0;
  // Marks `checked` among the radio buttons first..last of the main window.
  virtual void CheckRadioButton(int32_t first, int32_t last, int32_t checked) = 0;
  // Puts the menu of angle units (radix 10) or of word sizes on the main window.
  virtual void UseModeMenu(ModeMenu menu) = 0;
  virtual void ShowControl(int32_t controlId, bool visible) = 0;
  virtual void EnableControl(int32_t controlId, bool enabled) = 0;
  // A refused key.
  virtual void Beep() = 0;
  virtual void SetWaitCursor(bool on) = 0;
  // The last-resort message box of a command that failed with an unexpected exception.
  virtual void ShowUnknownError() = 0;
  // Text `textId` of the string table.
  virtual std::u16string_view Text(int32_t textId) = 0;

  // The statistics box.
  virtual bool StatisticsBoxOpen() = 0;
  virtual void OpenStatisticsBox() = 0;
  virtual void FocusStatisticsBox() = 0;
  // Dat, Ave, Sum or s (118..121) while the box is open: the box runs it over its list
  // (StatisticsCommand).
  virtual void StatisticsKey(int32_t commandId) = 0;

  // Menu commands 300..305 and 317 (copy, paste, about, grouping, layouts, help).
  virtual void MenuCommand(int32_t commandId) = 0;

  // The long-operation watchdog around each command; WatchdogEnd returns true when the user
  // stopped the command.
  virtual void WatchdogBegin() = 0;
  virtual bool WatchdogEnd() = 0;
};
