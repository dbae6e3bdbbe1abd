// modes.h: radix, word size and angle unit, and the engine set-up that follows them.
#pragma once

#include <cstdint>

// A radix (2, 8, 10, 16) or a radix command (306..309).
void SetRadix(int32_t radixOrCommand);
// The command (306..309) that selects `radix`: Hex, Oct, Bin, and Dec for any other.
int32_t RadixCommand(int32_t radix);
// The word-size and angle commands 310..316.
void ModeCommand(int32_t commandId);
// The word size given at start-up (the option W, tesmo-cli's --word-bits), 1..64 bits. One of
// the menu's sizes (64, 32, 16, 8) is selected as its menu command selects it, with its mask;
// any other size sets the entry limit and the engine precision of that many bits and stays on
// the 64-bit item and mask, as no menu item stands for it.
void SetStartupWordBits(int32_t wordBits);
// maxEntryDigits for the radix and word, then the engine set up to match.
void ApplyEngineSettings();
int32_t ComputeMaxEntryDigits();
// The entry limit of `radix` with a word of `wordBits`.
int32_t MaxEntryDigits(int32_t radix, int32_t wordBits);
// The engine set up for `radix` and the precision the entry limit of `wordBits` asks, and that
// limit stored. When the set-up fails (out of memory) the engine and the limit stay as they were,
// so the caller changes its modes only after it.
void SetUpEngine(int32_t radix, int32_t wordBits);
// Bits needed for one digit: 1 for radix 2, 3 for 8, 4 for 10 and 16.
int32_t BitsPerDigit(int32_t radix);
void UpdateRadixKeys();
void UpdateModeControls(int32_t radix, int32_t angle, int32_t word);
