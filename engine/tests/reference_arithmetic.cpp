// reference_arithmetic.cpp: slow, literal quotients, remainder and conversion to a radix.
//
// Written to be obviously right rather than fast: every step allocates, every comparison goes
// through NumLess, every doubling through NumAdd. Only NumAdd, NumMulRadix, NumPowRadix,
// NumLess, NumCopy, NumAlloc and NumFromInt of the engine are used.
#include "reference_arithmetic.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "digit_arithmetic.h"
#include "engine_globals.h"

namespace {

// A unit is the single digit 1 at exponent 0, of either sign; the quotients treat it apart.
bool IsUnit(const Number& n) { return n.count <= 1 && n.digits[0] == 1 && n.exponent == 0; }

bool IsZero(const Number& n) {
  for (int32_t i = 0; i < n.count; ++i) {
    if (n.digits[i] != 0) return false;
  }
  return true;
}

// t = t + t in `base`. The addend is a separate copy so that the sum never reads the record it
// is replacing.
void Double(NumberPtr& t, uint32_t base) {
  NumberPtr addend = NumCopy(*t);
  NumAdd(t, *addend, base);
}

// from = from - amount, by adding amount with its sign flipped; amount's sign is restored.
void Subtract(NumberPtr& from, Number& amount, uint32_t base) {
  amount.sign = -amount.sign;
  NumAdd(from, amount, base);
  amount.sign = -amount.sign;
}

// The quotient record from its digits, most significant first: moved to the bottom of the
// block, lowest position provisionalExponent - count, leading zeros removed. No digits at all
// is a zero at exponent 0.
NumberPtr FinishQuotient(const std::vector<uint32_t>& digitsTopFirst, int32_t sign,
                         int64_t provisionalExponent, int64_t digitLimit) {
  NumberPtr q = NumAlloc(static_cast<int32_t>(digitLimit));
  q->sign = sign;  // a zero quotient keeps the sign it was set up with
  if (digitsTopFirst.empty()) {
    q->count = 1;
    q->exponent = 0;
    return q;
  }
  const int32_t produced = static_cast<int32_t>(digitsTopFirst.size());
  for (int32_t i = 0; i < produced; ++i) q->digits[i] = digitsTopFirst[produced - 1 - i];
  q->count = produced;
  q->exponent = static_cast<int32_t>(provisionalExponent - produced);
  while (q->count > 1 && q->digits[q->count - 1] == 0) --q->count;
  return q;
}

}  // namespace

void ReferenceNumDiv(NumberPtr& a, const Number& b) {
  assert(!IsZero(b));
  if (IsUnit(b)) {
    a->sign *= b.sign;
    return;
  }
  const int64_t wordLimit =
      std::max<int64_t>({int64_t{EnginePrecision} + DigitsPerWord, a->count, b.count});
  const int32_t sign = a->sign * b.sign;
  const int64_t provisionalExponent = a->Top() - b.Top() + 1;

  // The working remainder: a moved so that its top position is b's, carrying b's sign so that
  // adding a multiple of b with the sign flipped subtracts magnitudes.
  NumberPtr remainder = NumCopy(*a);
  remainder->sign = b.sign;
  remainder->exponent = static_cast<int32_t>(b.Top() - remainder->count);

  std::vector<uint32_t> words;  // most significant first
  while (static_cast<int64_t>(words.size()) < wordLimit && !IsZero(*remainder)) {
    uint32_t word = 0;
    while (!NumLess(*remainder, b)) {
      // The largest b * 2^k not above the remainder: double until t is no longer below it;
      // if t overshot, take the last t that was below. (Read as one step after the loop: a
      // step back inside the loop would make t below the remainder again, forever.)
      NumberPtr t = NumCopy(b);
      uint32_t multiple = 1;
      NumberPtr lastBelow;
      while (NumLess(*t, *remainder)) {
        lastBelow = NumCopy(*t);
        Double(t, WORD_BASE);
        multiple <<= 1;
      }
      if (NumLess(*remainder, *t)) {
        assert(lastBelow);
        t = std::move(lastBelow);
        multiple >>= 1;
      }
      Subtract(remainder, *t, WORD_BASE);
      word |= multiple;
    }
    words.push_back(word);
    remainder->exponent += 1;  // the remainder times 2^31
  }
  a = FinishQuotient(words, sign, provisionalExponent, wordLimit);
}

