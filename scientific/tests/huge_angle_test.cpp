// huge_angle_test.cpp: angles far longer than any typed number (millions of digits, as n! makes
// them): degrees and grads are reduced by the short full turn however long the angle; radians by
// 2 pi to as many digits, against MPFR's own reduction, up to the largest value held.
#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "mpfr_support.h"
#include "scientific_test_support.h"

namespace {

using scientific_test::DecimalText;
using scientific_test::Mpfr;
using scientific_test::Mpz;
using scientific_test::ScientificTest;
using scientific_test::Show;
using scientific_test::WithinOneUlp;

class HugeAngleTest : public ScientificTest {};

// n (2^31)^words + addend, a long integer with low words zero.
NumberPtr LongInteger(int32_t words, int32_t addend) {
  NumberPtr n = NumFromInt(1, WORD_BASE);
  n->exponent = words;
  NumAdd(n, *NumFromInt(addend, WORD_BASE), WORD_BASE);
  return n;
}

// (turn * 2^(31 words) + offset) * 3 / 3: an angle of about 9.3 million decimal digits for a
// million words, more radix digits than the Number limit has words, held over the denominator 3.
RationalPtr HugeAngle(int32_t turn, int32_t offset, int32_t words) {
  NumberPtr numerator = LongInteger(words, 0);
  NumMul(numerator, *NumFromInt(turn, WORD_BASE));
  NumAdd(numerator, *NumFromInt(offset, WORD_BASE), WORD_BASE);
  NumMul(numerator, *NumFromInt(3, WORD_BASE));
  return RatFromParts(std::move(numerator), NumFromInt(3, WORD_BASE));
}

TEST_F(HugeAngleTest, DegreesAndGradsOfMillionsOfDigitsAreReduced) {
  constexpr int32_t kWords = 1000000;
  RationalPtr degrees = HugeAngle(360, 30, kWords);
  RatSin(*degrees, ANGLE_DEGREES);
  EXPECT_EQ(Show(*degrees), "5.e-1");
  RationalPtr grads = HugeAngle(400, 100, kWords);
  RatSin(*grads, ANGLE_GRADS);
  EXPECT_EQ(Show(*grads), "1.e+0");
  EXPECT_EQ(EnginePrecision, 32);
}

void SetMpz(mpz_ptr result, const Number& n) {
  mpz_import(result, static_cast<size_t>(n.count), -1, sizeof(uint32_t), 0, 1, n.digits);
  mpz_mul_2exp(result, result, static_cast<mp_bitcnt_t>(WORD_BITS) * n.exponent);
  if (n.sign < 0) mpz_neg(result, result);
}

// sin, cos and tan of the radian angle n! / divisor at P32 and P64 against MPFR's, which reduces
// the angle by its own pi (the angle held exactly at its bits and 256 more); only sin at P32
// when not `everyFunction` (each call forms its own 2 pi to the angle's digits).
void ExpectRadiansAsMpfr(uint32_t n, int32_t divisor, bool everyFunction = true) {
  SCOPED_TRACE(std::to_string(n) + "! / " + std::to_string(divisor));
  RationalPtr angle = RatFromParts(NumFactorial(n), NumFromInt(divisor, WORD_BASE));
  Mpz numerator;
  SetMpz(numerator.get(), *angle->numerator);
  const auto bits = static_cast<mpfr_prec_t>(mpz_sizeinbase(numerator.get(), 2)) + 256;
  Mpfr x(bits);
  mpfr_set_z(x.get(), numerator.get(), MPFR_RNDN);
  mpfr_div_ui(x.get(), x.get(), static_cast<unsigned long>(divisor), MPFR_RNDN);
  struct Function {
    const char* name;
    void (*tesmo)(Rational&, AngleUnit);
    int (*reference)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
  };
  const Function functions[] = {{"sin", RatSin, mpfr_sin}, {"cos", RatCos, mpfr_cos},
                                {"tan", RatTan, mpfr_tan}};
  for (const int32_t precision : {32, 64}) {
    if (!everyFunction && precision != 32) continue;
    EngineSetup(10, precision);
    for (const Function& function : functions) {
      if (!everyFunction && function.tesmo != RatSin) continue;
      SCOPED_TRACE(std::string(function.name) + " at " + std::to_string(precision) + " digits");
      RationalPtr value = RatCopy(*angle);
      function.tesmo(*value, ANGLE_RADIANS);
      Mpfr reference(256);
      function.reference(reference.get(), x.get(), MPFR_RNDN);
      EXPECT_TRUE(
          WithinOneUlp(Show(*value), DecimalText(reference.get(), precision + 8), precision));
      EXPECT_EQ(EnginePrecision, precision);
    }
  }
}

// Angles of 2,000 to a million decimal digits, over 1 and over 3; the largest only in the
// release build (seconds under the sanitizers).
TEST_F(HugeAngleTest, RadiansOfManyDigitsAreReducedAsByMpfr) {
  ExpectRadiansAsMpfr(800, 1);    // 1,977 digits
  ExpectRadiansAsMpfr(3000, 3);   // 9,131 digits
#ifdef NDEBUG
  ExpectRadiansAsMpfr(25206, 1);  // 100,001 digits
  ExpectRadiansAsMpfr(25206, 3);
  ExpectRadiansAsMpfr(205022, 3, false);  // 1,000,000 digits
#endif
}

// Past about 4.2 million words 2 pi to the angle's digits, and its products with the angle,
// are longer than the largest value held: they are formed under a raised capacity, and the
// remainder that leaves it is short. 2^(31 * 4200000) + 7 (130 million bits, 39 million
// digits); the reference was computed by MPFR 4.2 (mpfr_sin of the exact angle, at 256 bits),
// which takes 48 s on it: scripts/huge-angles.sh compares the largest angles with it live.
// Release build only (20 s there, far longer under the sanitizers).
TEST_F(HugeAngleTest, RadiansBeyondTheLargestValueHeldAreReduced) {
#ifdef NDEBUG
  NumberPtr numerator = LongInteger(4200000, 7);
  RationalPtr radians = RatFromParts(std::move(numerator), NumFromInt(1, WORD_BASE));
  RatSin(*radians, ANGLE_RADIANS);
  // reference: MPFR, -6.842916107965178874244526917799796872411e-01
  EXPECT_EQ(Show(*radians), "-6.8429161079651788742445269177998e-1");
  EXPECT_EQ(EnginePrecision, 32);
  EXPECT_EQ(NumberCapacityWords(), MaxNumberWords);
#else
  GTEST_SKIP() << "release build only";
#endif
}

// The largest angle held (2^23 words, all ones) is reduced, not refused: it is still at work
// when it is stopped after 2 s (it takes about 50 s whole; a stopped reduction may end in an
// error of its partial values, which the command core shows as the cancellation), and its
// capacity raise is gone.
TEST_F(HugeAngleTest, TheLargestRadianAngleIsReducedNotRefused) {
  NumberPtr numerator = NumAlloc(MaxNumberWords);
  std::fill(numerator->digits, numerator->digits + MaxNumberWords, WORD_MASK);
  numerator->count = MaxNumberWords;
  numerator->sign = 1;
  RationalPtr radians = RatFromParts(std::move(numerator), NumFromInt(1, WORD_BASE));
  std::atomic<bool> stopped{false};
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    stopped = true;
    EngineAbort = 1;
  });
  std::string ended = "finished";
  try {
    RatSin(*radians, ANGLE_RADIANS);
  } catch (const EngineError& error) {
    ended = EngineErrorName(error.code());
  }
  const bool stillAtWork = stopped;
  stopper.join();
  EXPECT_TRUE(stillAtWork || ended == "finished") << "ended before the stop: " << ended;
  EXPECT_EQ(NumberCapacityWords(), MaxNumberWords);
}

