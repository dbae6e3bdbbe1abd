// number_transform.cpp: cyclic convolutions modulo three primes below 2^31 by the
// number-theoretic transform, in Montgomery arithmetic, with a portable kernel and an 8-lane
// vector kernel chosen at run time; then the Chinese remainder theorem and the carries.
#include "number_transform.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "engine_error.h"
#include "engine_globals.h"
#include "magnitude.h"
#include "number.h"

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define TESMO_VECTOR_TRANSFORM 1
#include <immintrin.h>
#define TESMO_AVX2 __attribute__((target("avx2")))
#else
#define TESMO_VECTOR_TRANSFORM 0
#endif

namespace {

// ---- The primes ------------------------------------------------------------------------------

// A prime p = c * 2^k + 1 below 2^31 with Montgomery arithmetic (R = 2^32): residues below p,
// products reduced by (T + ((T * -p^-1) mod R) * p) / R, which stays below 2^64 for T < p * R.
struct Prime {
  uint32_t p;
  uint32_t negativeInverse;  // -p^-1 mod 2^32
  uint32_t rSquared;         // R^2 mod p
  uint32_t generator;        // a primitive root mod p

  // t * R^-1 mod p for t < p * R: below p.
  uint32_t Reduce(uint64_t t) const noexcept {
    const uint32_t m = static_cast<uint32_t>(t) * negativeInverse;
    const uint32_t r = static_cast<uint32_t>((t + uint64_t{m} * p) >> 32);
    return r >= p ? r - p : r;
  }
  // a * b / R mod p, for a * b < p * R (one factor may be up to 2p).
  uint32_t MulMont(uint32_t a, uint32_t b) const noexcept { return Reduce(uint64_t{a} * b); }
  uint32_t ToMont(uint32_t a) const noexcept { return MulMont(a, rSquared); }
  uint32_t Add(uint32_t a, uint32_t b) const noexcept {
    const uint32_t s = a + b;
    return s >= p ? s - p : s;
  }
};

uint64_t PowMod(uint64_t base, uint64_t exponent, uint64_t modulus) noexcept {
  uint64_t result = 1;
  base %= modulus;
  while (exponent > 0) {
    if (exponent & 1) result = result * base % modulus;
    base = base * base % modulus;
    exponent >>= 1;
  }
  return result;
}

Prime MakePrime(uint32_t p) noexcept {
  Prime prime{};
  prime.p = p;
  uint32_t inverse = 1;  // Newton's iteration for p^-1 mod 2^32: each step doubles the bits
  for (int i = 0; i < 5; ++i) inverse *= 2 - p * inverse;
  prime.negativeInverse = 0u - inverse;
  const uint64_t r = (uint64_t{1} << 32) % p;
  prime.rSquared = static_cast<uint32_t>(r * r % p);
  uint32_t odd = p - 1;
  while ((odd & 1) == 0) odd >>= 1;
  // The smallest g with g^((p-1)/q) != 1 for every prime q dividing p - 1.
  uint32_t factors[32];
  int factorCount = 0;
  factors[factorCount++] = 2;
  for (uint32_t q = 3, rest = odd; rest > 1; q += 2) {
    if (rest % q == 0) {
      factors[factorCount++] = q;
      while (rest % q == 0) rest /= q;
    }
  }
  for (uint32_t g = 2;; ++g) {
    bool primitive = true;
    for (int i = 0; i < factorCount && primitive; ++i) {
      primitive = PowMod(g, (p - 1) / factors[i], p) != 1;
    }
    if (primitive) {
      prime.generator = g;
      break;
    }
  }
  return prime;
}

static_assert(kTransformPrimes[0] % (uint32_t{1} << kMaxTransformBits) == 1 &&
              kTransformPrimes[1] % (uint32_t{1} << kMaxTransformBits) == 1 &&
              kTransformPrimes[2] % (uint32_t{1} << kMaxTransformBits) == 1);
// Every reduction below takes a value under 2p to under p with one subtraction, and a digit
// (below 2^31) is under 2p: the primes lie between 2^30 and 2^31.
static_assert(kTransformPrimes[0] < (uint32_t{1} << 31) && kTransformPrimes[1] > (uint32_t{1} << 30) &&
              kTransformPrimes[2] < (uint32_t{1} << 31));
// Garner's step reduces a residue of p1 modulo p2 and p3 with at most one subtraction.
static_assert(kTransformPrimes[0] < 2 * uint64_t{kTransformPrimes[1]} &&
              kTransformPrimes[0] < kTransformPrimes[2]);

const Prime& TransformPrime(int index) {
  static const Prime primes[3] = {MakePrime(kTransformPrimes[0]), MakePrime(kTransformPrimes[1]),
                                  MakePrime(kTransformPrimes[2])};
  return primes[index];
}

// ---- Twiddle factors -------------------------------------------------------------------------

// The twiddle factors of every level of a transform of `size` points, in Montgomery form: for
// each half-length h (1, 2, 4, ..., size/2) the h powers w_h^0 .. w_h^(h-1) of the primitive
// (2h)-th root w_h = g^((p-1)/2h) (or of its inverse) at offset h. The table of a size is the
// start of the table of any larger size. w_h = w_2h^2, so each level is every other entry of
// the level above it, and only the top level is made of products.
void FillTwiddles(const Prime& prime, int64_t size, bool inverse, uint32_t* twiddles) noexcept {
  if (size < 2) return;
  const int64_t top = size / 2;
  uint64_t root = PowMod(prime.generator, (prime.p - 1) / static_cast<uint64_t>(size), prime.p);
  if (inverse) root = PowMod(root, prime.p - 2, prime.p);
  const uint32_t rootMont = prime.ToMont(static_cast<uint32_t>(root));
  uint32_t* level = twiddles + top;
  // Eight interleaved chains of products, w^j = w^(j-8) w^8, keep the multiplier busy.
  const int64_t chains = std::min<int64_t>(top, 8);
  level[0] = prime.ToMont(1);
  for (int64_t j = 1; j < chains; ++j) level[j] = prime.MulMont(level[j - 1], rootMont);
  if (top > chains) {
    const uint32_t stride = prime.MulMont(level[chains - 1], rootMont);  // w^8
    for (int64_t j = chains; j < top; ++j) level[j] = prime.MulMont(level[j - chains], stride);
  }
  for (int64_t half = top / 2; half >= 1; half /= 2) {
    for (int64_t j = 0; j < half; ++j) twiddles[half + j] = twiddles[2 * half + 2 * j];
  }
}

// Tables up to this many points are kept once made (4 MB each, 24 MB for the six at the
// largest): a long computation makes the same sizes over and over. Larger ones, past a
// million points, are made for each product, a few percent of its transforms.
constexpr int64_t kKeptTwiddlePoints = int64_t{1} << 20;

struct TwiddleTable {
  int64_t size = 0;
  std::vector<uint32_t> factors;
};

// The kept table of prime `index` and direction with at least `size` points, made or grown
// under a lock; each thread reads the table it got, which never changes.
std::shared_ptr<const TwiddleTable> KeptTwiddles(int index, bool inverse, int64_t size) {
  static std::mutex lock;
  static std::shared_ptr<const TwiddleTable> kept[3][2];
  const std::lock_guard<std::mutex> guard(lock);
  std::shared_ptr<const TwiddleTable>& slot = kept[index][inverse ? 1 : 0];
  if (slot == nullptr || slot->size < size) {
    try {
      auto table = std::make_shared<TwiddleTable>();
      table->size = std::max<int64_t>(size, slot == nullptr ? 0 : 2 * slot->size);
      table->size = std::min(table->size, kKeptTwiddlePoints);
      table->factors.resize(static_cast<size_t>(table->size));
      FillTwiddles(TransformPrime(index), table->size, inverse, table->factors.data());
      slot = std::move(table);
    } catch (const std::bad_alloc&) {
      throw EngineError(ENGINE_OUT_OF_MEMORY);
    }
  }
  return slot;
}

// The twiddles of one prime and direction for a transform of `size` points: a kept table, or
// for the largest sizes one made here.
class Twiddles {
 public:
  Twiddles(int index, bool inverse, int64_t size) {
    if (size <= kKeptTwiddlePoints) {
      kept_ = KeptTwiddles(index, inverse, size);
      factors_ = kept_->factors.data();
    } else {
      own_ = std::make_unique<DigitBuffer>(static_cast<size_t>(size));
      FillTwiddles(TransformPrime(index), size, inverse, own_->data());
      factors_ = own_->data();
    }
  }
  const uint32_t* factors() const noexcept { return factors_; }

