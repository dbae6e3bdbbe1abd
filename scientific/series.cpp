// series.cpp: the stopping rule, term counters and multiplier shortening shared by every series.
#include "series.h"

#include <algorithm>
#include <utility>

int64_t WordMagnitude(const Rational& value) noexcept {
  return value.numerator->Top() - value.denominator->Top();
}

bool SeriesShouldStop(const Rational& term) noexcept {
  if (NumIsZero(*term.numerator)) return true;
  if ((-WordMagnitude(term) - 1) * DigitsPerWord > EnginePrecision) return true;
  return StopRequested();
}

SeriesCounter::SeriesCounter(int32_t start) : value_(NumFromInt(start, WORD_BASE)) {}

void SeriesCounter::Advance() {
  if (value_->digits[0] < WORD_MASK) {
    ++value_->digits[0];
  } else {
    NumAdd(value_, *NUM_ONE, WORD_BASE);
  }
}

void ShortenNumerator(Rational& multiplier) noexcept {
  Number& numerator = *multiplier.numerator;
  Number& denominator = *multiplier.denominator;
  const int32_t excessWords = numerator.count - EnginePrecision / DigitsPerWord - 2;
  if (excessWords > 1) {
    std::copy(numerator.digits + excessWords, numerator.digits + numerator.count, numerator.digits);
    std::fill(numerator.digits + (numerator.count - excessWords), numerator.digits + numerator.count, 0u);
    numerator.count -= excessWords;
    numerator.exponent += excessWords;
  }
  const int32_t common = std::min(numerator.exponent, denominator.exponent);
  numerator.exponent -= common;
  denominator.exponent -= common;
}

bool WithinTolerance(const Rational& value) {
  return RatGreater(value, *RAT_NEG_EPSILON) && RatLess(value, *RAT_EPSILON);
}

void Negate(Rational& x) noexcept { x.numerator->sign = -x.numerator->sign; }

namespace {

// m = x^2, negated when `alternating`.
RationalPtr SquareMultiplier(const Rational& x, bool alternating) {
  RationalPtr multiplier = RatCopy(x);
  RatMul(*multiplier, x);
  if (alternating) Negate(*multiplier);
  return multiplier;
}

}  // namespace

void FactorialSeries(Rational& x, bool startAtOne, bool alternating) {
  RationalPtr multiplier = SquareMultiplier(x, alternating);
  RationalPtr sum = RatCopy(startAtOne ? *RAT_ONE : x);
  RationalPtr term = RatCopy(startAtOne ? *RAT_ONE : x);
  SeriesCounter counter(startAtOne ? 0 : 1);
  SumSeries(*sum, *term, [&](Rational& t) {
    RatMul(t, *multiplier);
    counter.Advance();
    NumMul(t.denominator, counter.Value());
    counter.Advance();
    NumMul(t.denominator, counter.Value());
  });
  RatSwap(x, *sum);
}

void ArcSineSeries(Rational& x, bool alternating) {
  RationalPtr multiplier = SquareMultiplier(x, alternating);
  RationalPtr sum = RatCopy(x);
  RationalPtr term = RatCopy(x);
  SeriesCounter counter(1);
  SumSeries(*sum, *term, [&](Rational& t) {
    RatMul(t, *multiplier);
    NumMul(t.numerator, counter.Value());
    NumMul(t.numerator, counter.Value());
    counter.Advance();
    NumMul(t.denominator, counter.Value());
    counter.Advance();
    NumMul(t.denominator, counter.Value());
  });
  RatSwap(x, *sum);
}

void OddReciprocalSeries(Rational& x, bool alternating) {
  RationalPtr multiplier = SquareMultiplier(x, alternating);
  RationalPtr sum = RatCopy(x);
  RationalPtr term = RatCopy(x);
  SeriesCounter counter(1);
  SumSeries(*sum, *term, [&](Rational& t) {
    // t * m * n / (n + 2)
    RatMul(t, *multiplier);
    NumMul(t.numerator, counter.Value());
    counter.Advance();
    counter.Advance();
    NumMul(t.denominator, counter.Value());
  });
  RatSwap(x, *sum);
}
