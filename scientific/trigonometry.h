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
// grads; in radians with pi to the angle's integer digits and twice the working precision) and
// sum the series of the remainder with guard digits, so that the result keeps its last digit
// however near the angle lies to a quarter turn. Sine and cosine are clamped into [-1, 1] and
// snapped to 0 within epsilon.
void RatSin(Rational& x, AngleUnit unit);
void RatCos(Rational& x, AngleUnit unit);
// ENGINE_INVALID_INPUT where the cosine is 0.
void RatTan(Rational& x, AngleUnit unit);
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
// The largest angle in radians the reduction takes, in words of 2^31 of its integer part
// (about 152,000 decimal digits). The reduction needs 2 pi to as many words again, by a series
// whose cost grows with the square of the words (measured: 3.4 s at 8,300 words, 16 s at 17,500):
// beyond this size it would run for minutes to hours although every number fits in memory. A
// larger angle is refused as ENGINE_INVALID_INPUT; degrees and grads divide by a short full
// turn and need no such limit.
constexpr int64_t MaxRadianAngleWords = 1 << 14;
// x - RatInt(x / 2 pi) * 2 pi; for angles of a word or more the precision and 2 pi are raised by
// the digits of x's integer part and a word of guard digits. ENGINE_INVALID_INPUT beyond
// MaxRadianAngleWords.
void RatModTwoPi(Rational& x);
// Radians to the unit.
void RatRadiansToAngle(Rational& x, AngleUnit unit);
