// last_digits_test.cpp: the shown result is within one unit of its last digit of the true value
// of what was typed, at every precision from 1 to 64 digits, against MPFR (tests only): radian
// angles near multiples of pi/2, exponentials of large arguments, square and cube roots of the
// largest and smallest values the entry takes, angles in degrees and grads beside quarter turns,
// and random arguments of each.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "mpfr_support.h"
#include "scientific_test_support.h"

namespace {

using namespace scientific_test;

constexpr int kMaxPrecision = 64;
// Enough for every reference here: the angles are quarter turns rounded to at most 64 digits,
// which lie no nearer than about 10^-80 to the quarter turn, and the results need 64 digits of
// their own beyond that.
constexpr mpfr_prec_t kReferenceBits = 800;
constexpr int kReferenceDigits = 80;
constexpr uint64_t kSeed = 20261214;

// A decimal argument as the entry holds it: `digits` (at most the precision) times 10^exponent.
struct Argument {
  std::string digits;  // with a leading '-' for negative values
  int exponent = 0;
  std::string Text() const { return digits + "e" + std::to_string(exponent); }
  // Whether the entry takes it at this precision.
  bool Fits(int precision) const {
    return static_cast<int>(digits.size()) - (digits.front() == '-' ? 1 : 0) <= precision;
  }
};

// value rounded to `significant` digits, in the form above.
Argument Rounded(mpfr_ptr value, int significant) {
  mpfr_exp_t exponent = 0;
  char* text = mpfr_get_str(nullptr, &exponent, 10, static_cast<size_t>(significant), value,
                            MPFR_RNDN);
  Argument argument{text, static_cast<int>(exponent) - significant};
  mpfr_free_str(text);
  return argument;
}

// `count` random digits (the first not zero), with a random sign when `withSign` is set.
std::string RandomDigits(std::mt19937_64& random, int count, bool withSign) {
  std::string digits = withSign && random() % 2 == 0 ? "-" : "";
  digits += static_cast<char>('1' + random() % 9);
  for (int i = 1; i < count; ++i) digits += static_cast<char>('0' + random() % 10);
  return digits;
}

// Signed p-digit values with at most `integerDigits` digits before the point.
Argument RandomArgument(std::mt19937_64& random, int precision, int integerDigits) {
  const int before = 1 + static_cast<int>(random() % static_cast<uint64_t>(integerDigits));
  return {RandomDigits(random, precision, true), before - precision};
}

using EngineFunction = std::function<void(Rational&)>;
using ReferenceFunction = std::function<void(mpfr_ptr, mpfr_ptr)>;  // (result, argument)

// What the engine shows for f(argument), or "refused" when it raises.
std::string EngineShows(const EngineFunction& function, const Argument& argument) {
  RationalPtr x = Value(argument.Text());
  try {
    function(*x);
  } catch (const EngineError&) {
    return "refused";
  }
  return Show(*x);
}

// 1 when |value| is clearly above the tolerance 10^-precision, -1 when clearly below, 0 in the
// band where a last-digit error may put it on either side.
int AgainstTolerance(mpfr_ptr value, int precision) {
  Mpfr magnitude(kReferenceBits), bound(kReferenceBits);
  mpfr_abs(magnitude.get(), value, MPFR_RNDN);
  for (const int side : {1, -1}) {
    // 10^-p * (1 + side * 2 * 10^(1-p))
    mpfr_set_ui(bound.get(), 10, MPFR_RNDN);
    mpfr_pow_si(bound.get(), bound.get(), 1 - precision, MPFR_RNDN);
    mpfr_mul_si(bound.get(), bound.get(), 2 * side, MPFR_RNDN);
    mpfr_add_ui(bound.get(), bound.get(), 1, MPFR_RNDN);
    Mpfr tolerance(kReferenceBits);
    mpfr_set_ui(tolerance.get(), 10, MPFR_RNDN);
    mpfr_pow_si(tolerance.get(), tolerance.get(), -precision, MPFR_RNDN);
    mpfr_mul(bound.get(), bound.get(), tolerance.get(), MPFR_RNDN);
    if (side > 0 && mpfr_cmp(magnitude.get(), bound.get()) > 0) return 1;
    if (side < 0 && mpfr_cmp(magnitude.get(), bound.get()) < 0) return -1;
  }
  return 0;
}

// Checks f(argument) at the running precision against MPFR. With Snap::kToZero a result within
// the tolerance of 0 is shown as 0 (the trigonometric functions snap there); where `pole` is
// given, an argument whose pole function lies within the tolerance of 0 is refused (the tangent
// where its cosine snaps to 0).
enum class Snap { kNone, kToZero };

void ExpectLastDigit(const char* name, const EngineFunction& function,
                     const ReferenceFunction& reference, const Argument& argument,
                     Snap snap = Snap::kNone, const ReferenceFunction& pole = nullptr) {
  const int precision = EnginePrecision;
  SCOPED_TRACE(std::string(name) + "(" + argument.Text() + ") at precision " +
               std::to_string(precision));
  Mpfr x(kReferenceBits), exact(kReferenceBits);
  mpfr_set_str(x.get(), argument.Text().c_str(), 10, MPFR_RNDN);
  const std::string shown = EngineShows(function, argument);
  EXPECT_EQ(EnginePrecision, precision);
  if (pole) {
    Mpfr poleValue(kReferenceBits);
    pole(poleValue.get(), x.get());
    const int side = AgainstTolerance(poleValue.get(), precision);
    if (side < 0) {
      EXPECT_EQ(shown, "refused");
      return;
    }
    if (side == 0 && shown == "refused") return;
  }
  reference(exact.get(), x.get());
  const std::string wanted = DecimalText(exact.get(), kReferenceDigits);
  if (shown == "refused") {
    ADD_FAILURE() << "refused; want " << wanted;
    return;
  }
  const bool shownZero = ParseDecimal(shown) && ParseDecimal(shown)->digits.empty();
  if (snap == Snap::kToZero) {
    const int side = AgainstTolerance(exact.get(), precision);
    if (side < 0) {
      EXPECT_TRUE(shownZero) << shown << "; want 0 for " << wanted;
      return;
    }
    if (side == 0 && shownZero) return;
  }
  EXPECT_TRUE(WithinOneUlp(shown, wanted, precision));
}

struct Trigonometric {
  const char* name;
  EngineFunction engine;
  ReferenceFunction reference;
  ReferenceFunction pole;
};

// sin, cos and tan in the unit, with their references: the angle converted to radians by MPFR.
std::vector<Trigonometric> TrigonometricFunctions(AngleUnit unit) {
  const auto inUnit = [unit](int (*function)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)) {
    return [unit, function](mpfr_ptr r, mpfr_ptr x) {
      Mpfr radians(kReferenceBits);
      mpfr_set(radians.get(), x, MPFR_RNDN);
      if (unit != ANGLE_RADIANS) {
        Mpfr pi(kReferenceBits);
        mpfr_const_pi(pi.get(), MPFR_RNDN);
        mpfr_mul(radians.get(), radians.get(), pi.get(), MPFR_RNDN);
        mpfr_div_ui(radians.get(), radians.get(), unit == ANGLE_DEGREES ? 180 : 200, MPFR_RNDN);
      }
      function(r, radians.get(), MPFR_RNDN);
    };
  };
  return {
      {"sin", [unit](Rational& x) { RatSin(x, unit); }, inUnit(mpfr_sin), nullptr},
      {"cos", [unit](Rational& x) { RatCos(x, unit); }, inUnit(mpfr_cos), nullptr},
      {"tan", [unit](Rational& x) { RatTan(x, unit); }, inUnit(mpfr_tan), inUnit(mpfr_cos)},
  };
}