 private:
  std::shared_ptr<const TwiddleTable> kept_;
  std::unique_ptr<DigitBuffer> own_;
  const uint32_t* factors_ = nullptr;
};

// ---- The portable kernel ---------------------------------------------------------------------

// Decimation in frequency, natural order in, bit-reversed order out, residues below p.
// Returns false when stopped.
// One level of butterflies: butterfly(lo, hi, w) on every pair (x[s + j], x[s + j + half]), the
// blocks s a multiple of 2 half, with the level's twiddle w = twiddles[half + j].
template <typename Butterfly>
void PortableLevel(uint32_t* x, int64_t size, int64_t half, const uint32_t* twiddles,
                   Butterfly butterfly) {
  const uint32_t* w = twiddles + half;
  for (int64_t start = 0; start < size; start += 2 * half) {
    uint32_t* lo = x + start;
    uint32_t* hi = lo + half;
    for (int64_t j = 0; j < half; ++j) butterfly(lo[j], hi[j], w[j]);
  }
}

bool ForwardPortable(const Prime& prime, uint32_t* x, int64_t size, const uint32_t* twiddles) {
  const uint32_t p = prime.p;
  for (int64_t half = size / 2; half >= 1; half >>= 1) {
    if (StopRequested()) return false;
    PortableLevel(x, size, half, twiddles, [&](uint32_t& lo, uint32_t& hi, uint32_t w) {
      const uint32_t u = lo;
      const uint32_t v = hi;
      lo = prime.Add(u, v);
      hi = prime.MulMont(u + p - v, w);
    });
  }
  return true;
}

// Decimation in time, bit-reversed order in, natural order out, unscaled (size times the
// inverse). Returns false when stopped.
bool InversePortable(const Prime& prime, uint32_t* x, int64_t size, const uint32_t* twiddles) {
  const uint32_t p = prime.p;
  for (int64_t half = 1; half < size; half <<= 1) {
    if (StopRequested()) return false;
    PortableLevel(x, size, half, twiddles, [&](uint32_t& lo, uint32_t& hi, uint32_t w) {
      const uint32_t u = lo;
      const uint32_t v = prime.MulMont(hi, w);
      lo = prime.Add(u, v);
      hi = prime.Add(u, p - v);
    });
  }
  return true;
}

// x[0 .. size) = the digits reduced mod p, then zeros.
void LoadPortable(const Prime& prime, const uint32_t* digits, int64_t length, int64_t size, uint32_t* x) {
  for (int64_t i = 0; i < length; ++i) x[i] = digits[i] >= prime.p ? digits[i] - prime.p : digits[i];
  std::fill(x + length, x + size, 0u);
}

// x[i] = x[i] y[i] scale / R^2: the pointwise product and the inverse transform's 1/size at once.
void PointwisePortable(const Prime& prime, uint32_t* x, const uint32_t* y, int64_t size, uint32_t scale) {
  for (int64_t i = 0; i < size; ++i) x[i] = prime.MulMont(prime.MulMont(x[i], y[i]), scale);
}

// ---- The vector kernel -----------------------------------------------------------------------
//
// The same butterflies on eight residues at a time. The levels of half-length 8 and more run
// across vectors; the three below, within one vector of eight consecutive residues, by lane
// shuffles. A transform larger than a block that fits the core's cache does its top level over
// the whole, then each half to the end, so that most levels run in cache.

#if TESMO_VECTOR_TRANSFORM

// Levels run depth first below this many points (128 KB).
constexpr int64_t kCacheBlockPoints = int64_t{1} << 15;

struct VectorPrime {
  uint32_t p;
  uint32_t negativeInverse;
};

TESMO_AVX2 inline __m256i Load8(const uint32_t* x) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(x));
}
TESMO_AVX2 inline void Store8(uint32_t* x, __m256i v) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(x), v);
}

