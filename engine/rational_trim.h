// rational_trim.h: the trimming rule of fractions. Once the shorter part of a fraction exceeds
// the working precision by more than a word, both parts lose the same number of low words, so
// that lengths stay near the precision while the quotient keeps every digit it shows.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine_globals.h"
#include "rational.h"

// The words RatTrim cuts from both parts of a fraction whose parts' lower top position is
// `lowerTop`; 0 when it cuts none. With m = lowerTop, the shorter part exceeds the working
// precision by about (m - 1) * W - P radix digits; once that passes one word, both parts lose
// excess / W low words.
inline int64_t RatTrimWords(int64_t lowerTop) noexcept {
  const int64_t digitsPerWord = std::max(DigitsPerWord, 1);
  const int64_t excess = (lowerTop - 1) * digitsPerWord - EnginePrecision;
  return excess > digitsPerWord ? excess / digitsPerWord : 0;
}

// Cuts both parts by RatTrimWords of their lower top position, then removes their common power
// of 2^31.
void RatTrim(Rational& a) noexcept;
