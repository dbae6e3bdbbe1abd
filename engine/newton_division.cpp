// newton_division.cpp: the exact quotient and remainder of long magnitudes (base B = 2^31) from
// an approximate quotient by a Newton reciprocal, made exact by a few corrections.
#include "newton_division.h"

#include <algorithm>
#include <cassert>

#include "digit_loops.h"
#include "engine_globals.h"
#include "long_multiplication.h"
#include "magnitude.h"

namespace {

// Reciprocals of at most this many words are formed by one DivideDigits.
constexpr int64_t kExactReciprocalWords = 64;

// product[0 .. na + nb) = a * b, whatever the lengths.
void Multiply(const uint32_t* a, int64_t na, const uint32_t* b, int64_t nb, uint32_t* product) {
  if (std::min(na, nb) >= KaratsubaThreshold) {
    MultiplyLong(a, na, b, nb, product);
  } else {
    std::fill(product, product + na + nb, 0u);
    MultiplyDigits(a, na, b, nb, product, WordBaseOps{});
  }
}

// r[0 .. m + 2) = R, an approximation of X = B^(2m) / v for v of m words, v's top non-zero
// (so B^(m-1) <= v < B^m and B^m < X <= B^(m+1)), with |R - X| < 4 B^-(m-1) X.
// Up to kExactReciprocalWords: R = floor(X) by one division, within 1 < B^-m X.
// Beyond: with h = floor(m / 2) + 2 < m words, the reciprocal Rh of v's top h words Vh
// (v = Vh B^(m-h) + rest, so v / (Vh B^(m-h)) lies in [1, 1 + B^-(h-1))) gives the start
// R0 = Rh B^(m-h) = X (1 - e), |e| <= B^-(h-1) + 4 B^-(h-1) (the two relative errors, their
// product negligible against the margin); one Newton step R = R0 + R0 (B^(2m) - v R0) / B^(2m),
// truncated, is X (1 - e^2) within a unit: |R - X| <= 25 B^-(2h-2) X + 1, and 2h - 2 >= m + 1,
// so below 2 B^-m X, inside the bound. In words of Rh (h + 2 words): E = B^(m+h) - v Rh, and
// R = Rh B^(m-h) + trunc(Rh E / B^(2h)). Returns false when stopped.
bool Reciprocal(const uint32_t* v, int64_t m, uint32_t* r) {
  if (m <= kExactReciprocalWords) {
    DigitBuffer power(static_cast<size_t>(2 * m + 1));
    std::fill(power.data(), power.data() + 2 * m, 0u);
    power[static_cast<size_t>(2 * m)] = 1;
    DigitBuffer rest(static_cast<size_t>(m));
    DivideDigits(power.data(), 2 * m + 1, v, m, r, rest.data(), WORD_BASE);  // m + 2 words
    return !StopRequested();
  }
  const int64_t h = m / 2 + 2;
  DigitBuffer rh(static_cast<size_t>(h + 2));
  if (!Reciprocal(v + (m - h), h, rh.data())) return false;
  const int64_t rhWords = h + 2;
  // vr = v Rh, m + h + 2 words; E = B^(m+h) - vr, |E| <= 5 B^-(h-1) B^(m+h) (m + 2 words).
  const int64_t vrWords = m + rhWords;
  DigitBuffer vr(static_cast<size_t>(vrWords));
  Multiply(v, m, rh.data(), rhWords, vr.data());
  if (StopRequested()) return false;
  const bool above = SignificantLength(vr.data() + (m + h), vrWords - (m + h)) > 0;
  const int64_t errorWords = vrWords;
  DigitBuffer error(static_cast<size_t>(errorWords));
  if (above) {
    // |E| = vr - B^(m+h).
    std::copy(vr.data(), vr.data() + vrWords, error.data());
    const uint32_t one = 1;
    SubtractFrom(error.data() + (m + h), errorWords - (m + h), &one, 1);
  } else {
    // |E| = B^(m+h) - vr, vr < B^(m+h).
    std::fill(error.data(), error.data() + errorWords, 0u);
    error[static_cast<size_t>(m + h)] = 1;
    SubtractFrom(error.data(), errorWords, vr.data(), m + h);
  }
  const int64_t errorLength = std::max<int64_t>(SignificantLength(error.data(), errorWords), 1);
  // correction = trunc(Rh |E| / B^(2h)).
  DigitBuffer product(static_cast<size_t>(rhWords + errorLength));
  Multiply(rh.data(), rhWords, error.data(), errorLength, product.data());
  if (StopRequested()) return false;
  std::fill(r, r + m + 2, 0u);
  std::copy(rh.data(), rh.data() + rhWords, r + (m - h));  // fits: m - h + h + 2 = m + 2
  const int64_t correctionWords = std::max<int64_t>(rhWords + errorLength - 2 * h, 0);
  const uint32_t* correction = product.data() + 2 * h;
  const int64_t used = std::min<int64_t>(SignificantLength(correction, correctionWords), m + 2);
  if (above) {
    SubtractFrom(r, m + 2, correction, used);
  } else {
    AddInto(r, m + 2, correction, used);
  }
  return true;
}

// Both results zero, as DivideDigits leaves them when stopped.
void Stopped(uint32_t* quotient, int64_t quotientWords, uint32_t* remainder, int64_t nv) {
  std::fill(quotient, quotient + quotientWords, 0u);
  std::fill(remainder, remainder + nv, 0u);
}

}  // namespace

