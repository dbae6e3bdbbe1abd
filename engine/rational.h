// rational.h: the Rational record (numerator over denominator) and its handle.
#pragma once

#include <cstdint>
#include <memory>

#include "number.h"

// value = numerator / denominator, both integers in base 2^31 (their exponents are never
// negative in a stored Rational). The sign of the value is numerator.sign * denominator.sign;
// a negative denominator can exist. Fractions are never reduced to lowest terms: the trimming
// of rational arithmetic bounds their growth instead.
struct Rational {
  NumberPtr numerator;
  NumberPtr denominator;  // never zero

  Rational(const Rational&) = delete;
  Rational& operator=(const Rational&) = delete;

  // +1 or -1: the product of the two parts' signs.
  int32_t Sign() const noexcept { return numerator->sign * denominator->sign; }

 private:
  Rational() = default;
  friend Rational* RatAllocRaw();
};

void RatFree(Rational* rational) noexcept;

struct RationalRelease {
  void operator()(Rational* rational) const noexcept { RatFree(rational); }
};
using RationalPtr = std::unique_ptr<Rational, RationalRelease>;

// A Rational record with both handles null.
RationalPtr RatAlloc();
// Copies of both parts.
RationalPtr RatCopy(const Rational& source);
// v / 1.
RationalPtr RatFromInt(int32_t value);
// Exchanges the values (both parts) of a and b: how an operation that computed its result on
// a temporary hands it to its operand.
void RatSwap(Rational& a, Rational& b) noexcept;
// numerator / denominator, taking ownership of both.
RationalPtr RatFromParts(NumberPtr numerator, NumberPtr denominator);