void ReferenceNumDivRadix(NumberPtr& a, const Number& b, uint32_t radix) {
  assert(!IsZero(b));
  if (IsUnit(b)) {
    a->sign *= b.sign;
    return;
  }
  const int64_t digitLimit = std::max<int64_t>({int64_t{EnginePrecision} + 2, a->count, b.count});
  const int32_t sign = a->sign * b.sign;
  const int64_t provisionalExponent = a->Top() - b.Top() + 1;

  NumberPtr remainder = NumCopy(*a);
  remainder->exponent = static_cast<int32_t>(b.Top() - remainder->count);
  NumberPtr divisor = NumCopy(b);
  divisor->sign = a->sign;

  // multiples[k] = k * divisor, by repeated addition. multiples[0] is never compared or
  // subtracted; it is a zero so that multiples[1] comes from the same addition as the others.
  std::vector<NumberPtr> multiples;
  multiples.push_back(NumFromInt(0, radix));
  for (uint32_t k = 1; k < radix; ++k) {
    NumberPtr next = NumCopy(*multiples.back());
    NumAdd(next, *divisor, radix);
    multiples.push_back(std::move(next));
  }

  std::vector<uint32_t> digits;  // most significant first
  while (static_cast<int64_t>(digits.size()) < digitLimit && !IsZero(*remainder)) {
    uint32_t digit = 0;
    for (uint32_t k = radix - 1; k >= 1; --k) {
      if (!NumLess(*remainder, *multiples[k])) {
        digit = k;
        break;
      }
    }
    if (digit > 0) Subtract(remainder, *multiples[digit], radix);
    digits.push_back(digit);
    remainder->exponent += 1;  // the remainder times the radix
  }
  a = FinishQuotient(digits, sign, provisionalExponent, digitLimit);
}

void ReferenceNumRem(NumberPtr& a, const Number& b) {
  assert(!IsZero(b));
  while (!NumLess(*a, b) && EngineAbort == 0) {
    // t starts at b moved up to a's top position, one word lower when a's top word does not
    // exceed b's (then b at a's top could be above a). From there doubling passes through
    // b * 2^k for every k >= 0 up to a.
    NumberPtr t = NumCopy(b);
    if (NumLess(*t, *a)) {
      t->exponent = static_cast<int32_t>(a->Top() - t->count);
      if (a->digits[a->count - 1] <= t->digits[t->count - 1]) t->exponent -= 1;
    }
    // As in the quotient, the step back to the remembered t is taken once, after the doubling.
    NumberPtr lastBelow;
    while (NumLess(*t, *a)) {
      lastBelow = NumCopy(*t);
      Double(t, WORD_BASE);
    }
    if (NumLess(*a, *t)) {
      assert(lastBelow);
      t = std::move(lastBelow);
    }
    // The sum of a and -t keeps a's sign unless it is exactly zero, which the sum makes +1.
    t->sign = -a->sign;
    NumAdd(a, *t, WORD_BASE);
  }
}

NumberPtr ReferenceNumToRadix(const Number& n, uint32_t radix) {
  NumberPtr accumulator = NumFromInt(0, radix);
  // 2^31 does not fit a positive 32-bit value; -2^31 has the right magnitude, and the sign of
  // the scale is overwritten at the end.
  NumberPtr scale = NumFromInt(INT32_MIN, radix);
  const int32_t convertedWords = std::min(EnginePrecision + 1, n.count);
  NumPowRadix(scale, n.exponent + n.count - convertedWords, radix);

  NumberPtr one = NumFromInt(1, radix);
  for (int32_t index = n.count - 1; index >= n.count - convertedWords && EngineAbort == 0;
       --index) {
    for (int bit = 30; bit >= 0; --bit) {
      Double(accumulator, radix);
      if ((n.digits[index] >> bit) & 1u) NumAdd(accumulator, *one, radix);
    }
  }
  NumMulRadix(accumulator, *scale, radix);
  accumulator->sign = n.sign;
  return accumulator;
}
