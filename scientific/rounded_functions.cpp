// rounded_functions.cpp: the function keys' results correctly rounded, each an approximation at
// raised precision with the bound of its error, handed to RoundCorrectly.
//
// Bounds are counted in lost digits at the running precision p of the evaluation (the
// precision of the raised set-up: its constants carry a word more). Every trimmed operation of
// the engine keeps at least p digits of each part, so it errs by at most radix^-p relative; a
// series of k terms, each made by one trimmed product of the previous one, errs by at most
// k radix^-p relative to its largest term, and k stays below a few hundred at p <= 600, so a
// series loses under 3 digits. The counts below add those losses with a digit of margin.
#include "rounded_functions.h"

#include <utility>

#include "correct_rounding.h"
#include "exponential.h"
#include "hyperbolic.h"
#include "rational_helpers.h"
#include "trigonometry.h"

namespace {

RationalPtr Absolute(const Rational& a) {
  RationalPtr copy = RatCopy(a);
  MakeAbsolute(*copy);
  return copy;
}

// The approximation times numerator / denominator (small positive integers), exactly: its
// value and its bound alike.
void ScaleExactly(Approximation& a, int32_t numerator, int32_t denominator) {
  const RationalPtr factor = Fraction(numerator, denominator);
  a.value = RatExactProduct(*a.value, *factor);
  a.bound = RatExactProduct(*a.bound, *factor);
}

// The approximation of -f for an odd f when sign < 0 (the bound is a magnitude).
void GiveSign(Approximation& a, int32_t sign) {
  if (sign < 0) RatNegate(*a.value);
}

// 1 + t, exact.
RationalPtr OnePlus(const Rational& t) { return RatExactSum(*RAT_ONE, t, false); }

// ln(1 + t) for an exact t >= 0 with its bound. Below 0.64 (1 + t below e^(1/2)) the series
// takes t itself (RatLnSeries subtracts the 1 on the parts, exactly): every term is relative to
// t, and ln(1 + t) >= t / (1 + t) >= 0.6 t, so the error is at most 5 digits relative to the
// result. Beyond, RatLn reduces by ln 2 and e^(1/2) (constants of p + W digits, at most 86
// divisions) and sums the series of the rest: 6 digits absolute, plus the relative part.
Approximation LnOnePlus(const Rational& t) {
  RationalPtr value = OnePlus(t);
  if (RatLess(t, *Fraction(16, 25))) {
    RatLnSeries(*value);
    RationalPtr bound = RelativeBound(*value, 5);
    return {std::move(value), std::move(bound)};
  }
  RatLn(*value);
  RationalPtr bound = BoundSum(*RelativeBound(*value, 6), *AbsoluteBound(6));
  return {std::move(value), std::move(bound)};
}

// ln x for x > 0, with its bound: x in [0.61, 1.64] is not reduced (RatLn takes 1/x below 1,
// exactly, and sums the series), so the error is relative (5 digits, as above); elsewhere the
// reduction adds an absolute error of 6 digits.
Approximation LnWithBound(const Rational& x) {
  RationalPtr value = RatCopy(x);
  const bool unreduced = !RatLess(x, *Fraction(61, 100)) && !RatGreater(x, *Fraction(41, 25));
  RatLn(*value);
  RationalPtr bound = RelativeBound(*value, 6);
  if (!unreduced) bound = BoundSum(*bound, *AbsoluteBound(6));
  return {std::move(value), std::move(bound)};
}

// e^z with its bound for an approximate z of error zBound: RatExp errs by 5 digits relative at
// most (the series of the fraction: at most a few hundred trimmed terms, each below e times the
// sum, under 3; e^n powered with guard digits beside e of p + W digits, n <= 100000, and the
// trim back and the product, 1 more; a digit of margin), and e^(z + d) = e^z e^d with
// |e^d - 1| <= 2|d| for |d| <= 1.
constexpr int32_t kExpLostDigits = 5;
// ln's bound below: 6 digits relative and, reduced, 6 absolute, relative to a value of at least
// ln 1.64 = 0.49: 7 relative in all.
constexpr int32_t kLnLostDigits = 7;

Approximation ExpWithBound(const Rational& z, const Rational& zBound) {
  RationalPtr value = RatCopy(z);
  RatExp(*value);
  RationalPtr relative = BoundSum(*BoundSum(zBound, zBound), *AbsoluteBound(kExpLostDigits));
  RationalPtr bound = RatBoundAbove(*RatExactProduct(*Absolute(*value), *relative));
  return {std::move(value), std::move(bound)};
}

// bound / |value|, the relative error of an approximation of a value that is not 0.
RationalPtr RelativeError(const Approximation& a) {
  return RatBoundAbove(*RatExactQuotient(*a.bound, *Absolute(*a.value)));
}

// An approximation whose value is `value` within `relative` of it, and `lostDigits` more (the
// step that made it).
Approximation WithRelativeError(RationalPtr value, const Rational& relative, int32_t lostDigits) {
  RationalPtr bound = RatExactProduct(*Absolute(*value), relative);
  bound = RatBoundAbove(*BoundSum(*bound, *RelativeBound(*value, lostDigits)));
  return {std::move(value), std::move(bound)};
}

// x^y for x > 0 and any y as e^(y ln x): |y| times ln's bound and the product's 1 digit
// relative make z's bound; the exponential's adds to it.
Approximation PowerWithBound(const Rational& x, const Rational& y) {
  Approximation ln = LnWithBound(x);
  RationalPtr z = RatCopy(*ln.value);
  RatMul(*z, y);
  RationalPtr zBound = RatExactProduct(*Absolute(y), *ln.bound);
  zBound = RatBoundAbove(*BoundSum(*zBound, *RelativeBound(*z, 1)));
  return ExpWithBound(*z, *zBound);
}

// How far ln(1 + t) moves when t, made within tBound (< 1) of an exact t' >= 0, is t': at most
// tBound / (1 + t - tBound), the derivative's largest value between them.
RationalPtr ErrorThroughLnOnePlus(const Rational& t, const Rational& tBound) {
  return RatExactQuotient(tBound, *RatExactSum(*OnePlus(t), tBound, true));
}

// sqrt u for an exact u >= 0, with its bound (exact for 0).
Approximation RootWithBound(const Rational& u) {
  if (RatIsZero(u)) return {RatFromInt(0), RatFromInt(0)};
  return PowerWithBound(u, *RAT_HALF);
}

// a / b from two approximations whose relative errors s and c are below 1/2:
// (1 + s) / (1 + c) - 1 lies within (|s| + |c|) / (1 - |c|) <= 2 (|s| + |c|), and the quotient's
// own trimming adds a digit.
Approximation QuotientWithBound(const Approximation& a, const Approximation& b) {
  RationalPtr value = RatCopy(*a.value);
  RatDiv(*value, *b.value);
  if (RatIsZero(*a.value)) return {std::move(value), RatBoundAbove(*RatExactQuotient(*a.bound, *Absolute(*b.value)))};
  RationalPtr relative = BoundSum(*RelativeError(a), *RelativeError(b));
  relative = BoundSum(*relative, *relative);
  return WithRelativeError(std::move(value), *relative, 1);
}

// True when the two Numbers are one-word integers at most `limit`.
bool SmallInteger(const Number& n, int32_t limit) {
  return n.count == 1 && n.exponent == 0 && n.digits[0] <= static_cast<uint32_t>(limit);
}

// tie^b = x^a for y = a/b as held (a, b small): whether x^y is exactly the tie. x, tie > 0.
bool PowerIsExactly(const Rational& x, const Rational& y, const Rational& tie) {
  constexpr int32_t kLargestCount = 4096;
  constexpr int64_t kLargestWords = 20000;
  if (!SmallInteger(*y.numerator, kLargestCount) || !SmallInteger(*y.denominator, kLargestCount)) {
    return false;
  }
  const auto a = static_cast<int32_t>(y.numerator->digits[0]);
  const auto b = static_cast<int32_t>(y.denominator->digits[0]);
  const int64_t words = int64_t{x.numerator->count + x.denominator->count} * a +
                        int64_t{tie.numerator->count + tie.denominator->count} * b;
  if (words > kLargestWords) return false;
  const bool inverse = y.Sign() < 0;
  NumberPtr left = NumCopy(*tie.numerator);
  NumPowInt(left, b);
  NumMul(left, *(inverse ? NumCopy(*x.numerator) : NumCopy(*x.denominator)));
  NumberPtr right = NumCopy(inverse ? *x.denominator : *x.numerator);
  NumPowInt(right, a);
  NumberPtr tieDenominator = NumCopy(*tie.denominator);
  NumPowInt(tieDenominator, b);
  NumMul(right, *tieDenominator);
  // x's other part was multiplied once into `left`: raise it to a as well.
  NumberPtr xOther = NumCopy(inverse ? *x.numerator : *x.denominator);
  NumPowInt(xOther, a - 1);
  NumMul(left, *xOther);
  return NumEqual(*left, *right);
}

// The inverse functions' bounds in radians (at most 8 digits: see each) and the conversion's 2.
constexpr int32_t kInverseLostDigits = 10;

// The angle in the unit from radians, with the bound carried: the conversion multiplies by at
// most 400 / 2 pi < 64 and errs by 2 digits relative.
Approximation ToUnit(Approximation radians, AngleUnit unit) {
  if (unit == ANGLE_RADIANS) return radians;
  RatRadiansToAngle(*radians.value, unit);
  RationalPtr bound = RatExactProduct(*radians.bound, *RatFromInt(64));
  bound = BoundSum(*bound, *RelativeBound(*radians.value, 2));
  return {std::move(radians.value), std::move(bound)};
}

// The inverse functions' exact values at rational arguments: the argument, and the angle in
// degrees (grads are 10/9 of it).
struct ExactAngle {
  int32_t numerator, denominator, degrees;
};
constexpr ExactAngle kAsinExact[] = {{0, 1, 0}, {1, 2, 30}, {-1, 2, -30}, {1, 1, 90}, {-1, 1, -90}};
constexpr ExactAngle kAcosExact[] = {{1, 1, 0}, {1, 2, 60}, {0, 1, 90}, {-1, 2, 120}, {-1, 1, 180}};
constexpr ExactAngle kAtanExact[] = {{0, 1, 0}, {1, 1, 45}, {-1, 1, -45}};

template <size_t N>
bool AngleIsExactly(const ExactAngle (&table)[N], const Rational& x, AngleUnit unit,
                    const Rational& tie) {
  if (unit == ANGLE_RADIANS) return false;  // a non-zero rational angle in radians is never one
  for (const ExactAngle& entry : table) {
    RationalPtr angle = unit == ANGLE_GRADS ? Fraction(entry.degrees * 10, 9)
                                            : RatFromInt(entry.degrees);
    if (RatEqual(*angle, tie) && RatEqual(*Fraction(entry.numerator, entry.denominator), x)) {
      return true;
    }
  }
  return false;
}

// |x| > 1 beyond the tolerance is refused; within it, x is taken as +-1 (the quarter turn of the
// inverse sine, and 0 or pi of the inverse cosine).
RationalPtr InverseSineArgument(const Rational& x) {
  RationalPtr excess = Absolute(x);
  RatSub(*excess, *RAT_ONE);
  if (RatGreater(*excess, *RAT_EPSILON)) throw EngineError(ENGINE_INVALID_INPUT);
  if (RatGreaterEqual(*excess, *RAT_NEG_EPSILON)) return RatFromInt(x.Sign());
  return RatCopy(x);
}

// 2 asin sqrt(u) for an exact u in [0, 1/4]: r = sqrt u within its bound (relative rho), asin r
// by its series (r <= 1/2: 5 digits relative, every term positive), and since
// asin' r = 1 / sqrt(1 - r^2) <= 1.16 there while asin r >= r, r's error reaches asin r as at
// most 1.16 rho relative; the doubling is exact.
Approximation TwiceAsinOfRoot(const Rational& u) {
  Approximation root = RootWithBound(u);
  if (RatIsZero(*root.value)) return root;  // u = 0
  RationalPtr value = RatCopy(*root.value);
  RatAsinRadians(*value);
  Approximation twice = WithRelativeError(
      std::move(value), *RatExactProduct(*RelativeError(root), *Fraction(116, 100)), 5);
  ScaleExactly(twice, 2, 1);
  return twice;
}

// c - a for a constant c of the set-up (pi/2 or pi: p + W digits, within r^-p of the exact one
// with a digit to spare) and an approximation a: a's bound, c's and the difference's trimming.
Approximation ConstantMinus(const Rational& constant, const Approximation& a) {
  RationalPtr value = RatCopy(constant);
  RatSub(*value, *a.value);
  RationalPtr bound = BoundSum(*a.bound, *AbsoluteBound(1));
  bound = RatBoundAbove(*BoundSum(*bound, *RelativeBound(*value, 1)));
  return {std::move(value), std::move(bound)};
}

// Below 0.85 the inverse sine's series: terms of one sign, at most a few thousand of them at
// the cap's precision, each within a few units of the precision relative to the sum: 5 digits.
constexpr int32_t kArcSineSeriesLostDigits = 5;

// (1 - |x|) / 2, exact.
RationalPtr HalfGapToOne(const Rational& x) {
  RationalPtr u = RatExactSum(*RAT_ONE, *Absolute(x), true);
  NumMul(u->denominator, *NUM_TWO);
  return u;
}

// asin x in radians for |x| <= 1: the series up to 0.85; beyond,
// +-(pi/2 - 2 asin sqrt((1 - |x|)/2)) with (1 - |x|)/2 exact, whose value is at least 1.02 while
// the part subtracted is at most 0.55: no cancellation near +-1 (where 1 - x^2, formed by trimmed
// products, would lose the digits of the gap).
Approximation AsinRadians(const Rational& x) {
  if (RatLessEqual(*Absolute(x), *RAT_POINT_85)) {
    RationalPtr value = RatCopy(x);
    RatAsinRadians(*value);
    RationalPtr bound = RelativeBound(*value, kArcSineSeriesLostDigits);
    return {std::move(value), std::move(bound)};
  }
  Approximation a = ConstantMinus(*RAT_HALF_PI, TwiceAsinOfRoot(*HalfGapToOne(x)));
  if (x.Sign() < 0) RatNegate(*a.value);
  return a;
}

// acos x in radians without cancellation: up to 0.85 in magnitude pi/2 - asin x (a value of at
// least 0.55, from parts of at most 1.6); beyond, 2 asin sqrt((1 - x)/2) near 1 and
// pi - 2 asin sqrt((1 + x)/2) near -1.
Approximation AcosRadians(const Rational& x) {
  if (RatLessEqual(*Absolute(x), *RAT_POINT_85)) return ConstantMinus(*RAT_HALF_PI, AsinRadians(x));
  Approximation twice = TwiceAsinOfRoot(*HalfGapToOne(x));
  if (x.Sign() > 0) return twice;
  return ConstantMinus(*RAT_PI, twice);
}

// atan x in radians: the series up to 0.85 (terms alternate and shrink, the sum at least 0.75 x:
// 5 digits relative); up to 2 the half angle 2 atan(x / (1 + sqrt(1 + x^2))), whose argument is
// at most 0.62 (with rho the root's relative error, the argument's is at most rho + 2 units, and
// atan' <= 1 with atan w >= 0.88 w passes it on at most 1.14 times); beyond 2, pi/2 - atan(1/x)
// (1/x at most 1/2, a unit; the value at least 1.1). atan is odd.
Approximation AtanRadians(const Rational& x) {
  const int32_t sign = x.Sign();
  RationalPtr magnitude = Absolute(x);
  Approximation a;
  if (RatLessEqual(*magnitude, *RAT_POINT_85)) {
    RationalPtr value = RatCopy(*magnitude);
    RatAtanSeries(*value);
    RationalPtr bound = RelativeBound(*value, 5);
    a = {std::move(value), std::move(bound)};
  } else if (RatLessEqual(*magnitude, *RAT_TWO)) {
    Approximation root = RootWithBound(*OnePlus(*RatExactProduct(*magnitude, *magnitude)));
    RationalPtr argument = RatCopy(*root.value);
    RatAdd(*argument, *RAT_ONE);
    RationalPtr w = RatCopy(*magnitude);
    RatDiv(*w, *argument);
    RationalPtr wRelative = BoundSum(*RelativeError(root), *AbsoluteBound(1));
    RatAtanSeries(*w);
    a = WithRelativeError(std::move(w), *RatExactProduct(*wRelative, *Fraction(114, 100)), 5);
    ScaleExactly(a, 2, 1);
  } else {
    RationalPtr inverse = RatCopy(*RAT_ONE);
    RatDiv(*inverse, *magnitude);
    RatAtanSeries(*inverse);
    RationalPtr bound = RelativeBound(*inverse, 6);
    a = ConstantMinus(*RAT_HALF_PI, Approximation{std::move(inverse), std::move(bound)});
  }
  if (sign < 0) RatNegate(*a.value);
  return a;
}

}  // namespace

