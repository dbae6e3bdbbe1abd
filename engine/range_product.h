// range_product.h: the exact product of a range of consecutive integers, or of a list of
// one-word factors, by a product tree.
#pragma once

#include <cstddef>
#include <cstdint>

#include "number.h"

// low * (low + 1) * ... * high in base 2^31 (1 for an empty range), sign +1, exponent 0, in
// normal form: the record the same factors multiplied one at a time by NumMul give. Requires
// 1 <= low and high < 2^31 (each factor one word). The factors are gathered into products of a few dozen words, which a balanced
// tree then multiplies (long products by Karatsuba's method or the transform).
// Polls StopRequested(); once it is true, returns early the exact product of a part of the
// range.
// ENGINE_OUT_OF_MEMORY when the product cannot be held.
NumberPtr NumRangeProduct(uint32_t low, uint32_t high);

// factors[0] * ... * factors[count - 1] (1 for an empty list), in the same form and by the same
// tree as NumRangeProduct; each factor 1 <= f < 2^31. Polls StopRequested() as NumRangeProduct.
// ENGINE_OUT_OF_MEMORY when the product cannot be held.
NumberPtr NumListProduct(const uint32_t* factors, size_t count);
