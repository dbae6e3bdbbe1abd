// windowless_port.cpp: the statistics list and the View menu without a window.
#include "windowless_port.h"

#include "command_ids.h"
#include "core_start.h"
#include "core_state.h"
#include "layout_keys.h"
#include "statistics_keys.h"

void WindowlessPort::OpenStatisticsBox() {
  HeadlessPort::OpenStatisticsBox();
  if (!statistics_) statistics_ = std::make_unique<StatisticsList>(listBox_);
}

void WindowlessPort::StatisticsKey(int32_t commandId) {
  if (statistics_) StatisticsCommand(*statistics_, commandId);
}

void WindowlessPort::MenuCommand(int32_t commandId) {
  switch (commandId) {
    case CMD_DIGIT_GROUPING:
      coreSettings.useSeparators = !coreSettings.useSeparators;
      break;
    case CMD_SCIENTIFIC:
    case CMD_STANDARD: {
      // As in the window: the layout already shown stays as it is, values included, and the
      // standard layout closes the statistics box, whose list goes with it.
      const Layout wanted = LayoutOfCommand(commandId);
      if (wanted == coreSettings.layout) break;
      if (wanted == Layout::kStandard) {
        statisticsBoxOpen = false;
        statistics_.reset();
      }
      coreSettings.layout = wanted;
      CoreBuildLayout();
      break;
    }
    default:
      break;  // no clipboard, About box or help without a window
  }
}

void WindowlessPort::ClearStatistics() {
  if (statistics_) statistics_->Clear();
}
