// integer_part.cpp: the integer part of a value rounded to the working precision (one exact
// division), the 32-bit conversion and the remainder after a truncated quotient.
#include "integer_part.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "digit_arithmetic.h"
#include "engine_error.h"
#include "engine_globals.h"
#include "engine_setup.h"
#include "magnitude.h"
#include "newton_division.h"
#include "number_internal.h"
#include "precision_raise.h"
#include "rational_arithmetic.h"

namespace {

// Bits of a magnitude in base 2^31, its exponent included: 2^(bits - 1) <= |n| < 2^bits; 0 for
// zero.
int64_t BitLength(const Number& n) noexcept {
  int64_t top = n.count;
  while (top > 0 && n.digits[top - 1] == 0) --top;
  if (top == 0) return 0;
  int64_t bits = WORD_BITS * (n.exponent + top - 1);
  for (uint32_t word = n.digits[top - 1]; word != 0; word >>= 1) ++bits;
  return bits;
}

double BitsPerRadixDigit() { return std::log2(static_cast<double>(EngineRadix)); }

// The number of radix digits of a positive integer q, exactly: from its bit length,
// floor(log_r q) lies within a unit or two of (bits - 1) / log2 r; the exact value is then found
// by comparing q with powers of r.
int64_t RadixDigits(const Number& q) {
  const int64_t bits = BitLength(q);
  if (bits == 0) return 0;
  // 2^(bits - 1) <= q: floor(log_r q) >= (bits - 1) / log2 r, less one for the rounding of the
  // floating quotient.
  const double lowLog = static_cast<double>(bits - 1) / BitsPerRadixDigit();
  int64_t power = std::max<int64_t>(0, static_cast<int64_t>(lowLog) - 1);
  NumberPtr bound = NumCopy(*NUM_RADIX);  // r^(power + 1), compared with q
  NumPowInt(bound, CheckedPosition(power));
  for (;;) {
    // A stopped long product leaves bound unfinished (zero at worst), and this search would
    // never end: a stop asks for a partial result, and the estimate is one.
    if (StopRequested()) return power + 1;
    NumMul(bound, *NUM_RADIX);
    if (NumLess(q, *bound)) return power + 1;
    ++power;
  }
}

// The exact quotient of two magnitudes: |numerator| = quotient |denominator| + remainder with
// 0 <= remainder < |denominator|, all taken positive. The common power of 2^31 of the two parts
// is left out of divisor and remainder (the quotient does not change); `gap` is
// divisor - remainder, in (0, divisor].
struct ExactQuotient {
  NumberPtr quotient;
  NumberPtr divisor;
  NumberPtr gap;
};

ExactQuotient DivideExactly(const Number& numerator, const Number& denominator) {
  const int64_t common = std::min(numerator.exponent, denominator.exponent);
  const int64_t dividendLength = numerator.Top() - common;
  const int64_t divisorLength = denominator.Top() - common;
  if (dividendLength > MaxNumberWords || divisorLength > MaxNumberWords) {
    throw EngineError(ENGINE_OUT_OF_MEMORY);
  }
  DigitBuffer dividend(static_cast<size_t>(dividendLength));
  std::copy(numerator.digits, numerator.digits + numerator.count,
            dividend.data() + (numerator.exponent - common));
  DigitBuffer divisor(static_cast<size_t>(divisorLength));
  std::copy(denominator.digits, denominator.digits + denominator.count,
            divisor.data() + (denominator.exponent - common));
  const int64_t dividendWords = SignificantLength(dividend.data(), dividendLength);
  const int64_t divisorWords = SignificantLength(divisor.data(), divisorLength);
  // A zero denominator is the record a failed division leaves on the stack of pending operators,
  // which a later operator can still take (7 / 0 Lsh, CE, 1 =): refused as the division was.
  if (divisorWords == 0) throw EngineError(ENGINE_DIVIDE_BY_ZERO);

  ExactQuotient result;
  result.divisor = NumFromDigits(divisor.data(), divisorWords, 0, 1);
  NumberPtr remainder;
  if (dividendWords < divisorWords ||
      (dividendWords == divisorWords &&
       CompareDigits(dividend.data(), divisor.data(), divisorWords) < 0)) {
    result.quotient = NumFromInt(0, WORD_BASE);
    remainder = NumFromDigits(dividend.data(), std::max<int64_t>(dividendWords, 1), 0, 1);
  } else {
    DigitBuffer quotient(static_cast<size_t>(dividendWords - divisorWords + 1));
    DigitBuffer rest(static_cast<size_t>(divisorWords));
    DivideLong(dividend.data(), dividendWords, divisor.data(), divisorWords, quotient.data(),
               rest.data());
    result.quotient = NumFromDigits(quotient.data(), dividendWords - divisorWords + 1, 0, 1);
    remainder = NumFromDigits(rest.data(), divisorWords, 0, 1);
  }
  result.gap = NumCopy(*result.divisor);
  NumAddSigned(result.gap, *remainder, -1, WORD_BASE);
  return result;
}

// True when a fraction 1 - gap / divisor (0 < gap <= divisor) rounds up to 1 at `fractionDigits`
// radix digits, rounding half away from zero: when 1 - gap / divisor >= 1 - r^-k / 2, that is
// 2 r^k gap <= divisor. The bit lengths settle almost every case without forming r^k.
bool FractionRoundsUp(const Number& gap, const Number& divisor, int64_t fractionDigits) {
  // 2 r^k gap >= 2^(bits(gap) + k log2 r), above divisor once that exponent reaches
  // bits(divisor); one bit of margin covers the floating product.
  const double lowBits = static_cast<double>(BitLength(gap)) +
                         static_cast<double>(fractionDigits) * BitsPerRadixDigit();
  if (lowBits > static_cast<double>(BitLength(divisor)) + 1) return false;
  // Here r^k has no more bits than the divisor: the exact test is cheap.
  NumberPtr scaled = NumCopy(*NUM_RADIX);
  NumPowInt(scaled, CheckedPosition(fractionDigits));
  NumMul(scaled, gap);
  NumMul(scaled, *NUM_TWO);
  return !NumLess(divisor, *scaled);
}

// Whether the integer part q of |a| (with its fraction as the gap below the next integer) grows
// by one when |a| is rounded to P significant digits first. The rounding keeps k fraction digits,
// k = P - D for the D radix digits of q, and at least one: when P cannot hold the integer digits
// and one more, the value is rounded to that many digits instead, so that the rounding never
// reaches the integer digits themselves (127.5 at three octal digits would give 200).
bool RoundingReachesNextInteger(const ExactQuotient& parts) {
  const int64_t precision = EnginePrecision;
  const auto fractionDigits = [precision](int64_t integerDigits) {
    return std::max<int64_t>(precision - integerDigits, 1);
  };
  // D from the bit length of q, within a unit or two; more digits keep fewer fraction digits,
  // which round up more easily.
  const int64_t bits = BitLength(*parts.quotient);
  int64_t lowDigits = 0;
  int64_t highDigits = 0;
  if (bits > 0) {
    const double bitsPerDigit = BitsPerRadixDigit();
    lowDigits =
        std::max<int64_t>(1, static_cast<int64_t>(static_cast<double>(bits - 1) / bitsPerDigit));
    highDigits = static_cast<int64_t>(static_cast<double>(bits) / bitsPerDigit) + 2;
  }
  const int64_t fewest = fractionDigits(highDigits);
  const int64_t most = fractionDigits(lowDigits);
  if (!FractionRoundsUp(*parts.gap, *parts.divisor, fewest)) return false;
  if (fewest == most || FractionRoundsUp(*parts.gap, *parts.divisor, most)) return true;
  // A fraction this close to 1 needs the exact digit count (rare).
  return FractionRoundsUp(*parts.gap, *parts.divisor,
                          fractionDigits(RadixDigits(*parts.quotient)));
}

}  // namespace

