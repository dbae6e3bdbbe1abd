// series.h: what every power series of the scientific functions shares: the word magnitude of a
// value, the stopping rule, the in-place term counter and the shortening of a multiplier.
#pragma once

#include <cstdint>

#include "engine.h"

// Top position of the numerator minus that of the denominator, in words of 2^31, taken from
// the records as they stand: 0 for values between about 2^-31 and 2^31.
int64_t WordMagnitude(const Rational& value) noexcept;

// The common stopping rule, tested after each term has been added: the term is zero, or its
// denominator's top lies more than P / DigitsPerWord + 1 words above its numerator's, or the
// user asked to stop.
bool SeriesShouldStop(const Rational& term) noexcept;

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

// Cuts the numerator of a series multiplier to floor(P / DigitsPerWord) + 2 words when that
// drops two or more words (truncation), then removes the parts' common power of 2^31.
void ShortenNumerator(Rational& multiplier) noexcept;

// x + s x^3/3 + x^5/5 + s x^7/7 + ... with s = -1 (the arctangent) or +1 (the inverse
// hyperbolic tangent), for |x| <= 0.85; x is replaced by the trimmed sum.
void OddReciprocalSeries(Rational& x, bool alternating);

// True when -epsilon < value < epsilon (both strict).
bool WithinTolerance(const Rational& value);
