// differential_operands.h: seeded random operands for the randomised comparisons, biased
// toward the digits and shapes where digit arithmetic goes wrong.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>

#include "engine.h"
#include "test_support.h"

// The largest k >= 1 with radix^k < 2^31: the radix digits one word holds.
inline int32_t DigitsPerWordOf(uint32_t radix) {
  int32_t digits = 0;
  for (uint64_t power = radix; power < WORD_BASE; power *= radix) ++digits;
  return std::max(digits, 1);
}

// Sets the working precision and the radix digits per word directly, as EngineSetup would,
// without building constants: the quotients, the remainder and the conversion to a radix read
// only these two globals. The test fixture restores a full set-up afterwards.
inline void UsePrecision(int32_t precision, uint32_t radix) {
  EnginePrecision = precision;
  DigitsPerWord = DigitsPerWordOf(radix);
}

class OperandMaker {
 public:
  explicit OperandMaker(uint64_t seed) : random_(seed) {}

  // Uniform in 0 .. n-1.
  uint32_t Below(uint32_t n) { return static_cast<uint32_t>(random_() % n); }
  bool OneIn(uint32_t n) { return Below(n) == 0; }
  int32_t Between(int32_t low, int32_t high) {
    return low + static_cast<int32_t>(Below(static_cast<uint32_t>(high - low + 1)));
  }
  template <typename T, size_t N>
  T Pick(const T (&choices)[N]) {
    return choices[Below(N)];
  }

  // A digit of `base`: often 0, base-1, 1 or base/2 (carry and borrow chains, single bits),
  // otherwise uniform.
  uint32_t Digit(uint32_t base) {
    switch (Below(8)) {
      case 0:
        return 0;
      case 1:
        return base - 1;
      case 2:
        return 1;
      case 3:
        return base / 2;
      default:
        return Below(base);
    }
  }

  // Mostly short counts, sometimes up to maxCount.
  int32_t Count(int32_t maxCount) {
    return OneIn(3) ? Between(1, maxCount) : Between(1, std::min(maxCount, 4));
  }

  // A normal-form Number of `count` digits: the top digit non-zero, sometimes a run of low
  // zero digits, either sign, the exponent in minExponent .. maxExponent.
  NumberPtr Make(uint32_t base, int32_t count, int32_t minExponent, int32_t maxExponent) {
    NumberPtr n = NumAlloc(count);
    n->count = count;
    n->sign = OneIn(2) ? 1 : -1;
    n->exponent = Between(minExponent, maxExponent);
    for (int32_t i = 0; i < count; ++i) n->digits[i] = Digit(base);
    if (OneIn(4)) {
      const int32_t lowZeros = Between(1, count);
      for (int32_t i = 0; i < lowZeros && i < count - 1; ++i) n->digits[i] = 0;
    }
    if (n->digits[count - 1] == 0) n->digits[count - 1] = 1 + Below(base - 1);
    return n;
  }

  NumberPtr Random(uint32_t base, int32_t maxCount, int32_t minExponent, int32_t maxExponent) {
    return Make(base, Count(maxCount), minExponent, maxExponent);
  }

  // Zero as arithmetic makes it: the single digit 0, at any exponent, either sign.
  NumberPtr Zero(int32_t minExponent, int32_t maxExponent) {
    NumberPtr n = NumAlloc(1);
    n->count = 1;
    n->sign = OneIn(2) ? 1 : -1;
    n->exponent = Between(minExponent, maxExponent);
    return n;
  }

 private:
  std::mt19937_64 random_;
};

// The same value held with one more digit, a zero, one position lower.
inline NumberPtr WithLowZero(const Number& n) {
  NumberPtr longer = NumAlloc(n.count + 1);
  longer->count = n.count + 1;
  longer->sign = n.sign;
  longer->exponent = n.exponent - 1;
  for (int32_t i = 0; i < n.count; ++i) longer->digits[i + 1] = n.digits[i];
  return longer;
}

