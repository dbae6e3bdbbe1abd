// rounding.cpp: exact rounding of a fraction to significant digits of a radix, half away from
// zero.
#include "rounding.h"

#include <cmath>
#include <utility>
#include <vector>

#include "digit_arithmetic.h"
#include "number_internal.h"

namespace {

NumberPtr Magnitude(const Number& n) {
  NumberPtr copy = NumCopy(n);
  copy->sign = 1;
  return copy;
}

// -1, 0 or +1.
int32_t SignOf(const Number& n) noexcept { return NumIsZero(n) ? 0 : (n.sign < 0 ? -1 : 1); }

// Magnitudes compared; a zero is below every other value wherever its digit sits (NumLess reads
// a zero's position).
bool Less(const Number& a, const Number& b) noexcept {
  if (NumIsZero(a)) return !NumIsZero(b);
  if (NumIsZero(b)) return false;
  return NumLess(a, b);
}

// log2 of a non-zero magnitude from its two leading words: within about 2^-30 relative.
double Log2Of(const Number& n) {
  int32_t top = n.count;
  while (top > 1 && n.digits[top - 1] == 0) --top;
  double leading = n.digits[top - 1];
  if (top > 1) leading += n.digits[top - 2] / static_cast<double>(WORD_BASE);
  return std::log2(leading) + WORD_BITS * (static_cast<double>(n.exponent) + top - 1);
}

NumberPtr PowerOf(uint32_t radix, int64_t count) {
  NumberPtr power = NumFromInt(static_cast<int32_t>(radix), WORD_BASE);
  NumPowInt(power, CheckedPosition(count));
  return power;
}

NumberPtr SmallInt(int32_t value) { return NumFromInt(value, WORD_BASE); }

// The words of a magnitude at positions from `lowest` up, at their own positions.
NumberPtr WordsFrom(const Number& n, int64_t lowest) {
  const int64_t dropped = lowest - n.exponent;
  if (dropped <= 0) return Magnitude(n);
  if (dropped >= n.count) return SmallInt(0);
  return NumFromDigits(n.digits + dropped, n.count - dropped, lowest, 1);
}

// The integer part of a non-negative Number whose exponent may be negative.
NumberPtr IntegerPart(const Number& n) {
  if (n.exponent >= 0) return Magnitude(n);
  const int64_t below = -int64_t{n.exponent};
  if (below >= n.count) return SmallInt(0);
  return NumFromDigits(n.digits + below, n.count - below, 0, 1);
}

// floor(n / d) and n - floor(n / d) * d for magnitudes n and d > 0 whose quotient has at most
// `quotientWords` words: the quotient of both cut below the same position, `quotientWords` + 3
// words under d's top (each cut errs by less than 2^-(31 (quotientWords + 2)) relative, so the
// quotient by less than a unit), then corrected on the whole values.
std::pair<NumberPtr, NumberPtr> DivideWithRemainder(const Number& n, const Number& d,
                                                    int64_t quotientWords) {
  const int64_t lowest = d.Top() - (quotientWords + 3);
  NumberPtr quotient = WordsFrom(n, lowest);
  NumberPtr divisorTop = WordsFrom(d, lowest);
  NumDiv(quotient, *divisorTop);
  quotient = IntegerPart(*quotient);
  NumberPtr remainder = Magnitude(n);
  NumAddSigned(remainder, *NumProduct(*quotient, d), -1, WORD_BASE);
  NumberPtr one = SmallInt(1);
  while (SignOf(*remainder) < 0) {
    NumAddSigned(quotient, *one, -1, WORD_BASE);
    NumAddSigned(remainder, d, 1, WORD_BASE);
  }
  while (!Less(*remainder, d)) {
    NumAddSigned(quotient, *one, 1, WORD_BASE);
    NumAddSigned(remainder, d, -1, WORD_BASE);
  }
  return {std::move(quotient), std::move(remainder)};
}

// The same integer with exponent 0: its low zero words stored as digits.
NumberPtr WithExponentZero(const Number& n) {
  if (n.exponent <= 0) return Magnitude(n);
  std::vector<uint32_t> words(static_cast<size_t>(n.exponent), 0u);
  words.insert(words.end(), n.digits, n.digits + n.count);
  return NumFromDigits(words.data(), static_cast<int64_t>(words.size()), 0, 1);
}

}  // namespace

bool ExactRoundingIsCheap(const Rational& a) {
  if (NumIsZero(*a.numerator)) return true;
  constexpr double kCheapestBits = 262144.0;  // 2^18
  return std::fabs(Log2Of(*a.numerator) - Log2Of(*a.denominator)) <= kCheapestBits;
}

