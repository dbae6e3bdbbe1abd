// short_products.cpp: trimmed products and sums of fractions from the high words of their
// products, with a proof at each call that the trim keeps the words full products would give.
//
// What the trim keeps. RatTrim cuts both parts by k words, k fixed by the lower top position
// (exponent + length) of the two parts. A part with exponent e then keeps the words of its
// exact value from word k - e up, at exponent 0, or all its words, at exponent e - k, when
// k <= e. So a part's record depends on its exact value only through its length and its words
// from the cut up.
//
// Bounds. A product is formed in limbs of two words (Λ = 2^62) from limb column G up only. Each
// column c < G left out holds at most n = min(G, la, lb) limb products, each below Λ^2, so
// together they are below n (Λ - 1) Λ^G < n Λ^(G+1): the exact product lies in
// [S, S + n Λ^(G+1)], S being the exact sum of the columns formed. A sum or difference of two
// products lies in a like interval (SumBounds). When both ends of a part's interval have the
// same length and agree on every word from the cut up, every value between them does too, the
// exact one included, and those words make the record. Otherwise the caller forms the full
// products.
//
// G is chosen from the cut the trim is expected to make, three words below it, so that the
// doubt of n units at word 2G + 2 lies at least one word under the cut: a kept word is then in
// doubt only when the words between are all ones (all zeros for a difference), which random
// words are about n times in 2^31.
#include "short_products.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "digit_arithmetic.h"
#include "engine_error.h"
#include "engine_globals.h"
#include "limb_products.h"
#include "number_internal.h"
#include "rational_trim.h"

void FullRatProduct(Rational& a, const Number& bNumerator, const Number& bDenominator) {
  NumMul(a.numerator, bNumerator);
  NumMul(a.denominator, bDenominator);
  if (NumIsZero(*a.denominator)) throw EngineError(ENGINE_DIVIDE_BY_ZERO);
  RatTrim(a);
}

void FullRatSum(Rational& a, const Rational& b, int32_t bNumeratorSign) {
  // (an * bd + ad * bn) / (ad * bd), then trimmed; the denominator's sign moves up.
  NumberPtr commonDenominator = NumProduct(*a.denominator, *b.denominator);
  NumMul(a.numerator, *b.denominator);
  NumMul(a.denominator, *b.numerator);
  if (bNumeratorSign != b.numerator->sign) a.denominator->sign = -a.denominator->sign;
  NumAdd(a.numerator, *a.denominator, WORD_BASE);
  a.denominator = std::move(commonDenominator);
  RatTrim(a);
  a.numerator->sign *= a.denominator->sign;
  a.denominator->sign = 1;
}

