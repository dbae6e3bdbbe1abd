// hyperbolic.h: hyperbolic sine, cosine, tangent and their inverses. Each replaces its operand.
#pragma once

#include "engine.h"

// Series below 1 in magnitude, the exponential from 1 on. ENGINE_INVALID_INPUT for |x| > 100000.
void RatSinh(Rational& x);
// Never below 1. ENGINE_INVALID_INPUT for |x| > 100000.
void RatCosh(Rational& x);
void RatTanh(Rational& x);
void RatAsinh(Rational& x);
// ENGINE_INVALID_INPUT for x < 1.
void RatAcosh(Rational& x);
// ENGINE_DIVIDE_BY_ZERO for x = 1; ENGINE_INVALID_INPUT for x = -1 and |x| > 1.
void RatAtanh(Rational& x);
// Sum of x^(2k+1) / (2k+1)!.
void RatSinhSeries(Rational& x);
// Sum of x^(2k) / (2k)!.
void RatCoshSeries(Rational& x);
