// trimmed_product.h: a long run of products each followed by a cut of low words, as the
// downward loop of a non-integer factorial makes of its numerator, computed exactly without
// forming one long product per factor.
#pragma once

#include <cstdint>
#include <vector>

#include "number.h"

// One step of the run: value <- floor(value * factor / (2^31)^cut).
struct TrimmedStep {
  NumberPtr factor;  // a non-negative integer: exponent 0, normal form
  int32_t cut;       // low words dropped after the product, >= 0
};

// `start` (a non-negative integer, exponent 0) taken through every step in order, as a new
// non-negative integer with exponent 0 in normal form: the same value, and so the same record,
// as NumMul followed by dropping `cut` low digits at each step. The sign is +1.
//
// Method: with K the words the steps cut in total and A the product of their factors, a value
// V = H * B^K + L (L < B^K) goes through them as H * A + (L through them), since each step
// only divides the exact multiple of H by a power of B that divides it. So each half of the
// run costs one long product and a run on a short value; the factors' products form a tree.
// Polls StopRequested(); once a stop is requested, returns early an incomplete value.
NumberPtr NumTrimmedProduct(const Number& start, const std::vector<TrimmedStep>& steps);