void RoundedIntegerPower(Rational& x, const Rational& y);

// The digits x^y's bound loses: |y| times ln x's error becomes z = y ln x's absolute error, the
// result's relative one, with the exponential's own; |ln x| < 22 (|word magnitude of x| + 1).
int32_t PowerLostDigits(const Rational& x, const Rational& y) {
  const int64_t words = std::llabs(WordMagnitude(x)) + 1;
  int32_t lnDigits = 1;
  for (int64_t rest = 22 * words; rest >= 10; rest /= 10) ++lnDigits;
  return kLnLostDigits + kExpLostDigits / 5 + lnDigits +
         static_cast<int32_t>(std::min<int64_t>(RatIntegerDigitsBound(y), 1000));
}

void RoundedExp(Rational& x) {
  if (RatGreater(x, *RAT_HUNDRED_THOUSAND) || RatLess(x, *RAT_MINUS_HUNDRED_THOUSAND)) {
    throw EngineError(ENGINE_INVALID_INPUT);
  }
  RationalPtr argument = RatCopy(x);
  RoundCorrectly(
      x, [&] { return ExpWithBound(*argument, *RatCopy(*RAT_ZERO)); }, nullptr, kExpLostDigits);
}

void RoundedLn(Rational& x) {
  if (RatLessEqual(x, *RAT_ZERO)) throw EngineError(ENGINE_INVALID_INPUT);
  RationalPtr argument = RatCopy(x);
  RoundCorrectly(x, [&] { return LnWithBound(*argument); }, nullptr, kLnLostDigits);
}

