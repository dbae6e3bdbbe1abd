// differential_integer_part.cpp: the integer part (RatInt, one exact division) against two
// independent references on seeded random values: the earlier way of taking it, a round trip
// through text at the working precision (kept here for that purpose only), and GMP's exact
// fractions following the definition: round half away from zero to the working precision, or to
// the integer digits and one more where the precision cannot hold them, then truncate.
#include <gmp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "differential_operands.h"
#include "gmp_values.h"
#include "magnitude.h"
#include "number_internal.h"
#include "test_support.h"

namespace {

// ---- The reference through text -------------------------------------------------------------

int64_t BitLength(const Number& n) {
  int64_t top = n.count;
  while (top > 0 && n.digits[top - 1] == 0) --top;
  if (top == 0) return 0;
  int64_t bits = 31 * (n.exponent + top - 1);
  for (uint32_t word = n.digits[top - 1]; word != 0; word >>= 1) ++bits;
  return bits;
}

// The radix digits of trunc(|a|), counted against powers of the radix.
int64_t IntegerDigitsCounted(const Rational& a) {
  const int64_t bitDifference = BitLength(*a.numerator) - BitLength(*a.denominator);
  if (bitDifference < 0) return 0;
  const double bitsPerDigit = std::log2(static_cast<double>(EngineRadix));
  int64_t power =
      std::max<int64_t>(0, static_cast<int64_t>((bitDifference - 1) / bitsPerDigit) - 1);
  NumberPtr bound = NumCopy(*NUM_RADIX);
  NumPowInt(bound, static_cast<int32_t>(power));
  NumMul(bound, *a.denominator);
  if (NumLess(*a.numerator, *bound)) return 0;
  for (;;) {
    NumMul(bound, *NUM_RADIX);
    if (NumLess(*a.numerator, *bound)) return power + 1;
    ++power;
  }
}

NumberPtr WithoutExponent(const Number& n) {
  if (n.exponent <= 0) return NumCopy(n);
  DigitBuffer digits(static_cast<size_t>(int64_t{n.exponent} + n.count));
  std::copy(n.digits, n.digits + n.count, digits.data() + n.exponent);
  return NumFromDigits(digits.data(), int64_t{n.exponent} + n.count, 0, n.sign);
}

// a printed at the working precision (raised to the integer digits and one more where needed),
// read back, and its fraction subtracted exactly.
void IntegerPartThroughText(Rational& a) {
  if (NumIsZero(*a.numerator) || NumEqual(*a.denominator, *NUM_ONE)) return;
  const int64_t extra = std::max<int64_t>(0, IntegerDigitsCounted(a) + 1 - EnginePrecision);
  PrecisionRaise raise(static_cast<int32_t>(extra));
  a.numerator = WithoutExponent(*a.numerator);
  a.denominator = WithoutExponent(*a.denominator);
  TextPtr text = RatToText(a, static_cast<uint32_t>(EngineRadix), FORMAT_AUTOMATIC, u'.');
  ASSERT_TRUE(text);
  NumberPtr digits = NumFromText(text.get(), u".");
  RationalPtr rounded = RatFromRadixNum(*digits, static_cast<uint32_t>(EngineRadix));
  RatSwap(a, *rounded);
  RationalPtr fraction = RatCopy(a);
  RatRem(*fraction, *RAT_ONE);
  const int64_t productWords = a.denominator->Top() + fraction->denominator->Top() + 1;
  PrecisionRaise exact(static_cast<int32_t>(productWords * DigitsPerWord));
  RatSub(a, *fraction);
}

// ---- The reference in GMP -------------------------------------------------------------------

void ToMpz(mpz_t out, const Number& n) {
  mpz_import(out, static_cast<size_t>(n.count), -1, sizeof(uint32_t), 0, 1, n.digits);
  mpz_mul_2exp(out, out, 31 * static_cast<mp_bitcnt_t>(n.exponent));
  if (n.sign < 0) mpz_neg(out, out);
}

// floor(log_r (n / d)) for n, d > 0.
int64_t LeadingPosition(const mpz_t n, const mpz_t d, uint32_t radix) {
  Integer whole;
  mpz_tdiv_q(whole.v, n, d);
  if (mpz_sgn(whole.v) > 0) {
    int64_t digits = static_cast<int64_t>(mpz_sizeinbase(whole.v, static_cast<int>(radix)));
    Integer power;
    mpz_ui_pow_ui(power.v, radix, static_cast<unsigned long>(digits - 1));
    if (mpz_cmp(whole.v, power.v) < 0) --digits;  // sizeinbase may count one too many
    return digits - 1;
  }
  Integer scaled;
  mpz_set(scaled.v, n);
  int64_t position = 0;
  while (mpz_cmp(scaled.v, d) < 0) {
    mpz_mul_ui(scaled.v, scaled.v, radix);
    --position;
  }
  return position;
}

// The integer part by the definition, as a GMP integer, in integer arithmetic only: with the
// unit u = r^e of the last kept digit, the rounded value is m u for m = floor(|a| / u + 1/2).
void IntegerPartByDefinition(mpz_t out, const Rational& a, uint32_t radix, int32_t precision) {
  Integer n, d;
  ToMpz(n.v, *a.numerator);
  ToMpz(d.v, *a.denominator);
  const int sign = mpz_sgn(n.v) * mpz_sgn(d.v);
  if (sign == 0) {
    mpz_set_ui(out, 0);
    return;
  }
  mpz_abs(n.v, n.v);
  mpz_abs(d.v, d.v);
  const int64_t leading = LeadingPosition(n.v, d.v, radix);
  // The kept digits: the precision, or the integer digits and one more.
  const int64_t kept = std::max<int64_t>(precision, leading + 2);
  const int64_t unitPosition = leading - kept + 1;
  Integer power;
  mpz_ui_pow_ui(power.v, radix, static_cast<unsigned long>(std::llabs(unitPosition)));
  // |a| / u + 1/2 = (2 n' + d') / (2 d') with n' = n r^-e, d' = d (e < 0) or n' = n, d' = d r^e.
  if (unitPosition < 0) {
    mpz_mul(n.v, n.v, power.v);
  } else {
    mpz_mul(d.v, d.v, power.v);
  }
  Integer units, twice;
  mpz_mul_2exp(units.v, n.v, 1);
  mpz_add(units.v, units.v, d.v);
  mpz_mul_2exp(twice.v, d.v, 1);
  mpz_fdiv_q(units.v, units.v, twice.v);
  if (unitPosition < 0) {
    mpz_tdiv_q(out, units.v, power.v);
  } else {
    mpz_mul(out, units.v, power.v);
  }
  if (sign < 0) mpz_neg(out, out);
}

// The radix digits of an integer q >= 0 (0 for 0).
int64_t RadixDigits(const mpz_t q, uint32_t radix) {
  if (mpz_sgn(q) == 0) return 0;
  Integer one;
  mpz_set_ui(one.v, 1);
  return LeadingPosition(q, one.v, radix) + 1;
}

// The Number of a GMP integer, in words of 2^31.
NumberPtr RecordOf(const mpz_t value) {
  std::vector<uint32_t> words((mpz_sizeinbase(value, 2) + 30) / 31 + 1, 0);
  size_t count = 0;
  mpz_export(words.data(), &count, -1, sizeof(uint32_t), 0, 1, value);
  words.resize(std::max<size_t>(count, 1));
  return MakeNumber(words, 0, mpz_sgn(value) < 0 ? -1 : 1);
}

// The decimal text of an integer, its middle left out beyond 200 digits.
std::string Text(const mpz_t value) {
  std::string text(mpz_sizeinbase(value, 10) + 2, '\0');
  mpz_get_str(text.data(), 10, value);
  text.resize(std::char_traits<char>::length(text.c_str()));
  if (text.size() > 200) text = text.substr(0, 100) + "..." + text.substr(text.size() - 100);
  return text;
}

// The result is an integer over +1 whose value GMP's reference gives; a zero is +0.
void ExpectIntegerPart(const Rational& got, const mpz_t expected) {
  EXPECT_TRUE(IsUnit(*got.denominator) && got.denominator->sign == 1)
      << "denominator " << Describe(*got.denominator).substr(0, 200);
  EXPECT_TRUE(!NumIsZero(*got.numerator) || got.numerator->sign == 1)
      << "numerator " << Describe(*got.numerator).substr(0, 200);
  Integer n, d, value, rest;
  ToMpz(n.v, *got.numerator);
  ToMpz(d.v, *got.denominator);
  mpz_tdiv_qr(value.v, rest.v, n.v, d.v);
  EXPECT_TRUE(mpz_sgn(rest.v) == 0 && mpz_cmp(value.v, expected) == 0)
      << "got " << Text(n.v) << " / " << Text(d.v) << ", expected " << Text(expected);
}

NumberPtr RecordOfSmall(uint32_t value) { return MakeNumber({value}); }

class IntegerPartDifferentialTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    tableCapacity_ = ConstantTableCapacity;
    ConstantTableCapacity = INT32_MAX;  // every radix set up from the table, nothing computed
  }
  void TearDown() override {
    ConstantTableCapacity = tableCapacity_;
    EngineTest::TearDown();
  }
  // The engine set up for a random radix (2 to 64, the integer radixes more often) and
  // precision (1 to 64).
  void RandomSetUp(OperandMaker& maker) {
    static constexpr int32_t kKeyRadixes[] = {2, 8, 10, 16};
    const int32_t radix = maker.OneIn(2) ? maker.Pick(kKeyRadixes) : maker.Between(2, 64);
    EngineRadix = radix;
    EngineSetup(radix, maker.Between(1, 64));
  }

 private:
  int32_t tableCapacity_ = 0;
};

