// rounding.cpp: exact rounding of a fraction to significant digits of a radix, half away from
// zero.
#include "rounding.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <optional>
#include <cmath>
#include <utility>
#include <vector>

#include "digit_arithmetic.h"
#include "engine_error.h"
#include "engine_globals.h"
#include "log2_estimate.h"
#include "number_capacity.h"
#include "number_internal.h"
#include "rational_arithmetic.h"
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

NumberPtr PowerOf(uint32_t radix, int64_t count) { return NumRadixPower(radix, count); }

NumberPtr SmallInt(int32_t value) { return NumFromInt(value, WORD_BASE); }

// The same integer with exponent 0: its low zero words stored as digits.
NumberPtr WithExponentZero(const Number& n) {
  if (n.exponent <= 0) return Magnitude(n);
  std::vector<uint32_t> words(static_cast<size_t>(n.exponent), 0u);
  words.insert(words.end(), n.digits, n.digits + n.count);
  return NumFromDigits(words.data(), static_cast<int64_t>(words.size()), 0, 1);
}

}  // namespace

NumberPtr NumRadixPower(uint32_t radix, int64_t count) {
  constexpr int64_t kKeptCounts = 4096;
  if (count > kKeptCounts || radix < 2 || radix > 64) {
    NumberPtr power = NumFromInt(static_cast<int32_t>(radix), WORD_BASE);
    NumPowInt(power, CheckedPosition(count));
    return power;
  }
  // kept[radix][count]: the digits of radix^count in base 2^31, empty until first asked for.
  thread_local std::vector<std::vector<std::vector<uint32_t>>> kept(65);
  std::vector<std::vector<uint32_t>>& powers = kept[radix];
  if (powers.empty()) powers.resize(static_cast<size_t>(kKeptCounts) + 1);
  std::vector<uint32_t>& digits = powers[static_cast<size_t>(count)];
  if (digits.empty()) {
    NumberPtr power = NumFromInt(static_cast<int32_t>(radix), WORD_BASE);
    NumPowInt(power, static_cast<int32_t>(count));
    std::vector<uint32_t> words(static_cast<size_t>(power->exponent), 0u);
    words.insert(words.end(), power->digits, power->digits + power->count);
    digits = std::move(words);
  }
  return NumFromDigits(digits.data(), static_cast<int64_t>(digits.size()), 0, 1);
}

bool RoundsUpToNext(const Number& shortfall, const Number& unit) {
  NumberPtr twice = NumCopy(shortfall);
  NumAddSigned(twice, shortfall, 1, WORD_BASE);
  return !Less(unit, *twice);
}

bool ExactRoundingIsCheap(const Rational& a, uint32_t radix, int32_t digits) {
  if (NumIsZero(*a.numerator)) return true;
  const double bits = std::fabs(NumLog2Estimate(*a.numerator) - NumLog2Estimate(*a.denominator));
  if (bits <= 4096.0 + digits * std::log2(static_cast<double>(radix))) return true;
  if (bits > 262144.0) return false;
  // Up to 2^+-2^18 a long value (an exact factorial, say) takes about as long to scale as to
  // divide by the exact power, which is then at most 8500 words: only a value much shorter than
  // the power is scaled.
  const double valueWords = static_cast<double>(a.numerator->count) + a.denominator->count;
  return 8.0 * valueWords * WORD_BITS >= bits;
}