// r mod p for r < 2p in each lane: r - p, wrapped past 2^32 when r < p, is then the larger.
TESMO_AVX2 inline __m256i Reduce8(__m256i r, __m256i p) {
  return _mm256_min_epu32(r, _mm256_sub_epi32(r, p));
}

// a b / R mod p in each lane, for a < 2p and b < p (so a b < p R), below p.
TESMO_AVX2 inline __m256i MulMont8(__m256i a, __m256i b, __m256i p, __m256i negativeInverse) {
  const __m256i productEven = _mm256_mul_epu32(a, b);  // lanes 0, 2, 4, 6 as 64-bit products
  const __m256i productOdd = _mm256_mul_epu32(_mm256_srli_epi64(a, 32), _mm256_srli_epi64(b, 32));
  // m = (T mod R) (-p^-1) mod R; T + m p is a multiple of R below 2 p R.
  const __m256i mEven = _mm256_mul_epu32(productEven, negativeInverse);
  const __m256i mOdd = _mm256_mul_epu32(productOdd, negativeInverse);
  const __m256i sumEven = _mm256_add_epi64(productEven, _mm256_mul_epu32(mEven, p));
  const __m256i sumOdd = _mm256_add_epi64(productOdd, _mm256_mul_epu32(mOdd, p));
  const __m256i high = _mm256_blend_epi32(_mm256_srli_epi64(sumEven, 32), sumOdd, 0xAA);
  return Reduce8(high, p);
}

