// gamma.h: the gamma function of a fraction with a proven bound of its error, by the Stirling
// series after a shift of the argument, and by the reflection formula far left of 0.
#pragma once

#include "correct_rounding.h"
#include "engine.h"

// log2 |Gamma(z)| estimated in floating point (within about 10^-8 relative and a few units of
// 10^-9 absolute), for a z that is not 0 or a negative integer; +-infinity where it exceeds
// every double. For sizes and thresholds only.
double GammaLog2Estimate(const Rational& z);

// Refuses a z whose Gamma(z) lies beyond the largest or below the smallest number the engine
// holds (2^(31 MaxNumberWords) and its inverse) with ENGINE_OUT_OF_MEMORY, the engine's error
// for a result that outgrows that limit: at once, instead of after the work of building it.
void CheckGammaSize(const Rational& z);

// Gamma(z) for a z that is not 0 or a negative integer and passes CheckGammaSize, at the
// running precision p of an engine set up for it (its constants carrying p digits and a word,
// as in RoundCorrectly's evaluations), with |value - Gamma(z)| <= bound. The bound is worked
// out beside the code; the method in short:
// - z >= -w0 (w0 about 0.2 p ln radix): Gamma(z) = Gamma(w) / (z (z + 1) ... (z + m - 1)),
//   w = z + m >= w0, and ln Gamma(w) by the Stirling series, whose terms fall below radix^-p
//   before they would grow;
// - z < -w0: Gamma(z) = pi / (sin(pi z) Gamma(1 - z)), no loop over z.
// e^(ln Gamma(w)) is 2^n e^r with n an integer and |r| < 1, so no exponential of a large
// argument is formed. The precision is raised for the time of the call by the digits of
// ln Gamma (the set-up's constants with it, when they do not carry enough digits already).
// A stop request ends it at once (ENGINE_CANCELLED, or a value that is not meaningful).
Approximation GammaWithBound(const Rational& z);

// z = Gamma(z) to the working precision: GammaWithBound with the engine set up a few words
// higher (FirstGuardDigits), then trimmed; for values the rounding test does not take.
void RatGammaToPrecision(Rational& z);
