// bitwise.cpp: And, Or, Xor of integer parts, and the shifts.
#include "bitwise.h"

#include <algorithm>
#include <utility>

#include "digit_arithmetic.h"
#include "engine_error.h"
#include "engine_globals.h"
#include "engine_setup.h"
#include "integer_part.h"
#include "magnitude.h"
#include "number_internal.h"
#include "rational_arithmetic.h"

namespace {


// a's integer part combined with b's, word by word: both integer parts are integers over 1.
void CombineIntegerParts(Rational& a, const Rational& b, BitwiseOperation operation) {
  RatInt(a);
  RationalPtr other = RatCopy(b);
  RatInt(*other);
  NumBitwise(a.numerator, *other->numerator, operation);
}

// The shift count as a 32-bit integer. A count outside the signed 32-bit range would wrap to
// the other direction, so it is refused.
int32_t ShiftCount(const Rational& n) {
  const int32_t count = RatToInt(n);
  RationalPtr check = RatFromInt(count);
  RationalPtr truncated = RatCopy(n);
  RatInt(*truncated);
  if (RatNotEqual(*check, *truncated) || count == INT32_MIN) throw EngineError(ENGINE_INVALID_INPUT);
  return count;
}

// 2^count for a shift by n, or null once a stop is requested: the stopped power is partial, and
// a product with it (megabytes when the count is in the millions) would only delay the stop, so
// the shifted value stays its integer part.
RationalPtr ShiftFactor(const Rational& n) {
  const int32_t count = ShiftCount(n);
  RationalPtr factor = RatCopy(*RAT_TWO);
  RatPowInt(*factor, count);
  if (StopRequested()) return nullptr;
  return factor;
}

}  // namespace

void RatAnd(Rational& a, const Rational& b) { CombineIntegerParts(a, b, BITWISE_AND); }
void RatOr(Rational& a, const Rational& b) { CombineIntegerParts(a, b, BITWISE_OR); }
void RatXor(Rational& a, const Rational& b) { CombineIntegerParts(a, b, BITWISE_XOR); }

void NumBitwise(NumberPtr& x, const Number& y, BitwiseOperation operation) {
  const int64_t low = std::min(x->exponent, y.exponent);
  const int64_t top = std::max(x->Top(), y.Top());
  const int64_t length = top - low;
  DigitBuffer words(static_cast<size_t>(std::max<int64_t>(length, 1)));
  for (int64_t i = 0; i < length; ++i) {
    const int64_t xi = low + i - x->exponent;
    const int64_t yi = low + i - y.exponent;
    const uint32_t u = (xi >= 0 && xi < x->count) ? x->digits[xi] : 0;
    const uint32_t v = (yi >= 0 && yi < y.count) ? y.digits[yi] : 0;
    words[i] = operation == BITWISE_AND ? (u & v) : operation == BITWISE_OR ? (u | v) : (u ^ v);
  }
  // A zero keeps no sign: -0 Or 3 is 3.
  const int32_t sign = NumIsZero(*x) ? 1 : x->sign;
  x = NumFromDigits(words.data(), std::max<int64_t>(length, 1), low, sign);
}

void RatShiftLeft(Rational& a, const Rational& n) {
  RatInt(a);
  if (RatIsZero(a)) return;
  if (RatGreater(n, *RAT_HUNDRED_THOUSAND)) throw EngineError(ENGINE_INVALID_INPUT);
  if (RationalPtr factor = ShiftFactor(n)) RatMul(a, *factor);
}

void RatShiftRight(Rational& a, const Rational& n) {
  RatInt(a);
  if (RatIsZero(a)) return;
  if (RatLess(n, *RAT_MINUS_HUNDRED_THOUSAND)) throw EngineError(ENGINE_INVALID_INPUT);
  if (RationalPtr factor = ShiftFactor(n)) RatDiv(a, *factor);
}