// ln x / ln 10: ln's bound (ln 10 > 1 shrinks it) and 2 digits relative for the quotient.
void RoundedLog10(Rational& x) {
  if (RatLessEqual(x, *RAT_ZERO)) throw EngineError(ENGINE_INVALID_INPUT);
  RationalPtr argument = RatCopy(x);
  RoundCorrectly(
      x,
      [&] {
        Approximation ln = LnWithBound(*argument);
        RatDiv(*ln.value, *RAT_LN10);
        RationalPtr bound = BoundSum(*ln.bound, *RelativeBound(*ln.value, 2));
        return Approximation{std::move(ln.value), std::move(bound)};
      },
      // log x is a tie only when x is 10^T for an integer T.
      [&](const Rational& tie) {
        RationalPtr fraction = RatCopy(tie);
        RatFrac(*fraction);
        if (!RatIsZero(*fraction) || RatGreater(*Absolute(tie), *RAT_HUNDRED_THOUSAND)) {
          return false;
        }
        const int32_t power = RatToInt(tie);
        RationalPtr ten = RatFromInt(10);
        NumPowInt(ten->numerator, power < 0 ? -power : power);
        if (power < 0) std::swap(ten->numerator, ten->denominator);
        return RatEqual(*ten, *argument);
      },
      kLnLostDigits + 2);
}

