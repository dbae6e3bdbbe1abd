// statistics_keys.cpp: Dat appends the value shown; Sum, Ave and s (Inv: sum of squares, mean
// of squares, population deviation) put their result on the display.
#include "statistics_keys.h"

#include "command_ids.h"
#include "core_state.h"
#include "display.h"

namespace {

void RunStatisticsKey(StatisticsList& list, int32_t id) {
  switch (id) {
    case CMD_DAT:
      if (list.Add(*core.currentValue, core.displayText) != StatisticsStatus::kDone) {
        Port().Beep();
      }
      break;
    case CMD_SUM:
      core.currentValue = list.Sum(core.invActive);
      break;
    case CMD_AVE:
      if (list.Count() == 0) {
        ShowError(ENGINE_DIVIDE_BY_ZERO);
      } else {
        core.currentValue = list.Mean(core.invActive);
      }
      break;
    case CMD_STDDEV:
      core.currentValue = list.StandardDeviation(core.invActive);
      break;
    default:
      break;
  }
}

}  // namespace

void StatisticsCommand(StatisticsList& list, int32_t id) {
  ShowEngineErrorOf([&] { RunStatisticsKey(list, id); });
}
