// guard_digits.h: a computation run with guard digits above the working precision and trimmed
// back to it after.
#pragma once

#include <cstdint>

#include "engine.h"
#include "precision_raise.h"

// Runs `compute` with the precision raised by `guardDigits`, then trims `result` back to the
// working precision. Without guard digits (0 or fewer) nothing is trimmed: the result keeps the
// record the computation made, as the precision it was made at already allows.
template <typename Compute>
void ComputeWithGuardDigits(int32_t guardDigits, Rational& result, Compute compute) {
  {
    PrecisionRaise raise(guardDigits);
    compute();
  }
  if (guardDigits > 0) RatTrim(result);
}
