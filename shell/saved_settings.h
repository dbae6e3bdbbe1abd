// saved_settings.h: the two settings kept from one run to the next, the layout and digit
// grouping: in win.ini, or under HKEY_CURRENT_USER\Software\Tesmo where win.ini cannot be
// written.
#pragma once

#include "core_state.h"

// coreSettings.layout and coreSettings.useSeparators as the registry key holds them, else as
// win.ini does; the standard layout without grouping where neither holds anything.
void ReadSavedSettings();
void SaveLayout(Layout layout);
void SaveDigitGrouping(bool useSeparators);