// The same live against MPFR for angles of ten million digits up to the largest held (2^23
// words: 50 s and 1 GB here, MPFR some minutes), sin and cos at 32 and 64 digits: run by
// scripts/huge-angles.sh (TESMO_HUGE_ANGLES=1), skipped otherwise.
TEST_F(HugeAngleTest, TheLargestRadianAnglesAreReducedAsByMpfr) {
  if (std::getenv("TESMO_HUGE_ANGLES") == nullptr) GTEST_SKIP() << "TESMO_HUGE_ANGLES is not set";
  // 2^(31 words) + 7, of words + 1 words (the sum's record takes a word more: the largest is
  // a word below the limit): 10.2, 39 and 78 million digits.
  for (const int32_t words : {1100000, 4200000, MaxNumberWords - 2}) {
    SCOPED_TRACE(std::to_string(words) + " words");
    RationalPtr angle = RatFromParts(LongInteger(words, 7), NumFromInt(1, WORD_BASE));
    Mpz numerator;
    SetMpz(numerator.get(), *angle->numerator);
    Mpfr x(static_cast<mpfr_prec_t>(mpz_sizeinbase(numerator.get(), 2)) + 64);
    mpfr_set_z(x.get(), numerator.get(), MPFR_RNDN);
    Mpfr sine(256), cosine(256);
    mpfr_sin_cos(sine.get(), cosine.get(), x.get(), MPFR_RNDN);
    for (const int32_t precision : {32, 64}) {
      EngineSetup(10, precision);
      RationalPtr sin = RatCopy(*angle);
      RatSin(*sin, ANGLE_RADIANS);
      EXPECT_TRUE(WithinOneUlp(Show(*sin), DecimalText(sine.get(), precision + 8), precision));
      RationalPtr cos = RatCopy(*angle);
      RatCos(*cos, ANGLE_RADIANS);
      EXPECT_TRUE(WithinOneUlp(Show(*cos), DecimalText(cosine.get(), precision + 8), precision));
    }
  }
}

}  // namespace
