// trigonometry.cpp: trigonometric functions by power series on reduced angles.
#include "trigonometry.h"

#include <algorithm>
#include <utility>

#include "precision_raise.h"
#include "exponential.h"
#include "series.h"
#include "two_pi.h"

namespace {

// Takes the sign off x and returns it (+1 or -1).
int32_t TakeSign(Rational& x) noexcept {
  const int32_t sign = x.Sign();
  x.numerator->sign = 1;
  x.denominator->sign = 1;
  return sign;
}

// Gives x the sign s: the numerator's sign s, the denominator's +1.
void GiveSign(Rational& x, int32_t sign) noexcept {
  x.numerator->sign = sign;
  x.denominator->sign = 1;
}


// Clamps a sine or cosine into [-1, 1] and snaps values within epsilon of 0 to exactly 0.
void ClampAndSnap(Rational& x) {
  RatClamp(x, *RAT_ONE);
  if (RatGreaterEqual(x, *RAT_NEG_EPSILON) && RatLessEqual(x, *RAT_EPSILON)) {
    RationalPtr zero = RatCopy(*RAT_ZERO);
    RatSwap(x, *zero);
  }
}

// The sine or cosine series, then clamped and snapped.
void SineCosineSeries(Rational& x, bool cosine) {
  FactorialSeries(x, cosine, true);
  ClampAndSnap(x);
}

const Rational& HalfTurn(AngleUnit unit) { return unit == ANGLE_GRADS ? *RAT_200 : *RAT_180; }
const Rational& FullTurn(AngleUnit unit) { return unit == ANGLE_GRADS ? *RAT_400 : *RAT_360; }

enum class Fold { kSine, kCosine, kTangent };

// Reduces x to one turn, folds degrees and grads above the half turn, converts to radians.
void ReduceToRadians(Rational& x, AngleUnit unit, Fold fold) {
  RatReduceAngle(x, unit);
  if (unit != ANGLE_DEGREES && unit != ANGLE_GRADS) return;
  const Rational& half = HalfTurn(unit);
  if (RatGreater(x, half)) {
    switch (fold) {
      case Fold::kSine:
        RatSub(x, FullTurn(unit));  // x - 360
        break;
      case Fold::kCosine: {
        RationalPtr folded = RatCopy(FullTurn(unit));  // 360 - x
        RatSub(*folded, x);
        RatSwap(x, *folded);
        break;
      }
      case Fold::kTangent:
        RatSub(x, half);  // x - 180
        break;
    }
  }
  RatDiv(x, half);
  RatMul(x, *RAT_PI);
}

}  // namespace

void RatReduceAngle(Rational& x, AngleUnit unit) {
  switch (unit) {
    case ANGLE_DEGREES:
      RatModTrunc(x, *RAT_360);
      break;
    case ANGLE_GRADS:
      RatModTrunc(x, *RAT_400);
      break;
    case ANGLE_RADIANS:
      RatModTwoPi(x);
      break;
  }
}

void RatModTwoPi(Rational& x) {
  // Angles of a word or more are reduced with the precision raised by the digits of their
  // integer part and a word of guard digits, and with 2 pi computed to that precision, so that
  // the remainder keeps the working precision however large the angle.
  RationalPtr twoPi;
  int64_t extra = 0;
  if (WordMagnitude(x) > 0) {
    if (WordMagnitude(x) > MaxRadianAngleWords) throw EngineError(ENGINE_INVALID_INPUT);
    extra = RatIntegerDigitsBound(x) + DigitsPerWord;
    twoPi = TwoPiToDigits(EnginePrecision + extra);
  } else {
    twoPi = RatCopy(*RAT_TWO_PI);
  }
  PrecisionRaise raise(static_cast<int32_t>(extra));
  RationalPtr multiple = RatCopy(x);
  RatDiv(*multiple, *twoPi);
  if (RatIntegerPartIsZero(*multiple)) {
    multiple = RatCopy(*RAT_ZERO);
  } else {
    RatInt(*multiple);
  }
  RatMul(*multiple, *twoPi);
  RatSub(x, *multiple);
}

void RatSin(Rational& x, AngleUnit unit) {
  ReduceToRadians(x, unit, Fold::kSine);
  RatSinRadians(x);
}

void RatCos(Rational& x, AngleUnit unit) {
  ReduceToRadians(x, unit, Fold::kCosine);
  RatCosRadians(x);
}

void RatTan(Rational& x, AngleUnit unit) {
  ReduceToRadians(x, unit, Fold::kTangent);
  RatTanRadians(x);
}

void RatSinRadians(Rational& x) { SineCosineSeries(x, false); }

void RatCosRadians(Rational& x) { SineCosineSeries(x, true); }

void RatTanRadians(Rational& x) {
  RationalPtr cosine = RatCopy(x);
  RatSinRadians(x);
  RatCosRadians(*cosine);
  if (RatIsZero(*cosine)) throw EngineError(ENGINE_INVALID_INPUT);
  RatDiv(x, *cosine);
}

