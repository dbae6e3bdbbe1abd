// factorial.cpp: the factorial by products, extended to non-integers through the gamma series.
#include "factorial.h"

#include <cmath>
#include <utility>
#include <vector>

#include "precision_raise.h"
#include "exponential.h"
#include "rational_helpers.h"
#include "series.h"

namespace {

// The words of n! in base 2^31, from ln n! = ln Gamma(n + 1): floor(log2 n! / 31) + 1. The
// double's relative error (below 1e-15 of at most a few times 10^8 bits) moves the estimate by
// far less than a bit, so it only errs for an n! within a bit of a word boundary.
double FactorialWords(double n) noexcept {
  return std::floor(std::lgamma(n + 1) / std::log(2.0) / WORD_BITS) + 1;
}

// The integer n when x is n / 1 held exactly as one numerator word over a unit denominator
// (either part may be negative, x is positive), with n >= 2; else 0. For such an x the
// downward loop multiplies only integers over the denominator 1, which the trimming never
// touches: its product is the exact n!. An integer over a unit denominator whose factorial a
// Number cannot hold (every one of two words or more, n >= 2^31) raises ENGINE_OUT_OF_MEMORY at
// once, the error its product would end in after hours.
uint32_t ExactIntegerArgument(const Rational& x) {
  const Number& numerator = *x.numerator;
  const Number& denominator = *x.denominator;
  const bool unitDenominator =
      denominator.count == 1 && denominator.digits[0] == 1 && denominator.exponent == 0;
  if (!unitDenominator || x.Sign() < 0 || numerator.exponent < 0) return 0;
  if (numerator.Top() > 1) throw EngineError(ENGINE_OUT_OF_MEMORY);
  if (numerator.digits[0] < 2) return 0;
  if (FactorialWords(numerator.digits[0]) > MaxNumberWords) throw EngineError(ENGINE_OUT_OF_MEMORY);
  return numerator.digits[0];
}

// From this many words on, P's numerator takes the run below instead of one RatMul a step: up
// to about there RatMul forms its products from short high-word products (parts of up to 64
// words), beyond it each step would be a full long product. Any threshold gives the same records;
// this one only decides where the run starts to pay.
constexpr int32_t kLongNumeratorWords = 64;

// The run needs P's numerator N at least this many words above its denominator D, top position
// against top position, so that D's top stays the lower one that decides every cut: N / D >= 1
// keeps Top(N) >= Top(D). A gap of g words makes N / D > B^(g - 1) (B = 2^31), and no step of
// the loop brings the ratio down by much: a factor x >= 1 never lowers it, flooring D only
// raises it, and flooring N at a cut of w words costs less than B^w / N, which is less than
// D / N because the cut stays below D's top by the precision's words. So while N / D > B / 2
// a step loses less than a part in 2^30, a run of kMaxStepsPerRun steps less than a part in
// 2^14, and two words (N / D > B) would already keep the ratio far above 1; the third is margin.
constexpr int64_t kMinimumTopGapWords = 3;

// Runs of at most this many steps at a time keep the list of factors small; a run picks up where
// the last one ended, its gap checked again. By the argument above any run shorter than 2^29
// steps would keep the denominator's top the lower one.
constexpr size_t kMaxStepsPerRun = size_t{1} << 16;

// The denominator is trimmed through RatTrim with a stand-in numerator B^e, e the denominator's
// top plus this many words. Any e at or above that top serves: the stand-in's top e + 1 stays
// above the denominator's, so the denominator's decides the cut, and the cut (below that top)
// comes off e alone, leaving the common power of B that RatTrim removes at zero.
constexpr int64_t kStandInHeadroomWords = 64;

// The downward loop's steps P = P * x, x = x - 1 while x >= 1, when the loop has made P's
// numerator long: the steps are collected (x and P's short denominator advanced exactly as the
// loop would, P's trimming taken from RatTrim itself) and P's numerator goes through all of
// them at once. Returns false, changing nothing, when P is not in that shape.
//
// Why the records match the loop's: every part involved has exponent 0, so P's numerator only
// ever gets multiplied and cut by whole low words; and while the numerator keeps its lead of
// kMinimumTopGapWords over the denominator and every factor x is at least 1, the lower top
// position that decides each cut is the denominator's alone.
bool RunLongDownwardSteps(Rational& product, Rational& x) {
  Number& numerator = *product.numerator;
  if (numerator.count < kLongNumeratorWords || numerator.exponent != 0 ||
      product.denominator->exponent != 0 ||
      numerator.Top() < product.denominator->Top() + kMinimumTopGapWords) {
    return false;
  }
  RationalPtr shortPart = RatAlloc();
  shortPart->denominator = NumCopy(*product.denominator);
  shortPart->numerator = NumFromInt(1, WORD_BASE);
  int32_t numeratorSign = numerator.sign;
  std::vector<TrimmedStep> steps;
  while (!StopRequested() && steps.size() < kMaxStepsPerRun && x.numerator->exponent == 0 &&
         x.denominator->exponent == 0 && x.Sign() > 0 && !NumLess(*x.numerator, *x.denominator)) {
    numeratorSign *= x.numerator->sign;
    NumMul(shortPart->denominator, *x.denominator);
    const int32_t standIn =
        static_cast<int32_t>(shortPart->denominator->Top() + kStandInHeadroomWords);
    shortPart->numerator->exponent = standIn;
    RatTrim(*shortPart);
    NumberPtr factor = NumCopy(*x.numerator);
    factor->sign = 1;
    steps.push_back(TrimmedStep{std::move(factor), standIn - shortPart->numerator->exponent});
    RatSub(x, *RAT_ONE);
  }
  if (steps.empty()) return false;
  NumberPtr result = NumTrimmedProduct(numerator, steps);
  result->sign = numeratorSign;
  product.numerator = std::move(result);
  product.denominator = std::move(shortPart->denominator);
  return true;
}

}  // namespace