namespace {

// Where |a| lies on the grid of `digits`-digit numbers: |a| / radix^exponent =
// quotient + remainder / divisor with radix^(digits - 1) <= quotient < radix^digits.
struct GridPosition {
  uint32_t radix = 10;
  int64_t exponent = 0;
  WholeQuotient parts;
  NumberPtr lowest;  // radix^(digits - 1)
  NumberPtr limit;   // radix^digits
  // For exponent > 0: the divisor over radix^exponent (|a|'s denominator on the divisor's
  // scale), so that a bound need not be multiplied by the power again.
  NumberPtr divisorOverPower;
};

// False when a stop request cut the work short (the position is then not made).
bool FindGridPosition(const Rational& a, uint32_t radix, int32_t digits, GridPosition& at) {
  NumberPtr numerator = Magnitude(*a.numerator);
  NumberPtr denominator = Magnitude(*a.denominator);
  at.radix = radix;
  at.lowest = PowerOf(radix, digits - 1);
  at.limit = NumCopy(*at.lowest);
  NumMul(at.limit, *SmallInt(static_cast<int32_t>(radix)));
  // The exponent from an estimate of log_radix |a| (from two words of each part: within 10^-8 of
  // the exact logarithm), so the quotient below has `digits` digits, or one more or fewer, and
  // the exponent moves once.
  const double estimate = (NumLog2Estimate(*numerator) - NumLog2Estimate(*denominator)) / std::log2(double(radix));
  at.exponent = static_cast<int64_t>(std::floor(estimate)) - (digits - 1);
  for (int tries = 0;; ++tries) {
    // |a| / radix^exponent = n / d. A value near 1 needs radix^(digits - 1), made already.
    NumberPtr n = NumCopy(*numerator);
    NumberPtr d = NumCopy(*denominator);
    if (at.exponent < 0) {
      NumMul(n, -at.exponent == digits - 1 ? *at.lowest : *PowerOf(radix, -at.exponent));
    } else if (at.exponent > 0) {
      NumMul(d, *PowerOf(radix, at.exponent));
    }
    // A stopped power or product leaves a partial value (a zero divisor, say), and a stopped
    // division a zero quotient, which no exponent puts in range.
    if (StopRequested()) return false;
    at.parts = DivideWhole(*n, *d);
    if (StopRequested()) return false;
    if (at.exponent > 0) {
      // DivideWhole leaves out the parts' common power of 2^31 (radix^exponent has none).
      at.divisorOverPower = NumCopy(*denominator);
      at.divisorOverPower->exponent -= std::min(n->exponent, d->exponent);
    }
    assert(tries < 3);
    if (!Less(*at.parts.quotient, *at.limit)) {
      ++at.exponent;
    } else if (Less(*at.parts.quotient, *at.lowest)) {
      --at.exponent;
    } else {
      return true;
    }
  }
}

// Whether every value within `bound` of |a| rounds as |a| does: the distance from |a| to the
// nearest point halfway between two grid numbers, |remainder / divisor - 1/2| in units of
// radix^exponent, exceeds bound / radix^exponent (conservative: on the grid's lowest number
// the finer grid below is not looked at, and the answer is no).
bool BoundStaysInTheRounding(const GridPosition& at, const Rational& bound) {
  if (NumEqual(*at.parts.quotient, *at.lowest)) return false;
  // |2 remainder - divisor| bd radix^e  >  2 divisor bn, with radix^e moved to the right side
  // when e < 0 (the bound's short numerator takes it).
  NumberPtr twice = NumCopy(*at.parts.remainder);
  NumAddSigned(twice, *at.parts.remainder, 1, WORD_BASE);
  NumAddSigned(twice, *at.parts.divisor, -1, WORD_BASE);
  NumberPtr left = Magnitude(*twice);
  if (NumIsZero(*left)) return false;
  NumMul(left, *Magnitude(*bound.denominator));
  // For e > 0 the divisor holds radix^e: both sides are divided by it.
  NumberPtr right = Magnitude(at.exponent > 0 ? *at.divisorOverPower : *at.parts.divisor);
  NumMul(right, *Magnitude(*bound.numerator));
  NumMul(right, *SmallInt(2));
  if (at.exponent < 0) NumMul(right, *PowerOf(at.radix, -at.exponent));
  return Less(*right, *left);
}

// |a| rounded half away from zero from its grid position.
RoundedValue RoundedFrom(GridPosition& at, int32_t sign) {
  RoundedValue rounded;
  rounded.sign = sign;
  NumberPtr mantissa = std::move(at.parts.quotient);
  rounded.inexact = !NumIsZero(*at.parts.remainder);
  int64_t exponent = at.exponent;
  NumberPtr shortfall = NumCopy(*at.parts.divisor);
  NumAddSigned(shortfall, *at.parts.remainder, -1, WORD_BASE);
  if (rounded.inexact && RoundsUpToNext(*shortfall, *at.parts.divisor)) {
    NumAddSigned(mantissa, *SmallInt(1), 1, WORD_BASE);
    if (!Less(*mantissa, *at.limit)) {
      mantissa = NumCopy(*at.lowest);
      ++exponent;
    }
  }
  rounded.mantissa = WithExponentZero(*mantissa);
  rounded.exponent = exponent;
  return rounded;
}

// The value of a partial result under a stop request, or of a zero.
RoundedValue ZeroRounding() {
  RoundedValue rounded;
  rounded.mantissa = SmallInt(0);
  return rounded;
}

}  // namespace