void RoundedTenToThe(Rational& x) {
  RationalPtr result = RatFromInt(10);
  RoundedPow(*result, x);
  RatSwap(x, *result);
}

// x^y: integer exponents by RoundedIntegerPower, a zero base exactly, a negative base as the odd
// root it has by design, and x > 0 with y not an integer (however near one) as e^(y ln x).
void RoundedPow(Rational& x, const Rational& y) {
  RationalPtr fraction = RatCopy(y);
  RatFrac(*fraction);
  if (RatIsZero(*fraction) && !RatIsZero(x)) {
    RoundedIntegerPower(x, y);
    return;
  }
  if (RatIsZero(x)) {
    RatPow(x, y);  // 0^y: 0, 1 or refused, exactly
    return;
  }
  if (x.Sign() < 0) {
    // A negative base has a power only where the design accepts it, the odd roots of the
    // reciprocal: -(|x|^y), odd in x.
    if (!RatHasOddRootPower(y)) throw EngineError(ENGINE_INVALID_INPUT);
    RatNegate(x);
    RoundedPow(x, y);
    RatNegate(x);
    return;
  }
  RationalPtr base = RatCopy(x);
  RationalPtr exponent = RatCopy(y);
  RoundCorrectly(
      x,
      [&] { return PowerWithBound(*base, *exponent); },
      [&](const Rational& tie) { return PowerIsExactly(*base, *exponent, tie); },
      PowerLostDigits(*base, *exponent));
}

