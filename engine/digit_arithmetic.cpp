// digit_arithmetic.cpp: sums, products, quotients, remainders and powers of single Numbers,
// positions aligned by exponent.
#include "digit_arithmetic.h"

#include <algorithm>
#include <cassert>
#include <type_traits>

#include "engine_globals.h"
#include "long_multiplication.h"
#include "magnitude.h"
#include "number_internal.h"
#include "radix_words.h"

NumberPtr NumFromDigits(const uint32_t* digits, int64_t count, int64_t exponent, int32_t sign) {
  int64_t significant = SignificantLength(digits, count);
  if (significant == 0) significant = 1;
  NumberPtr n = NumAlloc(CheckedPosition(significant));
  n->sign = sign;
  n->exponent = CheckedPosition(exponent);
  n->count = static_cast<int32_t>(significant);
  for (int64_t i = 0; i < significant && i < count; ++i) n->digits[i] = digits[i];
  return n;
}

namespace {

// The digit of n at absolute position `position`, 0 outside its stored digits.
inline uint32_t DigitAt(const Number& n, int64_t position) noexcept {
  const int64_t index = position - n.exponent;
  return (index >= 0 && index < n.count) ? n.digits[index] : 0;
}

// Magnitudes compared position by position from `top` down to `low`: -1, 0 or 1.
int CompareAligned(const Number& a, const Number& b, int64_t low, int64_t top) noexcept {
  for (int64_t position = top - 1; position >= low; --position) {
    const uint32_t x = DigitAt(a, position);
    const uint32_t y = DigitAt(b, position);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// target[0 .. targetLength) += addend[0 .. count) in `base`; target has room for the whole sum.
void AddDigitsInPlace(uint32_t* target, int64_t targetLength, const uint32_t* addend, int64_t count,
                      uint32_t base) noexcept {
  if (base == WORD_BASE) {
    AddInto(target, targetLength, addend, count);
  } else {
    AddInto(target, targetLength, addend, count, RadixBaseOps{base});
  }
}

// target[0 .. targetLength) -= subtrahend[0 .. count) in `base`; the magnitude held in target
// is at least the subtrahend's, so the borrow ends inside it.
void SubtractDigitsInPlace(uint32_t* target, int64_t targetLength, const uint32_t* subtrahend,
                           int64_t count, uint32_t base) noexcept {
  if (base == WORD_BASE) {
    SubtractFrom(target, targetLength, subtrahend, count);
  } else {
    SubtractFrom(target, targetLength, subtrahend, count, RadixBaseOps{base});
  }
}

// Sets a freshly computed record's count to its significant length (at least one digit).
void Normalize(Number& n, int64_t length) noexcept {
  int64_t significant = SignificantLength(n.digits, length);
  n.count = static_cast<int32_t>(significant == 0 ? 1 : significant);
}

// a * b as a new record, a and b unchanged: a unit factor gives a copy of the other with the
// product of the signs, else the schoolbook product.
template <typename Ops>
NumberPtr Product(const Number& a, const Number& b, Ops ops) {
  if (IsUnit(b) || IsUnit(a)) {
    NumberPtr copy = NumCopy(IsUnit(b) ? a : b);
    copy->sign = a.sign * b.sign;
    return copy;
  }
  const int64_t room = std::max<int64_t>(int64_t{a.count} + b.count, 1);
  NumberPtr product = NumAlloc(CheckedPosition(room));
  if (std::is_same_v<Ops, WordBaseOps> && std::min(a.count, b.count) >= KaratsubaThreshold) {
    MultiplyLong(a.digits, a.count, b.digits, b.count, product->digits);
  } else {
    MultiplyDigits(a.digits, a.count, b.digits, b.count, product->digits, ops);
  }
  product->sign = a.sign * b.sign;
  product->exponent = CheckedPosition(int64_t{a.exponent} + b.exponent);
  Normalize(*product, room);
  return product;
}

template <typename Ops>
void Multiply(NumberPtr& a, const Number& b, Ops ops) {
  if (IsUnit(b)) {
    a->sign *= b.sign;  // a keeps its record
    return;
  }
  if constexpr (Ops::kIsWordBase) {
    // A one-word factor (a series counter) goes into a's own record when that has room for the
    // product and a digit more, as a new record would: the same digits, count and exponent.
    if (b.count == 1 && a->count >= 1 && a->capacity > a->count + 1 && !IsUnit(*a)) {
      const int32_t exponent = CheckedPosition(int64_t{a->exponent} + b.exponent);
      const int64_t count = a->count;
      // Each digit is read before it is written.
      a->digits[count] = MultiplyByDigit(a->digits, a->digits, count, b.digits[0], 0);
      a->sign *= b.sign;
      a->exponent = exponent;
      Normalize(*a, count + 1);
      return;
    }
  }
  a = Product(*a, b, ops);
}

// quotient[0 .. maxDigits) = floor(a * radix^shift / b) for radix-digit magnitudes, computed
// in words (a radix digit at a time is far slower); returns whether the division is exact.
bool RadixQuotient(const Number& a, const Number& b, int64_t shift, uint32_t radix,
                   uint32_t* quotient, int64_t maxDigits) {
  NumberPtr dividend = RadixDigitsToWords(a.digits, a.count, radix);
  DigitBuffer powerDigits(static_cast<size_t>(shift + 1));
  powerDigits[shift] = 1;
  NumberPtr scale = RadixDigitsToWords(powerDigits.data(), shift + 1, radix);
  NumMul(dividend, *scale);
  NumberPtr divisor = RadixDigitsToWords(b.digits, b.count, radix);
  std::fill(quotient, quotient + maxDigits, 0u);
  if (dividend->count < divisor->count) return NumIsZero(*dividend);
  DigitBuffer wordQuotient(static_cast<size_t>(dividend->count - divisor->count + 1));
  DigitBuffer wordRemainder(static_cast<size_t>(divisor->count));
  DivideDigits(dividend->digits, dividend->count, divisor->digits, divisor->count,
               wordQuotient.data(), wordRemainder.data(), WORD_BASE);
  NumberPtr digits =
      WordsToRadixDigits(wordQuotient.data(), dividend->count - divisor->count + 1, radix);
  assert(digits->count <= maxDigits);
  std::copy(digits->digits, digits->digits + digits->count, quotient);
  return SignificantLength(wordRemainder.data(), divisor->count) == 0;
}

// The truncated quotient of a long division producing at most `maxDigits` digits, most
// significant first, from a dividend aligned so that its top position equals the divisor's,
// stopping early when the remainder becomes zero. Computed as one division:
//   Q = floor(A * base^s / B),  s = maxDigits - 1 + b.count - a.count,
// whose digits are exactly those the digit-by-digit division produces.
void DivideTruncated(NumberPtr& a, const Number& b, int64_t maxDigits, uint64_t base) {
  const int32_t sign = a->sign * b.sign;
  const int64_t provisionalExponent = a->Top() - b.Top() + 1;
  if (NumIsZero(*a)) {
    NumberPtr zero = NumAlloc(1);
    zero->sign = sign;
    zero->count = 1;
    a = std::move(zero);
    return;
  }
  if (NumIsZero(b)) throw EngineError(ENGINE_DIVIDE_BY_ZERO);  // callers refuse this first
  assert(b.digits[b.count - 1] != 0);
  const int64_t shift = maxDigits - 1 + b.count - a->count;
  DigitBuffer quotient(static_cast<size_t>(maxDigits));
  bool exact;
  if (base == WORD_BASE) {
    const int64_t dividendLength = a->count + shift;
    DigitBuffer dividend(static_cast<size_t>(dividendLength));
    std::copy(a->digits, a->digits + a->count, dividend.data() + shift);
    DigitBuffer remainder(static_cast<size_t>(b.count));
    DivideDigits(dividend.data(), dividendLength, b.digits, b.count, quotient.data(),
                 remainder.data(), base);
    exact = SignificantLength(remainder.data(), b.count) == 0;
  } else {
    exact = RadixQuotient(*a, b, shift, static_cast<uint32_t>(base), quotient.data(), maxDigits);
  }
  int64_t produced = maxDigits;
  if (exact) {
    while (produced > 0 && quotient[maxDigits - produced] == 0) --produced;
  }
  a = NumFromDigits(quotient.data() + (maxDigits - produced), produced,
                    provisionalExponent - produced, sign);
}

// magnitude[0 .. length) += addend << bitShift, addend of addendLength base-2^31 digits; the
// sum fits. The shift is whole words and then a product by 2^(bitShift mod 31), a digit.
void AddShiftedBits(uint32_t* magnitude, int64_t length, const uint32_t* addend,
                    int64_t addendLength, int64_t bitShift) noexcept {
  const int64_t wordShift = bitShift / WORD_BITS;
  const uint32_t factor = uint32_t{1} << (bitShift % WORD_BITS);
  uint32_t* target = magnitude + wordShift;
  const uint32_t carry = AddMultiple(target, addend, addendLength, factor);
  PropagateCarry(target + addendLength, length - wordShift - addendLength, carry);
}

// The zero that the subtraction loop of NumRem ends with, starting from a zero digit at
// `position`. A zero whose top lies above b's top does not compare below b, so the loop goes on:
// it subtracts b shifted just under that top and doubled as far as it stays under
// (b * 2^(31 - bits of b's top word), exponent position - b.count), then takes the same amount
// back in one step, which leaves a zero b.count words lower (one more when b's top word has 31
// bits, so that the first copy was not doubled and its top word equals b's).
NumberPtr ZeroRemainder(int64_t position, const Number& b) {
  const int64_t divisorTop = b.Top();
  const bool fullTopWord = b.digits[b.count - 1] >= (1u << 30);
  while (position >= divisorTop) {
    position -= b.count;
    if (fullTopWord && position + b.count > divisorTop) --position;
  }
  NumberPtr zero = NumAlloc(1);
  zero->sign = 1;
  zero->count = 1;
  zero->exponent = CheckedPosition(position);
  return zero;
}

}  // namespace

void NumAdd(NumberPtr& a, const Number& b, uint32_t base) { NumAddSigned(a, b, b.sign, base); }

void NumAddSigned(NumberPtr& a, const Number& b, int32_t bSign, uint32_t base) {
  if (IsShortZero(b)) return;
  if (IsShortZero(*a)) {
    a = NumCopy(b);
    a->sign = bSign;
    return;
  }
  const int64_t low = std::min(a->exponent, b.exponent);
  const int64_t top = std::max(a->Top(), b.Top());
  const int64_t length = top - low;
  NumberPtr result = NumAlloc(CheckedPosition(length + 1));
  uint32_t* sum = result->digits;  // zero-filled: positions no operand has read as 0
  if (a->sign == bSign) {
    // a's digits in place, then b's added at its offset; the carry runs on past b's top.
    std::copy(a->digits, a->digits + a->count, sum + (a->exponent - low));
    AddDigitsInPlace(sum + (b.exponent - low), length + 1 - (b.exponent - low), b.digits, b.count,
                     base);
    result->sign = a->sign;
  } else {
    // The larger magnitude minus the smaller; the sign of the larger, +1 for equal ones.
    const int order = CompareAligned(*a, b, low, top);
    const Number& larger = order >= 0 ? *a : b;
    const Number& smaller = order >= 0 ? b : *a;
    result->sign = order > 0 ? a->sign : (order < 0 ? bSign : 1);
    std::copy(larger.digits, larger.digits + larger.count, sum + (larger.exponent - low));
    SubtractDigitsInPlace(sum + (smaller.exponent - low), length + 1 - (smaller.exponent - low),
                          smaller.digits, smaller.count, base);
  }
  result->exponent = static_cast<int32_t>(low);
  Normalize(*result, length + 1);
  a = std::move(result);
}

void NumMul(NumberPtr& a, const Number& b) { Multiply(a, b, WordBaseOps{}); }

NumberPtr NumProduct(const Number& a, const Number& b) { return Product(a, b, WordBaseOps{}); }

void NumMulRadix(NumberPtr& a, const Number& b, uint32_t base) {
  if (base == WORD_BASE) {
    Multiply(a, b, WordBaseOps{});
  } else {
    Multiply(a, b, RadixBaseOps{base});
  }
}

void NumDiv(NumberPtr& a, const Number& b) {
  if (IsUnit(b)) {
    a->sign *= b.sign;
    return;
  }
  const int64_t limit = std::max<int64_t>({int64_t{EnginePrecision} + DigitsPerWord, a->count, b.count});
  DivideTruncated(a, b, limit, WORD_BASE);
}

void NumDivRadix(NumberPtr& a, const Number& b, uint32_t radix) {
  if (IsUnit(b)) {
    a->sign *= b.sign;
    return;
  }
  const int64_t limit = std::max<int64_t>({int64_t{EnginePrecision} + 2, a->count, b.count});
  DivideTruncated(a, b, limit, radix);
}

// The remainder of repeated subtraction of the largest b * 2^k not above a. Its value is
// |a| mod |b|; its exponent is the lowest position any of those subtractions touched, which
// is found by replaying only the last subtractions (each one at least halves a, so the
// replay ends within a few dozen steps).
void NumRem(NumberPtr& a, const Number& b) {
  if (NumLess(*a, b)) return;
  if (StopRequested()) return;
  if (NumIsZero(b)) throw EngineError(ENGINE_UNDEFINED);  // callers refuse this first
  assert(b.digits[b.count - 1] != 0);
  if (NumIsZero(*a)) {
    a = ZeroRemainder(a->Top() - 1, b);
    return;
  }

  const int64_t common = std::min(a->exponent, b.exponent);
  const int64_t dividendLength = a->Top() - common;
  const int64_t divisorOffset = b.exponent - common;
  const int64_t divisorLength = b.count + divisorOffset;
  DigitBuffer dividend(static_cast<size_t>(dividendLength));
  std::copy(a->digits, a->digits + a->count, dividend.data() + (a->exponent - common));
  DigitBuffer divisor(static_cast<size_t>(divisorLength));
  std::copy(b.digits, b.digits + b.count, divisor.data() + divisorOffset);
  const int64_t significantDividend = SignificantLength(dividend.data(), dividendLength);
  const int64_t quotientLength = significantDividend - divisorLength + 1;
  DigitBuffer quotient(static_cast<size_t>(quotientLength));
  DigitBuffer remainder(static_cast<size_t>(divisorLength));
  DivideDigits(dividend.data(), significantDividend, divisor.data(), divisorLength,
               quotient.data(), remainder.data(), WORD_BASE);

  // Replay: before subtracting quotient bit j, a = remainder + b * (quotient mod 2^(j+1)).
  // That subtraction aligns b's copy so that its top position is a's, one lower when a's top
  // word is not above b's (or keeps b's own exponent when a equals b), and its result has the
  // lower of the two exponents.
  const uint32_t divisorTopWord = b.digits[b.count - 1];
  int64_t lowestExponent = a->exponent;
  DigitBuffer current(static_cast<size_t>(dividendLength + 2));
  std::copy(remainder.data(), remainder.data() + divisorLength, current.data());
  for (int64_t bit = 0; bit < quotientLength * WORD_BITS; ++bit) {
    if (((quotient[bit / WORD_BITS] >> (bit % WORD_BITS)) & 1u) == 0) continue;
    AddShiftedBits(current.data(), dividendLength + 2, divisor.data(), divisorLength, bit);
    const int64_t currentLength = SignificantLength(current.data(), dividendLength + 2);
    const int64_t currentTop = common + currentLength;
    int64_t stepExponent;
    if (currentLength == divisorLength &&
        CompareDigits(current.data(), divisor.data(), divisorLength) == 0) {
      stepExponent = b.exponent;
    } else {
      const bool topNotAbove = current[currentLength - 1] <= divisorTopWord;
      stepExponent = currentTop - b.count - (topNotAbove ? 1 : 0);
    }
    lowestExponent = std::min(lowestExponent, stepExponent);
    if (currentTop - b.count - 1 >= lowestExponent) break;  // later steps sit higher
  }

  const int64_t remainderLength = SignificantLength(remainder.data(), divisorLength);
  if (remainderLength == 0) {
    a = ZeroRemainder(lowestExponent, b);
    return;
  }
  // The remainder's digits re-based from position `common` to position `lowestExponent`.
  const int64_t offset = common - lowestExponent;
  assert(offset >= 0 || SignificantLength(remainder.data(), -offset) == 0);
  const int64_t length = remainderLength + offset;
  NumberPtr result = NumAlloc(CheckedPosition(length));
  for (int64_t i = std::max<int64_t>(0, -offset); i < remainderLength; ++i) {
    result->digits[i + offset] = remainder[i];
  }
  result->sign = a->sign;
  result->exponent = CheckedPosition(lowestExponent);
  result->count = static_cast<int32_t>(length);
  a = std::move(result);
}

void NumPowInt(NumberPtr& a, int32_t n) {
  NumberPtr result = NumFromInt(1, WORD_BASE);
  if (n > 0 && !NumIsZero(*a)) {
    // log2|a| >= 31 * (top - 1) + floor(log2(top digit)); refuse powers that cannot be held.
    const uint32_t topDigit = a->digits[a->count - 1];
    int topBits = 0;
    while ((topDigit >> (topBits + 1)) != 0) ++topBits;
    const double lowBits = (static_cast<double>(a->Top()) - 1) * WORD_BITS + topBits;
    if (lowBits * n / WORD_BITS > MaxNumberWords) throw EngineError(ENGINE_OUT_OF_MEMORY);
  }
  // Square and multiply; the square after the last bit is never used and not formed.
  while (n > 0) {
    if (n & 1) NumMul(result, *a);
    n >>= 1;
    if (n > 0) NumMul(a, *a);
  }
  a = std::move(result);
}

void NumPowRadix(NumberPtr& a, int32_t n, uint32_t radix) {
  NumberPtr result = NumFromInt(1, radix);
  const int64_t kept = int64_t{EnginePrecision} + DigitsPerWord;
  while (n > 0) {
    if (n & 1) NumMulRadix(result, *a, radix);
    n >>= 1;
    if (n == 0) break;
    NumMulRadix(a, *a, radix);
    if (a->count > kept + 1) {
      // Keep the top P + W digits of the square (truncation).
      const int64_t dropped = a->count - kept;
      std::copy(a->digits + dropped, a->digits + a->count, a->digits);
      std::fill(a->digits + kept, a->digits + a->count, 0u);
      a->count = static_cast<int32_t>(kept);
      a->exponent = CheckedPosition(a->exponent + dropped);
    }
  }
  a = std::move(result);
}

bool NumIsZero(const Number& a) noexcept {
  for (int32_t i = 0; i < a.count; ++i) {
    if (a.digits[i] != 0) return false;
  }
  return true;
}

bool NumEqual(const Number& a, const Number& b) noexcept {
  const int64_t top = a.Top();
  if (top != b.Top()) return false;
  const int64_t span = std::max(a.count, b.count);
  return CompareAligned(a, b, top - span, top) == 0;
}

bool NumLess(const Number& a, const Number& b) noexcept {
  const int64_t top = a.Top();
  if (top != b.Top()) return top < b.Top();
  const int64_t span = std::max(a.count, b.count);
  return CompareAligned(a, b, top - span, top) < 0;
}

bool NumStripZeros(Number& a, int32_t window) noexcept {
  if (window <= 0 || a.count == 0) return false;
  const int32_t first = a.count > window ? a.count - window : 0;
  int32_t kept = first;
  while (kept < a.count && a.digits[kept] == 0) ++kept;
  if (kept == first) return false;
  const int32_t newCount = a.count - kept;
  std::copy(a.digits + kept, a.digits + a.count, a.digits);
  std::fill(a.digits + newCount, a.digits + a.count, 0u);
  // Every digit below the window goes with the zeros. The exponent wraps in 32 bits, as the
  // text reader keeps it.
  a.exponent = static_cast<int32_t>(static_cast<uint32_t>(a.exponent) + static_cast<uint32_t>(kept));
  a.count = newCount;
  return true;
}
