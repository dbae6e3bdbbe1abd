// integer_part.cpp: the integer part of a value rounded to the working precision (through its
// text), the 32-bit conversion and the remainder after a truncated quotient.
#include "integer_part.h"

#include <utility>

#include "digit_arithmetic.h"
#include "engine_error.h"
#include "engine_globals.h"
#include "engine_setup.h"
#include "precision_raise.h"
#include "rational_arithmetic.h"
#include "text_conversion.h"

void RatInt(Rational& a) {
  if (NumIsZero(*a.numerator) || NumEqual(*a.denominator, *NUM_ONE)) return;
  // Round to P digits by printing and reading back.
  TextPtr text = RatToText(a, static_cast<uint32_t>(EngineRadix), FORMAT_AUTOMATIC);
  if (!text) throw EngineError(ENGINE_OUT_OF_MEMORY);
  NumberPtr digits = NumFromText(text.get());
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
  // About the number of radix digits in a's integer part.
  const int64_t integerDigits =
      int64_t{DigitsPerWord} * (multiple->numerator->Top() - multiple->denominator->Top());
  const int32_t extra = integerDigits > 0 ? static_cast<int32_t>(std::min<int64_t>(integerDigits, INT32_MAX / 2)) : 0;
  PrecisionRaise raise(extra);
  RatDiv(*multiple, b);
  if (RatIntegerPartIsZero(*multiple)) {
    multiple = RatCopy(*RAT_ZERO);
  } else {
    RatInt(*multiple);
  }
  RatMul(*multiple, b);
  RatSub(a, *multiple);
}
