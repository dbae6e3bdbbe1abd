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

// 640320^3 / 24, below 2^54.
constexpr uint64_t kCubeOver24 = uint64_t{640320} * 640320 * 640320 / 24;
static_assert(kCubeOver24 * 24 == uint64_t{640320} * 640320 * 640320);
constexpr uint64_t kConstantTerm = 13591409;
constexpr uint64_t kLinearTerm = 545140134;

// The Number of value `magnitude` * sign, in words of 2^31 (at most five for 128 bits).
NumberPtr FromWide(unsigned __int128 magnitude, int32_t sign) {
  NumberPtr n = NumAlloc(5);
  int32_t count = 0;
  do {
    n->digits[count++] = static_cast<uint32_t>(magnitude & WORD_MASK);
    magnitude >>= WORD_BITS;
  } while (magnitude != 0);
  n->count = count;
  n->sign = sign;
  return n;
}

// p(k), q(k) and t(k) as exact 128-bit integers for k below 2^20: p(k) < 72 k^3 < 2^67,
// q(k) = k^3 640320^3 / 24 < 2^114, |t(k)| = p(k) a(k) < 2^67 2^50 = 2^117 (a(k) < 2^30 k).
// Beyond (k < 2^31 / 6 < 2^29), k^3 < 2^87, p(k) < 2^94 and a(k) < 2^59 still fit, and q and t
// are products of two Numbers.
Split Leaf(int64_t k, bool needP) {
  Split leaf;
  if (k == 0) {
    leaf.p = FromWide(1, 1);
    leaf.q = FromWide(1, 1);
    leaf.t = FromWide(kConstantTerm, 1);
    return leaf;
  }
  assert(k < (int64_t{1} << 31) / 6);
  const auto wideK = static_cast<unsigned __int128>(k);
  const unsigned __int128 p = (6 * wideK - 5) * (2 * wideK - 1) * (6 * wideK - 1);
  const int32_t sign = k % 2 == 1 ? -1 : 1;
  if (k < (int64_t{1} << 20)) {
    leaf.q = FromWide(wideK * wideK * wideK * kCubeOver24, 1);
    leaf.t = FromWide(p * (kConstantTerm + kLinearTerm * wideK), sign);
  } else {
    // k^3 and a(k) p(k) pass 2^128 from here on: each factor below 2^64 as a Number.
    NumberPtr q = FromWide(wideK * wideK * wideK, 1);
    NumMul(q, *FromWide(kCubeOver24, 1));
    NumberPtr t = FromWide(p, sign);
    NumMul(t, *FromWide(kConstantTerm + kLinearTerm * wideK, 1));
    leaf.q = std::move(q);
    leaf.t = std::move(t);
  }
  if (needP) leaf.p = FromWide(p, 1);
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

// n without its words below position `position` (truncated toward zero): a change below
// B^position. A number wholly below it becomes zero.
void CutBelow(NumberPtr& n, int64_t position) {
  const int64_t dropped = position - n->exponent;
  if (dropped <= 0) return;
  if (dropped >= n->count) {
    n = NumFromInt(0, WORD_BASE);
    return;
  }
  CutToWords(n, n->count - dropped);
}

Split Range(int64_t a, int64_t b, bool needP, int64_t keepWords) {
  if (b - a == 1 || StopRequested()) return Leaf(a, needP);
  const int64_t middle = a + (b - a) / 2;
  Split left = Range(a, middle, true, keepWords);
  Split right = Range(middle, b, needP, keepWords);
  // T = T1 Q2 + P1 T2, Q = Q1 Q2, P = P1 P2. The two products are cut before their sum: the
  // first to keepWords, the second, far smaller, below the first's lowest word, so that the sum
  // spans no more words than the first (the cut parts of T1, Q2 and P1 leave their products'
  // low words at different positions, and an uncut sum of the two could outgrow a Number).
  NumMul(left.t, *right.q);
  NumMul(right.t, *left.p);
  CutToWords(left.t, keepWords);
  CutBelow(right.t, left.t->exponent);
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