// Digits must not change: on random fractions of every size, in every radix and at every
// precision, the exact division gives the value the round trip through text gave and the one the
// definition gives.
TEST_F(IntegerPartDifferentialTest, AgreesWithTheRoundTripThroughTextAndWithTheDefinition) {
  constexpr uint64_t kSeed = 20261214;
  OperandMaker maker(kSeed);
  int reported = 0;
  for (int trial = 0; trial < 3000 && reported < 5; ++trial) {
    RandomSetUp(maker);
    // Numerators up to 1500 words (14,000 decimal digits), denominators up to 40; now and then
    // a zero of either sign, or a denominator of +-1.
    const int32_t numeratorWords = maker.OneIn(20) ? maker.Between(100, 1500) : maker.Count(40);
    NumberPtr numerator = maker.OneIn(25) ? maker.Zero(0, 3)
                                          : maker.Random(WORD_BASE, numeratorWords, 0, 3);
    NumberPtr denominator = maker.OneIn(25) ? MakeNumber({1}, 0, maker.OneIn(2) ? 1 : -1)
                                            : maker.Random(WORD_BASE, 40, 0, 3);
    RationalPtr value = RatFromParts(std::move(numerator), std::move(denominator));
    SCOPED_TRACE("seed " + std::to_string(kSeed) + ", trial " + std::to_string(trial) +
                 ", radix " + std::to_string(EngineRadix) + ", precision " +
                 std::to_string(EnginePrecision) + ", numerator " +
                 Describe(*value->numerator).substr(0, 200) + ", denominator " +
                 Describe(*value->denominator).substr(0, 200));
    RationalPtr fast = RatCopy(*value);
    RatInt(*fast);
    RationalPtr throughText = RatCopy(*value);
    IntegerPartThroughText(*throughText);
    Integer expected;
    IntegerPartByDefinition(expected.v, *value, static_cast<uint32_t>(EngineRadix),
                            EnginePrecision);
    const bool sameAsText = RatEqual(*fast, *throughText);
    EXPECT_TRUE(sameAsText) << "through text: " << Describe(*throughText->numerator) << " / "
                            << Describe(*throughText->denominator);
    ExpectIntegerPart(*fast, expected.v);
    if (!sameAsText || HasFailure()) ++reported;
  }
}

