// gamma.cpp: Gamma(z) of a fraction with a proven error bound: a shift of the argument by an
// exact product, the Stirling series with its Bernoulli coefficients, e^(ln Gamma) as a power of
// two times a small exponential, and the reflection formula for arguments far left of 0.
//
// Errors are counted in units u = radix^-p of the running precision p (the raised one, see
// RaisedPrecision). Every trimmed product, quotient or sum of the engine keeps at least p digits
// of each part, so it errs by at most 1.01 u relative to its result; constants carry p digits
// at least. The logarithm errs by at most radix^6 u relative plus radix^6 u absolute and the
// exponential of an argument below 1 by radix^12 u relative, the counts the logarithm and
// exponential keys use; a power series of the sine, whose terms are relative to its argument,
// by radix^5 u relative. The unit counts are added in floating point from estimates of the
// values' sizes within 2^-28, and the sum is taken 2 % larger and rounded up: a margin far
// beyond both the estimates and the products of small relative errors left out.
#include "gamma.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "exponential.h"
#include "rational_helpers.h"
#include "series.h"
#include "stirling_coefficients.h"

namespace {

constexpr double kLn2 = 0.69314718055994530942;
constexpr double kPi = 3.14159265358979323846;
constexpr double kLog2Pi = 1.65149612947231879804;  // log2 pi

// The largest |log2| of a value the engine holds: its parts stop at MaxNumberWords words. A
// margin of two words keeps the estimate's error and the value's last carries inside it.
constexpr double kLargestLog2 = static_cast<double>(WORD_BITS) * (MaxNumberWords - 2);

// An upper bound of |v| from its size estimate (within 2^-28).
double UpperMagnitude(const Rational& v) {
  if (NumIsZero(*v.numerator)) return 0.0;
  return std::exp2(RatLog2Estimate(v)) * (1.0 + std::ldexp(1.0, -27));
}

// count * radix^-p for a count >= 0 given in floating point, rounded up (the count may exceed
// any integer type: it is held as m 2^e with m < 2^30).
RationalPtr UnitsBound(double count) {
  // Only the partial values of a stopped evaluation make a count this large (or not a number).
  if (!(count <= 1e300)) count = 1e300;
  const double ceiling = std::ceil(count * 1.02) + 1.0;
  int exponent = 0;
  double mantissa = ceiling;
  if (ceiling >= std::ldexp(1.0, 30)) {
    exponent = std::ilogb(ceiling) - 29;
    mantissa = std::ceil(std::ldexp(ceiling, -exponent));
  }
  NumberPtr numerator = NumFromInt(static_cast<int32_t>(mantissa), WORD_BASE);
  if (exponent > 0) {
    NumberPtr power = NumFromInt(2, WORD_BASE);
    NumPowInt(power, exponent);
    NumMul(numerator, *power);
  }
  RationalPtr bound = AbsoluteBound(0);  // radix^-p
  NumMul(bound->numerator, *numerator);
  return bound;
}

// |v| * count * radix^-p.
RationalPtr RelativeUnitsBound(const Rational& v, double count) {
  RationalPtr bound = UnitsBound(count);
  NumberPtr numerator = NumCopy(*v.numerator);
  numerator->sign = 1;
  NumberPtr denominator = NumCopy(*v.denominator);
  denominator->sign = 1;
  NumMul(bound->numerator, *numerator);
  NumMul(bound->denominator, *denominator);
  return bound;
}

// The precision raised by `extraDigits` for the lifetime of the object. Up to a word of extra
// digits the set-up's constants already carry them (each is made to its precision and a word);
// beyond, the engine is set up at the raised precision, its constants with it, and set up as
// before again on every exit.
class RaisedPrecision {
 public:
  explicit RaisedPrecision(int32_t extraDigits) {
    if (extraDigits > DigitsPerWord) {
      setup_.emplace(EnginePrecision + extraDigits);
    } else {
      precision_.emplace(extraDigits);
    }
  }

