// identities_test.cpp: the functions agree with each other: Pythagoras, inverse pairs, the gamma
// function against the exact factorial and its own functional equations, and the two sides of
// each switch between formulas. Tolerances are stated per test; precision 32 throughout.
#include <gtest/gtest.h>

#include <string>

#include "scientific_test_support.h"

namespace {

using namespace scientific_test;

RationalPtr Abs(const Rational& value) {
  RationalPtr copy = RatCopy(value);
  copy->numerator->sign = 1;
  copy->denominator->sign = 1;
  return copy;
}

// |got - want| <= tolerance, or <= tolerance * |want| when `relative`.
::testing::AssertionResult Near(const Rational& got, const Rational& want, const char* tolerance,
                                bool relative) {
  RationalPtr difference = RatCopy(got);
  RatSub(*difference, want);
  difference = Abs(*difference);
  RationalPtr bound = Value(tolerance);
  if (relative) RatMul(*bound, *Abs(want));
  if (RatLessEqual(*difference, *bound)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Show(got) << " and " << Show(want) << " differ by "
                                       << Show(*difference) << ", more than "
                                       << (relative ? "relative " : "") << tolerance;
}

template <typename Function>
RationalPtr Applied(const Rational& x, Function function) {
  RationalPtr result = RatCopy(x);
  function(*result);
  return result;
}

RationalPtr Sum(const Rational& a, const Rational& b) {
  RationalPtr result = RatCopy(a);
  RatAdd(*result, b);
  return result;
}

RationalPtr Product(const Rational& a, const Rational& b) {
  RationalPtr result = RatCopy(a);
  RatMul(*result, b);
  return result;
}

RationalPtr Quotient(const Rational& a, const Rational& b) {
  RationalPtr result = RatCopy(a);
  RatDiv(*result, b);
  return result;
}

using IdentityTest = ScientificTest;

// Each square carries at most about one unit in the 32nd digit.
TEST_F(IdentityTest, SineSquaredPlusCosineSquaredIsOne) {
  const struct {
    const char* angle;
    AngleUnit unit;
  } cases[] = {{"0.1", ANGLE_RADIANS},   {"1", ANGLE_RADIANS},      {"2.5", ANGLE_RADIANS},
               {"6", ANGLE_RADIANS},     {"-3", ANGLE_RADIANS},     {"1e20", ANGLE_RADIANS},
               {"123.4", ANGLE_DEGREES}, {"-1000000.5", ANGLE_DEGREES}, {"321", ANGLE_GRADS}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("angle ") + c.angle + " unit " + std::to_string(c.unit));
    RationalPtr sine = Applied(*Value(c.angle), [&](Rational& x) { RatSin(x, c.unit); });
    RationalPtr cosine = Applied(*Value(c.angle), [&](Rational& x) { RatCos(x, c.unit); });
    EXPECT_TRUE(Near(*Sum(*Product(*sine, *sine), *Product(*cosine, *cosine)), *RAT_ONE, "1e-30",
                     false));
  }
}

// ln x carries an absolute error of about |ln x| units of 10^-32, which exp turns into the
// same relative error: at most 5e-31 for these arguments.
TEST_F(IdentityTest, ExponentialUndoesLogarithm) {
  for (const char* text : {"1e-20", "0.3", "2", "1.6487212707", "12345.678", "1e20"}) {
    SCOPED_TRACE(text);
    RationalPtr x = Value(text);
    RationalPtr roundTrip = Applied(*x, [](Rational& v) {
      RatLn(v);
      RatExp(v);
    });
    EXPECT_TRUE(Near(*roundTrip, *x, "1e-30", true));
  }
}

// Near an integer n the gamma path and the exact product meet:
// (n + d)! = n! (1 + d psi(n + 1)) + O(d^2). With d = +-1e-27 (not negligible at precision 32)
// the O(d^2) term is below 1e-53, so the gamma path must match the first-order value to the
// precision: relative 1e-30. The + side reaches Gamma(1e-27), the - side Gamma(1 - 1e-27).
TEST_F(IdentityTest, GammaPathMeetsTheIntegerFactorial) {
  // psi(n + 1) = 1 + 1/2 + ... + 1/n - Euler's gamma; reference: mpmath 1.3.0, 40 digits
  const struct {
    int32_t n;
    const char* digamma;
  } cases[] = {{1, "0.4227843350984671393934879099175975689578"},
               {3, "1.256117668431800472726821243250930902291"},
               {10, "2.351752589066721107647456163885851537212"}};
  for (const auto& c : cases) {
    RationalPtr exact = Applied(*RatFromInt(c.n), RatFactorial);
    for (const char* offset : {"1e-27", "-1e-27"}) {
      SCOPED_TRACE(std::to_string(c.n) + " + " + offset);
      RationalPtr nearby = Sum(*RatFromInt(c.n), *Value(offset));
      RatFactorial(*nearby);
      RationalPtr firstOrder = Sum(*RAT_ONE, *Product(*Value(offset), *Value(c.digamma)));
      EXPECT_TRUE(Near(*nearby, *Product(*exact, *firstOrder), "1e-30", true));
    }
  }
}

// Reflection Gamma(y) Gamma(1 - y) = pi / sin(pi y) and duplication
// Gamma(y) Gamma(y + 1/2) = 2^(1 - 2y) sqrt(pi) Gamma(2y), with Gamma(y) = (y - 1)!: three or
// four independent gamma evaluations against sine, powers and pi. Relative 1e-30.
TEST_F(IdentityTest, GammaSatisfiesReflectionAndDuplication) {
  auto gamma = [](const Rational& y) {
    RationalPtr x = RatCopy(y);
    RatSub(*x, *RAT_ONE);
    RatFactorial(*x);
    return x;
  };
  for (const char* text : {"0.3", "0.5", "0.77", "1.25", "-0.6"}) {
    SCOPED_TRACE(text);
    RationalPtr y = Value(text);
    RationalPtr complement = RatCopy(*RAT_ONE);
    RatSub(*complement, *y);
    RationalPtr sine = Product(*y, *RAT_PI);
    RatSinRadians(*sine);
    EXPECT_TRUE(Near(*Product(*gamma(*y), *gamma(*complement)), *Quotient(*RAT_PI, *sine),
                     "1e-30", true));

    RationalPtr shifted = Sum(*y, *RAT_HALF);
    RationalPtr doubled = Sum(*y, *y);
    RationalPtr power = RatCopy(*RAT_TWO);
    RationalPtr powerExponent = RatCopy(*RAT_ONE);
    RatSub(*powerExponent, *doubled);
    RatPow(*power, *powerExponent);
    RationalPtr rootPi = RatCopy(*RAT_PI);
    RatRoot(*rootPi, *RAT_TWO);
    EXPECT_TRUE(Near(*Product(*gamma(*y), *gamma(*shifted)),
                     *Product(*Product(*power, *rootPi), *gamma(*doubled)), "1e-30", true));
  }
}

// The arcsine loses at most 1/cos x units to the sine's rounding (14 at 1.5 radians).
TEST_F(IdentityTest, ArcsineUndoesSine) {
  const struct {
    const char* angle;
    AngleUnit unit;
  } cases[] = {{"0.1", ANGLE_RADIANS},  {"0.8", ANGLE_RADIANS}, {"1.2", ANGLE_RADIANS},
               {"1.5", ANGLE_RADIANS},  {"-1", ANGLE_RADIANS},  {"75", ANGLE_DEGREES},
               {"-58.3", ANGLE_DEGREES}, {"90.5", ANGLE_GRADS}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    RationalPtr x = Value(c.angle);
    RationalPtr roundTrip = Applied(*x, [&](Rational& v) {
      RatSin(v, c.unit);
      RatAsin(v, c.unit);
    });
    EXPECT_TRUE(Near(*roundTrip, *x, "1e-30", true));
  }
}

// tanh against sinh / cosh and against (e^2x - 1) / (e^2x + 1), which takes none of the
// series; cosh^2 - sinh^2 = 1 on both sides of the switch at 1. Relative 1e-30 for tanh,
// absolute 1e-30 for the difference of squares (each square below 9 carries < 1e-31).
TEST_F(IdentityTest, HyperbolicFunctionsAgree) {
  for (const char* text : {"0.3", "0.999", "1", "1.7", "2.5", "-0.6", "-4"}) {
    SCOPED_TRACE(text);
    RationalPtr x = Value(text);
    RationalPtr tanh = Applied(*x, RatTanh);
    RationalPtr sinh = Applied(*x, RatSinh);
    RationalPtr cosh = Applied(*x, RatCosh);
    EXPECT_TRUE(Near(*tanh, *Quotient(*sinh, *cosh), "1e-30", true));

    RationalPtr growth = Applied(*Sum(*x, *x), RatExp);
    RationalPtr above = RatCopy(*growth);
    RatSub(*above, *RAT_ONE);
    EXPECT_TRUE(Near(*tanh, *Quotient(*above, *Sum(*growth, *RAT_ONE)), "1e-30", true));

    RationalPtr squares = Product(*cosh, *cosh);
    RatSub(*squares, *Product(*sinh, *sinh));
    EXPECT_TRUE(Near(*squares, *RAT_ONE, "1e-30", false));
  }
}

// Across a switch between formulas the function must move by its slope and no more:
// f(a + d) - f(a) = d f'(a) + O(d^2) with d = 1e-20, so the O(d^2) term (< 1e-40) is far below
// the 1e-30 allowed for the two roundings. Any disagreement between the formulas shows as a jump.
TEST_F(IdentityTest, FormulasAgreeOnBothSidesOfEachSwitch) {
  const auto atan = [](Rational& x) { RatAtan(x, ANGLE_RADIANS); };
  const auto asin = [](Rational& x) { RatAsin(x, ANGLE_RADIANS); };
  // slope: 1/(1 + a^2) for atan, 1/sqrt(1 - a^2) for asin, 1/sqrt(1 + a^2) for asinh;
  // reference: mpmath 1.3.0, 40 digits
  const struct {
    const char* name;
    void (*function)(Rational&);
    const char* switchPoint;
    const char* slope;
  } cases[] = {
      {"atan", atan, "0.85", "0.580551523947750362844702467343976777939"},
      {"atan", atan, "-0.85", "0.580551523947750362844702467343976777939"},
      {"atan", atan, "2", "0.2"},
      {"atan", atan, "-2", "0.2"},
      {"asin", asin, "0.85", "1.898315991504997990702955794936877022837"},
      {"asin", asin, "-0.85", "1.898315991504997990702955794936877022837"},
      {"asinh", RatAsinh, "0.85", "0.7619393177594593476450854724815821422842"},
      {"asinh", RatAsinh, "-0.85", "0.7619393177594593476450854724815821422842"},
  };
  RationalPtr step = Value("1e-20");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + c.switchPoint);
    RationalPtr at = Value(c.switchPoint);
    RationalPtr rise = Product(*step, *Value(c.slope));
    RationalPtr value = Applied(*at, c.function);
    RationalPtr above = Sum(*at, *step);
    RationalPtr below = RatCopy(*at);
    RatSub(*below, *step);
    RationalPtr expectedAbove = Sum(*value, *rise);
    RationalPtr expectedBelow = RatCopy(*value);
    RatSub(*expectedBelow, *rise);
    EXPECT_TRUE(Near(*Applied(*above, c.function), *expectedAbove, "1e-30", false));
    EXPECT_TRUE(Near(*Applied(*below, c.function), *expectedBelow, "1e-30", false));
  }
}

}  // namespace
