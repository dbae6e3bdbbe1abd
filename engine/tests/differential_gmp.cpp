// differential_gmp.cpp: the engine's digit arithmetic, radix conversions, text round trips and
// bitwise operations against GMP on seeded random operands.
//
// Where the record is fixed by the operation (sums, products, the word-wise bitwise
// operation) the whole record is rebuilt from GMP's value and compared; where the engine
// truncates (quotients) the value is checked against the truncation of the exact quotient at
// the record's own lowest position, together with the length rule.
#include <gmp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ios>
#include <string>
#include <vector>

#include "differential_operands.h"
#include "gmp_values.h"
#include "test_support.h"

namespace {

constexpr int32_t Precisions[] = {1, 3, 32, 41, 64};
constexpr uint32_t SomeRadixes[] = {2, 3, 8, 10, 16, 36, 64};
constexpr uint32_t WordQuotientRadixes[] = {2, 8, 10, 16};
constexpr int MaxReported = 5;

// mpz_get_str in GMP's `base` (negative: upper-case letters), released through GMP's own
// memory functions.
std::string GmpText(const mpz_t value, int base) {
  char* text = mpz_get_str(nullptr, base, value);
  std::string result(text);
  void (*release)(void*, size_t);
  mp_get_memory_functions(nullptr, nullptr, &release);
  release(text, result.size() + 1);
  return result;
}
std::string Text(const mpz_t value) { return GmpText(value, 10); }
std::string Text(const mpq_t value) {
  return Text(mpq_numref(value)) + "/" + Text(mpq_denref(value));
}

// The digits of n read as one integer, most significant first; sign and exponent left out.
void MantissaOf(mpz_t out, const Number& n, uint32_t base) {
  mpz_set_ui(out, 0);
  for (int32_t i = n.count - 1; i >= 0; --i) {
    mpz_mul_ui(out, out, base);
    mpz_add_ui(out, out, n.digits[i]);
  }
}

// value *= base^positions, positions >= 0.
void ScaleUp(mpz_t value, uint32_t base, int64_t positions) {
  Integer power;
  mpz_ui_pow_ui(power.v, base, static_cast<unsigned long>(positions));
  mpz_mul(value, value, power.v);
}

// sign * mantissa * base^exponent, exactly.
void ValueOf(mpq_t out, const Number& n, uint32_t base) {
  Integer mantissa, power;
  MantissaOf(mantissa.v, n, base);
  if (n.sign < 0) mpz_neg(mantissa.v, mantissa.v);
  mpz_ui_pow_ui(power.v, base, static_cast<unsigned long>(std::abs(int64_t{n.exponent})));
  if (n.exponent >= 0) {
    mpz_mul(mpq_numref(out), mantissa.v, power.v);
    mpz_set_ui(mpq_denref(out), 1);
  } else {
    mpz_set(mpq_numref(out), mantissa.v);
    mpz_set(mpq_denref(out), power.v);
  }
  mpq_canonicalize(out);
}

// The record of |magnitude| * base^exponent with the given sign, as arithmetic leaves it:
// the digits of the magnitude, no leading zeros, a single 0 for zero.
NumberPtr RecordOf(const mpz_t magnitude, int32_t sign, int32_t exponent, uint32_t base) {
  Integer rest;
  mpz_abs(rest.v, magnitude);
  std::vector<uint32_t> digits;
  do {
    digits.push_back(static_cast<uint32_t>(mpz_tdiv_q_ui(rest.v, rest.v, base)));
  } while (mpz_sgn(rest.v) != 0);
  return MakeNumber(digits, exponent, sign);
}

bool IsNormal(const Number& n) {
  return n.count >= 1 && (n.count == 1 || n.digits[n.count - 1] != 0);
}

// Counts failures so that a systematic fault reports a few cases, not thousands.
class Reports {
 public:
  explicit Reports(uint64_t seed) : seed_(seed) {}
  // Reports one failure with the seed and the case; returns false when enough were reported.
  bool Fail(int caseIndex, const std::string& message) {
    ADD_FAILURE() << "seed " << std::hex << "0x" << seed_ << std::dec << ", case " << caseIndex
                  << ": " << message;
    return ++reported_ < MaxReported;
  }