 private:
  std::optional<SetupRaise> setup_;
  std::optional<PrecisionRaise> precision_;
};

// The digits of radix r that ln Gamma of about `lnGamma` takes above the point, and two more:
// raising the precision by them keeps the absolute error of ln Gamma, which becomes the relative
// error of Gamma, at the units of the precision before the raise.
int32_t DigitsOfLogarithm(double lnGamma) {
  const double digits = std::log(std::fabs(lnGamma) + 2.0) / std::log(EngineRadix);
  return static_cast<int32_t>(std::ceil(digits)) + 2;
}

// The shift target w0 for the precision p: the Stirling terms c_k / w^(2k-1) of a w >= w0 reach
// their smallest, about e^(-2 pi w), only past radix^(-1.25 p) (2 pi 0.2 = 1.26), so they fall
// below radix^-p while still decreasing; at 0.16 p ln r they would not. Within that, a small w0
// costs fewer factors in the shift (measured: 0.2 beats 0.3 by a fifth at 64 digits). p is taken
// two words above the running precision, which covers every raise of DigitsOfLogarithm (ln Gamma
// of a held value stays below 2^28).
int32_t ShiftTarget() {
  const double precision = EnginePrecision + 2.0 * DigitsPerWord;
  return static_cast<int32_t>(std::ceil(0.2 * precision * std::log(EngineRadix))) + 1;
}

// ln(2 pi) / 2, kept for the last radix and precision asked: ln of the constant 2 pi (1 unit
// relative) errs by at most radix^6 u (1 + ln 2 pi) + u <= 2 radix^6 u absolute, halved to
// radix^6 u.
const Rational& HalfLnTwoPi() {
  static struct {
    int32_t radix = 0;
    int32_t precision = 0;
    RationalPtr value;
  } held;
  if (!held.value || held.radix != EngineRadix || held.precision != EnginePrecision) {
    RationalPtr value = RatCopy(*RAT_TWO_PI);
    RatLn(*value);
    NumMul(value->denominator, *NUM_TWO);
    held.value = std::move(value);
    held.radix = EngineRadix;
    held.precision = EnginePrecision;
  }
  return *held.value;
}

struct LnGamma {
  RationalPtr value;
  double errorUnits;  // |value - ln Gamma(w)| <= errorUnits u
};

// sum over k = 1 .. K of c_k / w^(2k-1), K the terms above u / 8, with its error in units u:
// Horner's rule in v = 1 / w^2, acc_K = c_K, acc_k = acc_(k+1) v + c_k, S = acc_1 / w.
// - Truncation: for real w > 0 the series' remainder after K terms lies below its first omitted
//   term (and has its sign), here |c_(K+1)| / w^(2K+1) < u / 4 by the search below (whose
//   log2 estimates err by far less than the 1 of margin): 1/4 unit.
// - Rounding: each step's product and sum err by 1.01 u relative to |acc_(k+1) v| and |acc_k|,
//   and v by 1.01 u (passed on at most K times to a term); the terms' sizes add to at most
//   K |c_1| / w = K / (12 w), so the errors add to at most (3.03 K^2 / 12 + 1.01) u / w, which
//   the count K^2 + 2 covers for every w >= 1.
LnGamma StirlingSum(const Rational& w) {
  const double log2W = RatLog2Estimate(w);
  const double log2Unit = -EnginePrecision * std::log2(EngineRadix);
  int32_t omitted = 1;
  double previous = std::numeric_limits<double>::infinity();
  for (;; ++omitted) {
    const double termLog2 = StirlingCoefficientLog2(omitted) - (2.0 * omitted - 1.0) * log2W;
    if (termLog2 <= log2Unit - 3.0) break;
    // The terms of a w >= ShiftTarget() fall below u before they turn to grow.
    if (termLog2 > previous) throw std::logic_error("Stirling series of a too small argument");
    previous = termLog2;
  }
  const int32_t terms = omitted - 1;
  if (terms == 0) return {RatCopy(*RAT_ZERO), 0.25};
  RationalPtr inverseSquare = RatCopy(w);
  RatMul(*inverseSquare, w);
  std::swap(inverseSquare->numerator, inverseSquare->denominator);
  RationalPtr sum = RatCopy(StirlingCoefficient(terms));
  for (int32_t k = terms - 1; k >= 1 && !StopRequested(); --k) {
    RatMul(*sum, *inverseSquare);
    RatAdd(*sum, StirlingCoefficient(k));
  }
  RatDiv(*sum, w);
  return {std::move(sum), 0.25 + static_cast<double>(terms) * terms + 2.0};
}

// The a in 0 .. log2 w (at most 30) that leaves w / 2^a nearest above a power of e^(1/2), for
// ln w = a ln 2 + j / 2 + ln x, x = w / (2^a e^(j/2)): the series of ln x converges as
// ((x - 1) / (x + 1))^2 per term, so an x of 1.01 instead of up to 1.65 takes a third of the
// terms. `rest` gets 2 (ln w - a ln 2) mod 1 (x = e^(rest / 2)).
int32_t BestTwos(double lnW, double& rest) {
  int32_t best = 0;
  rest = 1.0;
  for (int32_t a = 0; a <= 30 && a * kLn2 <= lnW - 0.01; ++a) {
    const double halves = 2.0 * (lnW - a * kLn2);
    const double candidate = halves - std::floor(halves);
    if (candidate < rest) {
      rest = candidate;
      best = a;
    }
  }
  return best;
}

struct Logarithm {
  RationalPtr value;
  double errorUnits;  // |value - ln w| <= errorUnits u, absolute
};

// 2^count as a Number.
NumberPtr PowerOfTwo(int32_t count) {
  NumberPtr power = NumFromInt(2, WORD_BASE);
  NumPowInt(power, count);
  return power;
}

// (a - b) / (a + b) on the magnitudes a and b, exact: the argument t of ln(a / b) = 2 atanh t.
RationalPtr AtanhArgument(const Number& a, const Number& b) {
  NumberPtr difference = NumCopy(a);
  difference->sign = 1;
  NumberPtr negated = NumCopy(b);
  negated->sign = -1;
  NumAdd(difference, *negated, WORD_BASE);
  NumberPtr sum = NumCopy(a);
  sum->sign = 1;
  negated->sign = 1;
  NumAdd(sum, *negated, WORD_BASE);
  return RatFromParts(std::move(difference), std::move(sum));
}

// sum += twos ln 2 (nothing for twos <= 0): the constant's twos u and the product's 1.01 u
// relative to twos ln 2, and the sum's 1.01 u relative.
void AddTwosLn2(Rational& sum, int32_t twos) {
  if (twos <= 0) return;
  RationalPtr multiple = RatFromInt(twos);
  RatMul(*multiple, *RAT_LN2);
  RatAdd(sum, *multiple);
}

// The word products that the exact series of TwiceAtanhOfRatio may take (some microseconds); a
// longer series is left to LnOfLargeArgument's reduction.
constexpr double kShortSeriesWordProducts = 4000.0;

// 2 atanh(p / q) for integers 0 <= |p| <= q / 3 (p = 0 included), trimmed, its series summed
// exactly on integers by Horner's rule:
//   sum over k < K of t^(2k+1) / (2k+1) = (p / q) A / B,
//   A / B = 1 + (u / v)(1/3 + (u / v)(1/5 + ...)),  u = p^2, v = q^2,
// each step A <- v B + (2k+1) u A, B <- (2k+1) v B. The integers grow by log2((2k+1) v) bits a
// step, so this pays only for a short q: empty when the steps would take more than
// kShortSeriesWordProducts word products (with `force`, never: the constants below). Its error,
// absolute: the remainder after K terms, below |t|^(2K+1) / ((2K+1)(1 - t^2)) (1 - t^2 >= 8/9),
// doubled, is kept below u / 8 (with a bit of margin for the estimates); the trimming, 1.01 u
// relative to 2 atanh(1/3) < 0.7: in all 0.84 u.
// The terms K of that series for |t| = 2^log2T.
int32_t AtanhTerms(double log2T) {
  const double log2Unit = -EnginePrecision * std::log2(static_cast<double>(EngineRadix));
  int32_t terms = 1;
  while (std::isfinite(log2T) &&
         (2.0 * terms + 1.0) * log2T - std::log2((2.0 * terms + 1.0) * 8.0 / 9.0) + 1.0 >
             log2Unit - 4.0) {
    ++terms;
  }
  return terms;
}

// The word products of its K steps for a q of about 2^log2Q: about 2 K times the final words.
double AtanhSeriesCost(int32_t terms, double log2Q) {
  const double stepBits = 2.0 * log2Q + std::log2(2.0 * terms + 1.0);
  return 2.0 * terms * (terms * stepBits / WORD_BITS + 1.0);
}

std::optional<RationalPtr> TwiceAtanhOfRatio(const Number& p, const Number& q, bool force) {
  const double log2T = NumIsZero(p) ? -std::numeric_limits<double>::infinity()
                                    : NumLog2Estimate(p) - NumLog2Estimate(q);
  const int32_t terms = AtanhTerms(log2T);
  if (!force && AtanhSeriesCost(terms, NumLog2Estimate(q)) > kShortSeriesWordProducts) {
    return std::nullopt;
  }
  NumberPtr u = NumCopy(p);
  NumMul(u, p);
  NumberPtr v = NumCopy(q);
  NumMul(v, q);
  NumberPtr a = NumFromInt(1, WORD_BASE);
  NumberPtr b = NumFromInt(2 * terms - 1, WORD_BASE);
  for (int32_t k = terms - 2; k >= 0 && !StopRequested(); --k) {
    const NumberPtr odd = NumFromInt(2 * k + 1, WORD_BASE);
    NumMul(a, *u);
    NumMul(a, *odd);
    NumberPtr vb = NumCopy(*b);
    NumMul(vb, *v);
    NumAdd(a, *vb, WORD_BASE);
    NumMul(vb, *odd);
    b = std::move(vb);
  }
  NumMul(a, p);  // keeps t's sign
  NumMul(a, *NUM_TWO);
  NumMul(b, q);
  RationalPtr value = RatFromParts(std::move(a), std::move(b));
  RatTrim(*value);
  return value;
}

// ln(1 + j / 16) for j = 1 .. 15 (2 atanh(j / (32 + j))), each kept for the last radix and
// precision asked; errs by at most 0.84 u.
const Rational& LnOfSixteenths(int32_t j) {
  static struct {
    int32_t radix = 0;
    int32_t precision = 0;
    RationalPtr values[16];
  } held;
  if (held.radix != EngineRadix || held.precision != EnginePrecision) {
    for (RationalPtr& value : held.values) value.reset();
    held.radix = EngineRadix;
    held.precision = EnginePrecision;
  }
  RationalPtr& value = held.values[j];
  if (!value) {
    value = std::move(*TwiceAtanhOfRatio(*NumFromInt(j, WORD_BASE), *NumFromInt(32 + j, WORD_BASE),
                                         true));
  }
  return *value;
}

// Whether LnOfShortArgument can be expected to take an argument of about `estimate` over
// `denominator` (q is about 32 w d there, |t| below 1/31): a whole shift of it keeps its
// denominator, so the shifts that would shorten LnOfLargeArgument's series are not needed.
bool LogarithmLooksShort(double estimate, const Number& denominator) {
  const double log2Q = std::log2(estimate) + NumLog2Estimate(denominator) + 5.0;
  return AtanhSeriesCost(AtanhTerms(-std::log2(31.0)), log2Q) <= kShortSeriesWordProducts;
}

// ln w for w >= 2 of short parts (an argument as typed, shifted by whole numbers):
//   ln w = a ln 2 + ln(1 + j / 16) + 2 atanh t,  x = w / (2^a (1 + j / 16)) = (1 + t) / (1 - t),
// with 2^a <= w < 2^(a+1) and j = floor(16 (w / 2^a - 1)) (from an estimate: x lies in about
// [1, 1 + 1/16], so |t| < 1/32, a few estimate's errors aside), t = (16 n - 2^a (16 + j) d) /
// (16 n + 2^a (16 + j) d) exact for w = n / d. Empty when the series of t is not short (see
// TwiceAtanhOfRatio). Its error, absolute:
//   2 atanh t                0.84 u (TwiceAtanhOfRatio)
//   ln(1 + j / 16)           0.84 u (kept)
//   a ln 2                   the constant's a u and the product's 1.01 u relative to a ln 2
//   two sums                 1.01 |ln w| each
std::optional<Logarithm> LnOfShortArgument(const Rational& w) {
  const double log2W = RatLog2Estimate(w);
  const auto twos = static_cast<int32_t>(std::floor(log2W));
  const double fraction = std::exp2(log2W - twos) - 1.0;  // w / 2^a - 1, in [0, 1)
  const auto sixteenths = std::clamp(static_cast<int32_t>(std::floor(16.0 * fraction)), 0, 15);
  // t of 16 n over 2^a (16 + j) d.
  NumberPtr scaled = NumCopy(*w.denominator);
  NumMul(scaled, *PowerOfTwo(twos));
  NumMul(scaled, *NumFromInt(16 + sixteenths, WORD_BASE));
  NumberPtr numerator = NumCopy(*w.numerator);
  NumMul(numerator, *NumFromInt(16, WORD_BASE));
  const RationalPtr t = AtanhArgument(*numerator, *scaled);
  std::optional<RationalPtr> series = TwiceAtanhOfRatio(*t->numerator, *t->denominator, false);
  if (!series) return std::nullopt;
  RationalPtr value = std::move(*series);
  if (sixteenths > 0) RatAdd(*value, LnOfSixteenths(sixteenths));
  AddTwosLn2(*value, twos);
  const double units = 0.84 + 0.84 + 1.8 * std::max(twos, 0) + 2.02 * UpperMagnitude(*value);
  return Logarithm{std::move(value), units};
}

// ln w for w >= 2 as a ln 2 + j / 2 + 2 atanh t, t = (x - 1) / (x + 1), x = w / (2^a e^(j/2))
// with a from BestTwos and j = floor(2 (ln w - a ln 2)) (an estimate: any j leaves |t| < 0.25,
// the rounding of the estimate only moves x a little around 1 or e^(1/2)). Its error, absolute:
//   e^(j/2) = (e^(1/2))^j    powering: j times the constant's u and at most 2j + log2 j + 1
//                            products of 1.01 u; the quotient 1.01 u (relative errors of x,
//                            absolute ones of ln x)
//   x / 2^a, t               exact (on the parts)
//   atanh t                  its series of terms of one sign, each from the one before by a
//                            trimmed product: r^4 u relative (as the hyperbolic keys count it),
//                            and in a small radix its k <= p ln r / ln 16 + 1 terms' 1.01 u
//   a ln 2                   the constant's a u and the product's 1.01 u relative to a ln 2
//   two sums                 1.01 |ln w| each
Logarithm LnOfLargeArgument(const Rational& w) {
  if (std::optional<Logarithm> shortForm = LnOfShortArgument(w)) return std::move(*shortForm);
  const double lnW = RatLog2Estimate(w) * kLn2;
  double rest = 0;
  const int32_t twos = BestTwos(lnW, rest);
  const auto halves = static_cast<int32_t>(std::floor(2.0 * (lnW - twos * kLn2)));
  RationalPtr x = RatCopy(w);
  MakeAbsolute(*x);
  if (twos > 0) NumMul(x->denominator, *PowerOfTwo(twos));
  if (halves > 0) {
    RationalPtr power = RatCopy(*RAT_SQRT_E);
    RatPowInt(*power, halves);
    RatDiv(*x, *power);
    MakeAbsolute(*x);
  }
  // t = (x - 1) / (x + 1) = (n - d) / (n + d) on the parts of x = n / d.
  RationalPtr value = AtanhArgument(*x->numerator, *x->denominator);
  OddReciprocalSeries(*value, false);  // atanh t
  NumMul(value->numerator, *NUM_TWO);
  RationalPtr whole = RatFromParts(NumFromInt(halves, WORD_BASE), NumFromInt(2, WORD_BASE));
  AddTwosLn2(*whole, twos);
  RatAdd(*value, *whole);
  const double j = halves > 0 ? halves : 0;
  const double seriesTerms = EnginePrecision * std::log(EngineRadix) / std::log(16.0) + 1.0;
  const double units = 2.01 * j + 1.01 * (std::log2(j + 1.0) + 2.0) +
                       std::pow(EngineRadix, 4.0) + 1.01 * (seriesTerms + 2.0) + 1.8 * twos +
                       2.02 * UpperMagnitude(*value);
  return {std::move(value), units};
}

// ln Gamma(w) = (w - 1/2) ln w - w + ln(2 pi) / 2 + S(w) for w >= ShiftTarget(), with its error:
//   l = ln w                 LnOfLargeArgument's count
//   A = (w - 1/2) l          |w - 1/2| times l's count passed on, + 1.01 |A|
//   B = A - w, C = B + h,    1.01 (|A| + w + 2) each, three sums; h = ln(2 pi)/2: r^6
//   E = C + S                S's own count (StirlingSum)
LnGamma LnGammaStirling(const Rational& w) {
  // Under a stop the logarithm would skip its reduction and sum its series out of its range,
  // which can end in an engine error other than the cancellation.
  if (StopRequested()) throw EngineError(ENGINE_CANCELLED);
  const double radixPower6 = std::pow(EngineRadix, 6.0);
  Logarithm ln = LnOfLargeArgument(w);
  RationalPtr& logarithm = ln.value;
  RationalPtr value = RatExactSum(w, *RAT_HALF, true);
  const double shifted = UpperMagnitude(*value);
  RatMul(*value, *logarithm);
  const double product = UpperMagnitude(*value);
  RatSub(*value, w);
  RatAdd(*value, HalfLnTwoPi());
  LnGamma sum = StirlingSum(w);
  RatAdd(*value, *sum.value);
  const double sizes = product + UpperMagnitude(w) + 2.0;
  const double units = shifted * ln.errorUnits +
                       1.01 * product + 3.03 * sizes + radixPower6 + sum.errorUnits;
  return {std::move(value), units};
}

// The factors the shift may add beyond w0 for a shorter series of LnOfLargeArgument, and the
// arguments up to which it does (beyond, the value is far outside the exact rounding's range
// and the search would change nothing that matters). An argument of short parts takes
// LnOfShortArgument, which they would not help.
constexpr int32_t kExtraShifts = 8;
constexpr double kLargestShiftedArgument = 1e6;

// The halvings of the small exponential's argument before its series (see ExpOfLarge).
constexpr int32_t kExpHalvings = 4;

struct RelativeValue {
  RationalPtr value;
  double errorUnits;  // |value - exact| <= errorUnits u |value| (to first order)
};

// e^E for E > 0 of absolute error errorUnits u, as 2^n e^R with n = round(E / ln 2):
//   n ln 2                   the constant's 1 u and the product's 1.01 u, relative to it
//   R = E - n ln 2           1.01 |R| (|R| <= 0.35 + the error of E's estimate)
//   e^R                      by halvings and squarings, below; R's errors d pass on as 2 d
//   2^n                      exact (whole words go to the exponent)
RelativeValue ExpOfLarge(const Rational& exponent, double errorUnits) {
  const double estimate = std::exp2(RatLog2Estimate(exponent)) * exponent.Sign();
  const double twosEstimate = std::floor(estimate / kLn2 + 0.5);
  // Gamma of an argument that passed CheckGammaSize has far fewer twos; a stopped evaluation's
  // partial E may not, and is not worth the exponential.
  if (StopRequested() || !(std::fabs(twosEstimate) <= kLargestLog2)) {
    throw EngineError(StopRequested() ? ENGINE_CANCELLED : ENGINE_OUT_OF_MEMORY);
  }
  const auto twos = static_cast<int64_t>(twosEstimate);
  RationalPtr multiple = RatFromInt(static_cast<int32_t>(twos));
  RatMul(*multiple, *RAT_LN2);
  RationalPtr rest = RatCopy(exponent);
  RatSub(*rest, *multiple);
  const double restUnits =
      errorUnits + 2.02 * UpperMagnitude(*multiple) + 1.01 * UpperMagnitude(*rest);
  // e^R = (e^(R / 2^s))^(2^s): the series of R / 2^s (|R| / 16 < 0.04) needs about half the
  // terms of the series of R; the s squarings double the relative error each, so the result's is
  // 2^s times the series' error and a squaring's 1.01 u, and R's error passes on as 2 d. The
  // series errs by r^3 u (as the exponential key counts it), and in a small radix, where r^3 u
  // is few units, by its k terms' 1.01 u each: k <= p ln r / ln 25 + 1, as each term is at most
  // 0.04 of the one before.
  NumMul(rest->denominator, *NumFromInt(1 << kExpHalvings, WORD_BASE));
  RatExpSeries(*rest);
  for (int32_t i = 0; i < kExpHalvings; ++i) {
    RationalPtr factor = RatCopy(*rest);  // a product never reads its own result
    RatMul(*rest, *factor);
  }
  // 2^n = 2^(31 q + s): the numerator times 2^s, its position raised by q words.
  const auto words = static_cast<int32_t>(twos / WORD_BITS);
  const auto bits = static_cast<int32_t>(twos % WORD_BITS);
  NumMul(rest->numerator, *NumFromInt(int32_t{1} << bits, WORD_BASE));
  RatScaleByWords(*rest, words, false);
  constexpr double kSquarings = 1 << kExpHalvings;
  const double seriesUnits = std::pow(EngineRadix, 3.0) +
                             1.01 * (EnginePrecision * std::log(EngineRadix) / std::log(25.0) + 3);
  return {std::move(rest), 2.0 * restUnits + kSquarings * (seriesUnits + 1.01)};
}

// Gamma(z) = Gamma(w) / (z (z + 1) ... (z + m - 1)), w = z + m: the factors are exact, their
// m - 1 products err by 1.01 u each, the quotient by 1.01 u.
RelativeValue GammaByShift(const Rational& z, const Rational& w, int32_t shift) {
  // z + k = (n + k d) / d for z = n / d with d > 0: the numerators advance by one sum each.
  NumberPtr denominator = NumCopy(*z.denominator);
  denominator->sign = 1;
  NumberPtr numerator = NumCopy(*z.numerator);
  numerator->sign = z.Sign();
  RationalPtr product = RatCopy(z);
  for (int32_t k = 1; k < shift && !StopRequested(); ++k) {
    NumAdd(numerator, *denominator, WORD_BASE);
    RationalPtr factor = RatFromParts(NumCopy(*numerator), NumCopy(*denominator));
    RatMul(*product, *factor);
  }
  LnGamma lnGamma = LnGammaStirling(w);
  RelativeValue gamma = ExpOfLarge(*lnGamma.value, lnGamma.errorUnits);
  if (shift == 0) return gamma;
  RatDiv(*gamma.value, *product);
  gamma.errorUnits += 1.01 * shift + 1.01;
  return gamma;
}

// Gamma(z) = pi / (sin(pi z) Gamma(1 - z)) for z < -ShiftTarget(), 1 - z exact: sin(pi z) =
// (-1)^n sin(pi d) with n the nearest integer to z and d = z - n in [-1/2, 1/2], exact.
//   t = pi d                 2.02 u (the constant and the product)
//   sin t                    its series r^5 relative, and t's 2.02 passed on (|t cot t| <= 1)
//   D = sin t Gamma(1 - z)   1.01; pi / D: the constant's 1 and the quotient's 1.01
RelativeValue GammaByReflection(const Rational& z, const Rational& oneMinusZ) {
  RationalPtr fraction = RatCopy(z);
  RatFrac(*fraction);  // in (-1, 0), exact
  RationalPtr integer = RatExactSum(z, *fraction, true);
  int32_t nearest = RatToInt(*integer);
  RationalPtr distance;
  RationalPtr minusHalf = RatCopy(*RAT_HALF);
  RatNegate(*minusHalf);
  if (RatLess(*fraction, *minusHalf)) {
    distance = RatExactSum(*fraction, *RAT_ONE, false);
    --nearest;
  } else {
    distance = std::move(fraction);
  }
  RationalPtr sine = RatCopy(*RAT_PI);
  RatMul(*sine, *distance);
  FactorialSeries(*sine, false, true);
  LnGamma lnGamma = LnGammaStirling(oneMinusZ);
  RelativeValue gamma = ExpOfLarge(*lnGamma.value, lnGamma.errorUnits);
  RatMul(*sine, *gamma.value);
  RationalPtr value = RatCopy(*RAT_PI);
  RatDiv(*value, *sine);
  if (nearest % 2 != 0) RatNegate(*value);
  return {std::move(value), gamma.errorUnits + std::pow(EngineRadix, 5.0) + 2.02 + 3.02};
}

}  // namespace

