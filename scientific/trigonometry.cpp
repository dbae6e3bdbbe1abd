// trigonometry.cpp: trigonometric functions by power series on reduced angles.
#include "trigonometry.h"

#include <algorithm>
#include <utility>

#include "precision_raise.h"
#include "exponential.h"
#include "rational_helpers.h"
#include "series.h"
#include "two_pi.h"

namespace {

// Takes the sign off x and returns it (+1 or -1).
int32_t TakeSign(Rational& x) noexcept {
  const int32_t sign = x.Sign();
  MakeAbsolute(x);
  return sign;
}

// Gives x the sign s: the numerator's sign s, the denominator's +1.
void GiveSign(Rational& x, int32_t sign) noexcept {
  x.numerator->sign = sign;
  x.denominator->sign = 1;
}

// x = pi/2 - x: the complementary angle the inverse functions turn to.
void HalfPiMinus(Rational& x) {
  RationalPtr result = RatCopy(*RAT_HALF_PI);
  RatSub(*result, x);
  RatSwap(x, *result);
}

// True when -epsilon <= value <= epsilon, the bounds included (WithinTolerance leaves them out).
bool WithinEpsilonInclusive(const Rational& value) {
  return RatGreaterEqual(value, *RAT_NEG_EPSILON) && RatLessEqual(value, *RAT_EPSILON);
}

// Clamps a sine or cosine into [-1, 1] and snaps values within epsilon of 0 to exactly 0.
void ClampAndSnap(Rational& x) {
  RatClamp(x, *RAT_ONE);
  if (WithinEpsilonInclusive(x)) {
    Assign(x, *RAT_ZERO);
  }
}

// The sine or cosine series, then clamped and snapped.
void SineCosineSeries(Rational& x, bool cosine) {
  FactorialSeries(x, cosine, true);
  ClampAndSnap(x);
}

const Rational& HalfTurn(AngleUnit unit) { return unit == ANGLE_GRADS ? *RAT_200 : *RAT_180; }
const Rational& FullTurn(AngleUnit unit) { return unit == ANGLE_GRADS ? *RAT_400 : *RAT_360; }

constexpr int32_t kQuarterTurnsPerTurn = 4;

// An angle written as remainder + quarterTurns quarter turns, with the remainder in radians,
// |remainder| <= pi/4, and quarterTurns taken modulo 4.
struct QuarterTurns {
  RationalPtr remainder;
  int32_t quarterTurns = 0;
};

// Guard digits of the trigonometric functions: the series of the remainder and the steps after
// it (quadrant sign, snap, tangent quotient) run a word above the working precision, so that
// their trimming stays below the last shown digit at every precision.
int32_t TrigonometricGuardDigits() { return DigitsPerWord; }

// The radix digits of an angle's integer part, as RatIntegerDigitsBound counts them; 0 for an
// angle below a word.
int64_t AngleIntegerDigits(const Rational& angle) {
  return WordMagnitude(angle) > 0 ? RatIntegerDigitsBound(angle) : 0;
}

// remainder = angle - quarterTurns * quarterTurn with quarterTurns = angle / quarterTurn rounded
// half away from zero; split.quarterTurns = quarterTurns modulo 4.
void SplitAtNearestQuarter(const Rational& angle, const Rational& quarterTurn, QuarterTurns& split) {
  split.remainder = RatCopy(angle);
  split.quarterTurns = 0;
  RationalPtr turns = RatCopy(angle);
  RatDiv(*turns, quarterTurn);
  RationalPtr half = RatCopy(*RAT_HALF);
  if (angle.Sign() < 0) RatNegate(*half);
  RatAdd(*turns, *half);
  if (RatIntegerPartIsZero(*turns)) return;
  RatInt(*turns);
  // RatInt gives n/1, so the product with the quarter turn below is exact.
  RationalPtr multiple = RatCopy(*turns);
  RatMul(*multiple, quarterTurn);
  RatSub(*split.remainder, *multiple);
  RatRem(*turns, *RatFromInt(kQuarterTurnsPerTurn));  // in (-4, 4), with the sign of the angle
  split.quarterTurns = (RatToInt(*turns) + kQuarterTurnsPerTurn) % kQuarterTurnsPerTurn;
}

// A radian angle split at the nearest multiple of pi/2. Near a multiple the remainder is much
// smaller than x and needs the working precision of its own: it is formed with pi and the
// quotient carrying the integer digits of x, the working precision a second time (a remainder
// below epsilon only has to be known to lie there: sine and cosine snap it to 0) and the guard
// digits. Angles below 1/2 are their own remainder.
QuarterTurns SplitRadians(const Rational& x) {
  // pi to the digits of an angle of more than about 4 million words, and its products with the
  // angle (even the comparison with 1/2 of the largest), are longer than the largest value
  // held: they live only in here.
  const NumberCapacityRaise capacity(LargestRaisedNumberWords);
  QuarterTurns split{RatCopy(x), 0};
  if (RatIntegerPartIsZero(x)) return split;  // |x| < 1/2

  const int64_t extraDigits = AngleIntegerDigits(x) + EnginePrecision + TrigonometricGuardDigits();
  RationalPtr quarterTurn = TwoPiToDigits(EnginePrecision + extraDigits);
  {
    PrecisionRaise raise(static_cast<int32_t>(extraDigits));
    RatDiv(*quarterTurn, *RatFromInt(kQuarterTurnsPerTurn));  // pi/2
    SplitAtNearestQuarter(x, *quarterTurn, split);
  }
  // The remainder's parts are as long as the angle: cut to the digits its series works with
  // (relative to the remainder, so that one near a multiple keeps its own), before they leave
  // the raised capacity. The cut changes it by less than r^-(p + W) relative.
  PrecisionRaise raise(TrigonometricGuardDigits());
  RatTrim(*split.remainder);
  return split;
}

// An angle in degrees or grads split at the nearest quarter turn, exactly: the quotient carries
// the integer digits of the angle. The remainder, at most an eighth of a turn, is then converted
// to radians (divided by the half turn, multiplied by pi), which costs it no more than the last
// digits of pi, however near the angle lies to a quarter turn.
QuarterTurns SplitDegreesOrGrads(const Rational& x, AngleUnit unit) {
  // The same bound as RatModTrunc's: an integer part of more words than a Number holds cannot
  // be formed (a itself fits, so this only guards the precision field, which it keeps in 32 bits).
  static_assert(int64_t{MaxNumberWords + 2} * WORD_BITS < INT32_MAX / 2);
  if (WordMagnitude(x) > MaxNumberWords) throw EngineError(ENGINE_OUT_OF_MEMORY);
  const int64_t integerDigits = AngleIntegerDigits(x);
  RationalPtr quarterTurn = RatCopy(HalfTurn(unit));
  RatDiv(*quarterTurn, *RAT_TWO);
  QuarterTurns split;
  {
    PrecisionRaise raise(static_cast<int32_t>(integerDigits));
    SplitAtNearestQuarter(x, *quarterTurn, split);
  }
  PrecisionRaise raise(TrigonometricGuardDigits());
  RatDiv(*split.remainder, HalfTurn(unit));
  RatMul(*split.remainder, *RAT_PI);
  return split;
}

enum class TrigFunction { kSine, kCosine, kTangent };

// sin or cos of remainder + quarterTurns pi/2 from the series of the remainder:
// sin(r + q pi/2) is sin r, cos r, -sin r, -cos r for q = 0, 1, 2, 3; cos(r + q pi/2) is
// cos r, -sin r, -cos r, sin r. Clamped and snapped as the series results.
RationalPtr SineOrCosine(const QuarterTurns& split, TrigFunction function) {
  const int32_t turns = split.quarterTurns + (function == TrigFunction::kCosine ? 1 : 0);
  RationalPtr value = RatCopy(*split.remainder);
  FactorialSeries(*value, turns % 2 == 1, true);
  if (turns % 4 >= 2) RatNegate(*value);
  ClampAndSnap(*value);
  return value;
}

// sin, cos or tan (the quotient of the two) of an angle in the unit, within a unit of the last
// digit wherever the snap to 0 leaves a value: the angle is split at the nearest quarter turn,
// so that the series never cancels, and the tangent is refused where the snapped cosine is 0.
void TrigonometricOfAngle(Rational& x, AngleUnit unit, TrigFunction function) {
  const QuarterTurns split = unit == ANGLE_RADIANS ? SplitRadians(x) : SplitDegreesOrGrads(x, unit);
  RationalPtr result;
  {
    PrecisionRaise raise(TrigonometricGuardDigits());
    if (function == TrigFunction::kTangent) {
      result = SineOrCosine(split, TrigFunction::kSine);
      RationalPtr cosine = SineOrCosine(split, TrigFunction::kCosine);
      if (RatIsZero(*cosine)) throw EngineError(ENGINE_INVALID_INPUT);
      RatDiv(*result, *cosine);
    } else {
      result = SineOrCosine(split, function);
    }
  }
  RatTrim(*result);
  RatSwap(x, *result);
}

}  // namespace

