// chudnovsky_series.cpp: the Chudnovsky series for 1/pi by binary splitting into exact integers.
#include "chudnovsky_series.h"

#include <cassert>
#include <utility>

namespace {

// P, Q, T of a range of terms [a, b):
//   p(k) = (6k - 5)(2k - 1)(6k - 1), q(k) = k^3 640320^3 / 24, t(k) = (-1)^k p(k) a(k) for k >= 1,
//   a(k) = 13591409 + 545140134 k; for k = 0, p = q = 1 and t = a(0);
//   P(a, b) = p(a) ... p(b - 1), Q(a, b) = q(a) ... q(b - 1),
//   T(a, b) = sum over a <= k < b of t(k) P(a, k + 1) Q(k + 1, b)   (P(a, a + 1) = p(a)).
// The partial sum of the series up to b is then T(0, b) / Q(0, b).
struct Split {
  NumberPtr p;  // empty where the caller needs no P (the rightmost ranges)
  NumberPtr q;
  NumberPtr t;
};

NumberPtr Word(int64_t value) {
  assert(value > -(int64_t{1} << 31) && value < (int64_t{1} << 31));
  return NumFromInt(static_cast<int32_t>(value), WORD_BASE);
}

// 640320^3 / 24 = 640320 * 640320 * 26680, each factor one word.
constexpr int32_t kCubeFactor = 640320;
constexpr int32_t kCubeFactorOver24 = 26680;
static_assert(int64_t{kCubeFactorOver24} * 24 == kCubeFactor);
constexpr int32_t kConstantTerm = 13591409;
constexpr int32_t kLinearTerm = 545140134;

Split Leaf(int64_t k, bool needP) {
  Split leaf;
  if (k == 0) {
    leaf.p = Word(1);
    leaf.q = Word(1);
    leaf.t = Word(kConstantTerm);
    return leaf;
  }
  // Every factor below 2^31 for the k a Number's precision can ask (k < 2^28).
  assert(6 * k < (int64_t{1} << 31));
  NumberPtr p = Word(6 * k - 5);
  NumMul(p, *Word(2 * k - 1));
  NumMul(p, *Word(6 * k - 1));
  NumberPtr q = Word(k);
  NumMul(q, *Word(k));
  NumMul(q, *Word(k));
  NumMul(q, *Word(kCubeFactor));
  NumMul(q, *Word(kCubeFactor));
  NumMul(q, *Word(kCubeFactorOver24));
  NumberPtr t = Word(kLinearTerm);
  NumMul(t, *Word(k));
  NumAdd(t, *Word(kConstantTerm), WORD_BASE);
  NumMul(t, *p);
  if (k % 2 == 1) t->sign = -t->sign;
  leaf.q = std::move(q);
  leaf.t = std::move(t);
  if (needP) leaf.p = std::move(p);
  return leaf;
}

// n without its low words beyond the top `keepWords` (floored, the exponent raised to match):
// a relative change below 2^(-31 (keepWords - 1)).
void CutToWords(NumberPtr& n, int64_t keepWords) {
  if (n->count <= keepWords) return;
  const int32_t dropped = static_cast<int32_t>(n->count - keepWords);
  NumberPtr cut = NumAlloc(static_cast<int32_t>(keepWords));
  for (int64_t i = 0; i < keepWords; ++i) cut->digits[i] = n->digits[dropped + i];
  cut->count = static_cast<int32_t>(keepWords);
  cut->sign = n->sign;
  cut->exponent = n->exponent + dropped;
  n = std::move(cut);
}

Split Range(int64_t a, int64_t b, bool needP, int64_t keepWords) {
  if (b - a == 1 || StopRequested()) return Leaf(a, needP);
  const int64_t middle = a + (b - a) / 2;
  Split left = Range(a, middle, true, keepWords);
  Split right = Range(middle, b, needP, keepWords);
  // T = T1 Q2 + P1 T2, Q = Q1 Q2, P = P1 P2.
  NumMul(left.t, *right.q);
  NumMul(right.t, *left.p);
  NumAdd(left.t, *right.t, WORD_BASE);
  right.t.reset();
  NumMul(left.q, *right.q);
  right.q.reset();
  if (needP) {
    NumMul(left.p, *right.p);
    CutToWords(left.p, keepWords);
  } else {
    left.p.reset();
  }
  CutToWords(left.q, keepWords);
  CutToWords(left.t, keepWords);
  return left;
}

}  // namespace

int64_t ChudnovskyTermsForBits(int64_t bits) { return (bits + 40) / 47 + 1; }

ChudnovskySum ChudnovskyPartialSum(int64_t terms, int64_t keepWords) {
  assert(terms >= 1 && keepWords >= 2);
  Split whole = Range(0, terms, false, keepWords);
  return ChudnovskySum{std::move(whole.q), std::move(whole.t)};
}
