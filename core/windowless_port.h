// windowless_port.h: a port that stands in for the window where there is none (the terminal,
// fuzzing, soak runs): it keeps the statistics box's list and answers the View menu.
#pragma once

#include <cstdint>
#include <memory>

#include "headless_port.h"
#include "statistics.h"

// Acts where HeadlessPort only records. Sta opens a list kept in memory, and Dat, Ave, Sum and
// s run over it; digit grouping toggles, and a layout command builds the other layout afresh
// (values reset; the standard one closes the statistics box and empties its list), while the
// layout already shown stays as it is. Neither statistics keys nor menu commands are recorded,
// so nothing grows with a long session.
class WindowlessPort : public HeadlessPort {
 public:
  void OpenStatisticsBox() override;
  void StatisticsKey(int32_t commandId) override;
  void MenuCommand(int32_t commandId) override;

  // CAD of the box: the list emptied (nothing while the box was never opened).
  void ClearStatistics();

 private:
  HeadlessStatisticsListBox listBox_;
  std::unique_ptr<StatisticsList> statistics_;  // none until Sta first opens the box
};