// Fractions at the rounding's edge: q + 1 - r^-k / 2 for the k fraction digits the precision
// keeps, exactly and one unit of a long denominator either side, in every key radix at several
// precisions; the units carry only from the exact half up.
TEST_F(IntegerPartDifferentialTest, RoundsHalfAwayFromZeroAtTheLastKeptDigit) {
  constexpr uint64_t kSeed = 7;
  OperandMaker maker(kSeed);
  for (const int32_t radix : {2, 8, 10, 16, 3, 64}) {
    for (const int32_t precision : {1, 2, 5, 17, 32, 64}) {
      EngineRadix = radix;
      EngineSetup(radix, precision);
      for (int trial = 0; trial < 12; ++trial) {
        // q of 0 to 3 words, then k = max(P - digits of q, 1).
        Integer q;
        const int32_t qWords = maker.Between(0, 3);
        for (int32_t i = 0; i < qWords; ++i) {
          mpz_mul_2exp(q.v, q.v, 31);
          mpz_add_ui(q.v, q.v, maker.Below(1u << 31));
        }
        const int64_t qDigits = RadixDigits(q.v, static_cast<uint32_t>(radix));
        const int64_t fractionDigits = std::max<int64_t>(precision - qDigits, 1);
        // value = ((2 q + 2) r^k - 1) M + delta over 2 r^k M, M a long random multiplier.
        Integer power, multiplier, numerator, denominator;
        mpz_ui_pow_ui(power.v, static_cast<unsigned long>(radix),
                      static_cast<unsigned long>(fractionDigits));
        mpz_set_ui(multiplier.v, 1);
        for (int32_t i = maker.Between(0, 6); i > 0; --i) {
          mpz_mul_2exp(multiplier.v, multiplier.v, 31);
          mpz_add_ui(multiplier.v, multiplier.v, maker.Below(1u << 31));
        }
        const int delta = maker.Between(-1, 1);
        mpz_mul_ui(numerator.v, q.v, 2);
        mpz_add_ui(numerator.v, numerator.v, 2);
        mpz_mul(numerator.v, numerator.v, power.v);
        mpz_sub_ui(numerator.v, numerator.v, 1);
        mpz_mul(numerator.v, numerator.v, multiplier.v);
        if (delta > 0) mpz_add_ui(numerator.v, numerator.v, 1);
        if (delta < 0) mpz_sub_ui(numerator.v, numerator.v, 1);
        mpz_mul(denominator.v, power.v, multiplier.v);
        mpz_mul_2exp(denominator.v, denominator.v, 1);
        const bool negative = maker.OneIn(2);
        if (negative) mpz_neg(numerator.v, numerator.v);
        SCOPED_TRACE("radix " + std::to_string(radix) + ", precision " + std::to_string(precision) +
                     ", " + Text(numerator.v) + " / " + Text(denominator.v));
        RationalPtr value = RatFromParts(RecordOf(numerator.v), RecordOf(denominator.v));
        RationalPtr fast = RatCopy(*value);
        RatInt(*fast);
        Integer expected;
        mpz_add_ui(expected.v, q.v, delta >= 0 ? 1 : 0);
        if (negative) mpz_neg(expected.v, expected.v);
        ExpectIntegerPart(*fast, expected.v);
        Integer byDefinition;
        IntegerPartByDefinition(byDefinition.v, *value, static_cast<uint32_t>(radix), precision);
        EXPECT_EQ(mpz_cmp(byDefinition.v, expected.v), 0) << "the test's own reference";
      }
    }
  }
}

