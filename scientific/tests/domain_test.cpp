// domain_test.cpp: where the domains of the power and the hyperbolic sine end: negative bases
// take only the odd roots of the reciprocal, and sinh is bounded by |x| <= 100000 on both sides.
#include <gtest/gtest.h>

#include <string>

#include "scientific_test_support.h"

namespace {

using namespace scientific_test;

class DomainTest : public ScientificTest {};

// A negative base has a real power only when 1/y is an odd integer (within the tolerance) and
// y lies in (-1, 0); every other fractional exponent is refused. References: mpmath, 60 digits.
TEST_F(DomainTest, NegativeBasesTakeOnlyInversesOfOddIntegers) {
  const struct {
    const char* base;
    const char* exponent;  // "1/n" forms are built as 1 / n
    const char* reference;  // nullptr: refused
  } cases[] = {
      {"-8", "1/-3", "-0.5"},
      {"-32", "-0.2", "-0.5"},
      {"-3", "-0.2", "-0.802741561760230682095169538063718109700119006196169078315595"},
      {"-7", "1/-7", "-0.757306542124553170912864719948254580260022423988938217812737"},
      // 1/y = 3 + 10^-34 is 3 within the tolerance 10^-32.
      {"-8", "1/-3.0000000000000000000000000000000001", "-0.5"},
      {"-8.95", "-0.9", nullptr},    // 1/y = -1.11...
      {"-52", "1/-5.3", nullptr},    // the 5.3rd root
      {"-8", "-0.4", nullptr},       // 1/y = -2.5
      {"-8", "-0.5", nullptr},       // an even root
      {"-8", "1/-4", nullptr},
      {"-8", "-0.75", nullptr},      // 1/y = -4/3
      {"-8", "1/-3.001", nullptr},
      {"-8", "1/3", nullptr},        // the cube root through Inv x^3 stays refused
      {"-8", "0.5", nullptr},
      {"-8", "1.5", nullptr},
      {"-8", "-1.5", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.base) + " ^ " + c.exponent);
    RationalPtr exponent;
    const std::string text = c.exponent;
    if (text.rfind("1/", 0) == 0) {
      exponent = RatCopy(*RAT_ONE);
      RatDiv(*exponent, *Value(text.substr(2)));
    } else {
      exponent = Value(text);
    }
    RationalPtr x = Value(c.base);
    const uint32_t error = ErrorOf([&] { RatPow(*x, *exponent); });
    if (c.reference == nullptr) {
      EXPECT_EQ(error, ENGINE_INVALID_INPUT) << "gave " << Show(*x);
    } else {
      ASSERT_EQ(error, 0u) << EngineErrorName(error);
      EXPECT_TRUE(WithinOneUlp(Show(*x), c.reference, 32));
    }
  }
  // The root key forms 1/y itself: the 5.3rd root of -52 is refused, the 5th root of -32 is -2.
  RationalPtr root = Value("-52");
  EXPECT_EQ(ErrorOf([&] { RatRoot(*root, *Value("-5.3")); }), ENGINE_INVALID_INPUT);
  root = Value("-32");
  EXPECT_EQ(ErrorOf([&] { RatRoot(*root, *Value("-5")); }), 0u);
  EXPECT_TRUE(WithinOneUlp(Show(*root), "-0.5", 32));
}

// sinh is refused beyond 100000 in magnitude on both sides, and is odd: sinh(-x) = -sinh(x).
TEST_F(DomainTest, HyperbolicSineIsBoundedAndOddOnBothSides) {
  for (const char* refused : {"100001", "-100001", "-200000", "-1e10", "1e10"}) {
    RationalPtr x = Value(refused);
    EXPECT_EQ(ErrorOf([&] { RatSinh(*x); }), ENGINE_INVALID_INPUT) << refused;
  }
  // reference: mpmath, 60 digits
  const struct {
    const char* x;
    const char* reference;
  } values[] = {
      {"-100000", "-1.40333168021306158965919290928587135426818313528294327269372e+43429"},
      {"-3", "-10.0178749274099018989745936194658280601781041231828634644057"},
      {"-1.5", "-2.12927945509481749683438749467763164883178911950429386401441"},
  };
  for (const auto& c : values) {
    RationalPtr x = Value(c.x);
    ASSERT_EQ(ErrorOf([&] { RatSinh(*x); }), 0u) << c.x;
    EXPECT_TRUE(WithinOneUlp(Show(*x), c.reference, 32)) << c.x;
  }
  for (const char* magnitude : {"1", "1.5", "3", "250.75", "99999.5"}) {
    RationalPtr positive = Value(magnitude);
    RationalPtr negative = Value(std::string("-") + magnitude);
    RatSinh(*positive);
    RatSinh(*negative);
    RatNegate(*negative);
    EXPECT_TRUE(RatEqual(*positive, *negative)) << magnitude;
  }
}

}  // namespace
