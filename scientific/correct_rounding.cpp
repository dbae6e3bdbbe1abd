// correct_rounding.cpp: the rounding test in Ziv's manner, shared by the function keys.
#include "correct_rounding.h"

#include "setup_raise.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// The engine set up at a raised precision for the lifetime of the object (constants and
// tolerance included, so that every digit of the evaluation is worth its place), and set up at
// the previous precision again on every exit.
NumberPtr RadixPower(int32_t count) {
  return NumRadixPower(static_cast<uint32_t>(EngineRadix), count);
}

// The point halfway between the adjacent roundings of the interval's ends, if they are adjacent.
RationalPtr TieBetween(const RoundedValue& low, const RoundedValue& high, uint32_t radix,
                       int32_t digits) {
  RationalPtr lowValue = RoundedToRational(low, radix);
  RationalPtr highValue = RoundedToRational(high, radix);
  RationalPtr tie = RatExactSum(*lowValue, *highValue, false);
  NumMul(tie->denominator, *NUM_TWO);
  // Adjacent when the tie rounds to one of them and nothing lies between.
  const RoundedValue rounded = RoundToDigits(*tie, radix, digits);
  if (!SameRounding(rounded, low) && !SameRounding(rounded, high)) return nullptr;
  return tie;
}

bool lastEvaluation = false;

// Marks the evaluation in its scope as the last one or not, and unmarks it on every exit.
class LastEvaluationMark {
 public:
  explicit LastEvaluationMark(bool last) noexcept { lastEvaluation = last; }
  ~LastEvaluationMark() { lastEvaluation = false; }
  LastEvaluationMark(const LastEvaluationMark&) = delete;
  LastEvaluationMark& operator=(const LastEvaluationMark&) = delete;
};

}  // namespace

bool LastEvaluation() { return lastEvaluation; }

RoundingCounts& RoundingStatistics() {
  static RoundingCounts counts;
  return counts;
}

int32_t FirstGuardDigits(int32_t targetDigits, int32_t lostDigits) {
  const int32_t digitsPerWord = std::max(DigitsPerWord, 1);
  if (lostDigits == kUnstatedLostDigits) return 2 * digitsPerWord;
  // A precision of k W - W .. k W - 1 digits keeps the same words (RatTrimWords): the last of
  // them costs no more than the first.
  const int32_t needed = targetDigits + RadixDigitsOfDecimal(lostDigits + 5);
  const int32_t words = (needed + 1 + digitsPerWord - 1) / digitsPerWord;
  return words * digitsPerWord - 1 - targetDigits;
}

// Past about three times the precision in guard digits, a value that is not exactly a tie would
// have to agree with one in 3P further digits: for P-digit arguments of these functions no such
// case is known, and the expected number of them among all arguments a calculator can hold is
// far below one. The loop stops there and keeps its best approximation (counted as undecided).
int32_t GuardDigitCap(int32_t targetDigits) {
  return 4 * targetDigits + 8 * std::max(DigitsPerWord, 1);
}

