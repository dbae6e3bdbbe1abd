// number_capacity.h: the most words a Number may have, and its raise for the computations
// whose temporaries outgrow the largest value held.
#pragma once

#include <cstdint>

// The largest capacity a raise may give: a little over twice MaxNumberWords, as 2 pi to the
// digits of the largest angle and the products of the angle with it need. Products of Numbers
// this long still fit the number-theoretic transform (see long_multiplication.cpp).
constexpr int64_t LargestRaisedNumberWords = (int64_t{1} << 24) + (int64_t{1} << 14);

// The most words a Number (and an exact division's operand) may have on the calling thread:
// MaxNumberWords, or what the innermost NumberCapacityRaise of the thread allows.
int64_t NumberCapacityWords() noexcept;

// Raises the calling thread's capacity to `words` (at most LargestRaisedNumberWords) for the
// lifetime of the object. Only for the reduction of radian angles and the rounding of values far
// from 1 (as long as the largest held): the values they return are short, and every longer
// temporary is released inside their scope.
class NumberCapacityRaise {
 public:
  explicit NumberCapacityRaise(int64_t words) noexcept;
  ~NumberCapacityRaise();
  NumberCapacityRaise(const NumberCapacityRaise&) = delete;
  NumberCapacityRaise& operator=(const NumberCapacityRaise&) = delete;

 private:
  int64_t previous_;
};
