// function_keys.h: the keys that act at once on the value on the display.
#pragma once

#include <cstdint>

#include "engine.h"

// Runs function key `id` (Int .. %, the function group of the key table) on the value shown.
void FunctionKey(int32_t id);
// Applies function key `id` to `value` in place, by Inv, Hyp, the angle unit and the layout.
// An engine error is shown (ShowError) and not raised further.
void ApplyUnary(Rational& value, int32_t id);
