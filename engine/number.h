// number.h: the arbitrary-length Number record, its handle and its construction.
#pragma once

#include <cstdint>
#include <memory>

// The word base of all arithmetic inside Rationals: a digit holds 31 bits, so the sum of two
// digits and a carry fits 32 bits and the product of two digits plus two more fits 64 bits.
constexpr int WORD_BITS = 31;
constexpr uint32_t WORD_BASE = uint32_t{1} << WORD_BITS;
// The low WORD_BITS bits: a value's digit below WORD_BASE (x & WORD_MASK == x mod WORD_BASE).
constexpr uint32_t WORD_MASK = WORD_BASE - 1;

// An arbitrary-length magnitude with a sign and a power-of-base exponent:
//   value = sign * sum(digits[i] * base^(i + exponent)),  i = 0 .. count-1,
// digits least significant first, each below the base. The base is not stored: it is an
// argument of every operation that needs it (WORD_BASE for arithmetic, the radix for text).
// Normal form made by arithmetic: the top digit is non-zero, except that zero is the single
// digit 0. Low-order zero digits are allowed. count 0 means zero (only text conversion makes
// it). The record and its digits are one zero-filled block with room for `capacity` digits.
struct Number {
  int32_t sign;      // +1 or -1; a zero may carry either
  int32_t count;     // digits stored
  int32_t exponent;  // position of digits[0], in digits of the base
  int32_t capacity;  // digits the block has room for; count never exceeds it
  uint32_t* digits;  // points just past this header, into the same block

  Number(const Number&) = delete;
  Number& operator=(const Number&) = delete;

  // Position just above the most significant digit.
  int64_t Top() const noexcept { return int64_t{exponent} + count; }

 private:
  Number() = default;
  friend Number* NumAllocRaw(int32_t digitCount);
};

void NumFree(Number* number) noexcept;

struct NumberRelease {
  void operator()(Number* number) const noexcept { NumFree(number); }
};
// The one owner of a Number. Operations that produce a value take the handle of their first
// operand, release the old record and store the new one.
using NumberPtr = std::unique_ptr<Number, NumberRelease>;

// The largest Number the engine builds, in digits of its own base: 2^23 words of 2^31 (32 MB)
// hold about 78 million decimal digits; anything larger raises ENGINE_OUT_OF_MEMORY instead of
// exhausting the machine. A count of radix digits is not a count of words: convert before
// comparing (a word holds log_r(2^31) digits of radix r). (The reduction of the largest radian
// angles raises it for its temporaries: number_capacity.h.)
constexpr int32_t MaxNumberWords = 1 << 23;

// A zero-filled Number with room for digitCount + 1 digits; sign, count and exponent 0.
NumberPtr NumAlloc(int32_t digitCount);
// A new Number with the same header and digits, sized for source.count digits.
NumberPtr NumCopy(const Number& source);
// v in base b (2 .. 2^31): sign -1 when v < 0; the magnitude taken as unsigned after negation,
// so -2^31 converts; zero is one digit 0.
NumberPtr NumFromInt(int32_t value, uint32_t base);
// Integer part of n read in base b, truncated toward zero, wrapping modulo 2^32.
int32_t NumToInt(const Number& n, uint32_t base);