double GammaLog2Estimate(const Rational& z) {
  const double log2Z = RatLog2Estimate(z);
  const double infinity = std::numeric_limits<double>::infinity();
  if (z.Sign() > 0) {
    if (log2Z < -60.0) return -log2Z;  // Gamma(z) = (1 - 0.58 z ...) / z
    if (log2Z > 60.0) return infinity;
    return std::lgamma(std::exp2(log2Z)) / kLn2;
  }
  // |Gamma(z)| = pi / (|sin(pi d)| Gamma(1 - z)), d = z - (nearest integer).
  if (log2Z > 60.0) return -infinity;
  RationalPtr fraction = RatCopy(z);
  RatFrac(*fraction);
  const double f = -std::exp2(RatLog2Estimate(*fraction));  // in (-1, 0)
  double log2Sine;
  if (f > -1e-9 || f < -1.0 + 1e-9) {
    // Within 10^-9 of an integer sin(pi d) is pi d to 10^-17; d as a fraction of its own.
    RationalPtr distance =
        f > -0.5 ? RatCopy(*fraction) : RatExactSum(*fraction, *RAT_ONE, false);
    log2Sine = kLog2Pi + RatLog2Estimate(*distance);
  } else {
    log2Sine = std::log2(std::fabs(std::sin(kPi * f)));
  }
  const double magnitude = std::exp2(log2Z);
  return kLog2Pi - log2Sine - std::lgamma(1.0 + magnitude) / kLn2;
}