class LastDigitsTest : public ScientificTest {
 protected:
  // Runs `check` at every precision, the highest first, so that the constants are computed once.
  template <typename Check>
  void AtEveryPrecision(Check check) {
    for (int precision = kMaxPrecision; precision >= 1; --precision) {
      EngineSetup(10, precision);
      check(precision);
      if (HasFailure()) return;  // one precision's failures tell the story
    }
  }
};

// Angles typed as k pi/2 to the precision's digits (and the 15 digits of pi a user may know):
// sin, cos and tan cancel there down to the last digits of the angle.
TEST_F(LastDigitsTest, RadianAnglesNearMultiplesOfHalfPi) {
  const std::vector<long> multiples = {1, 2, 3, 4, -12, 1001, 1367130552, 100000000001};
  AtEveryPrecision([&](int precision) {
    std::vector<Argument> angles;
    Mpfr angle(kReferenceBits);
    for (const long k : multiples) {
      mpfr_const_pi(angle.get(), MPFR_RNDN);
      mpfr_mul_si(angle.get(), angle.get(), k, MPFR_RNDN);
      mpfr_div_ui(angle.get(), angle.get(), 2, MPFR_RNDN);
      angles.push_back(Rounded(angle.get(), precision));
    }
    angles.push_back({"314159265358979", -14});
    for (const Trigonometric& f : TrigonometricFunctions(ANGLE_RADIANS)) {
      for (const Argument& a : angles) {
        if (a.Fits(precision)) ExpectLastDigit(f.name, f.engine, f.reference, a, Snap::kToZero, f.pole);
      }
    }
  });
}

// Degrees and grads: exact quarter turns (0, or refused for the tangent), and the p-digit values
// just beside them, where the sine or cosine is a few units of the last digit of the angle.
TEST_F(LastDigitsTest, DegreeAndGradAnglesNearQuarterTurns) {
  AtEveryPrecision([&](int precision) {
    for (const AngleUnit unit : {ANGLE_DEGREES, ANGLE_GRADS}) {
      const long quarterTurn = unit == ANGLE_DEGREES ? 90 : 100;
      std::vector<Argument> angles;
      for (const long k : {2, -1, 1000001}) {
        angles.push_back({std::to_string(k * quarterTurn), 0});
        Mpfr angle(kReferenceBits), offset(kReferenceBits);
        for (const char* units : {"-3", "7"}) {  // k quarter turns (1 + units 10^-precision)
          mpfr_set_str(offset.get(), (units + std::string("e-") + std::to_string(precision)).c_str(),
                       10, MPFR_RNDN);
          mpfr_add_ui(offset.get(), offset.get(), 1, MPFR_RNDN);
          mpfr_mul_si(angle.get(), offset.get(), k * quarterTurn, MPFR_RNDN);
          angles.push_back(Rounded(angle.get(), precision));
        }
      }
      for (const Trigonometric& f : TrigonometricFunctions(unit)) {
        for (const Argument& a : angles) {
          if (a.Fits(precision)) ExpectLastDigit(f.name, f.engine, f.reference, a, Snap::kToZero, f.pole);
        }
      }
    }
  });
}

