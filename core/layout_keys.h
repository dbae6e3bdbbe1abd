// layout_keys.h: what a key means in the current layout, where the two layouts differ.
#pragma once

#include <cstdint>

#include "core_state.h"

// The command a key, accelerator or pasted character stands for in the current layout. The
// "%" character (accelerator and paste) arrives as Mod; the standard layout has no Mod key, and
// there it is the per-cent key. Every other command stands for itself. The core applies this to
// every command it runs, so each front end types the same; a window that flashes the key of a
// typed character asks here which key that is.
int32_t CommandInLayout(int32_t commandId);

// The layout a View command (CMD_SCIENTIFIC or CMD_STANDARD) asks for.
Layout LayoutOfCommand(int32_t layoutCommandId);
