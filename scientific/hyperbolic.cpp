// hyperbolic.cpp: hyperbolic functions by series for small arguments, through the exponential
// and the logarithm otherwise.
#include "hyperbolic.h"

#include <utility>

#include "exponential.h"
#include "rational_helpers.h"
#include "series.h"

namespace {

// (e^x + sign * e^-x) / 2.
void ExponentialPair(Rational& x, int32_t sign) {
  RationalPtr negative = RatCopy(x);
  RatNegate(*negative);
  RatExp(x);
  RatExp(*negative);
  if (sign > 0) {
    RatAdd(x, *negative);
  } else {
    RatSub(x, *negative);
  }
  RatDiv(x, *RAT_TWO);
}

// The inverse hyperbolic tangent takes its series below 1/1024 in magnitude. From there up the
// quotient's loss, the digits of 1/x, is at most 10 bits, less than the word it has to spare in
// every radix; below it the series gains 20 bits a term.
constexpr int32_t kAtanhSeriesBelowReciprocal = 1024;

}  // namespace

void RatSinhSeries(Rational& x) { FactorialSeries(x, false, false); }

void RatCoshSeries(Rational& x) { FactorialSeries(x, true, false); }

void RatSinh(Rational& x) {
  // |x| >= 1 through the exponential, as for cosh: its bound of 100000 then holds for negative x
  // too, which the series would otherwise sum however large they are.
  RationalPtr magnitude = RatCopy(x);
  MakeAbsolute(*magnitude);
  if (RatGreaterEqual(*magnitude, *RAT_ONE)) {
    ExponentialPair(x, -1);
  } else {
    RatSinhSeries(x);
  }
}

void RatCosh(Rational& x) {
  MakeAbsolute(x);
  if (RatGreaterEqual(x, *RAT_ONE)) {
    ExponentialPair(x, 1);
  } else {
    RatCoshSeries(x);
  }
  if (RatLess(x, *RAT_ONE)) {
    Assign(x, *RAT_ONE);
  }
}

void RatTanh(Rational& x) {
  RationalPtr cosh = RatCopy(x);
  RatSinh(x);
  RatCosh(*cosh);
  // sinh / cosh by two products; cosh is at least 1.
  NumMul(x.numerator, *cosh->denominator);
  NumMul(x.denominator, *cosh->numerator);
}

void RatAsinh(Rational& x) {
  RationalPtr negativeBound = RatCopy(*RAT_POINT_85);
  RatNegate(*negativeBound);
  if (RatGreater(x, *RAT_POINT_85) || RatLess(x, *negativeBound)) {
    // asinh x = ln(x + sqrt(x^2 + 1)). For negative x that sum cancels, so asinh(x) is taken
    // as -asinh(-x), asinh being odd.
    const bool negative = x.Sign() < 0;
    if (negative) RatNegate(x);
    RatAdd(x, *RatRootOfSquarePlusOne(x));
    RatLn(x);
    if (negative) RatNegate(x);
    return;
  }
  ArcSineSeries(x, true);  // x - x^3/6 + 3x^5/40 - ...
}

void RatAcosh(Rational& x) {
  if (RatLess(x, *RAT_ONE)) throw EngineError(ENGINE_INVALID_INPUT);
  RatAdd(x, *RatRootOfSquareMinusOne(x));
  RatLn(x);
}

void RatAtanh(Rational& x) {
  // Near 0 the quotient below is 1 + 2x, whose stored digits keep only about the precision
  // plus one word minus the digits of 1/x: the series x + x^3/3 + ... keeps them all there.
  RationalPtr magnitude = RatCopy(x);
  MakeAbsolute(*magnitude);
  RationalPtr small = RatFromInt(1);
  RationalPtr scale = RatFromInt(kAtanhSeriesBelowReciprocal);
  RatDiv(*small, *scale);
  if (RatLess(*magnitude, *small)) {
    OddReciprocalSeries(x, false);
    return;
  }
  // ln((1 + x) / (1 - x)) / 2, the quotient formed as -(x + 1) / (x - 1).
  RationalPtr below = RatCopy(x);
  RatSub(*below, *RAT_ONE);
  RatAdd(x, *RAT_ONE);
  RatDiv(x, *below);
  RatNegate(x);
  RatLn(x);
  RatDiv(x, *RAT_TWO);
}
