// precision_raise.h: a temporary raise of the working precision, undone on every exit.
#pragma once

#include <cstdint>

#include "engine_globals.h"

// Raises EnginePrecision by `extraDigits` for the lifetime of the object and restores the
// previous value when it ends, errors included. A raise never lowers it: a negative count (an
// estimate read from the partial values of a stopped computation, such as the gamma function's
// guard digits) leaves the precision as it is, since below zero a trimming would cut every word
// of a part.
class PrecisionRaise {
 public:
  explicit PrecisionRaise(int32_t extraDigits) : saved_(EnginePrecision) {
    if (extraDigits > 0) EnginePrecision += extraDigits;
  }
  ~PrecisionRaise() { EnginePrecision = saved_; }
  PrecisionRaise(const PrecisionRaise&) = delete;
  PrecisionRaise& operator=(const PrecisionRaise&) = delete;

 private:
  int32_t saved_;
};
