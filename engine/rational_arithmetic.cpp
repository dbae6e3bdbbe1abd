// rational_arithmetic.cpp: sums, products and quotients of fractions with precision trimming,
// exact comparisons, remainders, clamping and integer powers.
#include "rational_arithmetic.h"

#include <algorithm>
#include <utility>

#include "digit_arithmetic.h"
#include "engine_error.h"
#include "engine_globals.h"
#include "engine_setup.h"
#include "number_internal.h"
#include "rational_trim.h"
#include "short_products.h"

namespace {

// a + b, or a - b when `negateB`; b is only read.
void RatAddSigned(Rational& a, const Rational& b, bool negateB) {
  if (&a == &b) {
    RationalPtr copy = RatCopy(b);
    RatAddSigned(a, *copy, negateB);
    return;
  }
  const int32_t bNumeratorSign = negateB ? -b.numerator->sign : b.numerator->sign;
  if (NumEqual(*a.denominator, *b.denominator)) {
    // Same denominator magnitude: each denominator's sign moves into its numerator and the
    // numerators are added. No trimming here.
    a.numerator->sign *= a.denominator->sign;
    a.denominator->sign = 1;
    NumAddSigned(a.numerator, *b.numerator, bNumeratorSign * b.denominator->sign, WORD_BASE);
    return;
  }
  // (an * bd + ad * bn) / (ad * bd), then trimmed; the denominator's sign moves up. The short
  // products decide that record from the high words nearly always; else the full products.
  if (ShortRatSum(a, b, bNumeratorSign)) return;
  FullRatSum(a, b, bNumeratorSign);
}

// Exact comparison: -1, 0 or 1 for a < b, a = b, a > b. The sign of the difference is that of
// the trimmed difference too: trimming keeps every part's top word.
int RatCompare(const Rational& a, const Rational& b) {
  const int32_t signA = NumIsZero(*a.numerator) ? 0 : a.Sign();
  const int32_t signB = NumIsZero(*b.numerator) ? 0 : b.Sign();
  if (signA != signB) return signA < signB ? -1 : 1;
  if (signA == 0) return 0;
  NumberPtr left = NumProduct(*a.numerator, *b.denominator);
  NumberPtr right = NumProduct(*b.numerator, *a.denominator);
  const int magnitudeOrder = NumLess(*left, *right) ? -1 : (NumEqual(*left, *right) ? 0 : 1);
  return signA * magnitudeOrder;
}

// A negative exponent in one part moves to the other, so both parts stay integers.
void MoveNegativeExponents(Rational& a) noexcept {
  if (a.numerator->exponent < 0) {
    a.denominator->exponent -= a.numerator->exponent;
    a.numerator->exponent = 0;
  }
  if (a.denominator->exponent < 0) {
    a.numerator->exponent -= a.denominator->exponent;
    a.denominator->exponent = 0;
  }
}

}  // namespace

void RatAdd(Rational& a, const Rational& b) { RatAddSigned(a, b, false); }

void RatSub(Rational& a, const Rational& b) { RatAddSigned(a, b, true); }

void RatMul(Rational& a, const Rational& b) {
  if (NumIsZero(*a.numerator)) {
    a.denominator = NumCopy(*NUM_ONE);
    return;
  }
  if (ShortRatProduct(a, *b.numerator, *b.denominator)) return;
  FullRatProduct(a, *b.numerator, *b.denominator);
}

void RatDiv(Rational& a, const Rational& b) {
  if (&a == &b) {
    RationalPtr copy = RatCopy(b);
    RatDiv(a, *copy);
    return;
  }
  if (NumIsZero(*a.numerator)) {
    if (NumIsZero(*b.numerator)) throw EngineError(ENGINE_UNDEFINED);
    a.denominator = NumCopy(*NUM_ONE);
    return;
  }
  if (ShortRatProduct(a, *b.denominator, *b.numerator)) return;
  FullRatProduct(a, *b.denominator, *b.numerator);  // raises for a zero b
}

bool RatIsZero(const Rational& a) noexcept { return NumIsZero(*a.numerator); }
bool RatEqual(const Rational& a, const Rational& b) { return RatCompare(a, b) == 0; }
bool RatNotEqual(const Rational& a, const Rational& b) { return RatCompare(a, b) != 0; }
bool RatLess(const Rational& a, const Rational& b) { return RatCompare(a, b) < 0; }
bool RatLessEqual(const Rational& a, const Rational& b) { return RatCompare(a, b) <= 0; }
bool RatGreater(const Rational& a, const Rational& b) { return RatCompare(a, b) > 0; }
bool RatGreaterEqual(const Rational& a, const Rational& b) { return RatCompare(a, b) >= 0; }

void RatNegate(Rational& a) noexcept { a.numerator->sign = -a.numerator->sign; }

void RatFrac(Rational& a) {
  NumRem(a.numerator, *a.denominator);
  MoveNegativeExponents(a);
}

void RatRem(Rational& a, const Rational& b) {
  if (RatIsZero(b)) throw EngineError(ENGINE_UNDEFINED);
  RationalPtr divisor = RatCopy(b);
  NumMul(a.numerator, *divisor->denominator);
  NumMul(divisor->numerator, *a.denominator);
  NumRem(a.numerator, *divisor->numerator);
  NumMul(a.denominator, *divisor->denominator);
  MoveNegativeExponents(a);
}

void RatClamp(Rational& a, const Rational& b) {
  if (RatGreater(a, b)) {
    RationalPtr bound = RatCopy(b);
    RatSwap(a, *bound);
    return;
  }
  RationalPtr negativeBound = RatCopy(b);
  RatNegate(*negativeBound);
  if (RatLess(a, *negativeBound)) {
    RatSwap(a, *negativeBound);
  }
}

void RatPowInt(Rational& a, int32_t n) {
  if (n == INT32_MIN) throw EngineError(ENGINE_INVALID_INPUT);
  if (n < 0) {
    // 0 to a negative power would leave a zero denominator.
    if (RatIsZero(a)) throw EngineError(ENGINE_DIVIDE_BY_ZERO);
    RatPowInt(a, -n);
    std::swap(a.numerator, a.denominator);
    return;
  }
  RationalPtr result = RatFromInt(1);
  while (n > 0) {
    // A stop asks for a partial result: the squares of a huge power (2 to a shift count of
    // millions) take a long product and a copy of megabytes each, so none is formed after it.
    if (StopRequested()) break;
    if (n & 1) {
      NumMul(result->numerator, *a.numerator);
      NumMul(result->denominator, *a.denominator);
    }
    n /= 2;
    // The square after the last bit is never used and not formed.
    if (n > 0) RatMul(a, a);
    RatTrim(*result);
    if (n > 0) RatTrim(a);
  }
  RatSwap(a, *result);
}
