// magnitude.cpp: scratch buffers, comparison and long division of bare magnitudes.
#include "magnitude.h"

#include <algorithm>
#include <array>
#include <utility>
#include <cassert>

#include "allocation.h"
#include "engine_error.h"
#include "limb_products.h"

DigitBuffer::DigitBuffer(size_t size)
    : digits_(static_cast<uint32_t*>(EngineAllocate(sizeof(uint32_t) * (size + 1)))),
      size_(size) {}

DigitBuffer::~DigitBuffer() { EngineRelease(digits_); }

int CompareDigits(const uint32_t* a, const uint32_t* b, int64_t count) noexcept {
  for (int64_t i = count - 1; i >= 0; --i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

#ifdef __SIZEOF_INT128__
void MultiplyWordPairs(const uint32_t* a, int64_t na, const uint32_t* b, int64_t nb,
                       uint32_t* product) noexcept {
  constexpr int64_t maxLimbs = PairedProductMaxWords / 2;
  uint64_t limbsA[maxLimbs];
  uint64_t limbsB[maxLimbs];
  uint64_t limbsProduct[2 * maxLimbs];
  const int64_t la = PackWordPairs(a, na, limbsA);
  const int64_t lb = PackWordPairs(b, nb, limbsB);
  MultiplyLimbColumns(limbsA, la, limbsB, lb, 0, limbsProduct);
  // Two words per limb; the product has na + nb words, so an odd count leaves out the top
  // word of the last limb (zero, as the product is below 2^(31 (na + nb))).
  const int64_t words = na + nb;
  for (int64_t k = 0; k < words / 2; ++k) {
    product[2 * k] = static_cast<uint32_t>(limbsProduct[k] & WORD_MASK);
    product[2 * k + 1] = static_cast<uint32_t>(limbsProduct[k] >> WORD_BITS);
  }
  if (words % 2 != 0) product[words - 1] = static_cast<uint32_t>(limbsProduct[words / 2] & WORD_MASK);
}
#else
void MultiplyWordPairs(const uint32_t* a, int64_t na, const uint32_t* b, int64_t nb,
                       uint32_t* product) noexcept {
  std::fill(product, product + na + nb, 0u);
  MultiplyDigitsSchoolbook(a, na, b, nb, product, WordBaseOps{});
}
#endif

namespace {

template <typename Ops>
void DivideDigitsIn(const uint32_t* u, int64_t nu, const uint32_t* v, int64_t nv,
                    uint32_t* quotient, uint32_t* remainder, Ops ops) {
  assert(nv >= 1 && nu >= nv && v[nv - 1] != 0);
  const uint64_t base = ops.Base();
  if (nv == 1) {
    remainder[0] = DivideByDigit(quotient, u, nu, v[0], ops);
    return;
  }
  // Normalise so that the divisor's top digit is at least base / 2 (approximately): then the
  // trial quotient from the top two digits is at most two too large.
  const uint32_t factor = static_cast<uint32_t>(base / (uint64_t{v[nv - 1]} + 1));
  DigitBuffer un(static_cast<size_t>(nu) + 1);
  DigitBuffer vn(static_cast<size_t>(nv) + 1);
  un[nu] = MultiplyByDigit(un.data(), u, nu, factor, 0, ops);
  vn[nv] = MultiplyByDigit(vn.data(), v, nv, factor, 0, ops);
  const uint64_t vTop = vn[nv - 1];
  const uint64_t vNext = vn[nv - 2];

  // A long division (about four million digit pairs or more) polls StopRequested() every 64 rows;
  // when it is set the division stops, leaving quotient and remainder zero.
  const bool longDivision = (nu - nv + 1) * nv > PollingDigitPairs;
  for (int64_t j = nu - nv; j >= 0; --j) {
    if (longDivision && (j & 63) == 0 && StopRequested()) {
      std::fill(quotient, quotient + (nu - nv + 1), 0u);
      std::fill(remainder, remainder + nv, 0u);
      return;
    }
    const uint64_t numerator = uint64_t{un[j + nv]} * base + un[j + nv - 1];
    uint64_t trial = numerator / vTop;
    uint64_t rest = numerator % vTop;
    while (trial >= base || trial * vNext > rest * base + un[j + nv - 2]) {
      --trial;
      rest += vTop;
      if (rest >= base) break;
    }
    // un[j .. j+nv] -= trial * vn.
    int64_t top = int64_t{un[j + nv]} -
                  SubtractMultiple(un.data() + j, vn.data(), nv, static_cast<uint32_t>(trial), ops);
    if (top < 0) {
      // The trial quotient was one too large: add the divisor back.
      --trial;
      top += AddDigits(un.data() + j, un.data() + j, vn.data(), nv, ops);  // its carry cancels the -1
      assert(top == 0);
    }
    un[j + nv] = static_cast<uint32_t>(top);
    quotient[j] = static_cast<uint32_t>(trial);
  }
  // The remainder is the low part of un, divided by the normalising factor.
  DivideByDigit(remainder, un.data(), nv, factor, ops);
}

}  // namespace

void DivideDigits(const uint32_t* u, int64_t nu, const uint32_t* v, int64_t nv,
                  uint32_t* quotient, uint32_t* remainder, uint64_t base) {
  if (base == WordBaseOps::base) {
    DivideDigitsIn(u, nu, v, nv, quotient, remainder, WordBaseOps{});
  } else {
    DivideDigitsIn(u, nu, v, nv, quotient, remainder, RadixBaseOps{base});
  }
}