void RoundedRoot(Rational& x, const Rational& y) {
  if (RatIsZero(y)) {
    RatRoot(x, y);  // the design's division by zero
    return;
  }
  RationalPtr inverse = RatCopy(y);
  std::swap(inverse->numerator, inverse->denominator);
  RoundedPow(x, *inverse);
}

namespace {

// An inverse function's value in the unit, correctly rounded: `radians` gives it in radians with
// its bound, `exact` lists the arguments where it is a rational number of degrees.
template <size_t N>
void RoundedInverseAngle(Rational& x, RationalPtr argument, AngleUnit unit,
                         Approximation (*radians)(const Rational&), const ExactAngle (&exact)[N]) {
  RoundCorrectly(
      x, [&] { return ToUnit(radians(*argument), unit); },
      [&](const Rational& tie) { return AngleIsExactly(exact, *argument, unit, tie); },
      kInverseLostDigits);
}

}  // namespace

void RoundedAsin(Rational& x, AngleUnit unit) {
  RoundedInverseAngle(x, InverseSineArgument(x), unit, AsinRadians, kAsinExact);
}

void RoundedAcos(Rational& x, AngleUnit unit) {
  RoundedInverseAngle(x, InverseSineArgument(x), unit, AcosRadians, kAcosExact);
}

void RoundedAtan(Rational& x, AngleUnit unit) {
  RoundedInverseAngle(x, RatCopy(x), unit, AtanRadians, kAtanExact);
}

// acosh x = ln(1 + t) with t = d + sqrt(d (2 + d)), d = x - 1 exact: the root within its bound,
// t = d + root within the root's bound and its own trimming; ln(1 + t) is ln's value at the t
// made, within LnOnePlus's bound, and ln(1 + t) moves by at most t's error over 1 + t (t lies
// within its error of a non-negative value). No cancellation near x = 1, where t is about
// sqrt(2 d).
void RoundedAcosh(Rational& x) {
  if (RatLess(x, *RAT_ONE)) throw EngineError(ENGINE_INVALID_INPUT);
  RationalPtr d = RatExactSum(x, *RAT_ONE, true);
  RoundCorrectly(
      x,
      [&] {
        Approximation root = RootWithBound(*RatExactProduct(*d, *RatExactSum(*RAT_TWO, *d, false)));
        RationalPtr t = RatCopy(*d);
        RatAdd(*t, *root.value);
        RationalPtr tBound = BoundSum(*root.bound, *RelativeBound(*t, 1));
        Approximation ln = LnOnePlus(*t);
        ln.bound = RatBoundAbove(*BoundSum(*ln.bound, *ErrorThroughLnOnePlus(*t, *tBound)));
        return ln;
      },
      nullptr, kLnLostDigits + 2);
}

// atanh x = ln(1 + t) / 2 with t = 2|x| / (1 - |x|), exact, and the sign of x (atanh is odd).
void RoundedAtanh(Rational& x) {
  if (RatEqual(x, *RAT_ONE)) throw EngineError(ENGINE_DIVIDE_BY_ZERO);
  RationalPtr magnitude = Absolute(x);
  if (RatGreaterEqual(*magnitude, *RAT_ONE)) throw EngineError(ENGINE_INVALID_INPUT);
  const int32_t sign = x.Sign();
  RationalPtr rest = RatExactSum(*RAT_ONE, *magnitude, true);
  RationalPtr t = RatExactProduct(*magnitude, *RAT_TWO);
  std::swap(rest->numerator, rest->denominator);
  t = RatExactProduct(*t, *rest);
  RoundCorrectly(
      x,
      [&] {
        Approximation ln = LnOnePlus(*t);
        ScaleExactly(ln, 1, 2);
        GiveSign(ln, sign);
        return ln;
      },
      nullptr, kLnLostDigits);
}

