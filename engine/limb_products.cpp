// limb_products.cpp: limb products column by column.
#include "limb_products.h"

#ifdef __SIZEOF_INT128__
#include <array>
#include <utility>

namespace {

using Wide = unsigned __int128;
// A column of at most this many limb products, each below 2^124, plus a carry below 2^67 stays
// below 2^128.
constexpr int64_t kUncountedLimbs = 15;

// Column c is carry + the sum of x[i] * y[c - i]. With `countOverflows` the 128-bit sum plus
// `overflows` * 2^128 holds it exactly (a column has at most min(la, lb) products); without it
// (callers ensure min(la, lb) <= kUncountedLimbs) the sum alone does. The carry to the next
// column, column >> 62, is below 2^71. The sum formed is at most the whole product, below
// Λ^(la+lb), so the last carry is the top limb.
template <bool countOverflows>
void Columns(const uint64_t* x, int64_t la, const uint64_t* y, int64_t lb, int64_t from,
             uint64_t* out) noexcept {
  Wide carry = 0;
  for (int64_t column = from; column < la + lb - 1; ++column) {
    Wide sum = carry;
    uint64_t overflows = 0;
    const int64_t first = column < lb ? 0 : column - lb + 1;
    const int64_t last = column < la ? column : la - 1;
    for (int64_t i = first; i <= last; ++i) {
      const Wide product = Wide{x[i]} * y[column - i];
      sum += product;
      if constexpr (countOverflows) overflows += sum < product ? 1 : 0;
    }
    out[column - from] = static_cast<uint64_t>(sum) & LIMB_MASK;
    carry = (sum >> LIMB_BITS) | (Wide{overflows} << 66);
  }
  out[la + lb - 1 - from] = static_cast<uint64_t>(carry);
}

// Columns<false> with both lengths fixed, so that the compiler unrolls every column: the 3- to
// 8-limb operands of series terms spend as much on loop control as on products otherwise.
template <int la, int lb>
void FixedColumns(const uint64_t* x, const uint64_t* y, int64_t from, uint64_t* out) noexcept {
  Wide carry = 0;
#pragma GCC unroll 16
  for (int column = 0; column < la + lb - 1; ++column) {
    if (column < from) continue;
    Wide sum = carry;
    const int first = column < lb ? 0 : column - lb + 1;
    const int last = column < la ? column : la - 1;
#pragma GCC unroll 8
    for (int i = first; i <= last; ++i) sum += Wide{x[i]} * y[column - i];
    out[column - from] = static_cast<uint64_t>(sum) & LIMB_MASK;
    carry = sum >> LIMB_BITS;
  }
  out[la + lb - 1 - from] = static_cast<uint64_t>(carry);
}

// The fixed-length forms for 1 .. kFixedLimbs limbs on each side, by lengths.
constexpr int kFixedLimbs = 8;
using FixedForm = void (*)(const uint64_t*, const uint64_t*, int64_t, uint64_t*) noexcept;

template <int la, int... lb>
constexpr std::array<FixedForm, kFixedLimbs> FixedRow(std::integer_sequence<int, lb...>) {
  return {&FixedColumns<la, lb + 1>...};
}

template <int... la>
constexpr std::array<std::array<FixedForm, kFixedLimbs>, kFixedLimbs> FixedTable(
    std::integer_sequence<int, la...>) {
  return {FixedRow<la + 1>(std::make_integer_sequence<int, kFixedLimbs>{})...};
}

constexpr auto kFixedForms = FixedTable(std::make_integer_sequence<int, kFixedLimbs>{});

}  // namespace

int64_t PackWordPairs(const uint32_t* words, int64_t count, uint64_t* limbs) noexcept {
  const int64_t pairs = count / 2;
  for (int64_t k = 0; k < pairs; ++k) {
    limbs[k] = uint64_t{words[2 * k]} | (uint64_t{words[2 * k + 1]} << WORD_BITS);
  }
  if (count % 2 != 0) limbs[pairs] = words[count - 1];
  return (count + 1) / 2;
}

void MultiplyLimbColumns(const uint64_t* x, int64_t la, const uint64_t* y, int64_t lb,
                         int64_t from, uint64_t* out) noexcept {
  if (la <= kFixedLimbs && lb <= kFixedLimbs) {
    kFixedForms[la - 1][lb - 1](x, y, from, out);
  } else if (la <= kUncountedLimbs || lb <= kUncountedLimbs) {
    Columns<false>(x, la, y, lb, from, out);
  } else {
    Columns<true>(x, la, y, lb, from, out);
  }
}
#endif