int64_t RatIntegerDigitsBound(const Rational& a) noexcept {
  const int64_t bitDifference = BitLength(*a.numerator) - BitLength(*a.denominator);
  // |a| < 2^(bitDifference + 1), so floor(log_r |a|) <= (bitDifference + 1) / log2 r.
  if (bitDifference + 1 <= 0) return 0;
  const double highLog = static_cast<double>(bitDifference + 1) / BitsPerRadixDigit();
  return static_cast<int64_t>(std::ceil(highLog)) + 1;
}

void RatInt(Rational& a) {
  // Every result is an integer over +1, and a zero is +0: the word reduction and the bitwise
  // operations read the numerator alone.
  if (NumIsZero(*a.numerator)) {
    NumberPtr zero = NumFromInt(0, WORD_BASE);
    NumberPtr one = NumCopy(*NUM_ONE);
    one->sign = 1;
    a.numerator = std::move(zero);
    a.denominator = std::move(one);
    return;
  }
  if (IsUnit(*a.denominator)) {
    // Already an integer; over -1 the sign moves to the numerator.
    a.numerator->sign *= a.denominator->sign;
    a.denominator->sign = 1;
    return;
  }
  // One exact division: |a| = q + f with 0 <= f < 1. The result is q, or q + 1 when rounding
  // |a| to the working precision would carry into the units, with a's sign. A stopped division
  // leaves q zero: a partial result, as a stop asks.
  ExactQuotient parts = DivideExactly(*a.numerator, *a.denominator);
  if (RoundingReachesNextInteger(parts)) NumAdd(parts.quotient, *NUM_ONE, WORD_BASE);
  parts.quotient->sign = NumIsZero(*parts.quotient) ? 1 : a.Sign();
  a.numerator = std::move(parts.quotient);
  a.denominator = NumCopy(*NUM_ONE);
  a.denominator->sign = 1;
}

