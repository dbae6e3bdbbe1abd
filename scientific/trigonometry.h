// trigonometry.h: sine, cosine, tangent and their inverses in degrees, radians or grads, with
// the reductions of the angle. Each replaces its operand by the result.
#pragma once

#include <cstdint>

#include "engine.h"

enum AngleUnit : int32_t {
  ANGLE_DEGREES = 0,  // full turn 360
  ANGLE_RADIANS = 1,  // full turn 2 pi
  ANGLE_GRADS = 2,    // full turn 400
};

// Sine, cosine and tangent split the angle at the nearest quarter turn (exactly in degrees and
// grads; in radians with pi to the angle's integer digits and twice the working precision, which
// raises ENGINE_OUT_OF_MEMORY, at once, where RatModTwoPi does) and
// sum the series of the remainder with guard digits, so that the result keeps its last digit
// however near the angle lies to a quarter turn. Sine and cosine are clamped into [-1, 1] and
// snapped to 0 within epsilon.
void RatSin(Rational& x, AngleUnit unit);
void RatCos(Rational& x, AngleUnit unit);
// ENGINE_INVALID_INPUT where the cosine is 0.
void RatTan(Rational& x, AngleUnit unit);
// sin x and cos x from one reduction of the angle, each as RatSin and RatCos give it (the same
// split, series, clamp and snap, and the same trimming).
void RatSinAndCos(const Rational& x, AngleUnit unit, RationalPtr& sine, RationalPtr& cosine);
// ENGINE_INVALID_INPUT for |x| > 1 + epsilon; results within a quarter turn of 0.
void RatAsin(Rational& x, AngleUnit unit);
// ENGINE_INVALID_INPUT for |x| > 1 + epsilon; results in [0, half turn].
void RatAcos(Rational& x, AngleUnit unit);
void RatAtan(Rational& x, AngleUnit unit);

// The radian cores. Sine and cosine are clamped into [-1, 1] and snapped to 0 within epsilon.
void RatSinRadians(Rational& x);
void RatCosRadians(Rational& x);
void RatTanRadians(Rational& x);
void RatAsinRadians(Rational& x);
void RatAcosRadians(Rational& x);
void RatAtanRadians(Rational& x);
// x + x^3/6 + 3x^5/40 + ..., for |x| <= 0.85.
void RatAsinSeries(Rational& x);
// x - x^3/3 + x^5/5 - ..., for |x| <= 0.85 (and 1/x for |x| > 2).
void RatAtanSeries(Rational& x);

// x modulo one full turn of the unit, the sign of x kept, using every integer digit of x.
void RatReduceAngle(Rational& x, AngleUnit unit);
// x - RatInt(x / 2 pi) * 2 pi; for angles of a word or more the precision and 2 pi are raised by
// the digits of x's integer part and a word of guard digits, 2 pi from its series at a cost of
// fast products. ENGINE_OUT_OF_MEMORY, at once, for an angle whose 2 pi to as many digits would
// need more than half of MaxNumberWords (about 2^22 words, 40 million decimal digits): the
// quotient by it would outgrow a Number.
void RatModTwoPi(Rational& x);
// Radians to the unit.
void RatRadiansToAngle(Rational& x, AngleUnit unit);
