// two_pi.h: 2 pi to any number of digits, fast enough for the reduction of the largest angles.
#pragma once

#include <cstdint>

#include "engine.h"

// 2 pi with an error below radix^-(digits + 1) relative, as a fraction of two integers of about
// the digits' length each, by the Chudnovsky series summed exactly by binary splitting and
// sqrt(10005) as a fraction from the Pell equation: only products, no long division, so the
// cost grows as the fast products' times the logarithm of the digits.
// ENGINE_OUT_OF_MEMORY for more than NumberCapacityWords() / 2 - 2 words of digits, at once (a
// radian reduction raises the capacity for the digits of the largest angles). Stops early,
// returning an incomplete value, when a stop is requested.
RationalPtr TwoPiToDigits(int64_t digits);