// Values whose integer part has more radix digits than a Number has room for words: 10^6 words
// of 2^31 (9.3 million decimal digits, 31 million binary ones) over a short denominator. The
// value fits, and so does its integer part; once, the digit count was compared with the limit of
// words and the integer part reported out of memory.
TEST_F(IntegerPartDifferentialTest, ValuesWithMoreDigitsThanTheWordLimitHaveAnIntegerPart) {
  constexpr uint64_t kSeed = 99;
  OperandMaker maker(kSeed);
  static_assert(int64_t{1000000} * 31 > MaxNumberWords);
  for (const int32_t radix : {10, 2, 16}) {
    EngineRadix = radix;
    EngineSetup(radix, 32);
    SCOPED_TRACE("radix " + std::to_string(radix));
    NumberPtr numerator = maker.Make(WORD_BASE, 1000000, 0, 0);
    numerator->sign = 1;
    RationalPtr value =
        RatFromParts(std::move(numerator), RecordOfSmall(3 + 4 * maker.Below(1000)));
    RationalPtr fast = RatCopy(*value);
    RatInt(*fast);
    Integer expected;
    IntegerPartByDefinition(expected.v, *value, static_cast<uint32_t>(radix), 32);
    ExpectIntegerPart(*fast, expected.v);
  }
}

}  // namespace
