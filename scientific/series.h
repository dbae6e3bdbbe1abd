// series.h: what the power series of the scientific functions share: the stopping rule, the
// summing loop, the in-place term counter, the shortening of a multiplier, and the series
// several functions take.
#pragma once

#include <cstdint>

#include "engine.h"
#include "rational_helpers.h"

// The common stopping rule, tested after each term has been added: the term is zero, or its
// denominator's top lies more than P / DigitsPerWord + 1 words above its numerator's, or the
// user asked to stop.
bool SeriesShouldStop(const Rational& term) noexcept;

// Adds terms to `sum` until the stopping rule holds: each round `nextTerm(term)` turns the
// previous term into the next one, which is then added. The loop runs at least once; the sum
// is trimmed at the end.
template <typename NextTerm>
void SumSeries(Rational& sum, Rational& term, NextTerm nextTerm) {
  do {
    nextTerm(term);
    RatAdd(sum, term);
  } while (!SeriesShouldStop(term));
  RatTrim(sum);
}

// The running index of a series: a base-2^31 Number advanced in place.
class SeriesCounter {
 public:
  explicit SeriesCounter(int32_t start);
  // Adds one: in the lowest word while it stays below 2^31 - 1, else by a full sum.
  void Advance();
  const Number& Value() const noexcept { return *value_; }

 private:
  NumberPtr value_;
};

// part *= (n + 1)(n + 2), n the counter's value, which is left at n + 2: the step of the series
// whose terms carry a factorial of every second index.
void MultiplyByNextTwo(NumberPtr& part, SeriesCounter& counter);

// Cuts the numerator of a series multiplier to floor(P / DigitsPerWord) + 2 words (the
// precision's whole words and two guard words) when that drops two or more words (truncation),
// then removes the parts' common power of 2^31.
void ShortenNumerator(Rational& multiplier) noexcept;

// start + start m/((n+1)(n+2)) + ... with m = x^2, or -x^2 when `alternating`: the sine and
// hyperbolic sine (start x, n from 1) and the cosines (start 1, n from 0). x is replaced by the
// trimmed sum.
void FactorialSeries(Rational& x, bool startAtOne, bool alternating);
// x + s x^3/6 + 3x^5/40 + ..., each term times m n^2/((n+1)(n+2)) with m = x^2, or -x^2 when
// `alternating`: the arcsine and the inverse hyperbolic sine, for |x| <= 0.85.
void ArcSineSeries(Rational& x, bool alternating);
// x + s x^3/3 + x^5/5 + s x^7/7 + ... with s = -1 (the arctangent) or +1 (the inverse
// hyperbolic tangent), for |x| <= 0.85; x is replaced by the trimmed sum.
void OddReciprocalSeries(Rational& x, bool alternating);
