// layout_keys.cpp: what a key means in the current layout.
#include "layout_keys.h"

#include "command_ids.h"
#include "core_state.h"

int32_t CommandInLayout(int32_t commandId) {
  if (commandId == CMD_MOD && coreSettings.layout == Layout::kStandard) return CMD_PERCENT;
  return commandId;
}

Layout LayoutOfCommand(int32_t layoutCommandId) {
  return layoutCommandId == CMD_SCIENTIFIC ? Layout::kScientific : Layout::kStandard;
}