namespace {

// The top `words` words of a magnitude at their own positions (all of it when shorter), and
// whether anything below them was dropped.
NumberPtr TopWords(const Number& n, int32_t words, bool& dropped) {
  int32_t top = n.count;
  while (top > 1 && n.digits[top - 1] == 0) --top;
  const int32_t lowest = std::max(0, top - words);
  dropped = false;
  for (int32_t i = 0; i < lowest; ++i) dropped = dropped || n.digits[i] != 0;
  return NumFromDigits(n.digits + lowest, top - lowest, int64_t{n.exponent} + lowest, 1);
}

// radix^count to `words` words, from below: binary powering whose every product (at most 2 per
// bit of a count below 2^63) is cut to its top `words` words. A cut lowers a value by less than
// a unit of its lowest word kept, under 2^-31(words - 1) of it, so the power found lies in
// [true / (1 + 2^-(31(words - 1) - 8)), true]: 128 cuts compound to less than 2^8 of them.
NumberPtr PowerFromBelowUncached(uint32_t radix, int64_t count, int32_t words) {
  NumberPtr result = SmallInt(1);
  NumberPtr base = SmallInt(static_cast<int32_t>(radix));
  bool dropped = false;
  for (uint64_t rest = static_cast<uint64_t>(count); rest != 0; rest >>= 1) {
    if (rest & 1) {
      NumMul(result, *base);
      result = TopWords(*result, words, dropped);
    }
    if (rest > 1) {
      NumMul(base, *base);
      base = TopWords(*base, words, dropped);
    }
  }
  return result;
}

// The same, the last few asked for kept by each thread: a function's rounding test and the
// display round values of one size, with the same power, several times over.
NumberPtr PowerFromBelow(uint32_t radix, int64_t count, int32_t words) {
  struct Kept {
    uint32_t radix = 0;
    int64_t count = 0;
    int32_t words = 0;
    std::vector<uint32_t> digits;
    int64_t exponent = 0;
  };
  constexpr size_t kKeptPowers = 4;
  thread_local std::array<Kept, kKeptPowers> kept;
  thread_local size_t next = 0;
  for (const Kept& power : kept) {
    if (power.radix == radix && power.count == count && power.words == words) {
      return NumFromDigits(power.digits.data(), static_cast<int64_t>(power.digits.size()),
                           power.exponent, 1);
    }
  }
  NumberPtr power = PowerFromBelowUncached(radix, count, words);
  if (StopRequested()) return power;  // a partial power is not kept
  Kept& slot = kept[next];
  next = (next + 1) % kKeptPowers;
  slot.radix = radix;
  slot.count = count;
  slot.words = words;
  slot.digits.assign(power->digits, power->digits + power->count);
  slot.exponent = power->exponent;
  return power;
}

// a * b or a / b on the parts, exact.
RationalPtr TimesNumber(const Rational& a, const Number& b, bool divide) {
  NumberPtr numerator = Magnitude(*a.numerator);
  NumberPtr denominator = Magnitude(*a.denominator);
  NumMul(divide ? denominator : numerator, b);
  return RatFromParts(std::move(numerator), std::move(denominator));
}

// The rounding of a value far from 1 (see ExactRoundingIsCheap; radix^exponent may have
// millions of digits): the value is scaled near radix^digits by a power of the radix known
// from below to m = 31 (words - 1) - 8 bits, with a bound that covers both the value's own
// (`bound`, none when null) and the power's error, and when every value within it rounds to
// the same number, that is the rounding. Empty when they do not (the value lies within about
// 2^-250 of a point halfway between two numbers, or the bound crosses one): the caller then
// decides exactly.
std::optional<RoundedValue> RoundFarValue(const Rational& a, const Rational* bound,
                                          uint32_t radix, int32_t digits) {
  // The scaled value and the products that check it are some words longer than the value,
  // which may be as long as the largest held (11794112!, say).
  const NumberCapacityRaise capacity(LargestRaisedNumberWords);
  RationalPtr magnitude = RatFromParts(Magnitude(*a.numerator), Magnitude(*a.denominator));
  if (bound != nullptr && !RatLess(*bound, *magnitude)) return std::nullopt;  // it crosses 0
  // 10^-250 of margin below the powers' error: digits of the radix and 8 words of them.
  const int32_t words =
      static_cast<int32_t>(std::ceil(digits * std::log2(double(radix)) / WORD_BITS)) + 8;
  const double estimate = RatLog2Estimate(*magnitude) / std::log2(double(radix));
  const int64_t exponent = static_cast<int64_t>(std::floor(estimate)) - (digits - 1);
  NumberPtr power = PowerFromBelow(radix, exponent < 0 ? -exponent : exponent, words);
  // With T = radix^|exponent|, power <= T <= power (1 + e), e = 2^-m, the centre
  // c = |a| power^(+-1) (times for a negative exponent, divided for a positive one) and b the
  // bound (b < |a|), the exact ends of the interval scaled by T lie within
  //   e < 0:  (|a| + b) T <= c + (b + (|a| + b) e) power,   (|a| - b) T >= c - b power,
  //   e > 0:  (|a| + b) / T <= c + b / power,   (|a| - b) / T >= c - (b + |a| e) / power,
  // so within (b + 2 |a| e) power^(+-1) = b power^(+-1) + 2 e c of c; and c lies below
  // radix^(digits + 1) (the exponent's estimate errs by far less than a digit), so within
  //   B = b power^(+-1) + radix^(digits + 1) / 2^(m - 1),
  // whose second part is short however long the value (an exact factorial, say).
  const int64_t marginBits = int64_t{WORD_BITS} * (words - 1) - 8;
  NumberPtr twoToTheMargin = SmallInt(1);
  twoToTheMargin->exponent = static_cast<int32_t>((marginBits - 1) / WORD_BITS);
  NumMul(twoToTheMargin, *SmallInt(int32_t{1} << ((marginBits - 1) % WORD_BITS)));
  RationalPtr scaledBound = RatFromParts(PowerOf(radix, digits + 1), std::move(twoToTheMargin));
  if (bound != nullptr) {
    scaledBound = RatExactSum(*scaledBound, *TimesNumber(*bound, *power, exponent > 0), false);
  }
  const RationalPtr centre = TimesNumber(*magnitude, *power, exponent > 0);
  if (StopRequested()) return std::nullopt;
  bool settled = false;
  RoundedValue rounded = RoundToDigitsWithin(*centre, *scaledBound, radix, digits, settled);
  if (StopRequested() || !settled) return std::nullopt;
  if (bound == nullptr) {
    // A value on the grid itself (10^-9000 exactly, say) leaves its number inside the interval,
    // an inexact one only within about 2^-250 of it: the exact division tells which.
    RationalPtr distance = RatExactSum(*centre, *RoundedToRational(rounded, radix), true);
    if (distance->Sign() < 0) RatNegate(*distance);
    if (!RatLess(*scaledBound, *distance)) return std::nullopt;
  }
  rounded.exponent += exponent;
  rounded.sign = a.Sign();
  rounded.inexact = true;  // the interval leaves the number out
  return rounded;
}

}  // namespace

