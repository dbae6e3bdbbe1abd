// rounding.cpp: exact rounding of a fraction to significant digits of a radix, half away from
// zero.
#include "rounding.h"

#include <cassert>
#include <cmath>
#include <utility>
#include <vector>

#include "digit_arithmetic.h"
#include "engine_globals.h"
#include "number_internal.h"
#include "whole_division.h"

namespace {

NumberPtr Magnitude(const Number& n) {
  NumberPtr copy = NumCopy(n);
  copy->sign = 1;
  return copy;
}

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

// The same integer with exponent 0: its low zero words stored as digits.
NumberPtr WithExponentZero(const Number& n) {
  if (n.exponent <= 0) return Magnitude(n);
  std::vector<uint32_t> words(static_cast<size_t>(n.exponent), 0u);
  words.insert(words.end(), n.digits, n.digits + n.count);
  return NumFromDigits(words.data(), static_cast<int64_t>(words.size()), 0, 1);
}

}  // namespace

bool RoundsUpToNext(const Number& shortfall, const Number& unit) {
  NumberPtr twice = NumCopy(shortfall);
  NumAddSigned(twice, shortfall, 1, WORD_BASE);
  return !Less(unit, *twice);
}

bool ExactRoundingIsCheap(const Rational& a) {
  if (NumIsZero(*a.numerator)) return true;
  constexpr double kCheapestBits = 262144.0;  // 2^18
  return std::fabs(Log2Of(*a.numerator) - Log2Of(*a.denominator)) <= kCheapestBits;
}

RoundedValue RoundToDigits(const Rational& a, uint32_t radix, int32_t digits) {
  RoundedValue rounded;
  // Under a stop request the value is a partial one (its denominator may even be zero), and the
  // result is not looked at: the command shows its cancellation.
  if (NumIsZero(*a.numerator) || StopRequested()) {
    rounded.mantissa = SmallInt(0);
    return rounded;
  }
  rounded.sign = a.Sign();
  NumberPtr numerator = Magnitude(*a.numerator);
  NumberPtr denominator = Magnitude(*a.denominator);
  const NumberPtr lowest = PowerOf(radix, digits - 1);  // radix^(digits - 1)
  const NumberPtr limit = PowerOf(radix, digits);       // radix^digits

  // The exponent from an estimate of log_radix |a| (from two words of each part: within 10^-8 of
  // the exact logarithm), so the quotient below has `digits` digits, or one more or fewer, and
  // the exponent moves once.
  const double estimate = (Log2Of(*numerator) - Log2Of(*denominator)) / std::log2(double(radix));
  int64_t exponent = static_cast<int64_t>(std::floor(estimate)) - (digits - 1);
  WholeQuotient parts;
  for (int tries = 0;; ++tries) {
    // |a| / radix^exponent = n / d.
    NumberPtr n = NumCopy(*numerator);
    NumberPtr d = NumCopy(*denominator);
    if (exponent < 0) {
      NumMul(n, *PowerOf(radix, -exponent));
    } else if (exponent > 0) {
      NumMul(d, *PowerOf(radix, exponent));
    }
    // A stopped power or product leaves a partial value (a zero divisor, say), and a stopped
    // division a zero quotient, which no exponent puts in range: the partial result a stop asks
    // for is zero.
    if (StopRequested()) {
      rounded.mantissa = SmallInt(0);
      return rounded;
    }
    parts = DivideWhole(*n, *d);
    if (StopRequested()) {
      rounded.mantissa = SmallInt(0);
      return rounded;
    }
    assert(tries < 3);
    if (!Less(*parts.quotient, *limit)) {
      ++exponent;
    } else if (Less(*parts.quotient, *lowest)) {
      --exponent;
    } else {
      break;
    }
  }
  NumberPtr mantissa = std::move(parts.quotient);
  rounded.inexact = !NumIsZero(*parts.remainder);
  NumberPtr shortfall = NumCopy(*parts.divisor);
  NumAddSigned(shortfall, *parts.remainder, -1, WORD_BASE);
  if (rounded.inexact && RoundsUpToNext(*shortfall, *parts.divisor)) {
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