namespace {

// sinh |x| or cosh |x| for |x| <= 100000: below 1 the series (terms of one sign: 4 digits
// relative); from 1 on (e^|x| -+ e^-|x|) / 2, each exponential within its 5 digits relative, and
// the sum's trimming (the halving is exact).
constexpr int32_t kHyperbolicLostDigits = 7;

Approximation HyperbolicOfMagnitude(const Rational& magnitude, bool cosine) {
  RationalPtr value = RatCopy(magnitude);
  if (RatLess(magnitude, *RAT_ONE)) {
    cosine ? RatCoshSeries(*value) : RatSinhSeries(*value);
    RationalPtr bound = RelativeBound(*value, 4);
    return {std::move(value), std::move(bound)};
  }
  RationalPtr negative = RatCopy(magnitude);
  RatNegate(*negative);
  RatExp(*value);
  RatExp(*negative);
  RationalPtr bound =
      BoundSum(*RelativeBound(*value, kExpLostDigits), *RelativeBound(*negative, kExpLostDigits));
  cosine ? RatAdd(*value, *negative) : RatSub(*value, *negative);
  bound = RatBoundAbove(*BoundSum(*bound, *RelativeBound(*value, 1)));
  Approximation half{std::move(value), std::move(bound)};
  ScaleExactly(half, 1, 2);
  return half;
}

}  // namespace

void RoundedSinh(Rational& x) {
  if (RatGreater(x, *RAT_HUNDRED_THOUSAND)) throw EngineError(ENGINE_INVALID_INPUT);
  if (RatLess(x, *RAT_MINUS_HUNDRED_THOUSAND)) {
    RatSinh(x);  // never refused: summed by the series, as it always was
    return;
  }
  const int32_t sign = x.Sign();
  RationalPtr magnitude = Absolute(x);
  RoundCorrectly(
      x,
      [&] {
        Approximation a = HyperbolicOfMagnitude(*magnitude, false);
        GiveSign(a, sign);
        return a;
      },
      nullptr, kHyperbolicLostDigits);
}

void RoundedCosh(Rational& x) {
  RationalPtr magnitude = Absolute(x);
  if (RatGreater(*magnitude, *RAT_HUNDRED_THOUSAND)) throw EngineError(ENGINE_INVALID_INPUT);
  RoundCorrectly(
      x, [&] { return HyperbolicOfMagnitude(*magnitude, true); }, nullptr, kHyperbolicLostDigits);
}

// sinh / cosh, within the quotient's bound.
void RoundedTanh(Rational& x) {
  RationalPtr magnitude = Absolute(x);
  if (RatGreater(*magnitude, *RAT_HUNDRED_THOUSAND)) throw EngineError(ENGINE_INVALID_INPUT);
  const int32_t sign = x.Sign();
  RoundCorrectly(
      x,
      [&] {
        Approximation quotient = QuotientWithBound(HyperbolicOfMagnitude(*magnitude, false),
                                                   HyperbolicOfMagnitude(*magnitude, true));
        GiveSign(quotient, sign);
        return quotient;
      },
      nullptr, kHyperbolicLostDigits + 2);
}

// asinh |x| = ln(1 + t) with t = |x| + x^2 / (1 + sqrt(1 + x^2)), no cancellation: with rho the
// root's relative error, 1 + root is within rho and a unit, the quotient q within rho and two
// units, and t within q's error and its own unit; ln(1 + t) moves by at most t's error over
// 1 + t. asinh is odd.
void RoundedAsinh(Rational& x) {
  const int32_t sign = x.Sign();
  RationalPtr magnitude = Absolute(x);
  RoundCorrectly(
      x,
      [&] {
        RationalPtr square = RatExactProduct(*magnitude, *magnitude);
        Approximation root = RootWithBound(*OnePlus(*square));
        RationalPtr qRelative = BoundSum(*RelativeError(root), *AbsoluteBound(1));
        RatAdd(*root.value, *RAT_ONE);
        RatDiv(*square, *root.value);
        RationalPtr tBound = RatExactProduct(*Absolute(*square), *qRelative);
        RatAdd(*square, *magnitude);
        tBound = BoundSum(*tBound, *RelativeBound(*square, 1));
        Approximation ln = LnOnePlus(*square);
        ln.bound = RatBoundAbove(*BoundSum(*ln.bound, *ErrorThroughLnOnePlus(*square, *tBound)));
        GiveSign(ln, sign);
        return ln;
      },
      nullptr, kLnLostDigits + 2);
}

