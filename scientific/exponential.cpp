// exponential.cpp: exponential and logarithm series with their argument reductions, powers and
// roots.
#include "exponential.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "guard_digits.h"
#include "rational_helpers.h"
#include "series.h"

namespace {

// x^n for a count n of any 64-bit size, by powers of 2^30 where n does not fit 32 bits.
void PowerWide(Rational& x, int64_t n) {
  const bool reciprocal = n < 0;
  uint64_t magnitude = reciprocal ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  if (magnitude <= INT32_MAX) {
    RatPowInt(x, static_cast<int32_t>(reciprocal ? -static_cast<int64_t>(magnitude) : magnitude));
    return;
  }
  if (RatIsZero(x) && reciprocal) throw EngineError(ENGINE_DIVIDE_BY_ZERO);
  constexpr int32_t step = 1 << 30;
  RationalPtr high = RatCopy(x);
  RatPowInt(*high, step);
  RatPowInt(*high, static_cast<int32_t>(magnitude / step));
  RatPowInt(x, static_cast<int32_t>(magnitude % step));
  RatMul(x, *high);
  if (reciprocal) std::swap(x.numerator, x.denominator);
}

// Guard digits for a power with a count below `countBound`, e^n and x^n alike: each trimmed
// squaring doubles the relative error carried so far, so x^n carries n times the relative error
// of x and of one trimming, and the digits of n past the first are lost from the result (for e^x
// the absolute error of x becomes the relative error of the result in the same way). Such counts
// are powered with those digits and a word more, which covers the trimming of the steps, then
// trimmed back; counts below the radix lose no digit and take none.
int32_t PowerGuardDigits(uint64_t countBound) {
  const auto radix = static_cast<uint64_t>(EngineRadix);
  int32_t lostDigits = 0;
  for (uint64_t rest = countBound / radix; rest != 0; rest /= radix) ++lostDigits;
  return lostDigits > 0 ? lostDigits + DigitsPerWord : 0;
}

// True when |exponent| exceeds 100000, the bound of every exponential formed here (e^100000 is
// about 10^43429).
bool BeyondExponentBound(const Rational& exponent) {
  return RatGreater(exponent, *RAT_HUNDRED_THOUSAND) ||
         RatLess(exponent, *RAT_MINUS_HUNDRED_THOUSAND);
}

// An estimate of |y ln x| above this lies far beyond RatExp's bound of 100000 whatever its error:
// the exponent is refused there and takes no guard digits (and the estimate, which may be huge,
// is not converted to a count). So is an estimate that is not a number: |y| beyond a double's
// range (2^1024) makes 2^(log2 |y|) infinite, and the product with a log2 x of 0 (x within
// 2^-30 of 1 in its leading words, yet not 1 within the tolerance) NaN; |y ln x| is then at
// least 2^1024 times the tolerance, refused as well.
constexpr double kRefusedExponentEstimate = 200000.0;
// The estimate's count is raised by these margins against its own error, which stays below 1%
// wherever |log2 x| exceeds about 10^-7 (each part's leading-word logarithm errs by up to about
// 2^-30); nearer to 1 the estimate can be far off.
constexpr double kEstimateRelativeMargin = 1.01;
constexpr double kEstimateAbsoluteMargin = 1.0;

// x^n with the guard digits of its count.
void PowerWideWithGuard(Rational& x, int64_t n) {
  const uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  ComputeWithGuardDigits(PowerGuardDigits(magnitude), x, [&] { PowerWide(x, n); });
}

// A negative base has a real power only for exponents y in (-1, 0) whose inverse is an odd
// integer within the tolerance (-1/3, -1/5, ...): the odd roots of the reciprocal. Positive
// exponents below 1 (the cube root through Inv x^3) are refused by design.
bool IsInverseOfOddInteger(const Rational& y) {
  if (!(RatGreater(y, *RAT_MINUS_ONE) && RatLess(y, *RAT_ZERO))) return false;
  RationalPtr inverse = RatCopy(*RAT_ONE);
  RatDiv(*inverse, y);
  MakeAbsolute(*inverse);
  // The nearest integer n to |1/y|, and how far |1/y| lies from it.
  RationalPtr fraction = RatCopy(*inverse);
  RatFrac(*fraction);
  RationalPtr nearest = RatCopy(*inverse);
  RatSub(*nearest, *fraction);
  RationalPtr distance = RatCopy(*fraction);
  if (RatGreater(*fraction, *RAT_HALF)) {
    RatAdd(*nearest, *RAT_ONE);
    RationalPtr complement = RatCopy(*RAT_ONE);
    RatSub(*complement, *fraction);
    RatSwap(*distance, *complement);
  }
  if (!WithinTolerance(*distance)) return false;
  // n is odd when n/2 has the fractional part 1/2.
  RatDiv(*nearest, *RAT_TWO);
  RatFrac(*nearest);
  return RatEqual(*nearest, *RAT_HALF);
}

// sqrt(x^2 + 1) or sqrt(x^2 - 1), as `shift` adds or subtracts the 1.
RationalPtr RootOfSquareShifted(const Rational& x, void (*shift)(Rational&, const Rational&)) {
  RationalPtr root = RatCopy(x);
  RatMul(*root, x);
  shift(*root, *RAT_ONE);
  RatRoot(*root, *RAT_TWO);
  return root;
}

}  // namespace