// One level of forward butterflies on `half` pairs, half a multiple of 8:
//   lo' = lo + hi, hi' = (lo - hi) w.
TESMO_AVX2 inline void ForwardLevel8(uint32_t* lo, uint32_t* hi, const uint32_t* w, int64_t half,
                                     __m256i p, __m256i negativeInverse) {
  for (int64_t j = 0; j < half; j += 8) {
    const __m256i u = Load8(lo + j);
    const __m256i v = Load8(hi + j);
    Store8(lo + j, Reduce8(_mm256_add_epi32(u, v), p));
    const __m256i difference = _mm256_add_epi32(_mm256_sub_epi32(u, v), p);  // below 2p
    Store8(hi + j, MulMont8(difference, Load8(w + j), p, negativeInverse));
  }
}

// One level of inverse butterflies: t = hi w, lo' = lo + t, hi' = lo - t.
TESMO_AVX2 inline void InverseLevel8(uint32_t* lo, uint32_t* hi, const uint32_t* w, int64_t half,
                                     __m256i p, __m256i negativeInverse) {
  for (int64_t j = 0; j < half; j += 8) {
    const __m256i u = Load8(lo + j);
    const __m256i t = MulMont8(Load8(hi + j), Load8(w + j), p, negativeInverse);
    Store8(lo + j, Reduce8(_mm256_add_epi32(u, t), p));
    Store8(hi + j, Reduce8(_mm256_add_epi32(_mm256_sub_epi32(u, t), p), p));
  }
}

// The lanes of a butterfly within one vector: `partner` holds each lane's partner, the low
// lanes of each pair take lo + hi, the high lanes (mask) the difference lo - hi, which in a
// high lane is partner - value.
TESMO_AVX2 inline __m256i LaneSums(__m256i value, __m256i partner, __m256i p) {
  return Reduce8(_mm256_add_epi32(value, partner), p);
}
TESMO_AVX2 inline __m256i LaneDifferences(__m256i value, __m256i partner, __m256i p) {
  return _mm256_add_epi32(_mm256_sub_epi32(partner, value), p);  // below 2p
}

// The three lowest forward levels (half-lengths 4, 2, 1) of eight consecutive residues.
// w4 holds the level-4 twiddles in lanes 4..7, w2 the level-2 ones in lanes 2, 3, 6, 7.
TESMO_AVX2 inline __m256i ForwardLastLevels8(__m256i v, __m256i w4, __m256i w2, __m256i p,
                                             __m256i negativeInverse) {
  __m256i partner = _mm256_permute2x128_si256(v, v, 0x01);
  v = _mm256_blend_epi32(LaneSums(v, partner, p),
                         MulMont8(LaneDifferences(v, partner, p), w4, p, negativeInverse), 0xF0);
  partner = _mm256_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2));
  v = _mm256_blend_epi32(LaneSums(v, partner, p),
                         MulMont8(LaneDifferences(v, partner, p), w2, p, negativeInverse), 0xCC);
  partner = _mm256_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1));
  return _mm256_blend_epi32(LaneSums(v, partner, p), Reduce8(LaneDifferences(v, partner, p), p),
                            0xAA);
}

