// rounded_factorial.h: the factorial key's result: exact for integers, and for every other x the
// exact Gamma(x + 1) at the held x rounded half away from zero to EnginePrecision digits.
#pragma once

#include "engine.h"

// x!: integers by RatFactorial (the exact product; its refusals). Other x: Gamma(x + 1)
// correctly rounded, by GammaWithBound and RoundCorrectly, in time independent of the size of x.
// ENGINE_INVALID_INPUT for a negative x whose fraction is negligible (it is taken for the
// negative integer it is nearly); ENGINE_OUT_OF_MEMORY at once for a value beyond the largest
// number the engine holds (2^(31 MaxNumberWords)) or below its inverse.
void RoundedFactorial(Rational& x);
