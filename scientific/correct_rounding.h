// correct_rounding.h: the one rounding test of the function keys. A function hands over an
// approximation of its value with a bound of its error; when every value within the bound rounds
// to the same number of `targetDigits` digits, that is the correctly rounded result, else the
// function is evaluated again with twice the guard digits.
#pragma once

#include <cstdint>
#include <functional>

#include "engine.h"

// |value - exact| <= bound.
struct Approximation {
  RationalPtr value;
  RationalPtr bound;
};

// How often the rounding test ran, and what it needed (for the differential tests' report).
struct RoundingCounts {
  uint64_t calls = 0;         // results decided
  uint64_t reevaluations = 0; // evaluations beyond the first
  uint64_t exactTies = 0;     // decided by an exact check of a tie
  uint64_t undecided = 0;     // given up at the cap (the best approximation is kept)
};
RoundingCounts& RoundingStatistics();

// A function's bound loses at most this many digits of the running precision, when it does
// not say (the first evaluation then takes two words of guard digits).
constexpr int32_t kUnstatedLostDigits = -1;

// The guard digits of the first evaluation: the digits the function's bound loses and a margin
// that makes a second evaluation rare (a factor 10^5), raised to the last digit the same number
// of words holds (the trimming keeps whole words, so those cost nothing).
int32_t FirstGuardDigits(int32_t targetDigits, int32_t lostDigits);
// The most guard digits any evaluation gets.
int32_t GuardDigitCap(int32_t targetDigits);

// An approximation at the engine's running set-up (raised by the loop below).
using Approximate = std::function<Approximation()>;
// True when the function's exact value is `tie` (a point halfway between two neighbours of
// targetDigits digits, found inside the error interval); null when the function has no such
// values (a transcendental value of a rational argument never is one).
using IsExactly = std::function<bool(const Rational& tie)>;

// x becomes f's value correctly rounded to the set-up's precision in EngineRadix (the user's P,
// EngineSetupPrecision, whatever raise of the working precision is in effect): `approximate` runs
// with the engine set up at that precision plus the
// guard digits (constants included), doubling them from FirstGuardDigits up to GuardDigitCap.
// `lostDigits` is the most the function's bound loses at the first evaluation, where it knows.
// x keeps the approximation trimmed to the precision, as the keys have always left it, unless
// the trimming would change its rounding; then the untrimmed approximation is kept.
void RoundCorrectly(Rational& x, const Approximate& approximate, const IsExactly& isExactly,
                    int32_t lostDigits = kUnstatedLostDigits);

// True while the running evaluation is the loop's last (its guard digits at the cap): a
// function whose own rule (a tolerance) the interval cannot decide yet decides it by the
// approximation then, and otherwise asks for more digits.
bool LastEvaluation();

// Lost digits are counted in decimal digits whatever the radix (a series that loses a factor
// of 1000 loses 3 of them, and 10 binary digits): the radix digits that lose as much.
int32_t RadixDigitsOfDecimal(int32_t decimalDigits);

// Error bounds from a count of lost (decimal) digits at the running precision p of radix r:
// |v| * r^-(p - lost') and r^-(p - lost'), lost' = RadixDigitsOfDecimal(lost).
RationalPtr RelativeBound(const Rational& v, int32_t lostDigits);
RationalPtr AbsoluteBound(int32_t lostDigits);
// a + b, exact (for bounds made of several parts).
RationalPtr BoundSum(const Rational& a, const Rational& b);
