// magnitude.h: whole products and quotients of bare magnitudes (arrays of digits, least
// significant first) in a base that is either the word base 2^31 or a radix, built on the
// loops of digit_loops.h. Internal to the engine.
#pragma once

#include <cstddef>
#include <cstdint>

#include "digit_loops.h"
#include "engine_globals.h"
#include "number.h"

// A zero-filled scratch array of digits from the engine heap, released by its destructor.
class DigitBuffer {
 public:
  explicit DigitBuffer(size_t size);
  ~DigitBuffer();
  DigitBuffer(const DigitBuffer&) = delete;
  DigitBuffer& operator=(const DigitBuffer&) = delete;

  uint32_t* data() noexcept { return digits_; }
  const uint32_t* data() const noexcept { return digits_; }
  size_t size() const noexcept { return size_; }
  uint32_t& operator[](size_t i) noexcept { return digits_[i]; }
  uint32_t operator[](size_t i) const noexcept { return digits_[i]; }

 private:
  uint32_t* digits_;
  size_t size_;
};

// Significant length: count without leading zero digits (0 for an all-zero array).
inline int64_t SignificantLength(const uint32_t* digits, int64_t count) noexcept {
  while (count > 0 && digits[count - 1] == 0) --count;
  return count;
}

// Compares two magnitudes of equal length: -1, 0 or 1.
int CompareDigits(const uint32_t* a, const uint32_t* b, int64_t count) noexcept;

// A schoolbook product or long division of more digit pairs than this (about four million, some
// milliseconds of work) polls StopRequested() every 64 rows; a shorter one ends sooner than a
// stop could be noticed, so it does not poll.
constexpr int64_t PollingDigitPairs = int64_t{1} << 22;

// product[0 .. na+nb) += a * b, schoolbook, one digit product at a time; product must be
// zero-filled for a plain product. Digit products that are zero are skipped, so powers of the
// base cost one pass. A product of more than about four million digit pairs (exact powers of
// long numbers) polls StopRequested() every 64 rows and stops early, incomplete, once it is true.
// One row per digit of a: product[i ..] += a[i] * b (AddMultiple), its carry run upward.
template <typename Ops>
void MultiplyDigitsSchoolbook(const uint32_t* a, int64_t na, const uint32_t* b, int64_t nb,
                              uint32_t* product, Ops ops) noexcept {
  const bool longProduct = na * nb > PollingDigitPairs;
  for (int64_t i = 0; i < na; ++i) {
    if (longProduct && (i & 63) == 0 && StopRequested()) return;
    if (a[i] == 0) continue;
    const uint32_t carry = AddMultiple(product + i, b, nb, a[i], ops);
    PropagateCarry(product + i + nb, na - i, carry, ops);
  }
}

// The longest operands, in words, that the paired product takes (its scratch is on the stack).
constexpr int64_t PairedProductMaxWords = 256;

// True when MultiplyWordPairs can and should form a * b: both operands at least three words
// (shorter rows are as fast one digit at a time) and at most PairedProductMaxWords.
inline bool UsesPairedProduct(int64_t na, int64_t nb) noexcept {
#ifdef __SIZEOF_INT128__
  return na >= 3 && nb >= 3 && na <= PairedProductMaxWords && nb <= PairedProductMaxWords;
#else
  (void)na;
  (void)nb;
  return false;
#endif
}

// product[0 .. na+nb) = a * b in base 2^31 (product's old contents are overwritten), for
// operands that UsesPairedProduct accepts. Two words make one 62-bit limb, so the product takes
// a quarter of the digit multiplications of the schoolbook; each column of limb products is
// summed exactly in 128 bits plus a count of the 2^128 overflows. The exact product is unique,
// so the digits are those of MultiplyDigitsSchoolbook on a zero-filled product.
void MultiplyWordPairs(const uint32_t* a, int64_t na, const uint32_t* b, int64_t nb,
                       uint32_t* product) noexcept;

// product[0 .. na+nb) = a * b; product must be zero-filled. Short word products go through the
// paired product; everything else through the schoolbook above, its rows over the shorter
// operand (a single row for a one-digit factor such as a series counter).
template <typename Ops>
void MultiplyDigits(const uint32_t* a, int64_t na, const uint32_t* b, int64_t nb,
                    uint32_t* product, Ops ops) noexcept {
  if constexpr (Ops::kIsWordBase) {
    if (UsesPairedProduct(na, nb)) {
      MultiplyWordPairs(a, na, b, nb, product);
      return;
    }
    if (na == 1) {
      product[nb] = MultiplyByDigit(product, b, nb, a[0], 0);
      return;
    }
    if (nb == 1) {
      product[na] = MultiplyByDigit(product, a, na, b[0], 0);
      return;
    }
  }
  if (na > nb) {
    MultiplyDigitsSchoolbook(b, nb, a, na, product, ops);
  } else {
    MultiplyDigitsSchoolbook(a, na, b, nb, product, ops);
  }
}

// Long division: quotient[0 .. nu-nv] = u / v and remainder[0 .. nv) = u mod v, where v's top
// digit is non-zero and nu >= nv >= 1. Quotient and remainder need not be zero-filled.
// Knuth's algorithm D with the normalising factor floor(base / (v[top] + 1)), valid in any base.
// A long division polls StopRequested() and, once it is true, stops with both results zero.
void DivideDigits(const uint32_t* u, int64_t nu, const uint32_t* v, int64_t nv,
                  uint32_t* quotient, uint32_t* remainder, uint64_t base);
