// range_product.h: the exact product of a range of consecutive integers, by a product tree.
#pragma once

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
