// series.cpp: the stopping rule, term counters, multiplier shortening and the shared series.
#include "series.h"

#include <algorithm>
#include <utility>

bool SeriesShouldStop(const Rational& term) noexcept {
  if (NumIsZero(*term.numerator)) return true;
  if ((-WordMagnitude(term) - 1) * DigitsPerWord > EnginePrecision) return true;
  return StopRequested();
}

SeriesCounter::SeriesCounter(int32_t start) : value_(NumFromInt(start, WORD_BASE)) {}

void SeriesCounter::Advance() { NumIncrement(value_); }

namespace {

// A numerator cut to the precision's whole words and this many more keeps floor(P / W) + 1 words
// below its top, so the cut changes the multiplier by less than a part in B^(floor(P / W) + 1),
// B = 2^31, which is below r^-P since a word holds more than W radix digits.
constexpr int32_t kMultiplierGuardWords = 2;

}  // namespace

void ShortenNumerator(Rational& multiplier) noexcept {
  const int32_t excessWords =
      multiplier.numerator->count - EnginePrecision / DigitsPerWord - kMultiplierGuardWords;
  if (excessWords > 1) NumDropLowWords(*multiplier.numerator, excessWords);
  RatRemoveCommonWords(multiplier);
}

void MultiplyByNextTwo(NumberPtr& part, SeriesCounter& counter) {
  counter.Advance();
  NumMul(part, counter.Value());
  counter.Advance();
  NumMul(part, counter.Value());
}

namespace {

// x replaced by the trimmed sum start + t1 + t2 + ..., t0 = start, each term the previous times
// m = x^2 (-x^2 when `alternating`) and then rescaled by `scaleTerm(term, counter)`, the counter
// starting at `firstIndex`.
template <typename ScaleTerm>
void SquareStepSeries(Rational& x, const Rational& start, int32_t firstIndex, bool alternating,
                      ScaleTerm scaleTerm) {
  RationalPtr multiplier = RatCopy(x);
  RatMul(*multiplier, x);
  if (alternating) RatNegate(*multiplier);
  RationalPtr sum = RatCopy(start);
  RationalPtr term = RatCopy(start);
  SeriesCounter counter(firstIndex);
  SumSeries(*sum, *term, [&](Rational& t) {
    RatMul(t, *multiplier);
    scaleTerm(t, counter);
  });
  RatSwap(x, *sum);
}

}  // namespace

void FactorialSeries(Rational& x, bool startAtOne, bool alternating) {
  // t * m / ((n + 1)(n + 2))
  SquareStepSeries(x, startAtOne ? *RAT_ONE : x, startAtOne ? 0 : 1, alternating,
                   [](Rational& t, SeriesCounter& counter) {
                     MultiplyByNextTwo(t.denominator, counter);
                   });
}

void ArcSineSeries(Rational& x, bool alternating) {
  // t * m n^2 / ((n + 1)(n + 2))
  SquareStepSeries(x, x, 1, alternating, [](Rational& t, SeriesCounter& counter) {
    NumMul(t.numerator, counter.Value());
    NumMul(t.numerator, counter.Value());
    MultiplyByNextTwo(t.denominator, counter);
  });
}

void OddReciprocalSeries(Rational& x, bool alternating) {
  // t * m n / (n + 2)
  SquareStepSeries(x, x, 1, alternating, [](Rational& t, SeriesCounter& counter) {
    NumMul(t.numerator, counter.Value());
    counter.Advance();
    counter.Advance();
    NumMul(t.denominator, counter.Value());
  });
}
