// headless_port.cpp: recording every request of the core.
#include "headless_port.h"

#include "text_table.h"

// Keeps the core's requests in memory instead of drawing them. State is stored per control, so a
// later request overwrites an earlier one, while beeps, text writes and unknown errors are counted
// and key and menu commands are listed in order.
void HeadlessPort::SetControlText(int32_t controlId, std::u16string_view text) {
  controlTexts[controlId] = std::u16string(text);
  ++setTextCalls;
}
void HeadlessPort::SetCheck(int32_t controlId, bool checked) { checks[controlId] = checked; }
// The group is recorded under its first id; the last id is ignored.
void HeadlessPort::CheckMenuRadio(int32_t first, int32_t, int32_t checked) {
  checkedMenuItem[first] = checked;
}
void HeadlessPort::CheckRadioButton(int32_t first, int32_t, int32_t checked) {
  checkedRadioButton[first] = checked;
}
void HeadlessPort::UseModeMenu(ModeMenu newMenu) { menu = newMenu; }
void HeadlessPort::ShowControl(int32_t controlId, bool shown) { visible[controlId] = shown; }
void HeadlessPort::EnableControl(int32_t controlId, bool on) { enabled[controlId] = on; }
void HeadlessPort::Beep() { ++beeps; }
void HeadlessPort::SetWaitCursor(bool on) { waitCursor = on; }
void HeadlessPort::ShowUnknownError() { ++unknownErrors; }
std::u16string_view HeadlessPort::Text(int32_t textId) { return BuiltInText(textId); }
bool HeadlessPort::StatisticsBoxOpen() { return statisticsBoxOpen; }
void HeadlessPort::OpenStatisticsBox() { statisticsBoxOpen = true; }
void HeadlessPort::FocusStatisticsBox() {}
void HeadlessPort::StatisticsKey(int32_t commandId) { statisticsKeys.push_back(commandId); }
void HeadlessPort::MenuCommand(int32_t commandId) { menuCommands.push_back(commandId); }
void HeadlessPort::WatchdogBegin() {}
// The cancel request works once: it is read and then cleared, so the following call returns false
// unless cancelNextCommand is set again.
bool HeadlessPort::WatchdogEnd() {
  const bool cancelled = cancelNextCommand;
  cancelNextCommand = false;
  return cancelled;
}