namespace {

// The sines of the angles k * 30 degrees whose values are rational, k modulo 12, as
// numerator / denominator; a zero denominator marks the irrational ones (+-sqrt(3)/2).
struct RationalSine {
  int32_t numerator, denominator;
};
constexpr RationalSine kSineOfThirtyDegrees[12] = {{0, 1},  {1, 2},   {0, 0},  {1, 1},
                                                   {0, 0},  {1, 2},   {0, 1},  {-1, 2},
                                                   {0, 0},  {-1, 1},  {0, 0},  {-1, 2}};

// k for an angle of exactly k thirty-degree steps (k modulo 12), or -1. In grads a step is
// 100/3.
int32_t ThirtyDegreeSteps(const Rational& x, AngleUnit unit) {
  if (unit == ANGLE_RADIANS) return -1;
  // steps = x * 6 / 180 in degrees, x * 3 / 100 in grads, exact.
  RationalPtr steps = unit == ANGLE_GRADS ? RatExactProduct(x, *Fraction(3, 100))
                                          : RatExactProduct(x, *Fraction(1, 30));
  RationalPtr fraction = RatCopy(*steps);
  RatFrac(*fraction);
  if (!RatIsZero(*fraction)) return -1;
  RationalPtr twelve = RatFromInt(12);
  RatRem(*steps, *twelve);  // in (-12, 12), exact for an integer
  return (RatToInt(*steps) % 12 + 12) % 12;
}

// The exact value of sin, cos or tan at a rational angle of degrees or grads where it is
// rational (0, +-1/2, +-1), or null. ENGINE_INVALID_INPUT for the tangent at a pole.
RationalPtr ExactTrigonometric(const Rational& x, AngleUnit unit, int function) {
  const int32_t steps = ThirtyDegreeSteps(x, unit);
  if (steps < 0) return nullptr;
  const RationalSine& sine = kSineOfThirtyDegrees[steps];
  const RationalSine& cosine = kSineOfThirtyDegrees[(steps + 3) % 12];
  if (function == 0) return sine.denominator ? Fraction(sine.numerator, sine.denominator) : nullptr;
  if (function == 1) {
    return cosine.denominator ? Fraction(cosine.numerator, cosine.denominator) : nullptr;
  }
  // tan(k 30 degrees) is rational at multiples of 90: 0 or a pole (45 degrees is no multiple
  // of 30, and tan 45 = 1 comes from the quotient of two equal irrationals: taken below).
  if (cosine.denominator && cosine.numerator == 0) throw EngineError(ENGINE_INVALID_INPUT);
  if (sine.denominator && sine.numerator == 0) return RatFromInt(0);
  return nullptr;
}

// tan x for an angle of exactly an odd number of 45-degree steps (50 grads): +-1, else null.
RationalPtr ExactTangentAtFortyFive(const Rational& x, AngleUnit unit) {
  if (unit == ANGLE_RADIANS) return nullptr;
  RationalPtr steps = unit == ANGLE_GRADS ? RatExactProduct(x, *Fraction(1, 50))
                                          : RatExactProduct(x, *Fraction(1, 45));
  RationalPtr fraction = RatCopy(*steps);
  RatFrac(*fraction);
  if (!RatIsZero(*fraction)) return nullptr;
  RatRem(*steps, *RatFromInt(4));
  const int32_t quarter = (RatToInt(*steps) % 4 + 4) % 4;
  if (quarter == 1) return RatFromInt(1);
  if (quarter == 3) return RatFromInt(-1);
  return nullptr;
}

// |v| compared with the user's tolerance across the interval of an approximation: -1 when every
// value in it lies within epsilon of 0, +1 when none does, 0 when the interval straddles it.
int CompareWithTolerance(const Approximation& a, const Rational& epsilon) {
  RationalPtr magnitude = Absolute(*a.value);
  if (RatLessEqual(*RatExactSum(*magnitude, *a.bound, false), epsilon)) return -1;
  if (RatGreater(*RatExactSum(*magnitude, *a.bound, true), epsilon)) return 1;
  return 0;
}

// Whether an approximation counts as within the tolerance: every value of its interval lies
// there (side < 0), or, at the last evaluation, an interval that still straddles it has its
// centre there.
bool TreatedAsWithinTolerance(const Approximation& a, int side, const Rational& epsilon) {
  return side < 0 ||
         (side == 0 && LastEvaluation() && RatLessEqual(*Absolute(*a.value), epsilon));
}

// An interval that never decides: the loop evaluates again with more guard digits.
Approximation Undecided(Approximation a) {
  RationalPtr magnitude = Absolute(*a.value);
  a.bound = BoundSum(*magnitude, *magnitude);
  return a;
}

// sin or cos at the raised precision p, with its bound. The angle is split at the nearest
// quarter turn with a remainder that carries p digits of its own (radians: pi and the quotient
// carry the angle's integer digits and p more, so the remainder errs by r^-2p absolute at most;
// degrees and grads: split exactly, then converted with pi of p + W digits, 1 digit relative);
// the series of the remainder (at most a few dozen trimmed terms below the largest, 2 digits
// relative) and the final trim (1 digit) make 4 digits relative with a digit of margin. The
// remainder's absolute error r^-2p is relative to a result of at least r^-P (smaller ones lie
// within the user's tolerance and snap), so below r^-(p + 1) relative: inside the margin. A value
// the evaluation snapped to 0 lies within r^-p of 0: that is its bound.
constexpr int32_t kSineLostDigits = 4;

Approximation WithSineBound(RationalPtr value) {
  RationalPtr bound = RatIsZero(*value) ? AbsoluteBound(0) : RelativeBound(*value, kSineLostDigits);
  return {std::move(value), std::move(bound)};
}

Approximation SineOrCosineWithBound(const Rational& x, AngleUnit unit, bool cosine) {
  RationalPtr value = RatCopy(x);
  cosine ? RatCos(*value, unit) : RatSin(*value, unit);
  return WithSineBound(std::move(value));
}

}  // namespace