void RatAsinSeries(Rational& x) { ArcSineSeries(x, false); }

void RatAtanSeries(Rational& x) { OddReciprocalSeries(x, true); }

void RatAsinRadians(Rational& x) {
  const int32_t sign = TakeSign(x);
  RationalPtr distanceFromOne = RatCopy(x);
  RatSub(*distanceFromOne, *RAT_ONE);
  if (RatGreaterEqual(*distanceFromOne, *RAT_NEG_EPSILON) &&
      RatLessEqual(*distanceFromOne, *RAT_EPSILON)) {
    RationalPtr quarter = RatCopy(*RAT_HALF_PI);
    RatSwap(x, *quarter);
  } else if (RatGreater(x, *RAT_POINT_85)) {
    if (RatGreater(x, *RAT_ONE)) throw EngineError(ENGINE_INVALID_INPUT);
    // asin x = pi/2 - asin(sqrt(1 - x^2)), the series argument then below 0.53.
    RationalPtr complement = RatCopy(x);
    RatMul(*complement, x);
    Negate(*complement);
    RatAdd(*complement, *RAT_ONE);
    RatRoot(*complement, *RAT_TWO);
    RatAsinSeries(*complement);
    RationalPtr result = RatCopy(*RAT_HALF_PI);
    RatSub(*result, *complement);
    RatSwap(x, *result);
  } else {
    RatAsinSeries(x);
  }
  GiveSign(x, sign);
}

void RatAcosRadians(Rational& x) {
  const int32_t sign = TakeSign(x);
  if (RatEqual(x, *RAT_ONE)) {
    RationalPtr result = RatCopy(sign < 0 ? *RAT_PI : *RAT_ZERO);
    RatSwap(x, *result);
    return;
  }
  x.numerator->sign = sign;
  RatAsinRadians(x);
  RationalPtr result = RatCopy(*RAT_HALF_PI);
  RatSub(*result, x);
  RatSwap(x, *result);
}

void RatAtanRadians(Rational& x) {
  const int32_t sign = TakeSign(x);
  if (RatGreater(x, *RAT_POINT_85)) {
    x.numerator->sign = sign;
    RationalPtr magnitude = RatCopy(x);
    magnitude->numerator->sign = 1;
    if (RatGreater(*magnitude, *RAT_TWO)) {
      // atan x = pi/2 - atan(1/x).
      RationalPtr inverse = RatCopy(*RAT_ONE);
      RatDiv(*inverse, x);
      RatAtanSeries(*inverse);
      GiveSign(*inverse, sign);
      RationalPtr result = RatCopy(*RAT_HALF_PI);
      RatSub(*result, *inverse);
      RatSwap(x, *result);
    } else {
      // atan x = asin(x / sqrt(x^2 + 1)).
      RationalPtr root = RatCopy(x);
      RatMul(*root, x);
      RatAdd(*root, *RAT_ONE);
      RatRoot(*root, *RAT_TWO);
      RatDiv(x, *root);
      RatAsinRadians(x);
      GiveSign(x, sign);
    }
  } else {
    x.numerator->sign = sign;
    RatAtanSeries(x);
  }
  // For negative x beyond 2 the step above gives pi - atan|x|, brought back to -atan|x| here
  // whether or not the trimming left it above pi/2 (when 1/x lies below the precision it can come
  // out at or just under pi/2); a difference just under -pi/2 is -pi/2. For positive x,
  // pi/2 - atan(1/x) can likewise come out a hair above pi/2: that is pi/2.
  if (sign < 0 && RatGreater(x, *RAT_ZERO)) {
    RatSub(x, *RAT_PI);
    RationalPtr negativeQuarter = RatCopy(*RAT_HALF_PI);
    Negate(*negativeQuarter);
    if (RatLess(x, *negativeQuarter)) RatSwap(x, *negativeQuarter);
  } else if (sign > 0 && RatGreater(x, *RAT_HALF_PI)) {
    RationalPtr quarter = RatCopy(*RAT_HALF_PI);
    RatSwap(x, *quarter);
  }
}

void RatRadiansToAngle(Rational& x, AngleUnit unit) {
  if (unit != ANGLE_DEGREES && unit != ANGLE_GRADS) return;
  RatDiv(x, *RAT_TWO_PI);
  RatMul(x, FullTurn(unit));
}

void RatAsin(Rational& x, AngleUnit unit) {
  RatAsinRadians(x);
  RatRadiansToAngle(x, unit);
}

void RatAcos(Rational& x, AngleUnit unit) {
  RatAcosRadians(x);
  RatRadiansToAngle(x, unit);
}

void RatAtan(Rational& x, AngleUnit unit) {
  RatAtanRadians(x);
  RatRadiansToAngle(x, unit);
}