void RatSinAndCos(const Rational& x, AngleUnit unit, RationalPtr& sine, RationalPtr& cosine) {
  const QuarterTurns split = unit == ANGLE_RADIANS ? SplitRadians(x) : SplitDegreesOrGrads(x, unit);
  {
    PrecisionRaise raise(TrigonometricGuardDigits());
    sine = SineOrCosine(split, TrigFunction::kSine);
    cosine = SineOrCosine(split, TrigFunction::kCosine);
  }
  RatTrim(*sine);
  RatTrim(*cosine);
}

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
  const NumberCapacityRaise capacity(LargestRaisedNumberWords);  // as in SplitRadians
  if (WordMagnitude(x) > 0) {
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

void RatSin(Rational& x, AngleUnit unit) { TrigonometricOfAngle(x, unit, TrigFunction::kSine); }

void RatCos(Rational& x, AngleUnit unit) { TrigonometricOfAngle(x, unit, TrigFunction::kCosine); }

void RatTan(Rational& x, AngleUnit unit) { TrigonometricOfAngle(x, unit, TrigFunction::kTangent); }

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
  if (WithinEpsilonInclusive(*distanceFromOne)) {
    Assign(x, *RAT_HALF_PI);
  } else if (RatGreater(x, *RAT_POINT_85)) {
    if (RatGreater(x, *RAT_ONE)) throw EngineError(ENGINE_INVALID_INPUT);
    // asin x = pi/2 - asin(sqrt(1 - x^2)), the series argument then below 0.53.
    RationalPtr complement = RatCopy(x);
    RatMul(*complement, x);
    RatNegate(*complement);
    RatAdd(*complement, *RAT_ONE);
    RatRoot(*complement, *RAT_TWO);
    RatAsinSeries(*complement);
    HalfPiMinus(*complement);
    RatSwap(x, *complement);
  } else {
    RatAsinSeries(x);
  }
  GiveSign(x, sign);
}