 private:
  uint64_t seed_;
  int reported_ = 0;
};

std::string Pair(const Number& a, const Number& b) {
  return "\n  a " + Describe(a) + "\n  b " + Describe(b);
}

bool ShortZero(const Number& n) { return n.count <= 1 && n.digits[0] == 0; }

// Sets the engine up for any radix and precision without computing constants (the
// conversions read only the radix, the precision, the digits per word and NUM_RADIX, so the
// built-in table serves whatever the requirement).
void SetUpRadix(int32_t radix, int32_t precision) {
  const int32_t savedCapacity = ConstantTableCapacity;
  ConstantTableCapacity = INT32_MAX;
  EngineRadix = radix;
  EngineSetup(radix, precision);
  ConstantTableCapacity = savedCapacity;
}

class GmpComparisonTest : public EngineTest {};

TEST_F(GmpComparisonTest, SumIsTheAlignedSignedSum) {
  constexpr uint64_t Seed = 0x6A900001;
  constexpr uint32_t Bases[] = {WORD_BASE, 2, 3, 10, 16, 64};
  constexpr int CasesPerBase = 800;
  OperandMaker maker(Seed);
  Reports reports(Seed);
  int caseIndex = 0;
  for (uint32_t base : Bases) {
    for (int i = 0; i < CasesPerBase; ++i, ++caseIndex) {
      NumberPtr a = maker.Random(base, 8, -3, 3);
      NumberPtr b = maker.Random(base, 8, -3, 3);
      switch (maker.Below(6)) {
        case 0:  // equal magnitudes, opposite signs: zero with sign +1
          b = NumCopy(*a);
          b->sign = -a->sign;
          break;
        case 1:  // nearly cancelling: a long borrow chain
          b = NumCopy(*a);
          b->sign = -a->sign;
          NumAdd(b, *maker.Make(base, 1, a->exponent - 1, a->exponent + 1), base);
          break;
        case 2:  // a zero operand at some exponent
          (maker.OneIn(2) ? a : b) = maker.Zero(-3, 3);
          break;
        default:
          break;
      }
      NumberPtr sum = NumCopy(*a);
      NumAdd(sum, *b, base);

      NumberPtr expected;
      if (ShortZero(*b)) {
        expected = NumCopy(*a);
      } else if (ShortZero(*a)) {
        expected = NumCopy(*b);
      } else {
        const int32_t low = std::min(a->exponent, b->exponent);
        Integer x, y;
        MantissaOf(x.v, *a, base);
        ScaleUp(x.v, base, a->exponent - low);
        if (a->sign < 0) mpz_neg(x.v, x.v);
        MantissaOf(y.v, *b, base);
        ScaleUp(y.v, base, b->exponent - low);
        if (b->sign < 0) mpz_neg(y.v, y.v);
        mpz_add(x.v, x.v, y.v);
        const int32_t sign = a->sign == b->sign ? a->sign : (mpz_sgn(x.v) >= 0 ? 1 : -1);
        expected = RecordOf(x.v, sign, low, base);
      }
      if (!SameRecord(*sum, *expected) &&
          !reports.Fail(caseIndex, "NumAdd in base " + std::to_string(base) + Pair(*a, *b) +
                                       "\n  sum      " + Describe(*sum) + "\n  expected " +
                                       Describe(*expected))) {
        return;
      }
    }
  }
}

TEST_F(GmpComparisonTest, ProductIsTheExactProduct) {
  constexpr uint64_t Seed = 0x6A900002;
  constexpr uint32_t Bases[] = {WORD_BASE, 2, 3, 10, 16, 64};
  constexpr int CasesPerBase = 600;
  OperandMaker maker(Seed);
  Reports reports(Seed);
  int caseIndex = 0;
  for (uint32_t base : Bases) {
    for (int i = 0; i < CasesPerBase; ++i, ++caseIndex) {
      NumberPtr a = maker.Random(base, 8, -3, 3);
      NumberPtr b = maker.Random(base, 8, -3, 3);
      switch (maker.Below(6)) {
        case 0:  // a unit on either side: only the signs combine
          (maker.OneIn(2) ? a : b) = MakeNumber({1}, 0, maker.OneIn(2) ? 1 : -1);
          break;
        case 1:  // the digit 1 away from exponent 0 is not a unit
          (maker.OneIn(2) ? a : b) = MakeNumber({1}, maker.Between(-2, 2), -1);
          break;
        case 2:
          (maker.OneIn(2) ? a : b) = maker.Zero(-3, 3);
          break;
        default:
          break;
      }
      NumberPtr product = NumCopy(*a);
      if (base == WORD_BASE && maker.OneIn(2)) {
        NumMul(product, *b);
      } else {
        NumMulRadix(product, *b, base);
      }
      Integer x, y;
      MantissaOf(x.v, *a, base);
      MantissaOf(y.v, *b, base);
      mpz_mul(x.v, x.v, y.v);
      NumberPtr expected = RecordOf(x.v, a->sign * b->sign, a->exponent + b->exponent, base);
      if (!SameRecord(*product, *expected) &&
          !reports.Fail(caseIndex, "product in base " + std::to_string(base) + Pair(*a, *b) +
                                       "\n  product  " + Describe(*product) + "\n  expected " +
                                       Describe(*expected))) {
        return;
      }
    }
  }
}

bool IsUnit(const Number& n) { return n.count <= 1 && n.digits[0] == 1 && n.exponent == 0; }

// Checks a quotient q of a / b made with at most `limit` digits of `base`: q is a / b cut at
// q's lowest position (truncated toward zero), in normal form, and it stops before `limit`
// digits only when it is exact. Returns an empty text, or what is wrong.
std::string QuotientFault(const Number& a, const Number& b, const Number& q, uint32_t base,
                          int64_t limit) {
  if (!IsNormal(q)) return "not in normal form";
  Fraction exact, divisor, got, lowestUnit, cut;
  ValueOf(exact.v, a, base);
  ValueOf(divisor.v, b, base);
  mpq_div(exact.v, exact.v, divisor.v);
  ValueOf(got.v, q, base);
  // cut = trunc(exact / base^e) * base^e, e = q.exponent
  ValueOf(lowestUnit.v, *MakeNumber({1}, q.exponent, 1), base);
  mpq_div(cut.v, exact.v, lowestUnit.v);
  mpz_tdiv_q(mpq_numref(cut.v), mpq_numref(cut.v), mpq_denref(cut.v));
  mpz_set_ui(mpq_denref(cut.v), 1);
  mpq_mul(cut.v, cut.v, lowestUnit.v);
  if (!mpq_equal(got.v, cut.v)) {
    return "value " + Text(got.v) + ", but the exact quotient cut at its lowest position is " +
           Text(cut.v);
  }
  // The unit divisor returns a itself; a zero quotient is the digit 0 at exponent 0.
  if (IsUnit(b) || mpq_sgn(got.v) == 0) return "";
  const int64_t lowestAllowed = a.Top() - b.Top() + 1 - limit;
  if (mpq_equal(got.v, exact.v)) {
    if (q.exponent < lowestAllowed) {
      return "exact, but it reaches below the " + std::to_string(limit) + "-digit limit";
    }
  } else if (q.exponent != lowestAllowed) {
    return "inexact, so it should end at position " + std::to_string(lowestAllowed) + " after " +
           std::to_string(limit) + " digits";
  }
  return "";
}

TEST_F(GmpComparisonTest, WordQuotientIsTheTruncatedQuotient) {
  constexpr uint64_t Seed = 0x6A900003;
  constexpr int Cases = 3000;
  OperandMaker maker(Seed);
  Reports reports(Seed);
  for (int caseIndex = 0; caseIndex < Cases; ++caseIndex) {
    UsePrecision(maker.Pick(Precisions), maker.Pick(WordQuotientRadixes));
    const int32_t maxCount = maker.OneIn(10) ? EnginePrecision + DigitsPerWord + 3 : 10;
    auto [a, b] = DivisionOperands(maker, WORD_BASE, maxCount);
    NumberPtr q = NumCopy(*a);
    NumDiv(q, *b);
    const int64_t limit =
        std::max<int64_t>({int64_t{EnginePrecision} + DigitsPerWord, a->count, b->count});
    const std::string fault = QuotientFault(*a, *b, *q, WORD_BASE, limit);
    if (!fault.empty() &&
        !reports.Fail(caseIndex, "NumDiv with P " + std::to_string(EnginePrecision) + ", W " +
                                     std::to_string(DigitsPerWord) + Pair(*a, *b) +
                                     "\n  quotient " + Describe(*q) + "\n  " + fault)) {
      return;
    }
  }
}

TEST_F(GmpComparisonTest, RadixQuotientIsTheTruncatedQuotient) {
  constexpr uint64_t Seed = 0x6A900004;
  constexpr int CasesPerRadix = 400;
  OperandMaker maker(Seed);
  Reports reports(Seed);
  int caseIndex = 0;
  for (uint32_t radix : SomeRadixes) {
    for (int i = 0; i < CasesPerRadix; ++i, ++caseIndex) {
      UsePrecision(maker.Pick(Precisions), radix);
      const int32_t maxCount = maker.OneIn(10) ? EnginePrecision + 5 : 12;
      auto [a, b] = DivisionOperands(maker, radix, maxCount);
      NumberPtr q = NumCopy(*a);
      NumDivRadix(q, *b, radix);
      const int64_t limit = std::max<int64_t>({int64_t{EnginePrecision} + 2, a->count, b->count});
      const std::string fault = QuotientFault(*a, *b, *q, radix, limit);
      if (!fault.empty() &&
          !reports.Fail(caseIndex, "NumDivRadix in radix " + std::to_string(radix) + " with P " +
                                       std::to_string(EnginePrecision) + Pair(*a, *b) +
                                       "\n  quotient " + Describe(*q) + "\n  " + fault)) {
        return;
      }
    }
  }
}

TEST_F(GmpComparisonTest, RemainderOfTruncatedDivision) {
  constexpr uint64_t Seed = 0x6A900005;
  constexpr int Cases = 3000;
  OperandMaker maker(Seed);
  Reports reports(Seed);
  for (int caseIndex = 0; caseIndex < Cases; ++caseIndex) {
    auto [a, b] = RemainderOperands(maker);
    NumberPtr remainder = NumCopy(*a);
    NumRem(remainder, *b);
    Fraction x, y, got;
    ValueOf(x.v, *a, WORD_BASE);
    ValueOf(y.v, *b, WORD_BASE);
    ValueOf(got.v, *remainder, WORD_BASE);
    // tdiv_r: |a| mod |b| with the sign of a; both operands are integers.
    mpz_tdiv_r(mpq_numref(x.v), mpq_numref(x.v), mpq_numref(y.v));
    if (!mpq_equal(got.v, x.v) &&
        !reports.Fail(caseIndex, "NumRem" + Pair(*a, *b) + "\n  remainder " + Describe(*remainder) +
                                     " = " + Text(got.v) + "\n  expected  " + Text(x.v))) {
      return;
    }
  }
}

TEST_F(GmpComparisonTest, IntegerPowerIsExact) {
  constexpr uint64_t Seed = 0x6A900006;
  constexpr int Cases = 2000;
  OperandMaker maker(Seed);
  Reports reports(Seed);
  for (int caseIndex = 0; caseIndex < Cases; ++caseIndex) {
    NumberPtr base = maker.Random(WORD_BASE, 3, 0, 2);
    const int32_t power = maker.Between(-2, 12);
    NumberPtr result = NumCopy(*base);
    NumPowInt(result, power);
    Fraction expected, got;
    ValueOf(expected.v, *base, WORD_BASE);
    mpz_pow_ui(mpq_numref(expected.v), mpq_numref(expected.v),
               static_cast<unsigned long>(std::max(power, 0)));
    ValueOf(got.v, *result, WORD_BASE);
    if ((!mpq_equal(got.v, expected.v) || !IsNormal(*result)) &&
        !reports.Fail(caseIndex, "NumPowInt to the power " + std::to_string(power) + "\n  a " +
                                     Describe(*base) + "\n  result " + Describe(*result) +
                                     "\n  expected " + Text(expected.v))) {
      return;
    }
  }
}

TEST_F(GmpComparisonTest, FromRadixKeepsTheValue) {
  constexpr uint64_t Seed = 0x6A900007;
  constexpr int CasesPerRadix = 50;
  OperandMaker maker(Seed);
  Reports reports(Seed);
  int caseIndex = 0;
  for (uint32_t radix = 2; radix <= 64; ++radix) {
    SetUpRadix(static_cast<int32_t>(radix), 20);
    for (int i = 0; i < CasesPerRadix; ++i, ++caseIndex) {
      NumberPtr n = maker.OneIn(20) ? maker.Zero(0, 3) : maker.Random(radix, 30, 0, 5);
      NumberPtr converted = NumFromRadix(*n);
      Fraction expected, got;
      ValueOf(expected.v, *n, radix);
      ValueOf(got.v, *converted, WORD_BASE);
      if (!mpq_equal(got.v, expected.v) &&
          !reports.Fail(caseIndex, "NumFromRadix in radix " + std::to_string(radix) + "\n  n " +
                                       Describe(*n) + "\n  converted " + Describe(*converted) +
                                       " = " + Text(got.v) + "\n  expected " + Text(expected.v))) {
        return;
      }
    }
  }
}

TEST_F(GmpComparisonTest, ToRadixIsExactWhenNothingIsDropped) {
  constexpr uint64_t Seed = 0x6A900008;
  constexpr int CasesPerRadix = 40;
  constexpr int32_t LongPrecisions[] = {32, 41, 64};
  OperandMaker maker(Seed);
  Reports reports(Seed);
  int caseIndex = 0;
  for (uint32_t radix = 2; radix <= 64; ++radix) {
    for (int i = 0; i < CasesPerRadix; ++i, ++caseIndex) {
      UsePrecision(maker.Pick(LongPrecisions), radix);
      // At most P + 1 words are all converted; a scale of (2^31)^1 is never cut.
      const int32_t count = maker.OneIn(4) ? EnginePrecision + 1 : maker.Between(1, 10);
      NumberPtr n = maker.Make(WORD_BASE, count, 0, 1);
      NumberPtr converted = NumToRadix(*n, radix);
      Fraction expected, got;
      ValueOf(expected.v, *n, WORD_BASE);
      ValueOf(got.v, *converted, radix);
      if (!mpq_equal(got.v, expected.v) &&
          !reports.Fail(caseIndex, "NumToRadix in radix " + std::to_string(radix) + ", P " +
                                       std::to_string(EnginePrecision) + "\n  n " + Describe(*n) +
                                       "\n  converted " + Describe(*converted) + " = " +
                                       Text(got.v) + "\n  expected " + Text(expected.v))) {
        return;
      }
    }
  }
}

// The engine's digit characters, in value order.
constexpr char Alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_@";

// |v| in `radix`, most significant digit first. Up to radix 62 this is GMP's own text
// (upper-case letters up to 36, then 0-9A-Za-z, as the engine's alphabet); GMP has no radix
// 63 or 64, whose digits are made here by division.
std::string RadixText(const mpz_t v, uint32_t radix) {
  Integer rest;
  mpz_abs(rest.v, v);
  if (radix <= 62) {
    return GmpText(rest.v, radix <= 36 ? -static_cast<int>(radix) : static_cast<int>(radix));
  }
  std::string digits;
  do {
    digits += Alphabet[mpz_tdiv_q_ui(rest.v, rest.v, radix)];
  } while (mpz_sgn(rest.v) != 0);
  std::reverse(digits.begin(), digits.end());
  return digits;
}

TEST_F(GmpComparisonTest, IntegersRoundTripThroughTextInEveryRadix) {
  constexpr uint64_t Seed = 0x6A900009;
  constexpr int CasesPerRadix = 40;
  constexpr int32_t Precision = 24;
  OperandMaker maker(Seed);
  Reports reports(Seed);
  int caseIndex = 0;
  for (uint32_t radix = 2; radix <= 64; ++radix) {
    SetUpRadix(static_cast<int32_t>(radix), Precision);
    for (int i = 0; i < CasesPerRadix; ++i, ++caseIndex) {
      // An integer of 1 .. P digits (often exactly P, where rounding starts to look at it),
      // sometimes zero; either sign.
      Integer value;
      if (!maker.OneIn(20)) {
        const int32_t digitCount = maker.OneIn(3) ? Precision : maker.Between(1, Precision);
        for (int32_t d = 0; d < digitCount; ++d) {
          mpz_mul_ui(value.v, value.v, radix);
          mpz_add_ui(value.v, value.v, d == 0 ? 1 + maker.Below(radix - 1) : maker.Digit(radix));
        }
      }
      const int32_t sign = maker.OneIn(2) ? 1 : -1;
      const std::string digits = RadixText(value.v, radix);

      // Value to text: the integer held as (v * d) / d, the sign on either part.
      Integer denominator, numerator;
      mpz_set_ui(denominator.v, 1);
      if (maker.OneIn(2)) {
        mpz_set_ui(denominator.v, 1 + maker.Below(WORD_BASE - 1));
        if (maker.OneIn(2)) mpz_mul_ui(denominator.v, denominator.v, 1 + maker.Below(1000));
      }
      mpz_mul(numerator.v, value.v, denominator.v);
      const int32_t denominatorSign = maker.OneIn(2) ? 1 : -1;
      RationalPtr rational =
          RatFromParts(RecordOf(numerator.v, sign * denominatorSign, 0, WORD_BASE),
                       RecordOf(denominator.v, denominatorSign, 0, WORD_BASE));
      const std::string expectedText =
          (sign < 0 && mpz_sgn(value.v) != 0 ? "-" : "") + digits + ".";
      TextPtr text = RatToText(*rational, radix, FORMAT_AUTOMATIC);
      const std::string shown = text ? Utf8(text.get()) : "<null>";
      if (shown != expectedText &&
          !reports.Fail(caseIndex, "RatToText in radix " + std::to_string(radix) + " of " +
                                       Text(numerator.v) + "/" + Text(denominator.v) + " (signs " +
                                       std::to_string(sign * denominatorSign) + ", " +
                                       std::to_string(denominatorSign) + ")\n  text     " + shown +
                                       "\n  expected " + expectedText)) {
        return;
      }

      // Text to value, as the number entry reads it. A sign takes a digit slot, so the read
      // record can end in a zero at exponent -1: RatFromRadixNum, not NumFromRadix, takes it.
      const std::string input = (sign < 0 ? "-" : "") + digits;
      NumberPtr read = NumFromText(Utf16(input));
      RationalPtr converted = RatFromRadixNum(*read, radix);
      Fraction got, expected, denominatorValue;
      ValueOf(got.v, *converted->numerator, WORD_BASE);
      ValueOf(denominatorValue.v, *converted->denominator, WORD_BASE);
      mpq_div(got.v, got.v, denominatorValue.v);
      mpq_set_z(expected.v, value.v);
      if (sign < 0) mpq_neg(expected.v, expected.v);
      if (!mpq_equal(got.v, expected.v) &&
          !reports.Fail(caseIndex, "NumFromText in radix " + std::to_string(radix) + " of \"" +
                                       input + "\"\n  read " + Describe(*read) + " = " +
                                       Text(got.v) + " after RatFromRadixNum\n  expected " +
                                       Text(expected.v))) {
        return;
      }
    }
  }
}

// A random integer of up to three words (below 2^93, under 29 decimal digits, so that
// rounding to 32 digits keeps every digit of the integer part).
void RandomInteger(OperandMaker& maker, mpz_t out) {
  mpz_set_ui(out, 0);
  const int32_t words = maker.Between(0, 3);
  for (int32_t i = 0; i < words; ++i) {
    mpz_mul_2exp(out, out, 31);
    mpz_add_ui(out, out, maker.Digit(WORD_BASE));
  }
}

// sign * (v + f) as a Rational of integers in base 2^31, with a fraction f in 0 .. 1/2 (so
// that rounding to the working precision never reaches the next integer) and the sign on
// either part. A zero is +0/+d: a zero with a negative sign on either part is not made here.
RationalPtr RationalWithIntegerPart(OperandMaker& maker, const mpz_t integerPart, int32_t sign) {
  struct SmallFraction {
    unsigned numerator, denominator;
  };
  constexpr SmallFraction Fractions[] = {{0, 1}, {0, 10}, {1, 2}, {1, 3}, {2, 7}, {5, 1000}};
  const SmallFraction fraction = maker.Pick(Fractions);
  Integer numerator, denominator;
  mpz_set_ui(denominator.v, fraction.denominator);
  mpz_mul_ui(numerator.v, integerPart, fraction.denominator);
  mpz_add_ui(numerator.v, numerator.v, fraction.numerator);
  int32_t denominatorSign = maker.OneIn(3) ? -1 : 1;
  if (mpz_sgn(numerator.v) == 0) sign = denominatorSign = 1;
  return RatFromParts(RecordOf(numerator.v, sign * denominatorSign, 0, WORD_BASE),
                      RecordOf(denominator.v, denominatorSign, 0, WORD_BASE));
}

std::string DescribeRational(const Rational& r) {
  return Describe(*r.numerator) + " / " + Describe(*r.denominator);
}

TEST_F(GmpComparisonTest, BitwiseOperationsCombineIntegerMagnitudes) {
  constexpr uint64_t Seed = 0x6A90000A;
  constexpr int Cases = 1500;
  using Operation = void (*)(Rational&, const Rational&);
  constexpr Operation Operations[] = {RatAnd, RatOr, RatXor};
  constexpr const char* Names[] = {"RatAnd", "RatOr", "RatXor"};
  OperandMaker maker(Seed);
  Reports reports(Seed);
  for (int caseIndex = 0; caseIndex < Cases; ++caseIndex) {
    Integer x, y;
    RandomInteger(maker, x.v);
    RandomInteger(maker, y.v);
    if (maker.OneIn(8)) mpz_set(y.v, x.v);
    const int32_t signX = maker.OneIn(2) ? 1 : -1;
    RationalPtr a = RationalWithIntegerPart(maker, x.v, signX);
    RationalPtr b = RationalWithIntegerPart(maker, y.v, maker.OneIn(2) ? 1 : -1);
    const RationalPtr aBefore = RatCopy(*a);
    const RationalPtr bBefore = RatCopy(*b);
    const uint32_t selector = maker.Below(3);
    Operations[selector](*a, *b);

    Integer combined;
    if (selector == 0) mpz_and(combined.v, x.v, y.v);
    if (selector == 1) mpz_ior(combined.v, x.v, y.v);
    if (selector == 2) mpz_xor(combined.v, x.v, y.v);
    // The result carries the sign of a's integer part. A value between -1 and 0 has the
    // integer part 0, which the subtraction inside RatInt leaves with sign +1.
    if (signX < 0 && mpz_sgn(x.v) != 0) mpz_neg(combined.v, combined.v);
    Fraction expected, numerator, denominator, secondBefore, secondAfter;
    mpq_set_z(expected.v, combined.v);
    ValueOf(numerator.v, *a->numerator, WORD_BASE);
    ValueOf(denominator.v, *a->denominator, WORD_BASE);
    ValueOf(secondBefore.v, *bBefore->numerator, WORD_BASE);
    ValueOf(secondAfter.v, *b->numerator, WORD_BASE);
    const bool denominatorIsOne = mpq_cmp_ui(denominator.v, 1, 1) == 0;
    const bool secondUnchanged = mpq_equal(secondBefore.v, secondAfter.v) &&
                                 NumEqual(*bBefore->denominator, *b->denominator) &&
                                 bBefore->Sign() == b->Sign();
    if ((!denominatorIsOne || !mpq_equal(numerator.v, expected.v) || !secondUnchanged) &&
        !reports.Fail(caseIndex, std::string(Names[selector]) + "\n  a " +
                                     DescribeRational(*aBefore) + "\n  b " +
                                     DescribeRational(*bBefore) + "\n  result " +
                                     DescribeRational(*a) + "\n  expected " + Text(expected.v) +
                                     " / 1" + (secondUnchanged ? "" : "\n  b was changed"))) {
      return;
    }
  }
}

TEST_F(GmpComparisonTest, WordwiseBitwiseRecord) {
  constexpr uint64_t Seed = 0x6A90000B;
  constexpr int Cases = 2000;
  OperandMaker maker(Seed);
  Reports reports(Seed);
  for (int caseIndex = 0; caseIndex < Cases; ++caseIndex) {
    NumberPtr x = maker.Random(WORD_BASE, 6, -2, 3);
    NumberPtr y = maker.Random(WORD_BASE, 6, -2, 3);
    if (maker.OneIn(6)) y = NumCopy(*x);  // And keeps it, Xor clears every word
    if (maker.OneIn(10)) y = maker.Zero(-2, 3);
    const auto operation = static_cast<BitwiseOperation>(maker.Below(3));
    NumberPtr result = NumCopy(*x);
    NumBitwise(result, *y, operation);

    const int32_t low = std::min(x->exponent, y->exponent);
    Integer u, v, combined;
    MantissaOf(u.v, *x, WORD_BASE);
    ScaleUp(u.v, WORD_BASE, x->exponent - low);
    MantissaOf(v.v, *y, WORD_BASE);
    ScaleUp(v.v, WORD_BASE, y->exponent - low);
    if (operation == BITWISE_AND) mpz_and(combined.v, u.v, v.v);
    if (operation == BITWISE_OR) mpz_ior(combined.v, u.v, v.v);
    if (operation == BITWISE_XOR) mpz_xor(combined.v, u.v, v.v);
    NumberPtr expected = RecordOf(combined.v, x->sign, low, WORD_BASE);
    if (!SameRecord(*result, *expected) &&
        !reports.Fail(caseIndex, "NumBitwise " + std::to_string(operation) + "\n  x " +
                                     Describe(*x) + "\n  y " + Describe(*y) + "\n  result   " +
                                     Describe(*result) + "\n  expected " + Describe(*expected))) {
      return;
    }
  }
}

}  // namespace
