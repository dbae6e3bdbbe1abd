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
  return EngineAbort.load(std::memory_order_relaxed) != 0;
}

SeriesCounter::SeriesCounter(int32_t start) : value_(NumFromInt(start, WORD_BASE)) {}

void SeriesCounter::Advance() {
  if (value_->digits[0] < 0x7FFFFFFFu) {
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

void OddReciprocalSeries(Rational& x, bool alternating) {
  RationalPtr multiplier = RatCopy(x);
  RatMul(*multiplier, x);
  if (alternating) multiplier->numerator->sign = -multiplier->numerator->sign;
  RationalPtr sum = RatCopy(x);
  RationalPtr term = RatCopy(x);
  SeriesCounter counter(1);
  do {
    // term * m * n / (n + 2)
    RatMul(*term, *multiplier);
    NumMul(term->numerator, counter.Value());
    counter.Advance();
    counter.Advance();
    NumMul(term->denominator, counter.Value());
    RatAdd(*sum, *term);
  } while (!SeriesShouldStop(*term));
  RatTrim(*sum);
  std::swap(x.numerator, sum->numerator);
  std::swap(x.denominator, sum->denominator);
}