void RatAcosRadians(Rational& x) {
  const int32_t sign = TakeSign(x);
  if (RatEqual(x, *RAT_ONE)) {
    Assign(x, sign < 0 ? *RAT_PI : *RAT_ZERO);
    return;
  }
  x.numerator->sign = sign;
  RatAsinRadians(x);
  HalfPiMinus(x);
}

void RatAtanRadians(Rational& x) {
  const int32_t sign = TakeSign(x);
  if (RatGreater(x, *RAT_POINT_85)) {
    x.numerator->sign = sign;
    RationalPtr magnitude = RatCopy(x);
    MakeAbsolute(*magnitude);
    if (RatGreater(*magnitude, *RAT_TWO)) {
      // atan x = pi/2 - atan(1/x).
      RationalPtr inverse = RatCopy(*RAT_ONE);
      RatDiv(*inverse, x);
      RatAtanSeries(*inverse);
      GiveSign(*inverse, sign);
      HalfPiMinus(*inverse);
      RatSwap(x, *inverse);
    } else {
      // atan x = asin(x / sqrt(x^2 + 1)).
      RatDiv(x, *RatRootOfSquarePlusOne(x));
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
    RatNegate(*negativeQuarter);
    if (RatLess(x, *negativeQuarter)) RatSwap(x, *negativeQuarter);
  } else if (sign > 0 && RatGreater(x, *RAT_HALF_PI)) {
    Assign(x, *RAT_HALF_PI);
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