// The three lowest inverse levels (half-lengths 1, 2, 4): the high lanes are first multiplied
// by their twiddle (w2, w4 hold R mod p, Montgomery's 1, in the low lanes of each pair).
TESMO_AVX2 inline __m256i InverseFirstLevels8(__m256i v, __m256i w2, __m256i w4, __m256i p,
                                              __m256i negativeInverse) {
  __m256i partner = _mm256_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1));
  v = _mm256_blend_epi32(LaneSums(v, partner, p), Reduce8(LaneDifferences(v, partner, p), p), 0xAA);
  v = MulMont8(v, w2, p, negativeInverse);
  partner = _mm256_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2));
  v = _mm256_blend_epi32(LaneSums(v, partner, p), Reduce8(LaneDifferences(v, partner, p), p), 0xCC);
  v = MulMont8(v, w4, p, negativeInverse);
  partner = _mm256_permute2x128_si256(v, v, 0x01);
  return _mm256_blend_epi32(LaneSums(v, partner, p), Reduce8(LaneDifferences(v, partner, p), p),
                            0xF0);
}

// The twiddles of levels 4 and 2 placed in the lanes that use them; `fill` in the others.
TESMO_AVX2 inline __m256i LevelFourTwiddles(const uint32_t* twiddles, uint32_t fill) {
  return _mm256_setr_epi32(static_cast<int>(fill), static_cast<int>(fill), static_cast<int>(fill),
                           static_cast<int>(fill), static_cast<int>(twiddles[4]),
                           static_cast<int>(twiddles[5]), static_cast<int>(twiddles[6]),
                           static_cast<int>(twiddles[7]));
}
TESMO_AVX2 inline __m256i LevelTwoTwiddles(const uint32_t* twiddles, uint32_t fill) {
  const int f = static_cast<int>(fill);
  const int a = static_cast<int>(twiddles[2]);
  const int b = static_cast<int>(twiddles[3]);
  return _mm256_setr_epi32(f, f, a, b, f, f, a, b);
}

// The forward transform of a block of `size` points (a power of two, at least 8).
TESMO_AVX2 bool ForwardBlock8(uint32_t* x, int64_t size, const uint32_t* twiddles, uint32_t one,
                              __m256i p, __m256i negativeInverse) {
  if (size > kCacheBlockPoints) {
    if (StopRequested()) return false;
    const int64_t half = size / 2;
    ForwardLevel8(x, x + half, twiddles + half, half, p, negativeInverse);
    return ForwardBlock8(x, half, twiddles, one, p, negativeInverse) &&
           ForwardBlock8(x + half, half, twiddles, one, p, negativeInverse);
  }
  for (int64_t half = size / 2; half >= 8; half >>= 1) {
    for (int64_t start = 0; start < size; start += 2 * half) {
      ForwardLevel8(x + start, x + start + half, twiddles + half, half, p, negativeInverse);
    }
  }
  const __m256i w4 = LevelFourTwiddles(twiddles, one);
  const __m256i w2 = LevelTwoTwiddles(twiddles, one);
  for (int64_t i = 0; i < size; i += 8) {
    Store8(x + i, ForwardLastLevels8(Load8(x + i), w4, w2, p, negativeInverse));
  }
  return true;
}

TESMO_AVX2 bool InverseBlock8(uint32_t* x, int64_t size, const uint32_t* twiddles, uint32_t one,
                              __m256i p, __m256i negativeInverse) {
  if (size > kCacheBlockPoints) {
    const int64_t half = size / 2;
    if (!InverseBlock8(x, half, twiddles, one, p, negativeInverse) ||
        !InverseBlock8(x + half, half, twiddles, one, p, negativeInverse) || StopRequested()) {
      return false;
    }
    InverseLevel8(x, x + half, twiddles + half, half, p, negativeInverse);
    return true;
  }
  const __m256i w2 = LevelTwoTwiddles(twiddles, one);
  const __m256i w4 = LevelFourTwiddles(twiddles, one);
  for (int64_t i = 0; i < size; i += 8) {
    Store8(x + i, InverseFirstLevels8(Load8(x + i), w2, w4, p, negativeInverse));
  }
  for (int64_t half = 8; half < size; half <<= 1) {
    for (int64_t start = 0; start < size; start += 2 * half) {
      InverseLevel8(x + start, x + start + half, twiddles + half, half, p, negativeInverse);
    }
  }
  return true;
}

TESMO_AVX2 bool ForwardVector(const Prime& prime, uint32_t* x, int64_t size, const uint32_t* twiddles) {
  return ForwardBlock8(x, size, twiddles, prime.ToMont(1), _mm256_set1_epi32(static_cast<int>(prime.p)),
                       _mm256_set1_epi32(static_cast<int>(prime.negativeInverse)));
}

