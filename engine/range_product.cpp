// range_product.cpp: products of consecutive integers, or of a list of one-word factors, by a
// balanced product tree, for the exact integer factorial. The exact product is unique, so the order of the factors cannot change a
// digit of it; a balanced tree lets the long products use the fast multiplications.
#include "range_product.h"

#include <array>
#include <cassert>
#include <utility>

#include "digit_arithmetic.h"
#include "digit_loops.h"
#include "engine_globals.h"

namespace {

// Factors are multiplied into a leaf one at a time until it holds this many words.
constexpr int32_t kLeafWords = 24;

// n *= factor in place, factor below 2^31, n with room for one more word.
void MultiplyBySmall(Number& n, uint32_t factor) noexcept {
  const uint32_t carry = MultiplyByDigit(n.digits, n.digits, n.count, factor, 0);
  if (carry != 0) n.digits[n.count++] = carry;
}

// A stack of partial products like a binary counter: two products of the same level (built
// from the same number of leaves) are multiplied together at once, so the tree stays balanced.
class ProductStack {
 public:
  void Push(NumberPtr product) {
    int level = 0;
    while (size_ > 0 && levels_[size_ - 1] == level) {
      NumMul(product, *products_[size_ - 1]);
      products_[--size_].reset();
      ++level;
    }
    products_[size_] = std::move(product);
    levels_[size_++] = level;
  }

  // The product of everything pushed: the smaller products first. When stopped, the largest
  // finished product (an exact product of part of the range).
  NumberPtr Collapse() {
    if (size_ == 0) return NumFromInt(1, WORD_BASE);
    NumberPtr product = std::move(products_[--size_]);
    while (size_ > 0) {
      if (StopRequested()) return std::move(products_[0]);
      NumMul(product, *products_[size_ - 1]);
      products_[--size_].reset();
    }
    return product;
  }

 private:
  std::array<NumberPtr, 64> products_;  // 2^64 leaves never occur
  std::array<int, 64> levels_{};
  int size_ = 0;
};

}  // namespace

NumberPtr NumListProduct(const uint32_t* factors, size_t count) {
  ProductStack stack;
  size_t next = 0;
  while (next < count && !StopRequested()) {
    NumberPtr leaf = NumAlloc(kLeafWords + 2);
    leaf->sign = 1;
    leaf->count = 1;
    leaf->digits[0] = 1;
    while (next < count && leaf->count < kLeafWords) {
      assert(factors[next] >= 1 && factors[next] < WORD_BASE);
      MultiplyBySmall(*leaf, factors[next]);
      ++next;
    }
    stack.Push(std::move(leaf));
  }
  return stack.Collapse();
}

NumberPtr NumRangeProduct(uint32_t low, uint32_t high) {
  assert(high < WORD_BASE);
  ProductStack stack;
  uint64_t factor = low;
  while (factor <= high && !StopRequested()) {
    NumberPtr leaf = NumAlloc(kLeafWords + 2);
    leaf->sign = 1;
    leaf->count = 1;
    leaf->digits[0] = 1;
    while (factor <= high && leaf->count < kLeafWords) {
      MultiplyBySmall(*leaf, static_cast<uint32_t>(factor));
      ++factor;
    }
    stack.Push(std::move(leaf));
  }
  return stack.Collapse();
}
