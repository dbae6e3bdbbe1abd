// limb_products.h: exact products of short magnitudes in limbs of two 31-bit words (Λ = 2^62),
// column by column, whole or from a given column up. Internal to the engine; only where the
// compiler has a 128-bit integer.
#pragma once

#include <cstdint>

#include "number.h"

// A limb holds two words: LIMB_BITS = 2 * WORD_BITS bits, base Λ = 2^62.
constexpr int LIMB_BITS = 2 * WORD_BITS;
// The low LIMB_BITS bits: a value's limb below Λ.
constexpr uint64_t LIMB_MASK = (uint64_t{1} << LIMB_BITS) - 1;

#ifdef __SIZEOF_INT128__
// limbs[k] = words[2k] + words[2k+1] * 2^31 (a missing top word counts 0); returns the count.
int64_t PackWordPairs(const uint32_t* words, int64_t count, uint64_t* limbs) noexcept;

// out[0 .. la + lb - from) = the limb columns from `from` up of x * y, carried:
//   (sum over i + j >= from of x[i] y[j] Λ^(i+j)) / Λ^from, exactly;
// with from = 0, the whole product. The top limb is below Λ.
void MultiplyLimbColumns(const uint64_t* x, int64_t la, const uint64_t* y, int64_t lb,
                         int64_t from, uint64_t* out) noexcept;
#endif