TESMO_AVX2 bool InverseVector(const Prime& prime, uint32_t* x, int64_t size, const uint32_t* twiddles) {
  return InverseBlock8(x, size, twiddles, prime.ToMont(1), _mm256_set1_epi32(static_cast<int>(prime.p)),
                       _mm256_set1_epi32(static_cast<int>(prime.negativeInverse)));
}

// x[0 .. size) = the digits (below 2^31 < 2p) reduced mod p, then zeros; size a multiple of 8.
TESMO_AVX2 void LoadVector(const Prime& prime, const uint32_t* digits, int64_t length, int64_t size,
                           uint32_t* x) {
  const __m256i p = _mm256_set1_epi32(static_cast<int>(prime.p));
  int64_t i = 0;
  for (; i + 8 <= length; i += 8) Store8(x + i, Reduce8(Load8(digits + i), p));
  for (; i < length; ++i) x[i] = digits[i] >= prime.p ? digits[i] - prime.p : digits[i];
  std::fill(x + length, x + size, 0u);
}

TESMO_AVX2 void PointwiseVector(const Prime& prime, uint32_t* x, const uint32_t* y, int64_t size,
                                uint32_t scale) {
  const __m256i p = _mm256_set1_epi32(static_cast<int>(prime.p));
  const __m256i negativeInverse = _mm256_set1_epi32(static_cast<int>(prime.negativeInverse));
  const __m256i factor = _mm256_set1_epi32(static_cast<int>(scale));
  for (int64_t i = 0; i < size; i += 8) {
    const __m256i product = MulMont8(Load8(x + i), Load8(y + i), p, negativeInverse);
    Store8(x + i, MulMont8(product, factor, p, negativeInverse));
  }
}