// Sum of x^k / k!; each term is the previous times x, its denominator times k (untrimmed).
void RatExpSeries(Rational& x) {
  RationalPtr sum = RatCopy(*RAT_ONE);
  RationalPtr term = RatCopy(*RAT_ONE);
  SeriesCounter counter(0);
  SumSeries(*sum, *term, [&](Rational& t) {
    RatMul(t, x);
    counter.Advance();
    NumMul(t.denominator, counter.Value());
  });
  RatSwap(x, *sum);
}

void RatExp(Rational& x) {
  if (BeyondExponentBound(x)) throw EngineError(ENGINE_INVALID_INPUT);
  RationalPtr integerPart = RatCopy(x);
  RatInt(*integerPart);
  const int32_t power = RatToInt(*integerPart);
  const int32_t guardDigits = PowerGuardDigits(static_cast<uint64_t>(std::abs(int64_t{power})));
  RationalPtr result = RatCopy(x);
  ComputeWithGuardDigits(guardDigits, *result, [&] {
    RationalPtr wholePower = RatCopy(*RAT_E);
    RatPowInt(*wholePower, power);
    RatSub(*result, *integerPart);
    if (WithinTolerance(*result)) {
      RatSwap(*result, *wholePower);  // integers need no series
    } else {
      RatExpSeries(*result);
      RatMul(*result, *wholePower);
    }
  });
  RatSwap(x, *result);
}

// ln(1 + y) = y - y^2/2 + y^3/3 - ... with y = x - 1 in [0, 0.65).
void RatLnSeries(Rational& x) {
  // y = x - 1 on the parts, exactly: numerator - denominator over the denominator.
  RationalPtr y = RatExactSum(x, *RAT_ONE, true);
  RatSwap(x, *y);
  RationalPtr sum = RatCopy(x);
  RationalPtr term = RatCopy(x);
  RationalPtr multiplier = RatCopy(x);
  RatNegate(*multiplier);
  SeriesCounter counter(1);
  SumSeries(*sum, *term, [&](Rational& t) {
    RatMul(t, *multiplier);
    NumMul(t.numerator, counter.Value());
    counter.Advance();
    NumMul(t.denominator, counter.Value());
    ShortenNumerator(*multiplier);  // for the next term; the sum does not read it
  });
  RatSwap(x, *sum);
}

void RatLn(Rational& x) {
  if (RatLessEqual(x, *RAT_ZERO)) throw EngineError(ENGINE_INVALID_INPUT);
  const bool inverted = RatLess(x, *RAT_ONE);
  if (inverted) std::swap(x.numerator, x.denominator);  // ln x = -ln(1/x)

  // Whole words: x = x' * 2^(31k) with x' below 2^62, ln x = ln x' + 31k ln 2.
  RationalPtr wordsPart;
  const int64_t magnitude = WordMagnitude(x);
  if (magnitude > 1) {
    const int64_t words = magnitude - 1;
    RatScaleByWords(x, -words, true);
    wordsPart = RatFromInt(static_cast<int32_t>(WORD_BITS * words));
    RatMul(*wordsPart, *RAT_LN2);
    ShortenNumerator(x);
  } else {
    wordsPart = RatCopy(*RAT_ZERO);
  }

  // Factors of e^(1/2), until x is at most e^(1/2).
  int32_t halves = 0;
  while (RatGreater(x, *RAT_SQRT_E) && !StopRequested()) {
    RatDiv(x, *RAT_SQRT_E);
    ++halves;
  }
  RatLnSeries(x);

  RationalPtr halvesPart = RatFromInt(halves);
  RatDiv(*halvesPart, *RAT_TWO);
  RatAdd(*wordsPart, *halvesPart);
  RatAdd(x, *wordsPart);
  RatTrim(x);
  if (inverted) RatNegate(x);
}