void CheckGammaSize(const Rational& z) {
  const double size = GammaLog2Estimate(z);
  if (!(std::fabs(size) <= kLargestLog2)) throw EngineError(ENGINE_OUT_OF_MEMORY);
}

Approximation GammaWithBound(const Rational& z) {
  const int32_t target = ShiftTarget();
  RationalPtr lowest = RatFromInt(-target);
  RelativeValue gamma;
  if (RatLess(z, *lowest)) {
    RationalPtr oneMinusZ = RatExactSum(*RAT_ONE, z, true);
    RaisedPrecision raise(DigitsOfLogarithm(GammaLog2Estimate(*oneMinusZ) * kLn2));
    gamma = GammaByReflection(z, *oneMinusZ);
    RationalPtr bound = RelativeUnitsBound(*gamma.value, gamma.errorUnits);
    return {std::move(gamma.value), std::move(bound)};
  }
  // A z below w0 is shifted to w0 at least (the double estimate may miss by one either way, so
  // w >= w0 is checked exactly); then up to kExtraShifts more factors where they leave the
  // logarithm a shorter series (BestTwos), each factor one product against about two terms of
  // the series saved per halving of its rest.
  const double zEstimate = std::exp2(RatLog2Estimate(z)) * z.Sign();
  int32_t shift = zEstimate >= target ? 0 : static_cast<int32_t>(std::ceil(target - zEstimate));
  RationalPtr w = RatExactSum(z, *RatFromInt(shift), false);
  while (RatLess(*w, *RatFromInt(target))) {
    ++shift;
    w = RatExactSum(z, *RatFromInt(shift), false);
  }
  if (zEstimate < kLargestShiftedArgument &&
      !LogarithmLooksShort(zEstimate + shift, *z.denominator)) {
    int32_t extra = 0;
    double bestRest = 2.0;
    for (int32_t k = 0; k <= kExtraShifts; ++k) {
      double rest = 0;
      BestTwos(std::log(zEstimate + shift + k), rest);
      if (rest < bestRest) {
        bestRest = rest;
        extra = k;
      }
    }
    if (extra > 0) {
      shift += extra;
      w = RatExactSum(z, *RatFromInt(shift), false);
    }
  }
  RaisedPrecision raise(DigitsOfLogarithm(GammaLog2Estimate(*w) * kLn2));
  gamma = GammaByShift(z, *w, shift);
  RationalPtr bound = RelativeUnitsBound(*gamma.value, gamma.errorUnits);
  return {std::move(gamma.value), std::move(bound)};
}

void RatGammaToPrecision(Rational& z) {
  Approximation gamma;
  {
    RaisedPrecision raise(FirstGuardDigits(EnginePrecision, kUnstatedLostDigits));
    gamma = GammaWithBound(z);
  }
  RatTrim(*gamma.value);
  RatSwap(z, *gamma.value);
}