TEST_F(LastDigitsTest, RandomAnglesInEveryUnit) {
  std::mt19937_64 random(kSeed);
  SCOPED_TRACE("seed " + std::to_string(kSeed));
  AtEveryPrecision([&](int precision) {
    for (const AngleUnit unit : {ANGLE_RADIANS, ANGLE_DEGREES, ANGLE_GRADS}) {
      for (const Trigonometric& f : TrigonometricFunctions(unit)) {
        for (int i = 0; i < 2; ++i) {
          ExpectLastDigit(f.name, f.engine, f.reference, RandomArgument(random, precision, 12),
                          Snap::kToZero, f.pole);
        }
      }
    }
  });
}

// e^x up to the bounds +-100000, integers (no series) and random fractions.
TEST_F(LastDigitsTest, ExponentialOfLargeArguments) {
  std::mt19937_64 random(kSeed);
  SCOPED_TRACE("seed " + std::to_string(kSeed));
  const EngineFunction exp = [](Rational& x) { RatExp(x); };
  const ReferenceFunction reference = [](mpfr_ptr r, mpfr_ptr x) { mpfr_exp(r, x, MPFR_RNDN); };
  AtEveryPrecision([&](int precision) {
    std::vector<Argument> arguments = {{"1", 5}, {"-1", 5}, {"77777", 0}};
    arguments.push_back({"-9999995", -2});
    for (int i = 0; i < 3; ++i) arguments.push_back(RandomArgument(random, precision, 5));
    for (const Argument& a : arguments) {
      if (a.Fits(precision)) ExpectLastDigit("exp", exp, reference, a);
    }
  });
}

// x^n for counts up to 43429 (any base below 10 stays within e^100000): the trimming of each
// squaring adds up.
TEST_F(LastDigitsTest, PowersWithLargeIntegerCounts) {
  std::mt19937_64 random(kSeed);
  SCOPED_TRACE("seed " + std::to_string(kSeed));
  AtEveryPrecision([&](int precision) {
    for (int i = 0; i < 4; ++i) {
      const Argument base{RandomDigits(random, precision, true), 1 - precision};
      uint64_t countLimit = 43430;
      for (int digits = precision; digits < 5; ++digits) countLimit /= 10;
      const std::string count = std::to_string(2 + random() % (countLimit - 2));
      ExpectLastDigit(
          ("x^" + count).c_str(), [&](Rational& x) { RatPow(x, *Value(count)); },
          [&](mpfr_ptr r, mpfr_ptr x) {
            mpfr_pow_ui(r, x, std::stoul(count), MPFR_RNDN);
          },
          base);
    }
  });
}

// Square and cube roots (Inv x^2, Inv x^3) of the extremes of the entry, +-9999 in the
// exponent, and of random values of any size.
TEST_F(LastDigitsTest, RootsOfTheLargestAndSmallestEntries) {
  std::mt19937_64 random(kSeed);
  SCOPED_TRACE("seed " + std::to_string(kSeed));
  const struct {
    const char* name;
    EngineFunction engine;
    ReferenceFunction reference;
  } roots[] = {
      {"sqrt", [](Rational& x) { RatRoot(x, *RAT_TWO); },
       [](mpfr_ptr r, mpfr_ptr x) { mpfr_sqrt(r, x, MPFR_RNDN); }},
      {"cbrt", [](Rational& x) { RatRoot(x, *RatFromInt(3)); },
       [](mpfr_ptr r, mpfr_ptr x) { mpfr_cbrt(r, x, MPFR_RNDN); }},
  };
  AtEveryPrecision([&](int precision) {
    const std::string nines(static_cast<size_t>(precision), '9');
    // digits * 10^exponent with the shown exponent at +-9999.
    std::vector<Argument> arguments = {{nines, 9999 - (precision - 1)},
                                       {"1", 9999},
                                       {nines, -9999 - (precision - 1)},
                                       {"1", -9999}};
    for (int i = 0; i < 2; ++i) {
      const int shownExponent = static_cast<int>(random() % 19999) - 9999;
      arguments.push_back({RandomDigits(random, precision, false), shownExponent - (precision - 1)});
    }
    for (const auto& root : roots) {
      for (const Argument& a : arguments) ExpectLastDigit(root.name, root.engine, root.reference, a);
    }
  });
}

}  // namespace
