// layout_key.cpp: the key a pasted character stands for in a layout, as the core reads it. Kept
// apart from the driver's sessions, whose control names the core's own headers also declare.
#include "layout_key.h"

#include "core_state.h"
#include "layout_keys.h"

int32_t KeyInLayout(int32_t pastedId, bool standardLayout) {
  const Layout saved = coreSettings.layout;
  coreSettings.layout = standardLayout ? Layout::kStandard : Layout::kScientific;
  const int32_t commandId = CommandInLayout(pastedId);
  coreSettings.layout = saved;
  return commandId;
}
