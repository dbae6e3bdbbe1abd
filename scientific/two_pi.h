// two_pi.h: 2 pi to any number of digits, fast enough for the reduction of the largest angles.
#pragma once

#include <cstdint>

#include "engine.h"

// 2 pi with an error below radix^-(digits + 1) relative, as a fraction over a power of 2^31,
// by Machin's formula pi/4 = 4 atan(1/5) - atan(1/239) summed in fixed point: each term costs
// a division of one long number by a small one. Stops early, returning an incomplete value,
// when a stop is requested.
RationalPtr TwoPiToDigits(int64_t digits);