#ifdef __SIZEOF_INT128__
namespace {

// Operands of at most 32 limbs (64 words, the parts of the gamma series at precision 64 and
// more).
constexpr int kMaxOperandLimbs = 32;
// The two products of a sum sit at most this many limbs apart.
constexpr int kMaxOffsetLimbs = 8;
constexpr int kGridLimbs = kMaxOffsetLimbs + 2 * kMaxOperandLimbs + 1;

struct Limbs {
  uint64_t limb[kMaxOperandLimbs];
  int count;
};

// Normal form with a sign: at least one digit, the top one non-zero (so the value is not
// zero), the sign +1 or -1.
bool IsNormal(const Number& n) noexcept {
  return n.count >= 1 && n.digits[n.count - 1] != 0 && (n.sign == 1 || n.sign == -1);
}

// A position the full products could hold (beyond it they raise ENGINE_OUT_OF_MEMORY, which
// the fallback then does).
bool FitsPosition(int64_t position) noexcept {
  return position >= INT32_MIN && position <= INT32_MAX;
}

// limb[k] = words 2k and 2k + 1 of n's digits after `shift` (0 or 1) zero words put below
// them; false when that takes more than kMaxOperandLimbs limbs.
bool Pack(const Number& n, int64_t shift, Limbs& out) noexcept {
  const int64_t words = int64_t{n.count} + shift;
  const int64_t count = (words + 1) / 2;
  if (count > kMaxOperandLimbs) return false;
  const uint32_t* digits = n.digits;
  if (shift == 0) {
    PackWordPairs(digits, words, out.limb);
  } else {
    // Word i after the shift is digit i - 1.
    out.limb[0] = uint64_t{digits[0]} << WORD_BITS;
    int64_t k = 1;
    for (; k < words / 2; ++k) out.limb[k] = digits[2 * k - 1] | (uint64_t{digits[2 * k]} << WORD_BITS);
    if (words % 2 != 0) out.limb[k] = digits[2 * k - 1];
  }
  out.count = static_cast<int>(count);
  return true;
}

// out[0 .. la + lb - from) = the limb columns from `from` up of x * y, carried.
void HighColumns(const Limbs& x, const Limbs& y, int from, uint64_t* out) noexcept {
  MultiplyLimbColumns(x.limb, x.count, y.limb, y.count, from, out);
}

// x -= subtrahend (at most Λ) in limb base; returns the borrow, 0 or 1.
uint64_t SubtractFromLimb(uint64_t& x, uint64_t subtrahend) noexcept {
  if (x >= subtrahend) {
    x -= subtrahend;
    return 0;
  }
  x = x + (uint64_t{1} << LIMB_BITS) - subtrahend;
  return 1;
}

// x[index ..] -= value (below Λ); false when x was below value * Λ^index.
bool SubtractAt(uint64_t* x, int size, int index, uint64_t value) noexcept {
  for (int i = index; value != 0; ++i) {
    if (i >= size) return false;
    value = SubtractFromLimb(x[i], value);
  }
  return true;
}

// x += y over `size` limbs (the sum fits them).
void AddLimbs(uint64_t* x, const uint64_t* y, int size) noexcept {
  uint64_t carry = 0;
  for (int i = 0; i < size; ++i) {
    const uint64_t sum = x[i] + y[i] + carry;  // below 2^63
    x[i] = sum & LIMB_MASK;
    carry = sum >> LIMB_BITS;
  }
}

// x -= y over `size` limbs, x >= y.
void SubtractLimbs(uint64_t* x, const uint64_t* y, int size) noexcept {
  uint64_t borrow = 0;
  for (int i = 0; i < size; ++i) borrow = SubtractFromLimb(x[i], y[i] + borrow);
}

int CompareLimbs(const uint64_t* x, const uint64_t* y, int size) noexcept {
  for (int i = size - 1; i >= 0; --i) {
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
  }
  return 0;
}

// Significant words of limbs[0 .. size) standing for grid limbs first ..: counted from grid
// word 0; 0 for a zero.
int64_t WordLength(const uint64_t* limbs, int size, int first) noexcept {
  for (int i = size - 1; i >= 0; --i) {
    if (limbs[i] != 0) return 2 * int64_t{first + i} + ((limbs[i] >> WORD_BITS) != 0 ? 2 : 1);
  }
  return 0;
}

// One part of the fraction: its magnitude lies in [lo, lo + spread U], U = Λ^(first+1), lo in
// limbs of the part's grid, whose word 0 sits at `exponent` (the exponent the full product or
// sum record has).
struct Part {
  int64_t exponent;
  int32_t sign;
  int first;        // G: lo[i] stands for grid limb first + i
  int size;         // limbs held, one more than the value needs (room for a carry)
  uint64_t spread;  // 0: every column formed, lo is the value
  int64_t length;   // words of lo from grid word 0, once settled
  uint64_t lo[kGridLimbs];
};

// The first limb column to form for a part expected to be cut at grid word `cut`.
int FirstColumn(int64_t cut, int columns) noexcept {
  const int64_t first = cut >= 3 ? (cut - 3) / 2 : 0;
  return static_cast<int>(std::min<int64_t>(first, std::max(columns - 2, 0)));
}

// The doubt n of x * y formed from column `from` up: its left-out columns add less than
// n Λ^(from+1).
uint64_t Doubt(const Limbs& x, const Limbs& y, int from) noexcept {
  return static_cast<uint64_t>(std::min({from, x.count, y.count}));
}

// part = bounds of x * y (non-negative) formed from limb column `first` up.
void ProductBounds(const Limbs& x, const Limbs& y, int first, Part& part) noexcept {
  const int columns = x.count + y.count;
  part.first = first;
  part.size = columns - first + 1;
  HighColumns(x, y, first, part.lo);
  part.lo[columns - first] = 0;
  part.spread = Doubt(x, y, first);
}

// out[...] = the columns of x * y placed `offset` limbs up the grid, from grid limb `first`
// (out zero-filled over the grid's size); returns the doubt in units of grid limb first + 1.
uint64_t PlaceProduct(const Limbs& x, const Limbs& y, int offset, int first, uint64_t* out) noexcept {
  const int from = std::max(0, first - offset);
  // A product wholly below the grid's first limb adds only to the doubt.
  if (from < x.count + y.count - 1) HighColumns(x, y, from, out + (from + offset - first));
  return Doubt(x, y, from);
}

// part = bounds of signX * x1 x2 + signY * y1 y2, the two products placed offX and offY limbs up
// the grid, formed from grid limb `first` up. False when the sign of the sum is in doubt.
//
// With X = SX + eX, 0 <= eX < nX U (U = Λ^(first+1)), and Y likewise: for equal signs
// |value| = SX + SY + eX + eY, in [M, M + (nX + nY) U] with M = SX + SY. For different signs
// and SX > SY, X - Y lies in (M - nY U, M + nX U) with M = SX - SY, so it is positive, the value
// has X's sign and its magnitude those bounds, once M >= nY U; SY > SX the same way round.
bool SumBounds(const Limbs& x1, const Limbs& x2, int offX, int32_t signX, const Limbs& y1,
               const Limbs& y2, int offY, int32_t signY, int first, Part& part) noexcept {
  const int top = std::max(offX + x1.count + x2.count, offY + y1.count + y2.count);
  first = std::min(first, std::max(top - 2, 0));
  part.first = first;
  part.size = top - first + 1;  // one limb of room for a carry
  uint64_t other[kGridLimbs];
  for (int i = 0; i < part.size; ++i) part.lo[i] = other[i] = 0;
  const uint64_t doubtX = PlaceProduct(x1, x2, offX, first, part.lo);
  const uint64_t doubtY = PlaceProduct(y1, y2, offY, first, other);
  if (signX == signY) {
    AddLimbs(part.lo, other, part.size);
    part.sign = signX;
    part.spread = doubtX + doubtY;
    return true;
  }
  const int order = CompareLimbs(part.lo, other, part.size);
  if (order == 0) return false;  // a zero, or nothing certain
  uint64_t below;
  if (order > 0) {
    SubtractLimbs(part.lo, other, part.size);
    part.sign = signX;
    below = doubtY;
  } else {
    SubtractLimbs(other, part.lo, part.size);
    for (int i = 0; i < part.size; ++i) part.lo[i] = other[i];
    part.sign = signY;
    below = doubtX;
  }
  part.spread = doubtX + doubtY;
  return SubtractAt(part.lo, part.size, 1, below);
}

// One past the highest grid word in which lo and lo + spread U differ; 0 when spread is 0. A
// value between them has their words from there up.
int64_t Reach(const Part& part) noexcept {
  if (part.spread == 0) return 0;
  uint64_t carry = part.spread;
  for (int i = 1; i < part.size; ++i) {
    const uint64_t sum = part.lo[i] + carry;  // below 2^63
    if (sum <= LIMB_MASK) {
      const bool highWordChanged = (sum >> WORD_BITS) != (part.lo[i] >> WORD_BITS);
      return 2 * int64_t{part.first + i} + (highWordChanged ? 2 : 1);
    }
    carry = sum >> LIMB_BITS;  // 1; this limb changed
  }
  return INT64_MAX;  // the carry left the held limbs
}

// record = a part's words from grid word `from` up, at `exponent` with `sign`; the record has
// room for them and one digit more (as NumAlloc gives), and its digits past them are cleared,
// so that the block stays zero-filled beyond its count.
void WriteRecord(const Part& part, int64_t from, int32_t exponent, int32_t sign,
                 Number& record) noexcept {
  const int64_t count = part.length - from;
  // Grid word w is half of grid limb w / 2, held at lo[w / 2 - first]; from >= 2 first, as an
  // inexact part is only read from its reach up, which lies above its first limb.
  const uint64_t* limb = part.lo + (from / 2 - part.first);
  uint32_t* digit = record.digits;
  int64_t remaining = count;
  if (from % 2 != 0) {
    *digit++ = static_cast<uint32_t>(*limb++ >> WORD_BITS);
    --remaining;
  }
  for (; remaining >= 2; remaining -= 2) {
    const uint64_t value = *limb++;
    digit[0] = static_cast<uint32_t>(value & WORD_MASK);
    digit[1] = static_cast<uint32_t>(value >> WORD_BITS);
    digit += 2;
  }
  if (remaining != 0) *digit = static_cast<uint32_t>(*limb & WORD_MASK);
  for (int64_t i = count; i < record.count; ++i) record.digits[i] = 0;
  record.count = static_cast<int32_t>(count);
  record.exponent = exponent;
  record.sign = sign;
}

// Where RatTrim's cut of `words` leaves a part: its words from `from` up, at `exponent`.
struct Cut {
  int64_t from;
  int64_t exponent;
};
Cut CutOf(const Part& part, int64_t words) noexcept {
  if (words == 0) return {0, part.exponent};  // no cut at all
  if (words <= part.exponent) return {0, part.exponent - words};
  return {words - part.exponent, 0};
}

// Replaces a's parts by the trimmed records of `numerator` and `denominator` when their lengths
// and every kept word are certain, else returns false and leaves a unchanged. With
// `signInNumerator` the denominator's sign then moves into the numerator. a's old records are
// reused where they have room (the parts hold everything read from them).
//
// The lengths of the lower bounds decide the cut; every value of a part's interval has the
// words of its lower bound from the part's reach up, so when the reach is at or below the kept
// words (which lie below the length) the exact value has that length and those words.
bool Settle(Part& numerator, Part& denominator, bool signInNumerator, Rational& a) {
  numerator.length = WordLength(numerator.lo, numerator.size, numerator.first);
  denominator.length = WordLength(denominator.lo, denominator.size, denominator.first);
  if (numerator.length == 0 || denominator.length == 0) return false;
  const int64_t words = RatTrimWords(std::min(numerator.exponent + numerator.length,
                                              denominator.exponent + denominator.length));
  const Cut numeratorCut = CutOf(numerator, words);
  const Cut denominatorCut = CutOf(denominator, words);
  if (Reach(numerator) > numeratorCut.from || Reach(denominator) > denominatorCut.from) {
    return false;
  }
  // Then the common power of 2^31 goes, as in RatTrim.
  const int64_t common = std::min(numeratorCut.exponent, denominatorCut.exponent);
  const int32_t numeratorExponent = CheckedPosition(numeratorCut.exponent - common);
  const int32_t denominatorExponent = CheckedPosition(denominatorCut.exponent - common);
  const int64_t numeratorCount = numerator.length - numeratorCut.from;
  const int64_t denominatorCount = denominator.length - denominatorCut.from;
  // New records where the old ones lack room, all had before anything is written. They get
  // two words to spare, so that a series can multiply a part by its counters in place.
  constexpr int64_t kSpareWords = 2;
  NumberPtr newNumerator = a.numerator->capacity > numeratorCount
                               ? nullptr
                               : NumAlloc(CheckedPosition(numeratorCount + kSpareWords));
  NumberPtr newDenominator = a.denominator->capacity > denominatorCount
                                 ? nullptr
                                 : NumAlloc(CheckedPosition(denominatorCount + kSpareWords));
  if (newNumerator) a.numerator = std::move(newNumerator);
  if (newDenominator) a.denominator = std::move(newDenominator);
  const int32_t denominatorSign = signInNumerator ? 1 : denominator.sign;
  const int32_t numeratorSign = signInNumerator ? numerator.sign * denominator.sign : numerator.sign;
  WriteRecord(numerator, numeratorCut.from, numeratorExponent, numeratorSign, *a.numerator);
  WriteRecord(denominator, denominatorCut.from, denominatorExponent, denominatorSign, *a.denominator);
  return true;
}

}  // namespace