bool RatIntegerPartIsZero(const Rational& a) {
  RationalPtr magnitude = RatCopy(a);
  magnitude->numerator->sign = 1;
  magnitude->denominator->sign = 1;
  return RatLess(*magnitude, *RAT_HALF);
}

int32_t RatToInt(const Rational& a) {
  if (RatGreater(a, *RAT_DWORD_MAX) || RatLess(a, *RAT_DWORD_MIN)) {
    throw EngineError(ENGINE_INVALID_INPUT);
  }
  RationalPtr whole = RatCopy(a);
  RatInt(*whole);  // n/1: the numerator is the integer
  return NumToInt(*whole->numerator, WORD_BASE);
}

void RatModTrunc(Rational& a, const Rational& b) {
  RationalPtr multiple = RatCopy(a);
  // Angles of a word or more: the precision is raised by the digits of a's integer part, so
  // that the quotient keeps all of them and the working precision after them; RatInt then takes
  // the quotient's integer part whole.
  const int64_t integerWords = multiple->numerator->Top() - multiple->denominator->Top();
  // An integer part of more words than a Number holds cannot be formed (a itself fits, so this
  // only guards the precision field): at most 31 digits per word, which fits in 32 bits.
  static_assert(int64_t{MaxNumberWords + 2} * WORD_BITS < INT32_MAX / 2);
  if (integerWords > MaxNumberWords) throw EngineError(ENGINE_OUT_OF_MEMORY);
  const int64_t integerDigits = integerWords > 0 ? RatIntegerDigitsBound(*multiple) : 0;
  PrecisionRaise raise(static_cast<int32_t>(integerDigits));
  RatDiv(*multiple, b);
  if (RatIntegerPartIsZero(*multiple)) {
    multiple = RatCopy(*RAT_ZERO);
  } else {
    RatInt(*multiple);
  }
  RatMul(*multiple, b);
  RatSub(a, *multiple);
}
