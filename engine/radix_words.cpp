// radix_words.cpp: conversion of magnitudes between radix digits and words of 2^31, a word's
// worth of radix digits (radix^DigitsPerWord < 2^31) at a time.
#include "radix_words.h"

#include <algorithm>

#include "digit_arithmetic.h"
#include "digit_loops.h"
#include "magnitude.h"
#include "number_internal.h"

namespace {

// The largest power of the radix below 2^31, and its exponent: a word's worth of radix digits.
struct Chunk {
  uint64_t value;
  int32_t digits;
};

Chunk RadixChunk(uint32_t radix) {
  Chunk chunk{1, 0};
  while (chunk.value * radix < WORD_BASE) {
    chunk.value *= radix;
    ++chunk.digits;
  }
  return chunk;
}

}  // namespace

// The radix digits of a word magnitude, least significant first (at least one digit).
// Repeated division by radix^DigitsPerWord yields DigitsPerWord digits at a time.
NumberPtr WordsToRadixDigits(const uint32_t* words, int64_t wordCount, uint32_t radix) {
  const auto [chunk, chunkDigits] = RadixChunk(radix);
  DigitBuffer work(static_cast<size_t>(std::max<int64_t>(wordCount, 1)));
  for (int64_t i = 0; i < wordCount; ++i) work[i] = words[i];
  int64_t length = SignificantLength(work.data(), wordCount);
  // Each word holds at most 31 bits, each radix digit at least 1 bit.
  const int64_t maxDigits = wordCount * WORD_BITS + chunkDigits + 1;
  DigitBuffer digits(static_cast<size_t>(maxDigits));
  int64_t produced = 0;
  // Each round costs a pass over the words: a long conversion polls StopRequested() every 16 rounds
  // and stops early, incomplete, when it is set.
  for (int64_t round = 0; length > 0; ++round) {
    if ((round & 15) == 15 && StopRequested()) break;
    uint64_t rest = DivideByDigit(work.data(), work.data(), length, static_cast<uint32_t>(chunk));
    length = SignificantLength(work.data(), length);
    for (int32_t k = 0; k < chunkDigits; ++k) {
      digits[produced++] = static_cast<uint32_t>(rest % radix);
      rest /= radix;
    }
  }
  return NumFromDigits(digits.data(), std::max<int64_t>(produced, 1), 0, 1);
}

// The word magnitude of radix digits (least significant first), by Horner's rule taking
// DigitsPerWord digits at a time.
NumberPtr RadixDigitsToWordsWordwise(const uint32_t* digits, int64_t digitCount, uint32_t radix) {
  const auto [chunk, chunkDigits] = RadixChunk(radix);
  // A radix digit holds at most 6 bits.
  const int64_t maxWords = digitCount * 6 / WORD_BITS + 2;
  DigitBuffer words(static_cast<size_t>(maxWords));
  int64_t length = 0;
  int64_t next = digitCount - 1;
  // As above: a long conversion polls StopRequested() every 16 rounds.
  for (int64_t round = 0; next >= 0; ++round) {
    if ((round & 15) == 15 && StopRequested()) break;
    uint64_t scale = 1;
    uint64_t value = 0;
    for (int32_t k = 0; k < chunkDigits && next >= 0; ++k, --next) {
      value = value * radix + digits[next];
      scale *= radix;
    }
    // words = words * scale + value, value < scale <= chunk < 2^31: one word of carry at most.
    const uint32_t carry = MultiplyByDigit(words.data(), words.data(), length,
                                           static_cast<uint32_t>(scale), static_cast<uint32_t>(value));
    if (carry != 0) words[length++] = carry;
  }
  return NumFromDigits(words.data(), std::max<int64_t>(length, 1), 0, 1);
}

// Long digit strings split in halves: value = value(high digits) * radix^low + value(low
// digits), the products by the fast long multiplication. The exact value is unique, and both
// forms end in the normal form with exponent 0 and sign +1, so the record is the word-wise one.
NumberPtr RadixDigitsToWords(const uint32_t* digits, int64_t digitCount, uint32_t radix) {
  if (digitCount < RadixSplitDigits) return RadixDigitsToWordsWordwise(digits, digitCount, radix);
  const int64_t low = digitCount / 2;
  NumberPtr value = RadixDigitsToWords(digits + low, digitCount - low, radix);
  NumberPtr lowValue = RadixDigitsToWords(digits, low, radix);
  NumberPtr scale = NumFromInt(static_cast<int32_t>(radix), WORD_BASE);
  NumPowInt(scale, static_cast<int32_t>(low));
  NumMul(value, *scale);
  NumAdd(value, *lowValue, WORD_BASE);
  return value;
}
