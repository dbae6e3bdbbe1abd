// two_pi_test.cpp: 2 pi to many digits (the Chudnovsky series and the Pell fraction for
// sqrt(10005)) against MPFR's pi, within the promised radix^-(digits + 1) relative, in several
// radixes; and a stopped computation returns without a fault.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "mpfr_support.h"
#include "scientific_test_support.h"
#include "two_pi.h"

namespace {

using scientific_test::Mpfr;
using scientific_test::Mpz;
using scientific_test::ScientificTest;

class TwoPiTest : public ScientificTest {};

void SetMpfr(mpfr_ptr result, const Number& n) {
  Mpz integer;
  mpz_import(integer.get(), static_cast<size_t>(n.count), -1, sizeof(uint32_t), 0, 1, n.digits);
  if (n.sign < 0) mpz_neg(integer.get(), integer.get());
  mpfr_set_z(result, integer.get(), MPFR_RNDN);
  mpfr_mul_2si(result, result, static_cast<long>(WORD_BITS) * n.exponent, MPFR_RNDN);
}

// An upper bound of log_radix |TwoPiToDigits(digits) - 2 pi| / 2 pi (within a bit of it), from
// MPFR's pi with 64 bits and four words beyond the radix digits asked; -inf when the two agree
// to all of MPFR's bits.
double RelativeErrorDigits(int64_t digits) {
  RationalPtr twoPi = TwoPiToDigits(digits);
  const double radixBits = std::log2(static_cast<double>(EngineRadix));
  const auto bits = static_cast<mpfr_prec_t>(std::ceil((digits + 1) * radixBits)) + 64 +
                    static_cast<mpfr_prec_t>(WORD_BITS) * 4;
  Mpfr reference(bits), value(bits), denominator(bits);
  mpfr_const_pi(reference.get(), MPFR_RNDN);
  mpfr_mul_2ui(reference.get(), reference.get(), 1, MPFR_RNDN);
  SetMpfr(value.get(), *twoPi->numerator);
  SetMpfr(denominator.get(), *twoPi->denominator);
  mpfr_div(value.get(), value.get(), denominator.get(), MPFR_RNDN);
  mpfr_sub(value.get(), value.get(), reference.get(), MPFR_RNDN);
  if (mpfr_zero_p(value.get())) return -INFINITY;
  // |difference| < 2^e(difference) and 2 pi >= 2^(e(2 pi) - 1).
  const double errorBits =
      static_cast<double>(mpfr_get_exp(value.get()) - mpfr_get_exp(reference.get()) + 1);
  return errorBits / radixBits;
}

TEST_F(TwoPiTest, AgreesWithMpfrToTheDigitsAsked) {
  struct Case {
    int32_t radix;
    int64_t digits;
  };
  // A few terms of the series up to tens of thousands; radix 2 and 16 ask for more bits per
  // digit count than radix 10 and 3 for fewer.
  const Case cases[] = {{10, 1},    {10, 9},   {10, 32},    {10, 64},   {10, 300},
                        {10, 5000}, {10, 40000}, {2, 1000}, {16, 777},  {3, 2000}};
  for (const Case& c : cases) {
    SCOPED_TRACE("radix " + std::to_string(c.radix) + ", " + std::to_string(c.digits) + " digits");
    EngineSetup(c.radix, 32);
    EXPECT_LT(RelativeErrorDigits(c.digits), -(c.digits + 1.0));
  }
}

#ifdef NDEBUG
// A million decimal digits: under a second in the release build, longer under the sanitizers.
TEST_F(TwoPiTest, AgreesWithMpfrToAMillionDigits) {
  EXPECT_LT(RelativeErrorDigits(1000000), -1000001.0);
}
#endif

TEST_F(TwoPiTest, AStoppedComputationReturns) {
  for (const int delayMs : {0, 5, 40}) {
    SCOPED_TRACE("stopped after " + std::to_string(delayMs) + " ms");
    EngineAbort = 0;
    std::thread stopper([delayMs] {
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      EngineAbort = 1;
    });
    EXPECT_NO_THROW(TwoPiToDigits(3000000));
    stopper.join();
  }
  EngineAbort = 0;
}

}  // namespace