void DivideLong(const uint32_t* u, int64_t nu, const uint32_t* v, int64_t nv, uint32_t* quotient,
                uint32_t* remainder) {
  assert(nu >= nv && nv >= 1 && v[nv - 1] != 0);
  const int64_t nq = nu - nv + 1;  // q < B^nq
  if (nq < NewtonDivisionThreshold || nv < NewtonDivisionThreshold ||
      nv * NewtonDivisionMaxLengthRatio < nq) {
    DivideDigits(u, nu, v, nv, quotient, remainder, WORD_BASE);
    return;
  }
  // The approximate quotient q1 = floor(U R / B^(m+3)), where
  //   m = nq + 2 words of precision; V = v B^(m - nv), cut to its top m words when v is longer
  //   (v / B^(nv-m) lies in [V, V + 1): a relative error below B^-(m-1));
  //   R the reciprocal B^(2m) / V, relative error below 4 B^-(m-1);
  //   U = floor(u / B^(nv-3)) (nq + 2 words), which drops less than B^(nv-3) / v <= B^-2 of q.
  // With q < B^nq and m = nq + 2, the relative errors move q by less than 5 B^-1, and the
  // floors by less than 2: |q1 - q| <= 2, which the corrections below take out.
  const int64_t m = nq + 2;
  DigitBuffer top(static_cast<size_t>(m));
  std::fill(top.data(), top.data() + m, 0u);
  if (nv >= m) {
    std::copy(v + (nv - m), v + nv, top.data());
  } else {
    std::copy(v, v + nv, top.data() + (m - nv));
  }
  DigitBuffer reciprocal(static_cast<size_t>(m + 2));
  if (!Reciprocal(top.data(), m, reciprocal.data())) return Stopped(quotient, nq, remainder, nv);
  const int64_t shift = nv - 3;  // nv >= NewtonDivisionThreshold, so positive
  const int64_t upperWords = nu - shift;  // nq + 2
  DigitBuffer estimate(static_cast<size_t>(upperWords + m + 2));
  Multiply(u + shift, upperWords, reciprocal.data(), m + 2, estimate.data());
  if (StopRequested()) return Stopped(quotient, nq, remainder, nv);
  // q1 = estimate / B^(m+3): at most upperWords + m + 2 - (m + 3) = nq + 1 words.
  const int64_t q1Words = upperWords + m + 2 - (m + 3);
  DigitBuffer q1(static_cast<size_t>(q1Words + 1));
  std::copy(estimate.data() + (m + 3), estimate.data() + (m + 3) + q1Words, q1.data());
  q1[static_cast<size_t>(q1Words)] = 0;

  // product = q1 v, compared with u; each correction moves q1 by one and product by v.
  const int64_t productWords = q1Words + nv + 1;
  DigitBuffer product(static_cast<size_t>(productWords));
  Multiply(q1.data(), q1Words + 1, v, nv, product.data());
  if (StopRequested()) return Stopped(quotient, nq, remainder, nv);
  // u, widened to the product's length.
  DigitBuffer dividend(static_cast<size_t>(productWords));
  std::fill(dividend.data(), dividend.data() + productWords, 0u);
  std::copy(u, u + nu, dividend.data());
  const uint32_t one = 1;
  int corrections = 0;
  while (CompareDigits(product.data(), dividend.data(), productWords) > 0) {
    SubtractFrom(q1.data(), q1Words + 1, &one, 1);
    SubtractFrom(product.data(), productWords, v, nv);
    ++corrections;
  }
  // rest = u - q1 v >= 0.
  SubtractFrom(dividend.data(), productWords, product.data(), productWords);
  while (SignificantLength(dividend.data() + nv, productWords - nv) > 0 ||
         CompareDigits(dividend.data(), v, nv) >= 0) {
    AddInto(q1.data(), q1Words + 1, &one, 1);
    SubtractFrom(dividend.data(), productWords, v, nv);
    ++corrections;
  }
  assert(corrections <= 4);
  (void)corrections;
  assert(SignificantLength(q1.data() + nq, q1Words + 1 - nq) == 0);
  std::copy(q1.data(), q1.data() + nq, quotient);
  std::copy(dividend.data(), dividend.data() + nv, remainder);
}
