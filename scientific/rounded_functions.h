// rounded_functions.h: the function keys' results, correctly rounded: each is the exact value of
// the function at the held operands rounded half away from zero to EnginePrecision digits (the
// display's rounding). The domain refusals and the tolerance rules of the inverse sine and
// cosine (a quarter turn within the tolerance of +-1) are those of the underlying functions.
#pragma once

#include "engine.h"
#include "trigonometry.h"

void RoundedExp(Rational& x);
void RoundedLn(Rational& x);
void RoundedLog10(Rational& x);
// 10^x.
void RoundedTenToThe(Rational& x);
// x^y, with RatPow's refusals: a zero base exactly; a negative base only with the exponents the
// design accepts for it (y in (-1, 0), 1/|y| an odd integer within the tolerance), as -(|x|^y).
void RoundedPow(Rational& x, const Rational& y);
// x^(1/y). ENGINE_DIVIDE_BY_ZERO for y = 0.
void RoundedRoot(Rational& x, const Rational& y);
// sin, cos and tan: within the tolerance (r^-P) of 0 a sine or cosine is 0 and a tangent's
// cosine is refused (ENGINE_INVALID_INPUT), decided on the exact value; the angles whose values
// are rational (multiples of 30 degrees, tan of 45) give them exactly.
void RoundedSin(Rational& x, AngleUnit unit);
void RoundedCos(Rational& x, AngleUnit unit);
void RoundedTan(Rational& x, AngleUnit unit);
// x^n for an integer n (x not 0), correctly rounded; the refusals are RatPow's.
void RoundedIntegerPower(Rational& x, const Rational& y);
void RoundedAsin(Rational& x, AngleUnit unit);
void RoundedAcos(Rational& x, AngleUnit unit);
void RoundedAtan(Rational& x, AngleUnit unit);
// sinh x of x < -100000 is left to RatSinh, which sums its series (never refused).
void RoundedSinh(Rational& x);
void RoundedCosh(Rational& x);
void RoundedTanh(Rational& x);
void RoundedAsinh(Rational& x);
void RoundedAcosh(Rational& x);
void RoundedAtanh(Rational& x);
