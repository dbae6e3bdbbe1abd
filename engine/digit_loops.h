// digit_loops.h: the single-pass loops over digit arrays that the longer operations are built
// from: a sum with its carry, a difference with its borrow, a product by one digit (alone,
// added or subtracted) and a quotient by one digit. Internal to the engine; inline, because
// they are the inner loops of their callers.
//
// A magnitude is an array of digits, least significant first, each below the base B (2 <= B
// <= 2^31). B is given by an Ops value: WordBaseOps for the word base 2^31 of all arithmetic,
// RadixBaseOps for a radix of text. Lengths may be 0. Each loop states the largest value its
// running sum can reach; those bounds, and only those, make the 32- and 64-bit sums exact.
#pragma once

#include <cstdint>

#include "number.h"

// Each Ops splits a value into its digit and what goes to the next position: Div and Mod for
// any 64-bit value; for the 32-bit sum of two digits and a carry (below 2B) SumCarry and
// SumDigit; for the 32-bit difference of two digits less a borrow, wrapped modulo 2^32 when
// negative (then at least 2^32 - B >= 2^31 >= B, else below B), DifferenceBorrow and
// DifferenceDigit.

// The word base: a mask and a shift, without branches.
struct WordBaseOps {
  static constexpr bool kIsWordBase = true;
  static constexpr uint64_t base = WORD_BASE;
  uint64_t Base() const noexcept { return base; }
  uint64_t Div(uint64_t x) const noexcept { return x >> WORD_BITS; }
  uint64_t Mod(uint64_t x) const noexcept { return x & WORD_MASK; }
  uint32_t SumCarry(uint32_t sum) const noexcept { return sum >> WORD_BITS; }
  uint32_t SumDigit(uint32_t sum) const noexcept { return sum & WORD_MASK; }
  uint32_t DifferenceBorrow(uint32_t difference) const noexcept { return difference >> WORD_BITS; }
  uint32_t DifferenceDigit(uint32_t difference) const noexcept { return difference & WORD_MASK; }
};

// Any base from 2 to 2^31: 64-bit division, and comparisons for sums and differences.
struct RadixBaseOps {
  static constexpr bool kIsWordBase = false;
  uint64_t base;
  uint64_t Base() const noexcept { return base; }
  uint64_t Div(uint64_t x) const noexcept { return x / base; }
  uint64_t Mod(uint64_t x) const noexcept { return x % base; }
  uint32_t SumCarry(uint32_t sum) const noexcept { return sum >= base ? 1 : 0; }
  uint32_t SumDigit(uint32_t sum) const noexcept {
    return sum >= base ? sum - static_cast<uint32_t>(base) : sum;
  }
  uint32_t DifferenceBorrow(uint32_t difference) const noexcept { return difference >= base ? 1 : 0; }
  uint32_t DifferenceDigit(uint32_t difference) const noexcept {
    return difference >= base ? difference + static_cast<uint32_t>(base) : difference;
  }
};

// r[0 .. n) = a + b; returns the carry out, 0 or 1. r may be a or b.
//   r[i] = (a[i] + b[i] + carry) mod B; the sum is at most 2B - 1 <= 2^32 - 1: 32 bits hold it.
template <typename Ops = WordBaseOps>
inline uint32_t AddDigits(uint32_t* r, const uint32_t* a, const uint32_t* b, int64_t n,
                          Ops ops = {}) noexcept {
  uint32_t carry = 0;
  for (int64_t i = 0; i < n; ++i) {
    const uint32_t sum = a[i] + b[i] + carry;
    r[i] = ops.SumDigit(sum);
    carry = ops.SumCarry(sum);
  }
  return carry;
}

// r[0 .. n) = a - b, taken modulo B^n; returns the borrow out, 0 or 1 (1 when a < b). r may
// be a or b.
//   r[i] = (a[i] - b[i] - borrow) mod B; the difference is at least -B and wraps modulo 2^32
//   when negative.
template <typename Ops = WordBaseOps>
inline uint32_t SubtractDigits(uint32_t* r, const uint32_t* a, const uint32_t* b, int64_t n,
                               Ops ops = {}) noexcept {
  uint32_t borrow = 0;
  for (int64_t i = 0; i < n; ++i) {
    const uint32_t difference = a[i] - b[i] - borrow;
    r[i] = ops.DifferenceDigit(difference);
    borrow = ops.DifferenceBorrow(difference);
  }
  return borrow;
}

// r[0 .. n) += carry, a digit below B, up to the first position that absorbs it; returns the
// carry out of r's top, 0 or 1. r[i] + carry <= 2B - 2 < 2^32.
template <typename Ops = WordBaseOps>
inline uint32_t PropagateCarry(uint32_t* r, int64_t n, uint32_t carry, Ops ops = {}) noexcept {
  for (int64_t i = 0; carry != 0 && i < n; ++i) {
    const uint32_t sum = r[i] + carry;
    r[i] = ops.SumDigit(sum);
    carry = ops.SumCarry(sum);
  }
  return carry;
}

