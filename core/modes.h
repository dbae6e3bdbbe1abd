// modes.h: radix, word size and angle unit, and the engine set-up that follows them.
#pragma once

#include <cstdint>

// A radix (2, 8, 10, 16) or a radix command (306..309).
void SetRadix(int32_t radixOrCommand);
// The word-size and angle commands 310..316.
void ModeCommand(int32_t commandId);
// maxEntryDigits for the radix and word, then the engine set up to match.
void ApplyEngineSettings();
int32_t ComputeMaxEntryDigits();
// Bits needed for one digit: 1 for radix 2, 3 for 8, 4 for 10 and 16.
int32_t BitsPerDigit(int32_t radix);
void UpdateRadixKeys();
void UpdateModeControls(int32_t radix, int32_t angle, int32_t word);
