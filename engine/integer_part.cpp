// integer_part.cpp: the integer part of a value rounded to the working precision (through its
// text), the 32-bit conversion and the remainder after a truncated quotient.
#include "integer_part.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "digit_arithmetic.h"
#include "engine_error.h"
#include "engine_globals.h"
#include "engine_setup.h"
#include "magnitude.h"
#include "number_internal.h"
#include "precision_raise.h"
#include "rational_arithmetic.h"
#include "text_conversion.h"

namespace {

// Bits of a magnitude in base 2^31, its exponent included: 2^(bits - 1) <= |n| < 2^bits; 0 for
// zero.
int64_t BitLength(const Number& n) noexcept {
  int64_t top = n.count;
  while (top > 0 && n.digits[top - 1] == 0) --top;
  if (top == 0) return 0;
  int64_t bits = 31 * (n.exponent + top - 1);
  for (uint32_t word = n.digits[top - 1]; word != 0; word >>= 1) ++bits;
  return bits;
}

// The number of radix digits of trunc(|a|) (0 when |a| < 1), exactly: from the bit lengths,
// floor(log_r |a|) lies within a few units of (bits(num) - bits(den)) / log2 r; the exact value is
// then found by comparing |num| with r^k |den|.
int64_t IntegerDigits(const Rational& a) {
  const int64_t bitDifference = BitLength(*a.numerator) - BitLength(*a.denominator);
  if (bitDifference < 0) return 0;  // |a| < 2^(bitDifference + 1) <= 1
  const double bitsPerDigit = std::log2(static_cast<double>(EngineRadix));
  // 2^(bitDifference - 1) < |a|: floor(log_r |a|) >= (bitDifference - 1) / log2 r, less one for
  // rounding of the floating quotient.
  int64_t power = std::max<int64_t>(0, static_cast<int64_t>((bitDifference - 1) / bitsPerDigit) - 1);
  if (power > MaxNumberDigits) throw EngineError(ENGINE_OUT_OF_MEMORY);
  NumberPtr bound = NumCopy(*NUM_RADIX);  // r^power |den|, compared with |num|
  NumPowInt(bound, static_cast<int32_t>(power));
  NumMul(bound, *a.denominator);
  if (NumLess(*a.numerator, *bound)) return 0;  // only possible for power 0: |a| < 1
  for (;;) {
    // A stopped long product leaves bound unfinished (zero at worst), and this search would
    // never end: a stop asks for a partial result, and the estimate is one.
    if (EngineAbort.load(std::memory_order_relaxed) != 0) return power;
    NumMul(bound, *NUM_RADIX);
    if (NumLess(*a.numerator, *bound)) return power + 1;
    ++power;
  }
}

// Precisions beyond this many digits occur only while huge values are reduced.
constexpr int32_t kLongConversionDigits = 1000;

// n with its exponent moved into the digits (exponent 0), the same value.
NumberPtr WithoutExponent(const Number& n) {
  if (n.exponent <= 0) return NumCopy(n);
  DigitBuffer digits(static_cast<size_t>(int64_t{n.exponent} + n.count));
  std::copy(n.digits, n.digits + n.count, digits.data() + n.exponent);
  return NumFromDigits(digits.data(), int64_t{n.exponent} + n.count, 0, n.sign);
}

}  // namespace

int64_t RatIntegerDigitsBound(const Rational& a) noexcept {
  const int64_t bitDifference = BitLength(*a.numerator) - BitLength(*a.denominator);
  // |a| < 2^(bitDifference + 1), so floor(log_r |a|) <= (bitDifference + 1) / log2 r.
  if (bitDifference + 1 <= 0) return 0;
  const double bitsPerDigit = std::log2(static_cast<double>(EngineRadix));
  return static_cast<int64_t>(std::ceil((bitDifference + 1) / bitsPerDigit)) + 1;
}

void RatInt(Rational& a) {
  if (NumIsZero(*a.numerator) || NumEqual(*a.denominator, *NUM_ONE)) return;
  // Round to P digits by printing and reading back. When P cannot hold the integer digits and
  // one more, that rounding would reach the integer part itself (127.5 at three octal digits
  // gives 200): the round trip then keeps the integer digits and one, so only a fraction of at
  // least 1 - r^-1 / 2 rounds up. The separator of that text is fixed: the display's could be a
  // digit or several characters.
  int64_t extra = 0;
  if (RatIntegerDigitsBound(a) + 1 > EnginePrecision) {
    extra = std::max<int64_t>(0, IntegerDigits(a) + 1 - EnginePrecision);
    if (extra > MaxNumberDigits) throw EngineError(ENGINE_OUT_OF_MEMORY);
  }
  PrecisionRaise raise(static_cast<int32_t>(extra));
  if (EnginePrecision > kLongConversionDigits) {
    // At this length (the reduction of a huge angle, or the integer part of a huge value) every
    // word is converted to text: whole zero words kept in an exponent would instead be converted
    // as a power of 2^31 in the radix, squared at full length, far slower.
    a.numerator = WithoutExponent(*a.numerator);
    a.denominator = WithoutExponent(*a.denominator);
  }
  TextPtr text = RatToText(a, static_cast<uint32_t>(EngineRadix), FORMAT_AUTOMATIC, u'.');
  if (!text) throw EngineError(ENGINE_OUT_OF_MEMORY);
  NumberPtr digits = NumFromText(text.get(), u".");
  RationalPtr rounded = RatFromRadixNum(*digits, static_cast<uint32_t>(EngineRadix));
  RatSwap(a, *rounded);
  // Subtract the fraction, which keeps the sign of a: truncation toward zero.
  RationalPtr fraction = RatCopy(a);
  RatRem(*fraction, *RAT_ONE);
  RatSub(a, *fraction);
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
  RatInt(*whole);
  NumDiv(whole->numerator, *whole->denominator);
  whole->denominator = NumFromInt(1, WORD_BASE);
  return NumToInt(*whole->numerator, WORD_BASE);
}

void RatModTrunc(Rational& a, const Rational& b) {
  RationalPtr multiple = RatCopy(a);
  // Angles of a word or more: the precision is raised by the digits of a's integer part, so
  // that the quotient keeps all of them and the working precision after them; RatInt then takes
  // the quotient's integer part whole.
  const bool large = multiple->numerator->Top() > multiple->denominator->Top();
  const int64_t integerDigits = large ? RatIntegerDigitsBound(*multiple) : 0;
  if (integerDigits > MaxNumberDigits) throw EngineError(ENGINE_OUT_OF_MEMORY);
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
