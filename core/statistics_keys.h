// statistics_keys.h: the keys Dat, Sum, Ave and s acting between the display and the
// statistics list.
#pragma once

#include <cstdint>

#include "statistics.h"

// Runs statistics key `id` (118..121) on `list` with currentValue. An engine error is shown
// (ShowError) and not raised further.
void StatisticsCommand(StatisticsList& list, int32_t id);