bool HasAvx2() noexcept {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

#endif  // TESMO_VECTOR_TRANSFORM

// The loops over every coefficient that run outside the transforms' passes poll the stop request
// once per this many coefficients (plus one).
constexpr int64_t kStopPollMask = (int64_t{1} << 16) - 1;

// Garner's form of a coefficient: c = v1 + v2 p1 + v3 p1 p2 with v1 < p1, v2 < p2, v3 < p3, from
// its residues r1, r2, r3:
//   v2 = (r2 - v1) p1^-1 mod p2,   v3 = (r3 - v1 - v2 p1) (p1 p2)^-1 mod p3.
struct GarnerConstants {
  uint32_t inverseP1ModP2;     // Montgomery form, mod p2
  uint32_t inverseP1P2ModP3;   // Montgomery form, mod p3
  uint32_t p1ModP3;            // Montgomery form, mod p3
  uint64_t p1p2;
};

GarnerConstants MakeGarnerConstants() {
  const Prime& p1 = TransformPrime(0);
  const Prime& p2 = TransformPrime(1);
  const Prime& p3 = TransformPrime(2);
  GarnerConstants constants{};
  constants.inverseP1ModP2 = p2.ToMont(static_cast<uint32_t>(PowMod(p1.p % p2.p, p2.p - 2, p2.p)));
  constants.p1p2 = uint64_t{p1.p} * p2.p;
  constants.inverseP1P2ModP3 =
      p3.ToMont(static_cast<uint32_t>(PowMod(constants.p1p2 % p3.p, p3.p - 2, p3.p)));
  constants.p1ModP3 = p3.ToMont(p1.p % p3.p);
  return constants;
}

// second[k], third[k] = v2, v3 of coefficient k from its residues first[k], second[k], third[k].
void GarnerPortable(const uint32_t* first, uint32_t* second, uint32_t* third, int64_t count,
                    const GarnerConstants& constants) {
  const Prime& p2 = TransformPrime(1);
  const Prime& p3 = TransformPrime(2);
  for (int64_t k = 0; k < count; ++k) {
    const uint32_t v1 = first[k];
    const uint32_t v1ModP2 = v1 >= p2.p ? v1 - p2.p : v1;
    const uint32_t v2 = p2.MulMont(p2.Add(second[k], p2.p - v1ModP2), constants.inverseP1ModP2);
    const uint32_t lowModP3 = p3.Add(v1, p3.MulMont(v2, constants.p1ModP3));
    third[k] = p3.MulMont(p3.Add(third[k], p3.p - lowModP3), constants.inverseP1P2ModP3);
    second[k] = v2;
  }
}

#if TESMO_VECTOR_TRANSFORM
TESMO_AVX2 void GarnerVector(const uint32_t* first, uint32_t* second, uint32_t* third, int64_t count,
                             const GarnerConstants& constants) {
  const Prime& p2 = TransformPrime(1);
  const Prime& p3 = TransformPrime(2);
  const __m256i q2 = _mm256_set1_epi32(static_cast<int>(p2.p));
  const __m256i n2 = _mm256_set1_epi32(static_cast<int>(p2.negativeInverse));
  const __m256i q3 = _mm256_set1_epi32(static_cast<int>(p3.p));
  const __m256i n3 = _mm256_set1_epi32(static_cast<int>(p3.negativeInverse));
  const __m256i inverseP1 = _mm256_set1_epi32(static_cast<int>(constants.inverseP1ModP2));
  const __m256i inverseP1P2 = _mm256_set1_epi32(static_cast<int>(constants.inverseP1P2ModP3));
  const __m256i p1ModP3 = _mm256_set1_epi32(static_cast<int>(constants.p1ModP3));
  int64_t k = 0;
  for (; k + 8 <= count; k += 8) {
    const __m256i v1 = Load8(first + k);  // below p1 < 2 p2, below p3
    // r + p - v: below 2p for r, v below p.
    const __m256i v2 = MulMont8(
        Reduce8(_mm256_add_epi32(Load8(second + k), _mm256_sub_epi32(q2, Reduce8(v1, q2))), q2),
        inverseP1, q2, n2);
    const __m256i lowModP3 = Reduce8(_mm256_add_epi32(v1, MulMont8(v2, p1ModP3, q3, n3)), q3);
    const __m256i v3 = MulMont8(
        Reduce8(_mm256_add_epi32(Load8(third + k), _mm256_sub_epi32(q3, lowModP3)), q3),
        inverseP1P2, q3, n3);
    Store8(second + k, v2);
    Store8(third + k, v3);
  }
  GarnerPortable(first + k, second + k, third + k, count - k, constants);
}
#endif

bool UseVector(TransformKernel kernel, int64_t size) noexcept {
#if TESMO_VECTOR_TRANSFORM
  return kernel == TransformKernel::kBest && size >= 8 && HasAvx2();
#else
  (void)kernel;
  (void)size;
  return false;
#endif
}

// One kernel's steps of a convolution.
struct Kernel {
  void (*load)(const Prime&, const uint32_t* digits, int64_t length, int64_t size, uint32_t* x);
  bool (*forward)(const Prime&, uint32_t* x, int64_t size, const uint32_t* twiddles);
  void (*pointwise)(const Prime&, uint32_t* x, const uint32_t* y, int64_t size, uint32_t scale);
  bool (*inverse)(const Prime&, uint32_t* x, int64_t size, const uint32_t* twiddles);
  void (*garner)(const uint32_t* first, uint32_t* second, uint32_t* third, int64_t count,
                 const GarnerConstants& constants);
};

constexpr Kernel kPortableKernel{LoadPortable, ForwardPortable, PointwisePortable, InversePortable,
                                 GarnerPortable};
#if TESMO_VECTOR_TRANSFORM
constexpr Kernel kVectorKernel{LoadVector, ForwardVector, PointwiseVector, InverseVector,
                               GarnerVector};
#endif

// The kernel a convolution of `size` points runs (the vector one needs 8 points at least).
const Kernel& ChosenKernel(TransformKernel kernel, int64_t size) noexcept {
#if TESMO_VECTOR_TRANSFORM
  if (UseVector(kernel, size)) return kVectorKernel;
#endif
  return kPortableKernel;
}

// residues[0 .. size) = the cyclic convolution of a and b modulo prime `index`, below p.
// `other` is scratch of `size` words (unused for a square). Returns false when stopped.
bool ConvolveModulo(int index, const uint32_t* a, int64_t na, const uint32_t* b, int64_t nb,
                    int64_t size, uint32_t* residues, uint32_t* other, const Kernel& kernel) {
  const Prime& prime = TransformPrime(index);
  const bool square = a == b && na == nb;
  // Each value after the inverse transform is size * c R^-1 (the pointwise product's one R^-1):
  // the pointwise product takes the factor R^2 / size in Montgomery form along.
  // size = 2^k divides p - 1, and 2^k (p - (p - 1) / 2^k) = 2^k p - (p - 1) = 1 mod p.
  const uint32_t sizeInverse = prime.p - static_cast<uint32_t>((prime.p - 1) / static_cast<uint64_t>(size));
  const uint32_t scale = prime.ToMont(prime.ToMont(sizeInverse));
  const Twiddles forward(index, false, size);
  kernel.load(prime, a, na, size, residues);
  if (!kernel.forward(prime, residues, size, forward.factors())) return false;
  if (!square) {
    kernel.load(prime, b, nb, size, other);
    if (!kernel.forward(prime, other, size, forward.factors())) return false;
  }
  kernel.pointwise(prime, residues, square ? residues : other, size, scale);
  const Twiddles inverse(index, true, size);
  return kernel.inverse(prime, residues, size, inverse.factors());
}

// The residues and scratch of one convolution, not cleared (every load writes all of its words):
// up to kKeptScratchWords a block kept by the thread, reused by its next convolution (one runs
// at a time on a thread; a product that needs another starts it after the first has ended);
// beyond, a block of its own. Fresh zero-filled blocks of a few hundred kilobytes each time took
// a tenth of a 100000! in clearing and page faults.
constexpr size_t kKeptScratchWords = size_t{1} << 20;  // 4 MB

class ConvolutionScratch {
 public:
  explicit ConvolutionScratch(size_t words) {
    thread_local std::unique_ptr<uint32_t[]> kept;
    thread_local size_t keptWords = 0;
    try {
      if (words > kKeptScratchWords) {
        own_.reset(new uint32_t[words]);
        words_ = own_.get();
        return;
      }
      if (keptWords < words) {
        kept.reset();
        keptWords = 0;
        kept.reset(new uint32_t[words]);
        keptWords = words;
      }
      words_ = kept.get();
    } catch (const std::bad_alloc&) {
      throw EngineError(ENGINE_OUT_OF_MEMORY);
    }
  }
  uint32_t* data() noexcept { return words_; }

 private:
  std::unique_ptr<uint32_t[]> own_;
  uint32_t* words_ = nullptr;
};

}  // namespace

