// engine_setup.h: the engine's constants and their set-up for a radix and a precision.
#pragma once

#include <cstdint>

#include "number.h"
#include "rational.h"

// Every constant is owned by the engine and replaced at each set-up; readers only read or copy.
extern NumberPtr NUM_ONE;
extern NumberPtr NUM_TWO;
extern NumberPtr NUM_RADIX;
extern RationalPtr RAT_RADIX;
extern RationalPtr RAT_ZERO;
extern RationalPtr RAT_ONE;
extern RationalPtr RAT_TWO;
extern RationalPtr RAT_MINUS_ONE;
extern RationalPtr RAT_SIX;
extern RationalPtr RAT_HALF;
extern RationalPtr RAT_TEN;
extern RationalPtr RAT_POINT_85;
extern RationalPtr RAT_PI;
extern RationalPtr RAT_HALF_PI;
extern RationalPtr RAT_TWO_PI;
extern RationalPtr RAT_SQRT_E;
extern RationalPtr RAT_E;
extern RationalPtr RAT_LN10;
extern RationalPtr RAT_LN2;
extern RationalPtr RAT_QWORD_MAX;
extern RationalPtr RAT_DWORD_MAX;
extern RationalPtr RAT_DWORD_MIN;
extern RationalPtr RAT_WORD_MAX;
extern RationalPtr RAT_BYTE_MAX;
extern RationalPtr RAT_180;
extern RationalPtr RAT_200;
extern RationalPtr RAT_360;
extern RationalPtr RAT_400;
extern RationalPtr RAT_HUNDRED_THOUSAND;
extern RationalPtr RAT_MINUS_HUNDRED_THOUSAND;
extern RationalPtr RAT_EPSILON;      // radix^-P
extern RationalPtr RAT_NEG_EPSILON;  // -radix^-P

// Sets the globals for radix r (2 .. 64) and precision P, rebuilds the radix constants, then
// provides the others: the built-in table when it is precise enough for this set-up, else the
// most precise computed set when that is, else a fresh computation. "Precise enough" is measured
// in bits, (P + DigitsPerWord) * log2 r, for the table and the computed sets alike.
// Raises ENGINE_INVALID_INPUT for a radix or precision out of range, ENGINE_OUT_OF_MEMORY, and
// ENGINE_CANCELLED when the command is stopped while (or before) constants must be computed;
// on each the set-up before is kept whole. It never lowers the stop request.
void EngineSetup(int32_t radix, int32_t precision);
// The precision the running set-up was made for: the user's P while a key runs. A temporary raise
// of EnginePrecision (PrecisionRaise) leaves it as it is, so a result's target precision is
// read here rather than from the working precision.
int32_t EngineSetupPrecision() noexcept;
// Replaces every table constant by a copy of its built-in records (radix 10, precision 32).
void EngineLoadConstants();
// Computes the table constants at the running precision; `required` is the set-up's
// radix * precision * DigitsPerWord. The series it needs are the scientific
// functions', which build on this engine: they install the computing path with
// EngineInstallConstantComputer; without it this raises std::logic_error.
void EngineComputeConstants(int64_t required);

using ConstantComputer = void (*)(int64_t required);
void EngineInstallConstantComputer(ConstantComputer computer) noexcept;
// Drops the computed set held for later set-ups, so that the next set-up beyond the table
// computes afresh (benchmarks of the computation; tests that start from a fresh engine).
void EngineForgetComputedConstants();
// Releases the set-up kept for a return to it (the one replaced last). Its blocks are the
// engine's own, not a leak: a count of live blocks across set-ups takes it out first.
void EngineForgetHeldSetup() noexcept;
