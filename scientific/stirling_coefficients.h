// stirling_coefficients.h: the coefficients B_2k / (2k (2k - 1)) of the Stirling series of
// ln Gamma, exact, from the tangent numbers.
#pragma once

#include <cstdint>

#include "engine.h"

// c_k = B_2k / (2k (2k - 1)) for k >= 1, exact (1/12, -1/360, 1/1260, -1/1680, ...), so that
//   ln Gamma(w) = (w - 1/2) ln w - w + ln(2 pi) / 2 + sum over k >= 1 of c_k / w^(2k - 1).
// The coefficients are made once and kept; asking for a larger k makes the list longer.
// ENGINE_OUT_OF_MEMORY as any allocation.
const Rational& StirlingCoefficient(int32_t k);

// log2 |c_k|, within 10^-6 (from the exact coefficient's two top words of each part).
double StirlingCoefficientLog2(int32_t k);