// sin or cos, correctly rounded; within the user's tolerance of 0 it is 0 (the snap), decided on
// the exact value: the interval lies wholly inside or wholly outside the tolerance, or the
// evaluation runs again.
void RoundedSineOrCosine(Rational& x, AngleUnit unit, bool cosine) {
  if (RationalPtr exact = ExactTrigonometric(x, unit, cosine ? 1 : 0)) {
    RatSwap(x, *exact);
    return;
  }
  RationalPtr angle = RatCopy(x);
  RationalPtr epsilon = RatCopy(*RAT_EPSILON);
  RoundCorrectly(
      x,
      [&] {
        Approximation a = SineOrCosineWithBound(*angle, unit, cosine);
        const int side = CompareWithTolerance(a, *epsilon);
        if (side == 0 && !LastEvaluation()) return Undecided(std::move(a));
        if (TreatedAsWithinTolerance(a, side, *epsilon)) {
          return Approximation{RatFromInt(0), RatFromInt(0)};
        }
        return a;
      },
      nullptr, kSineLostDigits);
}

void RoundedSin(Rational& x, AngleUnit unit) { RoundedSineOrCosine(x, unit, false); }

void RoundedCos(Rational& x, AngleUnit unit) { RoundedSineOrCosine(x, unit, true); }

// tan = sin / cos, refused where the cosine lies within the user's tolerance of 0, and 0 where
// the sine does (both decided on the exact values, as the snap is). Each part errs by its bound above; the quotient of values
// of relative errors s and c errs by at most s + c + sc, and its own trimming by 1 digit.
void RoundedTan(Rational& x, AngleUnit unit) {
  if (RationalPtr exact = ExactTrigonometric(x, unit, 2)) {
    RatSwap(x, *exact);
    return;
  }
  if (RationalPtr exact = ExactTangentAtFortyFive(x, unit)) {
    RatSwap(x, *exact);
    return;
  }
  RationalPtr angle = RatCopy(x);
  RationalPtr epsilon = RatCopy(*RAT_EPSILON);
  RoundCorrectly(
      x,
      [&] {
        RationalPtr sineValue;
        RationalPtr cosineValue;
        RatSinAndCos(*angle, unit, sineValue, cosineValue);
        Approximation cosine = WithSineBound(std::move(cosineValue));
        const int side = CompareWithTolerance(cosine, *epsilon);
        if (TreatedAsWithinTolerance(cosine, side, *epsilon)) {
          throw EngineError(ENGINE_INVALID_INPUT);
        }
        // The sine snaps to 0 within the tolerance, and the tangent with it.
        Approximation sine = WithSineBound(std::move(sineValue));
        const int sineSide = CompareWithTolerance(sine, *epsilon);
        if (TreatedAsWithinTolerance(sine, sineSide, *epsilon)) {
          return Approximation{RatFromInt(0), RatFromInt(0)};
        }
        // Both parts lie beyond the tolerance here, so their relative errors are small.
        Approximation a = QuotientWithBound(sine, cosine);
        if ((side == 0 || sineSide == 0) && !LastEvaluation()) return Undecided(std::move(a));
        return a;
      },
      nullptr, 2 * kSineLostDigits + 1);
}

// Integer powers: binary powering trims the running square and product after each of at most 64
// steps, each by 2 units of the precision p relative at most; an error d in x^(2^j) reaches the
// power as (n / 2^j) d, so the sum is below 4 n r^-p: the digits of 4n, and one of margin.
void RoundedIntegerPower(Rational& x, const Rational& y) {
  const int64_t count = RatIntegerPowerCount(x, y);  // the refusals, at the user's precision
  RationalPtr base = RatCopy(x);
  RationalPtr exponent = RatCopy(y);
  RationalPtr fourTimes = Absolute(y);
  RatMul(*fourTimes, *RatFromInt(4));
  int32_t lostDigits = 1;
  for (RationalPtr power = RatFromInt(1); RatLessEqual(*power, *fourTimes); ++lostDigits) {
    RatMul(*power, *RatFromInt(10));
  }
  RoundCorrectly(
      x,
      [&] {
        RationalPtr value = RatCopy(*base);
        RatPowCount(*value, count);
        RationalPtr bound = RelativeBound(*value, lostDigits);
        return Approximation{std::move(value), std::move(bound)};
      },
      [&](const Rational& tie) {
        RationalPtr magnitude = Absolute(*base);
        RationalPtr tieMagnitude = Absolute(tie);
        return PowerIsExactly(*magnitude, *exponent, *tieMagnitude);
      },
      lostDigits);
}
