// gamma_test.cpp: the factorial key of non-integers (Gamma(x + 1)) against MPFR's gamma with a
// decimal rounding reference at every precision 1 to 64, on random and edge arguments; the
// Stirling coefficients; the refusals and the size limit; the values beyond the exact rounding.
#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "decimal_reference.h"
#include "mpfr_support.h"
#include "scientific_test_support.h"
#include "stirling_coefficients.h"

namespace scientific_test {
namespace {

// Gamma(x + 1) in MPFR. x + 1 is formed exactly (a precision wide enough for both ends of the
// sum), except for |x| < 2^-70, where its rounding moves Gamma by far less than an ulp.
void FactorialMpfr(mpfr_ptr out, mpfr_ptr x, mpfr_ptr) {
  const mpfr_prec_t bits = mpfr_get_prec(x);
  const long exponent = mpfr_zero_p(x) ? 0 : static_cast<long>(mpfr_get_exp(x));
  const long below = std::min<long>(std::max<long>(1 - exponent, 0), 70);
  Mpfr shifted(bits + below + 2);
  mpfr_add_ui(shifted.get(), x, 1, MPFR_RNDN);
  mpfr_gamma(out, shifted.get(), MPFR_RNDN);
}

const Function kFactorial{"factorial", 1, [](Rational& x, const Rational&) { RoundedFactorial(x); },
                          FactorialMpfr};

std::string Digits(std::mt19937_64& random, int count) {
  std::uniform_int_distribution<int> digit(0, 9);
  std::string text;
  for (int i = 0; i < count; ++i) text += static_cast<char>('0' + digit(random));
  return text;
}

// The arguments of one precision, `size` of each family, each at most `digits` digits as the
// entry would hold them at that precision.
std::vector<std::pair<std::string, std::string>> Arguments(std::mt19937_64& random, int digits,
                                                           int size) {
  std::vector<std::pair<std::string, std::string>> out;  // family, argument
  std::uniform_int_distribution<int> small(1, 60);
  std::uniform_int_distribution<int> upTo3000(0, 3000);
  std::uniform_int_distribution<int> huge(1000, 16000);
  std::uniform_int_distribution<int> farther(16000, 100000);
  std::bernoulli_distribution coin(0.5);
  for (int i = 0; i < size; ++i) {
    const std::string sign = coin(random) ? "-" : "";
    out.push_back({"random", sign + RandomDecimal(random, digits, -3, 3)});
    const std::string half = std::to_string(upTo3000(random)) + ".5";
    if (static_cast<int>(half.size()) - 1 <= digits) out.push_back({"half-integer", sign + half});
    // -n + 10^-k and -n - 10^-k: next to the poles, from both sides.
    const std::string n = std::to_string(small(random));
    if (const int places = digits - static_cast<int>(n.size()); places >= 1) {
      const int k = std::uniform_int_distribution<int>(1, places)(random);
      const std::string tail = std::string(static_cast<size_t>(k - 1), '0') + "1";
      if (coin(random)) {
        out.push_back({"near a pole", "-" + n + "." + tail});
      } else {
        // -(n - 1) - (1 - 10^-k) = -n + 10^-k
        const std::string nines = std::string(static_cast<size_t>(k), '9');
        out.push_back({"near a pole", "-" + std::to_string(std::stoi(n) - 1) + "." + nines});
      }
    }
    // Tiny, positive: a negative one has a negligible fraction at every precision and is
    // refused as the negative integer 0 it nearly is.
    out.push_back({"tiny", RandomDecimal(random, digits, -9999, -5)});
    // Just above -1: -1 + 10^-k, -1 + a few digits at 10^-k.
    const int k = std::uniform_int_distribution<int>(1, digits)(random);
    out.push_back({"just above -1", "-0." + std::string(static_cast<size_t>(k), '9')});
    out.push_back({"just above -1", "-" + RandomDecimal(random, digits, -1, -1)});
    // Large: results up to about 10^64000, and every other one up to 10^460000, beyond 2^2^18,
    // where the rounding scales by a power of ten known from below.
    const int whole = coin(random) ? huge(random) : farther(random);
    const int room = digits - static_cast<int>(std::to_string(whole).size());
    if (room >= 1) {
      out.push_back({"large", std::to_string(whole) + "." + Digits(random, room - 1) + "1"});
    }
    // Far left of 0 (the reflection), results down to about 10^-64000.
    const std::string left = std::to_string(whole / 4);
    if (static_cast<int>(left.size()) < digits) {
      const int places = digits - static_cast<int>(left.size());
      out.push_back({"far left", "-" + left + "." + Digits(random, places - 1) + "3"});
    }
  }
  return out;
}

struct Counts {
  int checked = 0;
  int mismatched = 0;
  int refused = 0;
  int integers = 0;
  int undecidedReference = 0;
};

class GammaTest : public ScientificTest {};

// The lean slice: every precision 1 to 64, one argument of each family. TESMO_GAMMA_SEED and
// TESMO_GAMMA_SIZE (arguments per family and precision) run it longer.
TEST_F(GammaTest, NonIntegerFactorialMatchesTheExactValueRoundedAtEveryPrecision) {
  const char* seedText = std::getenv("TESMO_GAMMA_SEED");
  const char* sizeText = std::getenv("TESMO_GAMMA_SIZE");
  const uint64_t seed = seedText ? std::strtoull(seedText, nullptr, 10) : 24;
  const int size = sizeText ? std::atoi(sizeText) : 1;
  std::mt19937_64 random(seed);
  const RoundingCounts before = RoundingStatistics();
  std::map<std::string, Counts> counts;
  std::vector<std::string> failures;
  for (int digits = 1; digits <= 64; ++digits) {
    for (const auto& [family, x] : Arguments(random, digits, size)) {
      EngineSetup(10, digits);
      Counts& c = counts[family];
      RationalPtr fraction = Value(x);
      RatFrac(*fraction);
      if (RatIsZero(*fraction)) {
        // An integer (a random draw such as 8.03e2): the exact product's path, not Gamma's;
        // a negative one is refused.
        if (x.front() == '-') {
          EXPECT_EQ(ErrorOf([&] { RoundedFactorial(*Value(x)); }), ENGINE_INVALID_INPUT) << x;
        }
        ++c.integers;
        continue;
      }
      const std::optional<Decimal10> expected = Reference(kFactorial, x, "", digits);
      if (!expected) {
        ++c.undecidedReference;
        continue;
      }
      RationalPtr value = Value(x);
      try {
        RoundedFactorial(*value);
      } catch (const EngineError& error) {
        // The only refusal of an argument with a value: a negative one whose fraction is
        // negligible, taken for the negative integer it nearly is.
        RationalPtr held = Value(x);
        RatFrac(*held);
        EXPECT_TRUE(error.code() == ENGINE_INVALID_INPUT && x.front() == '-' && IsNegligible(*held))
            << x << "! P" << digits << ": " << std::hex << error.code() << std::dec;
        ++c.refused;
        continue;
      }
      ++c.checked;
      const Decimal10 got = FromRounded(RoundToDigits(*value, 10, digits));
      if (!(got == *expected)) {
        ++c.mismatched;
        if (failures.size() < 20) {
          failures.push_back(x + "! P" + std::to_string(digits) + ": " + Describe(got) +
                             " expected " + Describe(*expected));
        }
      }
    }
  }
  const RoundingCounts& after = RoundingStatistics();
  int mismatches = 0;
  int checked = 0;
  for (const auto& [family, c] : counts) {
    std::printf("%-14s checked %5d mismatched %d refused %d integers %d reference undecided %d\n",
                family.c_str(), c.checked, c.mismatched, c.refused, c.integers,
                c.undecidedReference);
    mismatches += c.mismatched;
    checked += c.checked;
  }
  std::printf("seed %llu: evaluations beyond the first: %llu of %llu results; undecided %llu\n",
              static_cast<unsigned long long>(seed),
              static_cast<unsigned long long>(after.reevaluations - before.reevaluations),
              static_cast<unsigned long long>(after.calls - before.calls),
              static_cast<unsigned long long>(after.undecided - before.undecided));
  for (const std::string& failure : failures) ADD_FAILURE() << failure << " (seed " << seed << ")";
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(checked, 64 * 6 * size);  // the families above did reach the comparison
}

// Arguments whose factorial lies within 10^-4 to 10^-7 units of a tie at precision P: the
// closest to one among 40000 random P-digit arguments per P (a seeded search with mpmath at 40
// digits; distances in units of the P-th digit in the comments). Compared with the reference.
TEST_F(GammaTest, NearTiesRoundToTheirSide) {
  struct Case {
    int digits;
    const char* x;
  };
  const Case cases[] = {
      {2, "68e-2"},          // 1.0e-4
      {3, "-249e-4"},        // 2.9e-5
      {3, "-157e-2"},        // 1.1e-4
      {4, "-5688e-2"},       // 1.7e-5
      {4, "5592e-3"},        // 4.1e-5
      {5, "-67643e-7"},      // 2.1e-5
      {6, "473215e-5"},      // 1.3e-5
      {7, "4482036e-8"},     // 1.7e-7
      {8, "-47257191e-5"},   // 1.2e-5
      // (9, -570579725e-11, 6.4e-6 units, is refused: its fraction is negligible at P 9)
      {9, "-479058272e-9"},  // 4.6e-5
      {10, "2741094403e-10"},  // 7.4e-6
      {11, "13064360019e-10"}, // 2.4e-6
      {12, "354369359411e-13"},  // 4.0e-5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EngineSetup(10, c.digits);
    const std::optional<Decimal10> expected = Reference(kFactorial, c.x, "", c.digits);
    ASSERT_TRUE(expected.has_value());
    RationalPtr value = Value(c.x);
    RoundedFactorial(*value);
    EXPECT_EQ(Describe(FromRounded(RoundToDigits(*value, 10, c.digits))), Describe(*expected));
  }
}

// Values the design's loop showed wrong in the last digit, and values that no loop over x can
// reach in time. References: MPFR's gamma at 200 bits, rounded to P digits by hand.
TEST_F(GammaTest, KnownValuesShowTheExactValueRounded) {
  struct Case {
    int digits;
    const char* x;
    const char* text;
  };
  const Case cases[] = {
      {32, "0.5", "8.8622692545275801364908374167057e-1"},   // sqrt(pi) / 2
      {32, "-0.5", "1.7724538509055160272981674833411e+0"},  // sqrt(pi)
      {32, "-1.5", "-3.5449077018110320545963349666823e+0"},
      // 9.48336756682479933625340546920495158...e307: the 33rd digit 5 rounds up.
      {32, "170.5", "9.483367566824799336253405469205e+307"},
      {32, "-100.5", "3.3704592739067170354191401911782e-157"},
      {3, "2.5", "3.32e+0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EngineSetup(10, c.digits);
    RationalPtr value = Value(c.x);
    RoundedFactorial(*value);
    EXPECT_EQ(Show(*value), c.text);
  }
}

// B_2k / (2k (2k - 1)) against the Bernoulli numbers B_2 .. B_10, B_20 (B_20 = -174611/330).
// An integer held over a denominator other than 1 (an entry with an exponent: 8.03e2 is
// 80300/100) has the exact factorial, the same record as the integer over 1: the downward loop
// over the parts as held once trimmed it to a wrong last digit at low precisions.
TEST_F(GammaTest, AnIntegerOverAnyDenominatorHasTheExactFactorial) {
  for (const int32_t digits : {2, 9, 32}) {
    SCOPED_TRACE(digits);
    EngineSetup(10, digits + 3);  // the entry keeps the digits of 8.03e2 and 2.5e1
    for (const char* text : {"8.03e2", "2.5e1", "1.2e3"}) {
      RationalPtr held = Value(text);
      EngineSetup(10, digits);
      RationalPtr whole = RatCopy(*held);
      RatInt(*whole);
      ASSERT_FALSE(NumEqual(*held->denominator, *NUM_ONE)) << text;
      RoundedFactorial(*held);
      RatFactorial(*whole);
      EXPECT_TRUE(NumEqual(*held->numerator, *whole->numerator)) << text;
      EXPECT_TRUE(NumEqual(*held->denominator, *NUM_ONE)) << text;
      EngineSetup(10, digits + 3);
    }
  }
}

TEST_F(GammaTest, StirlingCoefficientsAreTheBernoulliQuotients) {
  struct Case {
    int32_t k, numerator, denominator;
  };
  const Case cases[] = {{1, 1, 12},    {2, -1, 360},   {3, 1, 1260},
                        {4, -1, 1680}, {5, 1, 1188},   {10, -174611, 125400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    EXPECT_TRUE(RatEqual(StirlingCoefficient(c.k), *Ratio(c.numerator, c.denominator)));
  }
  // B_60 = -1215233140483755572040304994079820246041491 / 56786730 (the denominator by von
  // Staudt and Clausen: 2 3 5 7 11 13 31 61); c_30 = B_60 / 3540.
  RationalPtr expected = Value("-1215233140483755572040304994079820246041491");
  NumMul(expected->denominator, *NumFromInt(56786730, WORD_BASE));
  NumMul(expected->denominator, *NumFromInt(3540, WORD_BASE));
  EXPECT_TRUE(RatEqual(StirlingCoefficient(30), *expected));
  EXPECT_NEAR(StirlingCoefficientLog2(30), std::log2(2.1399949257225333e34 / 3540.0), 1e-6);
}

// The refusals: negative integers and negative arguments within a negligible fraction of one;
// values beyond the largest number the engine holds, at once (no loop over x). Just inside the
// pole, a value.
TEST_F(GammaTest, RefusalsAndTheSizeLimit) {
  struct Case {
    const char* x;
    const char* plus;  // added exactly, for arguments longer than an entry
    uint32_t error;
  };
  const Case cases[] = {
      {"-1", "0", ENGINE_INVALID_INPUT},
      {"-3.0000000000000000000000000000000000000001", "0", ENGINE_INVALID_INPUT},
      {"-3", "1e-40", 0},  // the fraction -(1 - 10^-40) is not negligible
      {"1000000000000000.5", "0", ENGINE_OUT_OF_MEMORY},
      {"1e100", "0.5", ENGINE_OUT_OF_MEMORY},
      {"123456789.5", "0", ENGINE_OUT_OF_MEMORY},
      {"1000000000", "0.5", ENGINE_OUT_OF_MEMORY},
      {"-123456789.5", "0", ENGINE_OUT_OF_MEMORY},  // below the smallest number held
      {"9999999.5", "0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    RationalPtr value = Value(c.x);
    RatAdd(*value, *Value(c.plus));
    EXPECT_EQ(ErrorOf([&] { RoundedFactorial(*value); }), c.error);
  }
}

// An MPFR value of a Rational: its parts are integers in base 2^31 with word exponents.
void ToMpfr(mpfr_ptr out, const Rational& r) {
  Mpz parts[2];
  const Number* numbers[2] = {r.numerator.get(), r.denominator.get()};
  Mpfr part(mpfr_get_prec(out)), denominator(mpfr_get_prec(out));
  for (int i = 0; i < 2; ++i) {
    for (int32_t d = numbers[i]->count; d-- > 0;) {
      mpz_mul_2exp(parts[i].get(), parts[i].get(), WORD_BITS);
      mpz_add_ui(parts[i].get(), parts[i].get(), numbers[i]->digits[d]);
    }
    if (numbers[i]->sign < 0) mpz_neg(parts[i].get(), parts[i].get());
  }
  mpfr_set_z_2exp(part.get(), parts[0].get(), static_cast<long>(r.numerator->exponent) * WORD_BITS,
                  MPFR_RNDN);
  mpfr_set_z_2exp(denominator.get(), parts[1].get(),
                  static_cast<long>(r.denominator->exponent) * WORD_BITS, MPFR_RNDN);
  mpfr_div(out, part.get(), denominator.get(), MPFR_RNDN);
}

// Far beyond 2^262144 (or below its inverse), where the display rounds through a power of ten
// known from below: the value shown is MPFR's rounded (its decimal rounding at 1000 bits, for
// results up to 10^460000), and the value held lies within a unit of the P-th digit of it for
// the largest arguments (9999999.5! has 65 million digits).
TEST_F(GammaTest, ValuesFarFromOneShowTheirDigits) {
  const char* arguments[] = {"99999.5", "9999999.5", "-99999.5", "20000.25", "-3000000.75"};
  for (const int digits : {1, 32, 64}) {
    for (const char* x : arguments) {
      SCOPED_TRACE(std::string(x) + " P" + std::to_string(digits));
      EngineSetup(10, digits);
      RationalPtr value = Value(x);
      RoundedFactorial(*value);
      Mpfr argument(1000), expected(1000), got(1000), ratio(1000);
      SetDecimal(argument.get(), x, MPFR_RNDN);
      FactorialMpfr(expected.get(), argument.get(), nullptr);
      ToMpfr(got.get(), *value);
      mpfr_div(ratio.get(), got.get(), expected.get(), MPFR_RNDN);
      mpfr_sub_ui(ratio.get(), ratio.get(), 1, MPFR_RNDN);
      EXPECT_LT(std::fabs(mpfr_get_d(ratio.get(), MPFR_RNDN)), std::pow(10.0, -digits))
          << DecimalText(got.get()) << " expected " << DecimalText(expected.get());
      if (std::labs(mpfr_get_exp(expected.get())) < 2000000) {
        EXPECT_EQ(Describe(FromRounded(RoundToDigits(*value, 10, digits))),
                  Describe(RoundMpfr(expected.get(), digits)));
      }
    }
  }
}

// GammaWithBound's contract at the precisions the rounding test runs (the user's 1 to 64 and
// its guard digits, doubled up to the cap): |value - Gamma(z)| <= bound, and the bound is tight
// enough to decide (within 14 digits of the running precision). Reference: MPFR at 3000 bits.
TEST_F(GammaTest, TheBoundHoldsAndIsTightAtEveryWorkingPrecision) {
  const char* arguments[] = {"1.5",   "0.001", "-0.5",     "-20.25",      "171.5",
                             "1e-30", "-7.9999999999999999999", "3000.125", "-1234.5678"};
  for (const int32_t precision : {19, 50, 82, 146, 274, 392}) {
    EngineSetup(10, precision);
    for (const char* z : arguments) {
      SCOPED_TRACE(std::string(z) + " at " + std::to_string(precision) + " digits");
      const RationalPtr argument = Value(z);
      const Approximation a = GammaWithBound(*argument);
      Mpfr exact(3000), x(3000), value(3000), bound(3000), error(3000), relative(3000);
      SetDecimal(x.get(), z, MPFR_RNDN);
      mpfr_gamma(exact.get(), x.get(), MPFR_RNDN);
      ToMpfr(value.get(), *a.value);
      ToMpfr(bound.get(), *a.bound);
      mpfr_sub(error.get(), value.get(), exact.get(), MPFR_RNDN);
      mpfr_abs(error.get(), error.get(), MPFR_RNDN);
      EXPECT_LE(mpfr_cmp(error.get(), bound.get()), 0)
          << "error " << DecimalText(error.get(), 5) << " bound " << DecimalText(bound.get(), 5);
      mpfr_div(relative.get(), bound.get(), exact.get(), MPFR_RNDN);
      mpfr_abs(relative.get(), relative.get(), MPFR_RNDN);
      mpfr_log10(relative.get(), relative.get(), MPFR_RNDN);  // below 10^-308 as well
      EXPECT_LT(mpfr_get_d(relative.get(), MPFR_RNDN), 14 - precision);
    }
  }
}

// Every allocation of an evaluation failed in turn: the error is the engine's out-of-memory,
// nothing leaks, the set-up is restored, and the run that meets no failure gives the value.
// The coefficient list and ln(2 pi) / 2 are made by a first run; they are kept by design.
TEST_F(GammaTest, AFailedAllocationRaisesOutOfMemoryAndLeaksNothing) {
  for (const char* x : {"0.5", "-40.25"}) {
    SCOPED_TRACE(x);
    EngineSetup(10, 5);
    RationalPtr expected = Value(x);
    RoundedFactorial(*expected);
    const int64_t live = EngineLiveBlocks();
    int restoredSetups = 0;
    for (int64_t ordinal = 1;; ++ordinal) {
      RationalPtr value = Value(x);
      EngineFailAllocation(ordinal);
      uint32_t error = 0;
      try {
        RoundedFactorial(*value);
      } catch (const EngineError& e) {
        error = e.code();
      }
      const bool reached = EngineAllocationsSinceFailureSet() >= ordinal;
      EngineFailAllocation(0);
      ASSERT_EQ(EnginePrecision, 5) << "allocation " << ordinal;
      if (!reached) {
        EXPECT_EQ(error, 0u);
        EXPECT_TRUE(RatEqual(*value, *expected));
        EXPECT_GT(ordinal, 100);
        std::printf("%s: %lld allocations, %d in restoring set-ups\n", x,
                    static_cast<long long>(ordinal - 1), restoredSetups);
        break;
      }
      if (error == 0) {
        // Met by the set-up restored on the way out (a destructor, which cannot raise it): the
        // set-up before is kept whole and the value is the same.
        EXPECT_TRUE(RatEqual(*value, *expected)) << "allocation " << ordinal;
        ++restoredSetups;
      } else {
        ASSERT_EQ(error, ENGINE_OUT_OF_MEMORY) << "allocation " << ordinal;
      }
      value.reset();
      ASSERT_EQ(EngineLiveBlocks(), live) << "allocation " << ordinal;
    }
  }
}

// A stop request ends the evaluation at once, with a partial value or the cancellation: at
// P 5 the set-ups come from the table and the evaluation runs on the stopped series' partial
// values; at P 64 the raised set-up's constants would have to be computed and it stops there.
TEST_F(GammaTest, AStopEndsTheEvaluation) {
  for (const int digits : {5, 64}) {
  for (const char* x : {"0.5", "99999.5", "-5000.5", "1e-3000"}) {
    SCOPED_TRACE(std::string(x) + " P" + std::to_string(digits));
    EngineSetup(10, digits);
    RationalPtr value = Value(x);
    EngineAbort = 1;
    const uint32_t error = ErrorOf([&] { RoundedFactorial(*value); });
    EngineAbort = 0;
    EXPECT_TRUE(error == 0 || error == ENGINE_CANCELLED) << std::hex << error;
  }
  }
}

}  // namespace
}  // namespace scientific_test