void RatFactorial(Rational& x) {
  RationalPtr product = RatCopy(*RAT_ONE);
  RationalPtr fraction = RatCopy(x);
  RatFrac(*fraction);
  if ((RatIsZero(*fraction) || IsNegligible(*fraction)) && !RatIsZero(x) && x.Sign() < 0) {
    throw EngineError(ENGINE_INVALID_INPUT);
  }
  if (const uint32_t n = ExactIntegerArgument(x); n != 0) {
    // The loop below would form the same record one factor at a time: numerator n! with the
    // sign of x's numerator, exponent 0; denominator 1 with the sign of x's denominator.
    // The prime factorisation gets it with squarings and fast long products. When stopped, a
    // partial product.
    NumberPtr numerator = NumFactorial(n);
    numerator->sign = x.numerator->sign;
    NumberPtr denominator = NumCopy(*NUM_ONE);
    denominator->sign = x.denominator->sign;
    x.numerator = std::move(numerator);
    x.denominator = std::move(denominator);
    return;
  }
  // Downward: x (x - 1) ... while x stays positive and not negligible.
  while (RatGreater(x, *RAT_ZERO) && !StopRequested()) {
    if (IsNegligible(x)) break;
    if (RunLongDownwardSteps(*product, x)) continue;
    RatMul(*product, x);
    RatSub(x, *RAT_ONE);
  }
  RatFactorialFromDownwardProduct(x, *product);
}

void RatFactorialFromDownwardProduct(Rational& x, Rational& product) {
  if (IsNegligible(x)) {
    // A near-integer argument from either side: the exact integer factorial.
    Assign(x, *RAT_ZERO);
    RatInt(product);
  }
  // Upward: divide by (x + 1) (x + 2) ... while x is below -1.
  while (RatLess(x, *RAT_MINUS_ONE) && !StopRequested()) {
    RatAdd(x, *RAT_ONE);
    RatDiv(product, x);
  }
  if (StopRequested()) {
    RatSwap(x, product);  // stopped by the user: the partial product, without an error
    return;
  }
  if (RatNotEqual(x, *RAT_ZERO)) {
    RatAdd(x, *RAT_ONE);  // now in (0, 1)
    RatGamma(x);
    RatMul(x, product);
  } else {
    RatSwap(x, product);
  }
}

