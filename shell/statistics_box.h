// statistics_box.h: the modeless statistics box (dialog 103) over the core's statistics list.
#pragma once

#include <cstdint>

// Sta while the box is closed: creates the box with an empty list, shows it and enables the
// keys Ave, Sum, s and Dat.
void OpenStatisticsBox();
// Destroys the box and releases every value; disables the four keys (also when closed).
void CloseStatisticsBox();
// Dat, Ave, Sum or s (118..121) while the box is open.
void StatisticsBoxKey(int32_t commandId);
