// core_start.h: the core started, and the resets that put its values back to a start. These
// set the modes up and redraw, so they sit above the record, the display and the modes.
#pragma once

#include <cstdint>

// Start-up: the engine set up with `radix` for the first time, the modes, the word masks, the
// values reset. A port must be bound.
void CoreInitialize(int32_t radix);
// The entry, the value shown, the left operand and every stacked operand become zero; the
// pending operator, the stack depths, the modifiers, the error state and memory stay.
void CoreResetValues();
// What building a key layout resets: the entry, the values, the stack slots; radix 10 is
// selected again and the display refreshed.
void CoreBuildLayout();