bool ShortRatProduct(Rational& a, const Number& bNumerator, const Number& bDenominator) {
  const Number& an = *a.numerator;
  const Number& ad = *a.denominator;
  if (!IsNormal(an) || !IsNormal(ad) || !IsNormal(bNumerator) || !IsNormal(bDenominator)) {
    return false;
  }
  Limbs anLimbs, adLimbs, bnLimbs, bdLimbs;
  if (!Pack(an, 0, anLimbs) || !Pack(ad, 0, adLimbs) || !Pack(bNumerator, 0, bnLimbs) ||
      !Pack(bDenominator, 0, bdLimbs)) {
    return false;
  }
  Part numerator, denominator;
  numerator.exponent = int64_t{an.exponent} + bNumerator.exponent;
  numerator.sign = an.sign * bNumerator.sign;
  denominator.exponent = int64_t{ad.exponent} + bDenominator.exponent;
  denominator.sign = ad.sign * bDenominator.sign;
  if (!FitsPosition(numerator.exponent) || !FitsPosition(denominator.exponent)) return false;
  // The cut the trim makes when both products take their shorter length.
  const int64_t expectedWords =
      RatTrimWords(std::min(numerator.exponent + an.count + bNumerator.count - 1,
                            denominator.exponent + ad.count + bDenominator.count - 1));
  ProductBounds(anLimbs, bnLimbs,
                FirstColumn(expectedWords - numerator.exponent, anLimbs.count + bnLimbs.count),
                numerator);
  ProductBounds(adLimbs, bdLimbs,
                FirstColumn(expectedWords - denominator.exponent, adLimbs.count + bdLimbs.count),
                denominator);
  return Settle(numerator, denominator, false, a);
}

