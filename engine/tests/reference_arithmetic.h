// reference_arithmetic.h: slow, literal versions of the quotients, the remainder and the
// conversion to a radix, to check the engine's fast versions against record for record.
//
// Each follows the engine's algorithm step by step (doubling searches, a table of multiples,
// bit-by-bit doubling) and is built only from the engine's sum, product, power, comparison
// and construction, never from the operations it checks. They are far too slow for use
// outside tests.
#pragma once

#include <cstdint>

#include "number.h"

// a / b in base 2^31, truncated after max(P + W, a.count, b.count) words, one word at a time
// by doubling b and subtracting.
void ReferenceNumDiv(NumberPtr& a, const Number& b);
// a / b in `radix`, truncated after max(P + 2, a.count, b.count) digits, each digit found in
// a table of the multiples 0*b .. (radix-1)*b.
void ReferenceNumDivRadix(NumberPtr& a, const Number& b, uint32_t radix);
// |a| mod |b| with the sign of a, base 2^31, by subtracting the largest b * 2^k that fits
// until a is below b. Operands are integral (exponents >= 0); b is not zero.
void ReferenceNumRem(NumberPtr& a, const Number& b);
// n (base 2^31, exponent >= 0) in `radix`: its top min(P + 1, count) words converted by 31
// doublings per word, then scaled by (2^31)^(dropped words + exponent) from NumPowRadix.
NumberPtr ReferenceNumToRadix(const Number& n, uint32_t radix);