void RatLog10(Rational& x) {
  RatLn(x);
  RatDiv(x, *RAT_LN10);
}

bool RatHasOddRootPower(const Rational& y) { return IsInverseOfOddInteger(y); }

int64_t RatIntegerPowerCount(const Rational& x, const Rational& integer) {
  // RatToInt refuses counts beyond 2^32 - 1 and wraps those from 2^31 on; read them whole.
  const int32_t wrapped = RatToInt(integer);
  const uint32_t bits = static_cast<uint32_t>(wrapped);
  const int64_t count = integer.Sign() < 0 ? -int64_t{0u - bits} : int64_t{bits};
  if (count == 0) return 0;
  // |n ln x| from the leading words (within 1% where |log2 x| exceeds 10^-7) settles every
  // count well inside the bound; near the bound, or near x = 1, the logarithm decides.
  const double log2Estimate = std::fabs(RatLog2Estimate(x));
  const double estimate = static_cast<double>(count < 0 ? -count : count) * log2Estimate *
                          std::log(2.0);
  constexpr double kClearlyInside = 90000.0;
  if (log2Estimate > 1e-6 && estimate < kClearlyInside) return count;
  RationalPtr logarithm = RatCopy(x);
  MakeAbsolute(*logarithm);
  RatLn(*logarithm);
  RatMul(*logarithm, integer);
  if (BeyondExponentBound(*logarithm)) throw EngineError(ENGINE_INVALID_INPUT);
  return count;
}

void RatPowCount(Rational& x, int64_t count) { PowerWideWithGuard(x, count); }

void RatPow(Rational& x, const Rational& y) {
  int32_t sign = NumIsZero(*x.numerator) ? 1 : x.Sign();
  MakeAbsolute(x);

  if (RatIsZero(x)) {
    if (RatLess(y, *RAT_ZERO)) throw EngineError(ENGINE_INVALID_INPUT);
    Assign(x, RatIsZero(y) ? *RAT_ONE : *RAT_ZERO);  // 0^0 = 1
    return;
  }
  RationalPtr distanceFromOne = RatCopy(x);
  RatSub(*distanceFromOne, *RAT_ONE);
  if (sign == 1 && WithinTolerance(*distanceFromOne)) {
    Assign(x, *RAT_ONE);
    return;
  }

  RationalPtr fraction = RatCopy(y);
  RatFrac(*fraction);
  if (WithinTolerance(*fraction)) {
    // An integer exponent: exact powering, after checking that e^(y ln|x|) stays in range.
    RationalPtr integer = RatCopy(y);
    RatSub(*integer, *fraction);
    const int64_t count = RatIntegerPowerCount(x, *integer);
    PowerWideWithGuard(x, count);
    if (count % 2 == 0) sign = 1;
  } else {
    if (sign == -1 && !IsInverseOfOddInteger(y)) throw EngineError(ENGINE_INVALID_INPUT);
    // e^(y ln x). An exponent of several integer digits turns the error of ln x into as many
    // lost digits of the result, so ln x, the product and the exponential are worked out with
    // the guard digits of that exponent.
    // |y ln x| = |y| |log2 x| ln 2 (neither x nor y is 0 here).
    const double exponentEstimate =
        std::fabs(std::exp2(RatLog2Estimate(y)) * RatLog2Estimate(x) * std::log(2.0));
    const int32_t guardDigits =
        !(exponentEstimate <= kRefusedExponentEstimate)  // NaN included
            ? 0
            : PowerGuardDigits(static_cast<uint64_t>(exponentEstimate * kEstimateRelativeMargin +
                                                     kEstimateAbsoluteMargin));
    RationalPtr exponent = RatCopy(y);
    ComputeWithGuardDigits(guardDigits, *exponent, [&] {
      RationalPtr logarithm = RatCopy(x);
      RatLn(*logarithm);
      RatMul(*exponent, *logarithm);
      RatExp(*exponent);
    });
    RatSwap(x, *exponent);
  }
  x.numerator->sign *= sign;
}

void RatRoot(Rational& x, const Rational& y) {
  RationalPtr inverse = RatCopy(*RAT_ONE);
  RatDiv(*inverse, y);
  RatPow(x, *inverse);
}

RationalPtr RatRootOfSquarePlusOne(const Rational& x) { return RootOfSquareShifted(x, RatAdd); }

RationalPtr RatRootOfSquareMinusOne(const Rational& x) { return RootOfSquareShifted(x, RatSub); }
