// layout_key.h: the key a pasted character stands for in a layout, as the core reads it.
#pragma once

#include <cstdint>

// The command the core runs for `pastedId` (a command of the paste table) in the standard or the
// scientific layout: the "%" character is Mod in one and per cent in the other.
int32_t KeyInLayout(int32_t pastedId, bool standardLayout);
