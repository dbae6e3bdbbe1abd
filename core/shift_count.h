// shift_count.h: the count a shift reads from the value the display shows.
#pragma once

#include "engine.h"

// The shift count that `count` stands for. Outside radix 10 every word shows a negative value
// as its two's complement (FFFFFFEF is -17 in a Dword, FFFFFFFFFFFFFFFF is -1 in a Qword), and
// a count shown that way is that negative count: a word value of 2^(w-1) or more becomes
// value - 2^w. A decimal count is read as it is, and so is a count below a word's sign bit, so
// a count that only a 32-bit wrap would bring into range (4294967295 in decimal or in a Qword)
// stays one the engine refuses: a right shift never turns into a left shift unless the display
// said the count was negative.
RationalPtr ShiftCountAsShown(const Rational& count);
