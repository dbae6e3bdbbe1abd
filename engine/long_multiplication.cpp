// long_multiplication.cpp: exact products of long word magnitudes: Karatsuba's method for
// operands of tens to a few thousand words, a number-theoretic transform modulo three primes
// beyond. The exact product is unique, so the digits equal the schoolbook product's.
#include "long_multiplication.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "digit_loops.h"
#include "engine_error.h"
#include "engine_globals.h"
#include "magnitude.h"
#include "number_capacity.h"
#include "number_transform.h"

namespace {

// ---- Karatsuba's differences and base case ---------------------------------------------------

// r[0 .. n) = |a - b| for a of `na` and b of `nb` digits (both at most n, missing digits 0);
// returns whether a < b.
bool AbsoluteDifference(uint32_t* r, const uint32_t* a, int64_t na, const uint32_t* b,
                        int64_t nb, int64_t n) noexcept {
  // The sign comes from the first difference from the top; above it r is zero.
  int64_t i = n - 1;
  auto digitOf = [](const uint32_t* x, int64_t length, int64_t k) { return k < length ? x[k] : 0u; };
  while (i >= 0 && digitOf(a, na, i) == digitOf(b, nb, i)) {
    r[i] = 0;
    --i;
  }
  if (i < 0) return false;
  const bool aBelow = digitOf(a, na, i) < digitOf(b, nb, i);
  const uint32_t* larger = aBelow ? b : a;
  const uint32_t* smaller = aBelow ? a : b;
  // The larger has a non-zero digit at i, so its digits cover r[0 .. i]; the smaller's may
  // stop below i.
  const int64_t span = i + 1;
  const int64_t overlap = std::min(span, aBelow ? na : nb);
  const uint32_t borrow = SubtractDigits(r, larger, smaller, overlap);
  std::copy(larger + overlap, larger + span, r + overlap);
  PropagateBorrow(r + overlap, span - overlap, borrow);
  return aBelow;
}

void Schoolbook(const uint32_t* a, int64_t na, const uint32_t* b, int64_t nb, uint32_t* product) {
  std::fill(product, product + na + nb, 0u);
  MultiplyDigits(a, na, b, nb, product, WordBaseOps{});
}

// ---- Number-theoretic transform ---------------------------------------------------------------

// The longest operand: a Number's digits, at most its capacity (raised at most to
// LargestRaisedNumberWords) and a word.
constexpr int64_t kMaxOperandWords = LargestRaisedNumberWords + 1;
// The most coefficients a transform takes.
constexpr int64_t kMaxTransformPoints = int64_t{1} << kMaxTransformBits;

// The transform is exact because each coefficient, a column sum of at most kMaxOperandWords
// digit products (the shorter operand's length), is at most (2^24 + 2^14 + 1) (2^31 - 1)^2 < 2^86.1,
// below the product of the three primes (about 2^92.5), so the Chinese remainder theorem gives
// it back exactly; and because no product wraps round its transform: one of more than
// kMaxTransformPoints coefficients is formed in pieces (TransformInPieces). Numbers of
// MaxNumberWords = 2^23 words, the largest held, multiply whole (2^24 + 1 coefficients); only the
// raised capacity's longest need the pieces. A longer limit needs a fourth prime.
static_assert(static_cast<unsigned __int128>(kMaxOperandWords) * WORD_MASK * WORD_MASK <
              static_cast<unsigned __int128>(kTransformPrimes[0]) * kTransformPrimes[1] *
                  kTransformPrimes[2]);
static_assert(2 * (int64_t{MaxNumberWords} + 1) - 1 <= kMaxTransformPoints);
static_assert(kMaxOperandWords < kMaxTransformPoints);  // every piece has a word at least

// Products whose coefficients pass a power of two by at most this fraction of it go through a
// transform of half the size (see WrappedProduct).
constexpr int64_t kWrapFraction = 8;

// product[0 .. na+nb) = a * b for na + nb = half + m, 0 < m <= half / kWrapFraction and
// na, nb <= half, through a cyclic convolution of `half` points, which a full product would
// pad to twice that (286,000 words squared: 572,000 coefficients in 2^20 points):
// with a b = H B^half + L, 0 <= L < B^half, 0 <= H < B^m (B = 2^31), the convolution gives
// C = a b mod (B^half - 1), congruent to H + L, which lies in (0, 2 (B^half - 1)): H + L is C or
// C + B^half - 1. The low m words of a b, from the product of a's and b's low m words, are L's;
// when H + L = C, H = (C - L) mod B^m is C - (those words) mod B^m, and L = C - H. The other case
// needs L = C + B^half - 1 - H < B^half, so C <= H < B^m: for a C of more than m words it cannot
// be, and a C of at most m words takes the full transform. (A multiple of B^half - 1 leaves
// C = B^half - 1, not 0, since the carries never bring a positive sum to zero; H + L is then C.)
// Returns false, product incomplete, when stopped or when it leaves the product to the full
// transform.
bool WrappedProduct(const uint32_t* a, int64_t na, const uint32_t* b, int64_t nb, int64_t half,
                    uint32_t* product) {
  const int64_t m = na + nb - half;
  DigitBuffer wrapped(static_cast<size_t>(half));
  unsigned __int128 carry = 0;
  if (!ConvolveAndCarry(a, na, b, nb, half, half, wrapped.data(), carry)) return false;
  // B^half = 1 modulo B^half - 1: the carry out of the top goes in at the bottom, once more at
  // most (the carry is far below B^half).
  while (carry != 0) {
    for (int64_t k = 0; k < half && carry != 0; ++k) {
      carry += wrapped[static_cast<size_t>(k)];
      wrapped[static_cast<size_t>(k)] = static_cast<uint32_t>(carry) & WORD_MASK;
      carry >>= WORD_BITS;
    }
  }
  if (SignificantLength(wrapped.data(), half) <= m) return false;  // the full transform instead
  DigitBuffer low(static_cast<size_t>(2 * m));
  MultiplyLong(a, std::min(na, m), b, std::min(nb, m), low.data());
  if (StopRequested()) return false;
  // H = (C - low) mod B^m into product[half ..), then L = C - H into product[0 .. half).
  std::copy(wrapped.data(), wrapped.data() + m, product + half);
  SubtractFrom(product + half, m, low.data(), m);  // the borrow out is the mod B^m
  std::copy(wrapped.data(), wrapped.data() + half, product);
  const uint32_t borrow = SubtractFrom(product, half, product + half, m);
  assert(borrow == 0);  // C >= B^m > H
  (void)borrow;
  return true;
}

// product[0 .. na+nb) = a * b through three convolutions and the Chinese remainder theorem.
void TransformMultiply(const uint32_t* a, int64_t na, const uint32_t* b, int64_t nb,
                       uint32_t* product) {
  // After a stop the products that follow get operands of an unfinished computation: at 2^24
  // points their scratch space and twiddles alone would take some 60 ms each before the first
  // pass looks at the request.
  if (StopRequested()) return;
  const int64_t length = na + nb - 1;  // coefficients of the convolution
  int64_t size = 1;
  assert(length <= kMaxTransformPoints);  // TransformInPieces forms longer products in pieces
  while (size < length) size <<= 1;
  const int64_t half = size / 2;
  const int64_t above = na + nb - half;
  if (above > 0 && above <= half / kWrapFraction && na <= half && nb <= half) {
    if (WrappedProduct(a, na, b, nb, half, product) || StopRequested()) return;
  }
  unsigned __int128 carry = 0;
  if (!ConvolveAndCarry(a, na, b, nb, size, length, product, carry)) {
    return;  // stopped: the product stays incomplete
  }
  product[length] = static_cast<uint32_t>(carry);
  assert((carry >> WORD_BITS) == 0);
}

// The transform's cost for `size` points, in units of a butterfly: size log2(size), the passes.
double TransformCost(int64_t size) {
  int bits = 0;
  while ((int64_t{1} << bits) < size) ++bits;
  return static_cast<double>(size) * bits;
}

int64_t TransformSize(int64_t coefficients) {
  int64_t size = 1;
  while (size < coefficients) size <<= 1;
  return size;
}

// out[0 .. nx+ny) = x * y for nx >= ny, through the transform: whole, or, when x is much the
// longer, in pieces of x each multiplied by y in a smaller transform and added in place, when
// that costs fewer butterflies (a transform of the whole pads x + y to a power of two; 572,000
// by 23,700 words took 140 ms whole, as long as a balanced product of twice 286,000 words).
// The pieces are of length L = S - ny + 1 for a transform size S of 2, 4 or 8 times ny rounded
// up to a power of two: the candidate of fewest butterflies, ceil(nx / L) S log2 S, is taken.
// `out` is zero-filled by the caller.
void TransformInPieces(const uint32_t* x, int64_t nx, const uint32_t* y, int64_t ny, uint32_t* out) {
  // A product of more coefficients than the largest transform takes is always formed in pieces
  // (operands of the raised capacity only), in the largest transform when no other size fits.
  const bool wholeFits = nx + ny - 1 <= kMaxTransformPoints;
  int64_t bestPiece = wholeFits ? 0 : kMaxTransformPoints - ny + 1;
  double bestCost = wholeFits ? TransformCost(TransformSize(nx + ny - 1))
                              : static_cast<double>((nx + bestPiece - 1) / bestPiece) *
                                    TransformCost(kMaxTransformPoints);
  for (int64_t size = TransformSize(2 * ny);
       size <= std::min(8 * TransformSize(ny), kMaxTransformPoints); size <<= 1) {
    const int64_t piece = size - ny + 1;
    if (piece >= nx) break;
    const double cost = static_cast<double>((nx + piece - 1) / piece) * TransformCost(size);
    if (cost < bestCost) {
      bestCost = cost;
      bestPiece = piece;
    }
  }
  if (bestPiece == 0) {
    TransformMultiply(x, nx, y, ny, out);
    return;
  }
  DigitBuffer product(static_cast<size_t>(bestPiece + ny));
  for (int64_t offset = 0; offset < nx; offset += bestPiece) {
    if (StopRequested()) return;
    const int64_t length = std::min(bestPiece, nx - offset);
    TransformMultiply(x + offset, length, y, ny, product.data());
    // A stopped product leaves its scratch words unwritten: none of them may reach out.
    if (StopRequested()) return;
    AddInto(out + offset, nx + ny - offset, product.data(), length + ny);
  }
}

// ---- Karatsuba ------------------------------------------------------------------------------

// Scratch words that Balanced needs for operands of n words.
int64_t BalancedScratch(int64_t n, int64_t karatsubaFrom, int64_t transformFrom) {
  if (n < karatsubaFrom || n < 2 || n >= transformFrom) return 0;
  const int64_t high = n - n / 2;
  return 6 * high + 1 + BalancedScratch(high, karatsubaFrom, transformFrom);
}

// product[0 .. 2n) = a * b for operands of n words:
//   a = a0 + a1 B^h, b = b0 + b1 B^h,
//   a b = a0 b0 + (a0 b0 + a1 b1 - (a0 - a1)(b0 - b1)) B^h + a1 b1 B^2h,
// three half-size products instead of four.
void Balanced(const uint32_t* a, const uint32_t* b, int64_t n, uint32_t* product,
              uint32_t* scratch, int64_t karatsubaFrom, int64_t transformFrom) {
  if (n < karatsubaFrom || n < 2) {
    Schoolbook(a, n, b, n, product);
    return;
  }
  if (n >= transformFrom) {
    TransformMultiply(a, n, b, n, product);
    return;
  }
  if (StopRequested()) return;
  const int64_t low = n / 2;
  const int64_t high = n - low;  // high >= low
  uint32_t* aDifference = scratch;
  uint32_t* bDifference = aDifference + high;
  uint32_t* middle = bDifference + high;         // 2 high words
  uint32_t* sum = middle + 2 * high;             // 2 high + 1 words
  uint32_t* deeper = sum + 2 * high + 1;

  Balanced(a, b, low, product, deeper, karatsubaFrom, transformFrom);                      // z0
  Balanced(a + low, b + low, high, product + 2 * low, deeper, karatsubaFrom, transformFrom);  // z2
  const bool aNegative = AbsoluteDifference(aDifference, a, low, a + low, high, high);
  const bool bNegative = AbsoluteDifference(bDifference, b, low, b + low, high, high);
  Balanced(aDifference, bDifference, high, middle, deeper, karatsubaFrom, transformFrom);

  // sum = z0 + z2 -+ (a0 - a1)(b0 - b1), which equals a0 b1 + a1 b0 >= 0.
  std::copy(product + 2 * low, product + 2 * n, sum);
  sum[2 * high] = 0;
  AddInto(sum, 2 * high + 1, product, 2 * low);
  if (aNegative == bNegative) {
    SubtractFrom(sum, 2 * high + 1, middle, 2 * high);
  } else {
    AddInto(sum, 2 * high + 1, middle, 2 * high);
  }
  const uint32_t carry = AddInto(product + low, 2 * n - low, sum, 2 * high + 1);
  assert(carry == 0 || StopRequested());
  (void)carry;
}

}  // namespace

