// word_reduction.cpp: the integer part of a value reduced to a word, as a mask of its low bits.
#include "word_reduction.h"

#include <cassert>

#include "digit_arithmetic.h"
#include "engine_setup.h"
#include "integer_part.h"
#include "number_internal.h"

namespace {

// Words of 2^31 that hold the widest word's bits.
constexpr int32_t kLowWords = (MaxWordBits + WORD_BITS - 1) / WORD_BITS;

// The magnitude of integer n modulo 2^64: its words at positions 0 .. kLowWords - 1 (a word
// below n's exponent is zero), word i shifted by 31 i bits; bits beyond 64 fall off.
uint64_t LowBits(const Number& n) noexcept {
  uint64_t bits = 0;
  for (int32_t position = 0; position < kLowWords; ++position) {
    const int64_t index = int64_t{position} - n.exponent;
    if (index < 0 || index >= n.count) continue;
    bits |= uint64_t{n.digits[index]} << (WORD_BITS * position);
  }
  return bits;
}

}  // namespace

void RatToWord(Rational& a, int32_t wordBits) {
  assert(wordBits >= 1 && wordBits <= MaxWordBits);
  RatInt(a);  // an integer over +1
  assert(IsUnit(*a.denominator) && a.denominator->sign == 1);
  const uint64_t mask = wordBits == 64 ? ~uint64_t{0} : (uint64_t{1} << wordBits) - 1;
  uint64_t word = LowBits(*a.numerator) & mask;
  if (a.Sign() < 0) word = (~word + 1) & mask;  // 2^w - k mod 2^w, and 0 stays 0
  uint32_t words[kLowWords];
  for (int32_t i = 0; i < kLowWords; ++i) {
    words[i] = static_cast<uint32_t>((word >> (WORD_BITS * i)) & WORD_MASK);
  }
  a.numerator = NumFromDigits(words, kLowWords, 0, 1);
  a.denominator = NumCopy(*NUM_ONE);
  a.denominator->sign = 1;
}
