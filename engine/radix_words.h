// radix_words.h: magnitudes converted between digits of a radix and words of 2^31. Internal
// to the engine.
#pragma once

#include <cstdint>

#include "number.h"

// The radix digits of a word magnitude, least significant first, in normal form (at least one
// digit), exponent 0, sign +1. Both conversions poll StopRequested() and stop early, incomplete,
// when it is set.
NumberPtr WordsToRadixDigits(const uint32_t* words, int64_t wordCount, uint32_t radix);
// The word magnitude of radix digits (least significant first), in normal form, exponent 0,
// sign +1. From RadixSplitDigits digits on, by halves joined with fast long products.
NumberPtr RadixDigitsToWords(const uint32_t* digits, int64_t digitCount, uint32_t radix);
// The same a word's worth of digits at a time (quadratic), for shorter strings and the tests.
NumberPtr RadixDigitsToWordsWordwise(const uint32_t* digits, int64_t digitCount, uint32_t radix);
constexpr int64_t RadixSplitDigits = 4096;