bool VectorTransformAvailable() noexcept { return UseVector(TransformKernel::kBest, 8); }

bool ConvolveAndCarry(const uint32_t* a, int64_t na, const uint32_t* b, int64_t nb, int64_t size,
                      int64_t coefficients, uint32_t* out, unsigned __int128& carryOut,
                      TransformKernel kernel) {
  assert(size >= 1 && size <= (int64_t{1} << kMaxTransformBits) && (size & (size - 1)) == 0);
  assert(na > 0 && nb > 0 && na <= size && nb <= size && coefficients <= size);
  const Kernel& steps = ChosenKernel(kernel, size);
  const bool square = a == b && na == nb;
  ConvolutionScratch space(static_cast<size_t>(size) * (square ? 3 : 4));
  uint32_t* residues[3] = {space.data(), space.data() + size, space.data() + 2 * size};
  uint32_t* other = square ? nullptr : space.data() + 3 * size;
  for (int index = 0; index < 3; ++index) {
    if (!ConvolveModulo(index, a, na, b, nb, size, residues[index], other, steps)) {
      return false;
    }
  }
  static const GarnerConstants constants = MakeGarnerConstants();
  const uint32_t p1 = kTransformPrimes[0];
  unsigned __int128 carry = 0;
  // In pieces that stay in cache: Garner's digits of a piece, then its carries.
  constexpr int64_t kPiece = kStopPollMask + 1;
  for (int64_t start = 0; start < coefficients; start += kPiece) {
    // At 2^24 coefficients this takes a good part of a second: it looks at the stop request
    // once a piece, as the transforms do between their passes.
    if (StopRequested()) return false;
    const int64_t count = std::min(kPiece, coefficients - start);
    uint32_t* v1 = residues[0] + start;
    uint32_t* v2 = residues[1] + start;
    uint32_t* v3 = residues[2] + start;
    steps.garner(v1, v2, v3, count, constants);
    for (int64_t k = 0; k < count; ++k) {
      carry += uint64_t{v1[k]} + uint64_t{v2[k]} * p1;
      carry += static_cast<unsigned __int128>(v3[k]) * constants.p1p2;
      out[start + k] = static_cast<uint32_t>(carry) & WORD_MASK;
      carry >>= WORD_BITS;
    }
  }
  carryOut = carry;
  return true;
}
