// computed_constants.cpp: pi from the arcsine series, e and e^(1/2) from the exponential series,
// ln 10 and ln 2 from the logarithm, and the integer constants, at the running precision.
#include "computed_constants.h"

#include <utility>

#include "precision_raise.h"
#include "engine.h"
#include "exponential.h"
#include "rational_helpers.h"
#include "trigonometry.h"

namespace {

// `function` applied to a copy of `start`.
RationalPtr Applied(const Rational& start, void (*function)(Rational&)) {
  RationalPtr value = RatCopy(start);
  function(*value);
  return value;
}

// 2^bits - 1 from a copy of 2 whose numerator is raised in base 2^31 (exact at this size).
RationalPtr PowerOfTwoLessOne(int32_t bits) {
  RationalPtr value = RatCopy(*RAT_TWO);
  NumPowRadix(value->numerator, bits, WORD_BASE);
  RatSub(*value, *RAT_ONE);
  return value;
}


}  // namespace

void ComputeEngineConstants(int64_t /*required*/) {
  NUM_ONE = NumFromInt(1, WORD_BASE);
  NUM_TWO = NumFromInt(2, WORD_BASE);
  RAT_POINT_85 = Fraction(85, 100);
  RAT_SIX = RatFromInt(6);
  RAT_TWO = RatFromInt(2);
  RAT_ZERO = RatFromInt(0);
  RAT_ONE = RatFromInt(1);
  RAT_MINUS_ONE = RatFromInt(-1);
  RAT_HALF = RatFromParts(NumCopy(*NUM_ONE), NumCopy(*NUM_TWO));
  RAT_TEN = RatFromInt(10);
  {
    // The transcendental constants with one word more than the working precision.
    PrecisionRaise raise(DigitsPerWord);
    RationalPtr pi = Applied(*RAT_HALF, RatAsinRadians);  // pi = 6 asin(1/2)
    RatMul(*pi, *RAT_SIX);
    RationalPtr twoPi = RatCopy(*pi);
    RatAdd(*twoPi, *pi);
    RationalPtr halfPi = RatCopy(*pi);
    RatDiv(*halfPi, *RAT_TWO);
    RAT_PI = std::move(pi);
    RAT_TWO_PI = std::move(twoPi);
    RAT_HALF_PI = std::move(halfPi);

    RAT_SQRT_E = Applied(*RAT_HALF, RatExpSeries);
    RAT_E = Applied(*RAT_ONE, RatExpSeries);
    RAT_LN10 = Applied(*RAT_TEN, RatLn);
    RAT_LN2 = Applied(*RAT_TWO, RatLn);
  }
  RAT_QWORD_MAX = PowerOfTwoLessOne(64);
  RAT_DWORD_MAX = PowerOfTwoLessOne(32);
  RationalPtr dwordMin = RatCopy(*RAT_DWORD_MAX);
  RatNegate(*dwordMin);
  RAT_DWORD_MIN = std::move(dwordMin);
  RAT_WORD_MAX = RatFromInt(65535);
  RAT_BYTE_MAX = RatFromInt(255);
  RAT_400 = RatFromInt(400);
  RAT_360 = RatFromInt(360);
  RAT_200 = RatFromInt(200);
  RAT_180 = RatFromInt(180);
  RAT_HUNDRED_THOUSAND = RatFromInt(100000);
  RationalPtr minusHundredThousand = RatCopy(*RAT_HUNDRED_THOUSAND);
  RatNegate(*minusHundredThousand);
  RAT_MINUS_HUNDRED_THOUSAND = std::move(minusHundredThousand);
}

void InstallComputedConstants() noexcept { EngineInstallConstantComputer(ComputeEngineConstants); }
