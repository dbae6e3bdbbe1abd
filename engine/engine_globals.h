// engine_globals.h: the engine's process-wide settings, set up by EngineSetup.
#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>

// Radix of all text conversion, 2 .. 64.
extern int32_t EngineRadix;
// Working precision in digits of EngineRadix; 0 until the first set-up. Some operations raise
// it for their duration and restore it on every exit.
extern int32_t EnginePrecision;
// The largest k >= 1 with radix^k < 2^31 (30 for radix 2, 10 for 8, 9 for 10, 7 for 16).
extern int32_t DigitsPerWord;
// The stop request: non-zero asks the long loops to stop early, incomplete, without an error.
// It has one owner, the front end's watchdog (CommandWatch in the command core; tesmo-cli's
// deadline), which raises it, from its own thread, only while the command it was asked to stop
// still runs, and lowers it, on the thread that runs the commands, as a command begins and as
// it ends. Nothing else writes it: the engine, the scientific functions and the core only read
// it (StopRequested). A set-up in particular leaves it as it is, so that a stop that arrives as
// a radix key begins still stops that key.
extern std::atomic<uint32_t> EngineAbort;
static_assert(std::atomic<uint32_t>::is_always_lock_free);
// Whether the running command is asked to stop. Relaxed: the flag carries no other data.
inline bool StopRequested() noexcept { return EngineAbort.load(std::memory_order_relaxed) != 0; }
// The requirement radix * precision * DigitsPerWord of the decimal set-up the built-in constant
// table serves (10 * 32 * 9); set-ups needing no more bits than that one load the table. It does
// not grow with computations; tests raise it to set up without computing.
extern int32_t ConstantTableCapacity;

// The decimal separator of text conversion: up to 5 UTF-16 units, NUL-terminated. Reading
// matches the whole text; writing uses its first character.
constexpr int DecimalSeparatorCapacity = 5;
extern char16_t decimalSeparator[DecimalSeparatorCapacity + 1];
// Keeps the first 5 units of `separator`; an empty text restores ".".
void SetDecimalSeparator(std::u16string_view separator);
// The character written as the decimal separator: the first of decimalSeparator.
inline char16_t DecimalSeparatorCharacter() noexcept { return decimalSeparator[0]; }
