// number_internal.h: small checks and builders on Numbers shared by the engine's sources.
#pragma once

#include <cstdint>

#include "engine_error.h"
#include "number.h"

// Zero in the short sense the arithmetic tests for: no digit, or a single digit 0.
inline bool IsShortZero(const Number& n) noexcept {
  return n.count == 0 || (n.count == 1 && n.digits[0] == 0);
}

// The Number 1 or -1 exactly as stored: one digit 1 at exponent 0.
inline bool IsUnit(const Number& n) noexcept {
  return n.count == 1 && n.digits[0] == 1 && n.exponent == 0;
}

// A digit position or count as a 32-bit field; a value beyond it cannot be held.
inline int32_t CheckedPosition(int64_t position) {
  if (position > INT32_MAX || position < INT32_MIN) throw EngineError(ENGINE_OUT_OF_MEMORY);
  return static_cast<int32_t>(position);
}

// a + b where b counts with the sign `bSign` instead of its own (b itself is not changed).
void NumAddSigned(NumberPtr& a, const Number& b, int32_t bSign, uint32_t base);

// a * b in base 2^31 as a new record, like NumMul on a copy of a without making the copy.
NumberPtr NumProduct(const Number& a, const Number& b);

// A new Number holding `count` digits copied from `digits`, at `exponent`, with leading zero
// digits removed (at least one digit stays).
NumberPtr NumFromDigits(const uint32_t* digits, int64_t count, int64_t exponent, int32_t sign);
