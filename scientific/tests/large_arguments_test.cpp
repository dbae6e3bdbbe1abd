// large_arguments_test.cpp: trigonometric functions of angles up to the largest the entry
// allows, and the arctangent of large values, against MPFR (used by the tests only): exact
// integer reduction by GMP for degrees and grads, a sine at the angle's full length for radians.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mpfr_support.h"
#include "scientific_test_support.h"

namespace {

using namespace scientific_test;

// The integer mantissa * 10^exponent that an angle text such as "9.87e9999" stands for.
void IntegerOf(const std::string& angle, mpz_ptr out) {
  std::string mantissa = angle.substr(0, angle.find('e'));
  long exponent = angle.find('e') == std::string::npos ? 0 : std::stol(angle.substr(angle.find('e') + 1));
  const size_t point = mantissa.find('.');
  if (point != std::string::npos) {
    exponent -= static_cast<long>(mantissa.size() - point - 1);
    mantissa.erase(point, 1);
  }
  ASSERT_GE(exponent, 0) << "not an integer: " << angle;
  mpz_set_str(out, mantissa.c_str(), 10);
  Mpz power;
  mpz_ui_pow_ui(power.get(), 10, static_cast<unsigned long>(exponent));
  mpz_mul(out, out, power.get());
}

enum class Trig { kSin, kCos, kTan };

// sin, cos or tan of an integer angle in the unit, to 40 digits: degrees and grads reduced
// exactly by GMP, radians evaluated at the angle's own length plus 200 bits.
std::string Reference(const std::string& angle, AngleUnit unit, Trig function) {
  Mpz integer;
  IntegerOf(angle, integer.get());
  const mpfr_prec_t bits = static_cast<mpfr_prec_t>(mpz_sizeinbase(integer.get(), 2)) + 200;
  Mpfr x(bits), result(bits);
  if (unit == ANGLE_RADIANS) {
    mpfr_set_z(x.get(), integer.get(), MPFR_RNDN);
  } else {
    const unsigned long fullTurn = unit == ANGLE_DEGREES ? 360 : 400;
    Mpz remainder;
    mpz_tdiv_r_ui(remainder.get(), integer.get(), fullTurn);  // sign of the dividend
    Mpfr pi(bits);
    mpfr_const_pi(pi.get(), MPFR_RNDN);
    mpfr_set_z(x.get(), remainder.get(), MPFR_RNDN);
    mpfr_mul(x.get(), x.get(), pi.get(), MPFR_RNDN);
    mpfr_div_ui(x.get(), x.get(), fullTurn / 2, MPFR_RNDN);
    if (function != Trig::kCos && mpz_divisible_ui_p(remainder.get(), fullTurn / 2)) {
      return "0";  // sin and tan of a multiple of the half turn are exactly zero
    }
  }
  switch (function) {
    case Trig::kSin: mpfr_sin(result.get(), x.get(), MPFR_RNDN); break;
    case Trig::kCos: mpfr_cos(result.get(), x.get(), MPFR_RNDN); break;
    case Trig::kTan: mpfr_tan(result.get(), x.get(), MPFR_RNDN); break;
  }
  return DecimalText(result.get());
}

class LargeArgumentsTest : public ScientificTest {};

TEST_F(LargeArgumentsTest, IntegerAnglesAreReducedExactlyUpToTheLargestEntry) {
  const std::vector<std::string> angles = {
      "360000000000000000030",  // 360 * 10^18 + 30
      "123456789012345678901234567890123",
      "1e100",
      "-7.7e400",
      "1e809",
      "1e810",
      "1e900",
      "-1e1000",
      "1e2000",
      "1234567890123456789.5e4000",
      "1e9999",
      "9.8765432109876543210987654321098e9999",
      "-9.9999999999999999999999999999999e9999",
  };
  const struct {
    Trig function;
    void (*apply)(Rational&, AngleUnit);
    const char* name;
  } functions[] = {{Trig::kSin, RatSin, "sin"}, {Trig::kCos, RatCos, "cos"}, {Trig::kTan, RatTan, "tan"}};
  for (AngleUnit unit : {ANGLE_DEGREES, ANGLE_RADIANS, ANGLE_GRADS}) {
    for (const std::string& angle : angles) {
      for (const auto& f : functions) {
        // The longest angles take the sine only, to keep the run short.
        if (f.function != Trig::kSin && angle.size() > 8 && angle.find("e9999") != std::string::npos) {
          continue;
        }
        SCOPED_TRACE(std::string(f.name) + "(" + angle + ") in unit " + std::to_string(unit));
        const std::string reference = Reference(angle, unit, f.function);
        RationalPtr x = Value(angle);
        try {
          f.apply(*x, unit);
        } catch (const EngineError& error) {
          ADD_FAILURE() << "raised " << error.code();
          continue;
        }
        if (reference == "0") {
          EXPECT_TRUE(RatIsZero(*x)) << Show(*x);
        } else {
          EXPECT_TRUE(WithinOneUlp(Show(*x), reference, 32));
        }
        EXPECT_EQ(EnginePrecision, 32);
      }
    }
  }
}

// atan of +-10^k for k up to the largest exponent the entry takes: within a quarter turn, with
// the sign of x. Reference: MPFR at 200 bits.
TEST_F(LargeArgumentsTest, ArcTangentOfLargeValuesStaysWithinAQuarterTurn) {
  for (AngleUnit unit : {ANGLE_DEGREES, ANGLE_RADIANS, ANGLE_GRADS}) {
    for (int exponent : {1, 10, 20, 30, 31, 32, 33, 40, 50, 60, 64, 65, 70, 80, 100, 300, 1000, 9999}) {
      for (int sign : {1, -1}) {
        const std::string angle = std::string(sign < 0 ? "-" : "") + "1e" + std::to_string(exponent);
        SCOPED_TRACE("atan(" + angle + ") in unit " + std::to_string(unit));
        Mpfr x(200), result(200), pi(200);
        mpfr_set_str(x.get(), angle.c_str(), 10, MPFR_RNDN);
        mpfr_atan(result.get(), x.get(), MPFR_RNDN);
        if (unit != ANGLE_RADIANS) {
          mpfr_const_pi(pi.get(), MPFR_RNDN);
          mpfr_mul_ui(result.get(), result.get(), unit == ANGLE_DEGREES ? 180 : 200, MPFR_RNDN);
          mpfr_div(result.get(), result.get(), pi.get(), MPFR_RNDN);
        }
        RationalPtr value = Value(angle);
        RatAtan(*value, unit);
        EXPECT_TRUE(WithinOneUlp(Show(*value), DecimalText(result.get()), 32));
        if (unit == ANGLE_RADIANS) {  // the other units convert this value, trimming as they go
          RationalPtr quarterTurn = RatCopy(*RAT_HALF_PI);
          EXPECT_TRUE(RatLessEqual(*value, *quarterTurn)) << Show(*value);
          RatNegate(*quarterTurn);
          EXPECT_TRUE(RatGreaterEqual(*value, *quarterTurn)) << Show(*value);
        }
      }
    }
  }
}

}  // namespace