RoundedValue RoundToDigits(const Rational& a, uint32_t radix, int32_t digits) {
  // Under a stop request the value is a partial one (its denominator may even be zero), and the
  // result is not looked at: the command shows its cancellation.
  if (NumIsZero(*a.numerator) || StopRequested()) return ZeroRounding();
  // A zero denominator is the record a failed division can leave among the pending operators:
  // refused as the exact division refuses it.
  if (NumIsZero(*a.denominator)) throw EngineError(ENGINE_DIVIDE_BY_ZERO);
  if (!ExactRoundingIsCheap(a, radix, digits)) {
    if (std::optional<RoundedValue> far = RoundFarValue(a, nullptr, radix, digits)) {
      return std::move(*far);
    }
    if (StopRequested()) return ZeroRounding();
  }
  GridPosition at;
  if (!FindGridPosition(a, radix, digits, at)) return ZeroRounding();
  return RoundedFrom(at, a.Sign());
}

RoundedValue RoundToDigitsWithin(const Rational& a, const Rational& bound, uint32_t radix,
                                 int32_t digits, bool& settled) {
  settled = false;
  if (StopRequested()) return ZeroRounding();
  if (NumIsZero(*a.numerator)) {
    settled = NumIsZero(*bound.numerator);  // an exact zero
    return ZeroRounding();
  }
  if (NumIsZero(*a.denominator)) throw EngineError(ENGINE_DIVIDE_BY_ZERO);
  if (!ExactRoundingIsCheap(a, radix, digits)) {
    // Far from 1 the interval is decided by the scaled powers; an interval they cannot decide is
    // left to the caller's two ends.
    if (std::optional<RoundedValue> far = RoundFarValue(a, &bound, radix, digits)) {
      settled = true;
      return std::move(*far);
    }
    return RoundToDigits(a, radix, digits);
  }
  GridPosition at;
  if (!FindGridPosition(a, radix, digits, at)) return ZeroRounding();
  settled = NumIsZero(*bound.numerator) || BoundStaysInTheRounding(at, bound);
  if (StopRequested()) settled = false;
  return RoundedFrom(at, a.Sign());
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

RationalPtr RatBoundAbove(const Rational& b) {
  constexpr int32_t kWordsKept = 2;
  bool numeratorCut = false;
  bool denominatorCut = false;
  NumberPtr numerator = TopWords(*b.numerator, kWordsKept, numeratorCut);
  NumberPtr denominator = TopWords(*b.denominator, kWordsKept, denominatorCut);
  if (numeratorCut || denominatorCut) {
    // One unit of the numerator's lowest word kept raises it above the part cut away.
    NumberPtr unit = NumFromDigits(std::array<uint32_t, 1>{1u}.data(), 1, numerator->exponent, 1);
    NumAddSigned(numerator, *unit, 1, WORD_BASE);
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

RationalPtr RatExactProduct(const Rational& a, const Rational& b) {
  NumberPtr numerator = NumProduct(*a.numerator, *b.numerator);
  NumberPtr denominator = NumProduct(*a.denominator, *b.denominator);
  return RatFromParts(std::move(numerator), std::move(denominator));
}

RationalPtr RatExactQuotient(const Rational& a, const Rational& b) {
  NumberPtr numerator = NumProduct(*a.numerator, *b.denominator);
  NumberPtr denominator = NumProduct(*a.denominator, *b.numerator);
  return RatFromParts(std::move(numerator), std::move(denominator));
}
