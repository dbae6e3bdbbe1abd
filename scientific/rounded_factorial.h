// rounded_factorial.h: the factorial key's result: exact for integers, and for every other x the
// exact Gamma(x + 1) at the held x rounded half away from zero to EnginePrecision digits.
#pragma once

#include "engine.h"

// x!: integers by RatFactorial (the exact product; its refusals). Other x: Gamma(x + 1)
// correctly rounded, by GammaWithBound and RoundCorrectly, in time independent of the size of x.
// ENGINE_INVALID_INPUT for a negative x whose fraction is negligible (it is taken for the
// negative integer it is nearly); ENGINE_OUT_OF_MEMORY at once for a value beyond the largest
// number the engine holds (2^(31 MaxNumberWords)) or below its inverse. A value beyond 2^262144
// or below its inverse (x above about 20400 or below about -20400), which the display shows
// from its quotient to the working digits rather than by the exact rounding, is left at the
// precision and two words of guard digits, without the rounding test.
void RoundedFactorial(Rational& x);
