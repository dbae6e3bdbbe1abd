// saved_settings.h: the two settings kept in win.ini from one run to the next: the layout and
// digit grouping.
#pragma once

#include "core_state.h"

// coreSettings.layout and coreSettings.useSeparators as win.ini holds them; the standard layout
// without grouping where it holds nothing.
void ReadSavedSettings();
void SaveLayout(Layout layout);
void SaveDigitGrouping(bool useSeparators);