// A dividend and a divisor (never zero) in `base`, in one of several shapes that each reach a
// different corner of the digit-by-digit quotient.
inline std::pair<NumberPtr, NumberPtr> DivisionOperands(OperandMaker& maker, uint32_t base,
                                                        int32_t maxCount) {
  NumberPtr a = maker.Random(base, maxCount, -4, 4);
  NumberPtr b = maker.Random(base, maxCount, -4, 4);
  switch (maker.Below(10)) {
    case 0:  // independent
      break;
    case 1:  // equal top positions: the first quotient digit is 0 or 1 .. base-1
      b->exponent = static_cast<int32_t>(a->Top() - b->count);
      break;
    case 2: {  // b agrees with a in its top digits at the same position, then differs
      const int32_t shared = maker.Between(1, std::min(a->count, b->count));
      for (int32_t i = 1; i <= shared; ++i) b->digits[b->count - i] = a->digits[a->count - i];
      b->exponent = static_cast<int32_t>(a->Top() - b->count);
      break;
    }
    case 3:  // divisor at least the dividend
      if (NumLess(*b, *a)) std::swap(a, b);
      break;
    case 4:  // a divisor of one digit
      b = maker.Make(base, 1, -4, 4);
      break;
    case 5:  // an exact quotient, which stops before the length limit
      a = NumCopy(*b);
      NumMulRadix(a, *maker.Random(base, 4, -3, 3), base);
      break;
    case 6: {  // one unit away from an exact quotient, at the lowest digit or just below it
      a = NumCopy(*b);
      NumMulRadix(a, *maker.Random(base, 4, -3, 3), base);
      NumberPtr unit = NumFromInt(maker.OneIn(2) ? 1 : -1, base);
      unit->exponent = a->exponent - static_cast<int32_t>(maker.Below(2));
      NumAdd(a, *unit, base);
      break;
    }
    case 7: {  // the same value, sometimes held with one more low zero digit
      a = NumCopy(*b);
      a->sign = maker.OneIn(2) ? 1 : -1;
      if (maker.OneIn(2)) a = WithLowZero(*a);
      break;
    }
    case 8:  // a zero dividend
      a = maker.Zero(-4, 4);
      break;
    case 9:  // the digit 1 as divisor: at exponent 0 the unit shortcut, elsewhere a shift
      b = MakeNumber({1}, maker.OneIn(2) ? 0 : maker.Between(-2, 2), maker.OneIn(2) ? 1 : -1);
      break;
  }
  return {std::move(a), std::move(b)};
}

// Integral operands for the remainder (exponents >= 0, as its callers pass them), b not zero.
inline std::pair<NumberPtr, NumberPtr> RemainderOperands(OperandMaker& maker) {
  NumberPtr a = maker.Random(WORD_BASE, 9, 0, 3);
  NumberPtr b = maker.Random(WORD_BASE, 6, 0, 3);
  auto alignTops = [&] { b->exponent = std::max(0, static_cast<int32_t>(a->Top() - b->count)); };
  switch (maker.Below(10)) {
    case 0:  // independent
      break;
    case 1:  // equal top positions
      alignTops();
      break;
    case 2:  // equal most significant words at equal tops: the search starts one word lower
      b->digits[b->count - 1] = a->digits[a->count - 1];
      alignTops();
      break;
    case 3: {  // b agrees with a in several top words, then differs
      const int32_t shared = maker.Between(1, std::min(a->count, b->count));
      for (int32_t i = 1; i <= shared; ++i) b->digits[b->count - i] = a->digits[a->count - i];
      alignTops();
      break;
    }
    case 4:  // a divisor of one word
      b = maker.Make(WORD_BASE, 1, 0, 2);
      break;
    case 5:  // an exact multiple: the remainder is zero
      a = NumCopy(*b);
      NumMul(a, *maker.Random(WORD_BASE, 4, 0, 2));
      a->sign = maker.OneIn(2) ? 1 : -1;
      break;
    case 6: {  // a multiple plus or minus one
      a = NumCopy(*b);
      NumMul(a, *maker.Random(WORD_BASE, 4, 0, 2));
      NumAdd(a, *NumFromInt(maker.OneIn(2) ? 1 : -1, WORD_BASE), WORD_BASE);
      a->sign = maker.OneIn(2) ? 1 : -1;
      break;
    }
    case 7:  // the dividend below the divisor: nothing to do
      if (NumLess(*b, *a)) std::swap(a, b);
      break;
    case 8: {  // equal values, sometimes with a different exponent and low zero word
      a = NumCopy(*b);
      a->sign = maker.OneIn(2) ? 1 : -1;
      if (b->exponent > 0 && maker.OneIn(2)) a = WithLowZero(*a);
      break;
    }
    case 9:  // a zero dividend, or the divisor 1
      if (maker.OneIn(2)) {
        a = maker.Zero(0, 3);
      } else {
        b = MakeNumber({1}, 0, maker.OneIn(2) ? 1 : -1);
      }
      break;
  }
  return {std::move(a), std::move(b)};
}
