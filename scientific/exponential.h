// exponential.h: the exponential, logarithms, powers and roots of exact fractions, to the
// working precision. Each replaces its first operand by the result; a second operand is read.
#pragma once

#include "engine.h"

// e^x by the Taylor series, for small x (no argument reduction).
void RatExpSeries(Rational& x);
// e^x: e^(integer part) by powering times the series of the fraction.
// ENGINE_INVALID_INPUT for |x| > 100000.
void RatExp(Rational& x);
// ln x for 1 <= x <= e^(1/2), by the series of ln(1 + y).
void RatLnSeries(Rational& x);
// ln x: whole words taken out as multiples of ln 2, then factors e^(1/2), then the series.
// ENGINE_INVALID_INPUT for x <= 0.
void RatLn(Rational& x);
// ln x / ln 10. Errors as RatLn.
void RatLog10(Rational& x);
// x^y: integer exponents by exact powering, others as e^(y ln x). ENGINE_INVALID_INPUT for
// 0 to a negative power, results beyond e^+-100000, and negative bases unless y is in (-1, 0)
// with 1/y an odd integer within the tolerance.
void RatPow(Rational& x, const Rational& y);
// Whether RatPow gives a negative base the non-integer power y: y in (-1, 0) with 1/|y| an odd
// integer within the tolerance (the odd roots of the reciprocal).
bool RatHasOddRootPower(const Rational& y);
// The count n of RatPow's integer powers x^n (x not 0, `integer` an integer): n read whole
// (ENGINE_INVALID_INPUT beyond 2^32 - 1 in magnitude), and ENGINE_INVALID_INPUT when
// |n ln|x|| > 100000, where e^(n ln|x|) would leave the exponential's range.
int64_t RatIntegerPowerCount(const Rational& x, const Rational& integer);
// x^n for any count RatIntegerPowerCount gives, with the guard digits of its size.
void RatPowCount(Rational& x, int64_t count);
// x^(1/y). ENGINE_DIVIDE_BY_ZERO for y = 0, else as RatPow.
void RatRoot(Rational& x, const Rational& y);
// sqrt(x^2 + 1) and sqrt(x^2 - 1) (the latter for |x| >= 1), as new values: the roots that the
// identities of the inverse functions take. Errors as RatRoot.
RationalPtr RatRootOfSquarePlusOne(const Rational& x);
RationalPtr RatRootOfSquareMinusOne(const Rational& x);
