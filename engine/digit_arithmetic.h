// digit_arithmetic.h: sums, products, quotients, remainders and powers of single Numbers.
// These are the only operations that touch digits. The first operand is replaced by the
// result (its old record released); the second is only read. Results are in normal form.
#pragma once

#include <cstdint>

#include "number.h"

// a + b in `base`; operands of any exponents are aligned by position.
void NumAdd(NumberPtr& a, const Number& b, uint32_t base);
// a * b in base 2^31, exact.
void NumMul(NumberPtr& a, const Number& b);
// a * b in `base`, exact.
void NumMulRadix(NumberPtr& a, const Number& b, uint32_t base);
// a / b in base 2^31, truncated after max(P + W, a.count, b.count) words.
void NumDiv(NumberPtr& a, const Number& b);
// a / b in `radix`, truncated after max(P + 2, a.count, b.count) digits.
void NumDivRadix(NumberPtr& a, const Number& b, uint32_t radix);
// |a| mod |b| with the sign of a (the remainder of truncated division), base 2^31. Leaves a
// unchanged when a stop is requested.
void NumRem(NumberPtr& a, const Number& b);
// a^n in base 2^31, exact; 1 for n <= 0. ENGINE_OUT_OF_MEMORY when the power could not be held.
void NumPowInt(NumberPtr& a, int32_t n);
// a^n in `radix`, the squared base cut to P + W digits after each squaring; 1 for n <= 0.
void NumPowRadix(NumberPtr& a, int32_t n, uint32_t radix);

// True when every stored digit is 0 (also for count 0).
bool NumIsZero(const Number& a) noexcept;
// Magnitudes compared by position; signs are ignored.
bool NumEqual(const Number& a, const Number& b) noexcept;
bool NumLess(const Number& a, const Number& b) noexcept;
// Looks at the `window` most significant digits; if the lowest of them are zeros, drops them
// together with every digit below the window. Returns whether anything was removed.
bool NumStripZeros(Number& a, int32_t window) noexcept;