bool ShortRatSum(Rational& a, const Rational& b, int32_t bNumeratorSign) {
  const Number& an = *a.numerator;
  const Number& ad = *a.denominator;
  const Number& bn = *b.numerator;
  const Number& bd = *b.denominator;
  if (!IsNormal(an) || !IsNormal(ad) || !IsNormal(bn) || !IsNormal(bd)) return false;
  // X = an bd and Y = ad bn on one grid from the lower of their exponents; the one that sits an
  // odd number of words above it has its own factor (an or bn) packed one word lower.
  const int64_t exponentX = int64_t{an.exponent} + bd.exponent;
  const int64_t exponentY = int64_t{ad.exponent} + bn.exponent;
  const int64_t base = std::min(exponentX, exponentY);
  const int64_t shiftX = exponentX - base;
  const int64_t shiftY = exponentY - base;
  if (std::max(shiftX, shiftY) > 2 * int64_t{kMaxOffsetLimbs}) return false;
  Limbs anLimbs, adLimbs, bnLimbs, bdLimbs;
  if (!Pack(an, shiftX % 2, anLimbs) || !Pack(ad, 0, adLimbs) || !Pack(bn, shiftY % 2, bnLimbs) ||
      !Pack(bd, 0, bdLimbs)) {
    return false;
  }
  const int32_t signX = an.sign * bd.sign;
  const int32_t signY = ad.sign * bNumeratorSign;
  Part numerator, denominator;
  numerator.exponent = base;
  denominator.exponent = int64_t{ad.exponent} + bd.exponent;
  denominator.sign = ad.sign * bd.sign;
  if (!FitsPosition(exponentX) || !FitsPosition(exponentY) ||
      !FitsPosition(denominator.exponent)) {
    return false;
  }
  // The cut the trim makes when the products take their shorter lengths and a difference loses
  // one word more.
  const int64_t sumTop = std::max(exponentX + an.count + bd.count, exponentY + ad.count + bn.count) -
                         (signX == signY ? 1 : 2);
  const int64_t expectedWords =
      RatTrimWords(std::min(sumTop, denominator.exponent + ad.count + bd.count - 1));
  if (!SumBounds(anLimbs, bdLimbs, static_cast<int>(shiftX / 2), signX, adLimbs, bnLimbs,
                 static_cast<int>(shiftY / 2), signY,
                 FirstColumn(expectedWords - base, kGridLimbs), numerator)) {
    return false;
  }
  ProductBounds(adLimbs, bdLimbs,
                FirstColumn(expectedWords - denominator.exponent, adLimbs.count + bdLimbs.count),
                denominator);
  return Settle(numerator, denominator, true, a);
}
#else
bool ShortRatProduct(Rational&, const Number&, const Number&) { return false; }
bool ShortRatSum(Rational&, const Rational&, int32_t) { return false; }
#endif