// gamma(y, N) = N^y * sum over j of (N^2j / (2j)!) (1/(y + 2j) - N / ((2j + 1)(y + 2j + 1))),
// summed at a precision raised by g digits against the cancellation of terms up to e^N.
void RatGamma(Rational& y) {
  const int32_t precision = EnginePrecision;
  const int32_t radix = EngineRadix;

  // C = p ln r + 2; N = C + y ln C + 1.
  RationalPtr lnRadix = RatFromInt(radix);
  RatLn(*lnRadix);
  RationalPtr cutoffBase = RatFromInt(precision);
  RatMul(*cutoffBase, *lnRadix);
  RatAdd(*cutoffBase, *RAT_TWO);
  RationalPtr cutoff = RatCopy(*cutoffBase);
  RatLn(*cutoff);
  RatMul(*cutoff, y);
  RatAdd(*cutoff, *cutoffBase);
  RatAdd(*cutoff, *RAT_ONE);

  // g = int(ln(N^(y + 3/2) e^N) - ln r).
  RationalPtr threeHalves = RatFromInt(3);
  RatDiv(*threeHalves, *RAT_TWO);
  RationalPtr exponent = RatCopy(y);
  RatAdd(*exponent, *threeHalves);
  RationalPtr size = RatCopy(*cutoff);
  RatPow(*size, *exponent);
  RationalPtr growth = RatCopy(*cutoff);
  RatExp(*growth);
  RatMul(*size, *growth);
  RatLn(*size);
  RatSub(*size, *lnRadix);
  const int32_t extra = RatToInt(*size);

  PrecisionRaise raise(extra);
  RationalPtr factorialRatio = RatCopy(*RAT_ONE);  // (2j)! / N^2j
  SeriesCounter counter(0);
  RationalPtr power = RatCopy(*cutoff);
  RatPow(*power, y);  // N^y
  RationalPtr cutoffSquared = RatCopy(*cutoff);
  RatMul(*cutoffSquared, *cutoff);
  // S = 1/y - N/(y + 1).
  RationalPtr sum = RatCopy(*RAT_ONE);
  RatDiv(*sum, y);
  RationalPtr second = RatCopy(y);
  RatAdd(*second, *RAT_ONE);
  RationalPtr secondTerm = RatCopy(*cutoff);
  RatDiv(*secondTerm, *second);
  RatSub(*sum, *secondTerm);
  // tau = r^-p / r, with p the precision at entry.
  RationalPtr threshold = RatFromInt(radix);
  RatPowInt(*threshold, -precision);
  RatDiv(*threshold, *RAT_RADIX);
  RationalPtr term = RatCopy(*RAT_TWO);

  while (!RatIsZero(*term) && RatGreater(*term, *threshold) && !StopRequested()) {
    RatAdd(y, *RAT_TWO);
    MultiplyByNextTwo(factorialRatio->numerator, counter);
    RatDiv(*factorialRatio, *cutoffSquared);
    // t = N / ((k + 1)(y + 1)).
    RationalPtr divisor = RatAlloc();
    divisor->numerator = NumCopy(counter.Value());
    divisor->denominator = NumFromInt(1, WORD_BASE);
    RatAdd(*divisor, *RAT_ONE);
    RationalPtr yPlusOne = RatCopy(y);
    RatAdd(*yPlusOne, *RAT_ONE);
    RatMul(*divisor, *yPlusOne);
    RationalPtr next = RatCopy(*cutoff);
    RatDiv(*next, *divisor);
    // t = (1/y - t) / F.
    RationalPtr inverse = RatCopy(*RAT_ONE);
    RatDiv(*inverse, y);
    RatSub(*inverse, *next);
    RatDiv(*inverse, *factorialRatio);
    RatAdd(*sum, *inverse);
    MakeAbsolute(*inverse);
    term = std::move(inverse);
  }
  RatMul(*sum, *power);
  RatSwap(y, *sum);
}