RoundedValue RoundToDigits(const Rational& a, uint32_t radix, int32_t digits) {
  RoundedValue rounded;
  if (NumIsZero(*a.numerator)) {
    rounded.mantissa = SmallInt(0);
    return rounded;
  }
  rounded.sign = a.Sign();
  NumberPtr numerator = Magnitude(*a.numerator);
  NumberPtr denominator = Magnitude(*a.denominator);
  const NumberPtr lowest = PowerOf(radix, digits - 1);  // radix^(digits - 1)
  const NumberPtr limit = PowerOf(radix, digits);       // radix^digits
  const int64_t quotientWords = limit->count + 1;

  // The exponent from an estimate of log_radix |a|; the quotient's length corrects it.
  const double estimate = (Log2Of(*numerator) - Log2Of(*denominator)) / std::log2(double(radix));
  int64_t exponent = static_cast<int64_t>(std::floor(estimate)) - (digits - 1);
  NumberPtr mantissa;
  NumberPtr remainder;
  NumberPtr divisor;
  for (;;) {
    // |a| / radix^exponent = n / d.
    NumberPtr n = NumCopy(*numerator);
    divisor = NumCopy(*denominator);
    if (exponent < 0) {
      NumMul(n, *PowerOf(radix, -exponent));
    } else if (exponent > 0) {
      NumMul(divisor, *PowerOf(radix, exponent));
    }
    auto [q, r] = DivideWithRemainder(*n, *divisor, quotientWords);
    if (!Less(*q, *limit)) {
      ++exponent;
    } else if (Less(*q, *lowest)) {
      --exponent;
    } else {
      mantissa = std::move(q);
      remainder = std::move(r);
      break;
    }
  }
  rounded.inexact = !NumIsZero(*remainder);
  // Half away from zero: up when the remainder is at least half the divisor.
  NumberPtr twice = NumCopy(*remainder);
  NumAddSigned(twice, *remainder, 1, WORD_BASE);
  if (!Less(*twice, *divisor)) {
    NumAddSigned(mantissa, *SmallInt(1), 1, WORD_BASE);
    if (!Less(*mantissa, *limit)) {
      mantissa = NumCopy(*lowest);
      ++exponent;
    }
  }
  rounded.mantissa = WithExponentZero(*mantissa);
  rounded.exponent = exponent;
  return rounded;
}

bool SameRounding(const RoundedValue& a, const RoundedValue& b) {
  return a.sign == b.sign && a.exponent == b.exponent && NumEqual(*a.mantissa, *b.mantissa);
}

NumberPtr RoundedToRadixNumber(const RoundedValue& rounded, uint32_t radix) {
  std::vector<uint32_t> words(rounded.mantissa->digits,
                              rounded.mantissa->digits + rounded.mantissa->count);
  std::vector<uint32_t> radixDigits;
  bool nonZero = true;
  while (nonZero) {
    uint64_t carry = 0;
    nonZero = false;
    for (size_t i = words.size(); i-- > 0;) {
      const uint64_t current = (carry << WORD_BITS) | words[i];
      words[i] = static_cast<uint32_t>(current / radix);
      carry = current % radix;
      if (words[i] != 0) nonZero = true;
    }
    radixDigits.push_back(static_cast<uint32_t>(carry));
  }
  const int64_t exponent = NumIsZero(*rounded.mantissa) ? 0 : rounded.exponent;
  return NumFromDigits(radixDigits.data(), static_cast<int64_t>(radixDigits.size()), exponent,
                       rounded.sign);
}

RationalPtr RoundedToRational(const RoundedValue& rounded, uint32_t radix) {
  NumberPtr numerator = NumCopy(*rounded.mantissa);
  numerator->sign = rounded.sign;
  NumberPtr denominator = SmallInt(1);
  if (!NumIsZero(*numerator)) {
    if (rounded.exponent > 0) {
      NumMul(numerator, *PowerOf(radix, rounded.exponent));
    } else if (rounded.exponent < 0) {
      denominator = PowerOf(radix, -rounded.exponent);
    }
  }
  return RatFromParts(std::move(numerator), std::move(denominator));
}

RationalPtr RatExactSum(const Rational& a, const Rational& b, bool subtract) {
  // (an bd +- bn ad) / (ad bd), each part with its own sign.
  NumberPtr numerator = NumProduct(*a.numerator, *b.denominator);
  numerator->sign = a.numerator->sign * b.denominator->sign;
  NumberPtr other = NumProduct(*b.numerator, *a.denominator);
  const int32_t otherSign = b.numerator->sign * a.denominator->sign * (subtract ? -1 : 1);
  NumAddSigned(numerator, *other, otherSign, WORD_BASE);
  NumberPtr denominator = NumProduct(*a.denominator, *b.denominator);
  denominator->sign = a.denominator->sign * b.denominator->sign;
  return RatFromParts(std::move(numerator), std::move(denominator));
}