// r[0 .. n) -= borrow (0 or 1) up to the first non-zero digit; returns the borrow out of r's
// top (1 only when r was zero).
template <typename Ops = WordBaseOps>
inline uint32_t PropagateBorrow(uint32_t* r, int64_t n, uint32_t borrow, Ops ops = {}) noexcept {
  const uint32_t base = static_cast<uint32_t>(ops.Base());
  for (int64_t i = 0; borrow != 0 && i < n; ++i) {
    if (r[i] != 0) {
      --r[i];
      borrow = 0;
    } else {
      r[i] = base - 1;
    }
  }
  return borrow;
}

// r[0 .. n) += a[0 .. m), m <= n; returns the carry out of r's top, 0 or 1.
template <typename Ops = WordBaseOps>
inline uint32_t AddInto(uint32_t* r, int64_t n, const uint32_t* a, int64_t m, Ops ops = {}) noexcept {
  return PropagateCarry(r + m, n - m, AddDigits(r, r, a, m, ops), ops);
}

// r[0 .. n) -= a[0 .. m), m <= n; returns the borrow out of r's top, 0 or 1.
template <typename Ops = WordBaseOps>
inline uint32_t SubtractFrom(uint32_t* r, int64_t n, const uint32_t* a, int64_t m,
                             Ops ops = {}) noexcept {
  return PropagateBorrow(r + m, n - m, SubtractDigits(r, r, a, m, ops), ops);
}

// r[0 .. n) = a * factor + carry, plus r's own digits when kAccumulate, taken modulo B^n;
// returns the carry out, below B. factor and carry below B; r may be a.
//   r[i] = (a[i] * factor + carry [+ r[i]]) mod B; the sum is at most (B-1)^2 + 2 (B-1) =
//   B^2 - 1 < 2^62.
template <bool kAccumulate, typename Ops>
inline uint32_t MultiplyDigitRow(uint32_t* r, const uint32_t* a, int64_t n, uint32_t factor,
                                 uint32_t carry, Ops ops) noexcept {
  const uint64_t multiplier = factor;
  uint64_t running = carry;
  for (int64_t i = 0; i < n; ++i) {
    uint64_t sum = multiplier * a[i] + running;
    if constexpr (kAccumulate) sum += r[i];
    r[i] = static_cast<uint32_t>(ops.Mod(sum));
    running = ops.Div(sum);
  }
  return static_cast<uint32_t>(running);
}

// r[0 .. n) = a * factor + carry, taken modulo B^n; returns the carry out (MultiplyDigitRow).
template <typename Ops = WordBaseOps>
inline uint32_t MultiplyByDigit(uint32_t* r, const uint32_t* a, int64_t n, uint32_t factor,
                                uint32_t carry, Ops ops = {}) noexcept {
  return MultiplyDigitRow<false>(r, a, n, factor, carry, ops);
}

// r[0 .. n) += a * factor, taken modulo B^n; returns the carry out (MultiplyDigitRow).
template <typename Ops = WordBaseOps>
inline uint32_t AddMultiple(uint32_t* r, const uint32_t* a, int64_t n, uint32_t factor,
                            Ops ops = {}) noexcept {
  return MultiplyDigitRow<true>(r, a, n, factor, 0, ops);
}

// r[0 .. n) -= a * factor, taken modulo B^n; returns what r's top still owes, at most B (the
// product's carry out, below B, plus the last borrow). factor at most B (a division's trial
// quotient digit, which may be one too large).
//   The product a[i] * factor + carry is at most B (B-1) + (B-1) < B^2 <= 2^62, so its carry
//   stays below B; r[i] less its low digit and the borrow is at least -B, a difference as in
//   SubtractDigits.
template <typename Ops = WordBaseOps>
inline uint32_t SubtractMultiple(uint32_t* r, const uint32_t* a, int64_t n, uint32_t factor,
                                 Ops ops = {}) noexcept {
  const uint64_t multiplier = factor;
  uint64_t carry = 0;
  uint32_t borrow = 0;
  for (int64_t i = 0; i < n; ++i) {
    const uint64_t product = multiplier * a[i] + carry;
    carry = ops.Div(product);
    const uint32_t difference = r[i] - static_cast<uint32_t>(ops.Mod(product)) - borrow;
    r[i] = ops.DifferenceDigit(difference);
    borrow = ops.DifferenceBorrow(difference);
  }
  return static_cast<uint32_t>(carry) + borrow;
}

// q[0 .. n) = u / divisor, truncated; returns u mod divisor. 1 <= divisor <= B; q may be u.
//   From the top: q[i] = (rest * B + u[i]) / divisor with rest < divisor, so the dividend is
//   below divisor * B <= B^2 <= 2^62.
template <typename Ops = WordBaseOps>
inline uint32_t DivideByDigit(uint32_t* q, const uint32_t* u, int64_t n, uint32_t divisor,
                              Ops ops = {}) noexcept {
  const uint64_t base = ops.Base();
  uint64_t rest = 0;
  for (int64_t i = n - 1; i >= 0; --i) {
    const uint64_t current = rest * base + u[i];
    q[i] = static_cast<uint32_t>(current / divisor);
    rest = current % divisor;
  }
  return static_cast<uint32_t>(rest);
}