void MultiplyLongWith(const uint32_t* a, int64_t na, const uint32_t* b, int64_t nb,
                      uint32_t* product, int64_t karatsubaFrom, int64_t transformFrom) {
  assert(na <= kMaxOperandWords && nb <= kMaxOperandWords);
  std::fill(product, product + na + nb, 0u);
  // Low zero words only shift the product; leading zero words only pad it.
  int64_t aLow = 0;
  while (aLow < na && a[aLow] == 0) ++aLow;
  int64_t bLow = 0;
  while (bLow < nb && b[bLow] == 0) ++bLow;
  if (aLow == na || bLow == nb) return;
  const int64_t aLength = SignificantLength(a, na) - aLow;
  const int64_t bLength = SignificantLength(b, nb) - bLow;
  const uint32_t* x = a + aLow;
  const uint32_t* y = b + bLow;
  uint32_t* out = product + aLow + bLow;
  int64_t xLength = aLength;
  int64_t yLength = bLength;
  if (xLength < yLength) {
    std::swap(x, y);
    std::swap(xLength, yLength);
  }
  // From here x is the longer operand.
  if (yLength < karatsubaFrom) {
    MultiplyDigits(x, xLength, y, yLength, out, WordBaseOps{});
    return;
  }
  if (yLength >= transformFrom) {
    TransformInPieces(x, xLength, y, yLength, out);
    return;
  }
  // Pieces of x as long as y, each multiplied as a balanced product and added in place.
  DigitBuffer piece(static_cast<size_t>(2 * yLength));
  DigitBuffer scratch(static_cast<size_t>(BalancedScratch(yLength, karatsubaFrom, transformFrom)));
  for (int64_t offset = 0; offset < xLength; offset += yLength) {
    if (StopRequested()) return;
    const int64_t pieceLength = std::min(yLength, xLength - offset);
    if (pieceLength == yLength) {
      Balanced(x + offset, y, yLength, piece.data(), scratch.data(), karatsubaFrom, transformFrom);
    } else {
      MultiplyLongWith(y, yLength, x + offset, pieceLength, piece.data(), karatsubaFrom,
                       transformFrom);
    }
    AddInto(out + offset, xLength + yLength - offset, piece.data(), pieceLength + yLength);
  }
}

void MultiplyLong(const uint32_t* a, int64_t na, const uint32_t* b, int64_t nb, uint32_t* product) {
  static const int64_t transformFrom =
      VectorTransformAvailable() ? TransformThreshold : PortableTransformThreshold;
  MultiplyLongWith(a, na, b, nb, product, KaratsubaThreshold, transformFrom);
}