void RoundCorrectly(Rational& x, const Approximate& approximate, const IsExactly& isExactly,
                    int32_t lostDigits) {
  RoundingCounts& counts = RoundingStatistics();
  const int32_t target = EngineSetupPrecision();
  const auto radix = static_cast<uint32_t>(EngineRadix);
  const int32_t cap = GuardDigitCap(target);
  RationalPtr kept;
  bool keptIsTrimmed = false;  // kept is the trimmed value, and rounds as decided
  std::optional<RoundedValue> decided;
  const int32_t firstGuard = FirstGuardDigits(target, lostDigits);
  for (int32_t guard = firstGuard;; guard *= 2) {
    if (guard > firstGuard) ++counts.reevaluations;
    Approximation approximation;
    {
      SetupRaise raise(target + guard);  // constants and tolerance included
      LastEvaluationMark mark(guard * 2 > cap);
      approximation = approximate();
    }
    if (StopRequested()) {
      // A stopped evaluation leaves a partial value (a zero denominator, say) that is not worth
      // rounding: the command shows its cancellation instead.
      RatSwap(x, *approximation.value);
      ++counts.calls;
      ++counts.undecided;
      return;
    }
    const Rational& value = *approximation.value;
    // Most intervals lie well inside one rounding: one division says so. The interval is widened
    // by what trimming the value to the precision moves it, so that it holds the trimmed value
    // too, which the keys leave and which then needs no rounding of its own. An exact value
    // (bound 0) is its own rounding.
    RationalPtr trimmed = RatCopy(value);
    RatTrim(*trimmed);
    RationalPtr trimError = RatExactSum(value, *trimmed, true);
    if (trimError->Sign() < 0) RatNegate(*trimError);
    const RationalPtr wide = RatExactSum(*approximation.bound, *trimError, false);
    bool settled = false;
    RoundedValue centre = RoundToDigitsWithin(value, *wide, radix, target, settled);
    if (StopRequested()) {
      kept = std::move(approximation.value);
      break;  // the rounding above stopped: nothing is decided
    }
    if (settled) {
      kept = std::move(trimmed);
      decided = std::move(centre);
      keptIsTrimmed = true;
      break;
    }
    // Beside a tie, or on the lowest number of a decade: both ends rounded.
    RationalPtr low = RatExactSum(value, *approximation.bound, true);
    RationalPtr high = RatExactSum(value, *approximation.bound, false);
    RoundedValue lowRounded = RoundToDigits(*low, radix, target);
    RoundedValue highRounded = RoundToDigits(*high, radix, target);
    kept = std::move(approximation.value);
    if (StopRequested()) break;  // the roundings above stopped: nothing is decided
    if (SameRounding(lowRounded, highRounded) && !NumIsZero(*low->numerator) &&
        !NumIsZero(*high->numerator) && low->Sign() == high->Sign()) {
      decided = std::move(lowRounded);
      break;
    }
    if (isExactly) {
      RationalPtr tie = TieBetween(lowRounded, highRounded, radix, target);
      if (tie && isExactly(*tie)) {
        ++counts.exactTies;
        kept = std::move(tie);
        decided = RoundToDigits(*kept, radix, target);
        break;
      }
    }
    if (guard * 2 > cap) {
      ++counts.undecided;
      break;
    }
  }
  ++counts.calls;
  if (StopRequested()) {
    RatSwap(x, *kept);
    return;
  }
  if (keptIsTrimmed) {
    RatSwap(x, *kept);
    return;
  }
  if (!decided) decided = RoundToDigits(*kept, radix, target);
  // The value kept is trimmed to the precision as the keys have always left it, unless that
  // would move it onto another rounding (a result within a trimmed unit of a tie).
  RationalPtr trimmed = RatCopy(*kept);
  RatTrim(*trimmed);
  if (SameRounding(RoundToDigits(*trimmed, radix, target), *decided)) {
    RatSwap(x, *trimmed);
  } else {
    RatSwap(x, *kept);
  }
}

int32_t RadixDigitsOfDecimal(int32_t decimalDigits) {
  if (EngineRadix == 10 || decimalDigits <= 0) return decimalDigits;
  // The fewest radix digits k with radix^k >= 10^d.
  const double ratio = std::log2(10.0) / std::log2(static_cast<double>(EngineRadix));
  return static_cast<int32_t>(std::ceil(decimalDigits * ratio - 1e-9));
}

RationalPtr RelativeBound(const Rational& v, int32_t lostDigits) {
  NumberPtr numerator = NumCopy(*v.numerator);
  numerator->sign = 1;
  NumberPtr denominator = NumCopy(*v.denominator);
  denominator->sign = 1;
  const int32_t lost = RadixDigitsOfDecimal(lostDigits);
  NumMul(denominator, *RadixPower(std::max(EnginePrecision - lost, 0)));
  return RatFromParts(std::move(numerator), std::move(denominator));
}

RationalPtr AbsoluteBound(int32_t lostDigits) {
  const int32_t lost = RadixDigitsOfDecimal(lostDigits);
  return RatFromParts(NumFromInt(1, WORD_BASE), RadixPower(std::max(EnginePrecision - lost, 0)));
}

RationalPtr BoundSum(const Rational& a, const Rational& b) { return RatExactSum(a, b, false); }
