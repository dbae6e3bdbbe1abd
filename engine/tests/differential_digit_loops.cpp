// differential_digit_loops.cpp: the one-pass digit loops (sums, differences, products and
// quotients by one digit) against GMP's integers, in the word base and in radixes, on a table
// of carry and borrow edge cases and on seeded random operands.
#include <gmp.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ios>
#include <string>
#include <vector>

#include "differential_operands.h"
#include "digit_loops.h"

namespace {

using Digits = std::vector<uint32_t>;

// The value of digits[0 .. n) in `base`, least significant first.
void ToMpz(mpz_t out, const uint32_t* digits, int64_t n, uint32_t base) {
  mpz_set_ui(out, 0);
  for (int64_t i = n - 1; i >= 0; --i) {
    mpz_mul_ui(out, out, base);
    mpz_add_ui(out, out, digits[i]);
  }
}

// What a loop over n digits must leave for the exact result `value`: its digits are value
// mod base^n (floored, so a negative value wraps), and what it returns is the part above,
// floor(value / base^n), negated for the loops that return a borrow.
struct Expected {
  Digits digits;
  int64_t above;
};

Expected Split(const mpz_t value, int64_t n, uint32_t base) {
  mpz_t modulus, low, high;
  mpz_inits(modulus, low, high, nullptr);
  mpz_ui_pow_ui(modulus, base, static_cast<unsigned long>(n));
  mpz_fdiv_qr(high, low, value, modulus);
  Expected expected{Digits(static_cast<size_t>(n)), mpz_get_si(high)};
  for (int64_t i = 0; i < n; ++i) expected.digits[i] = static_cast<uint32_t>(mpz_fdiv_q_ui(low, low, base));
  mpz_clears(modulus, low, high, nullptr);
  return expected;
}

// A base and its Ops: the word base, and radixes from 2 to the largest below 2^31.
template <typename Ops>
struct Base {
  uint32_t base;
  Ops ops;
};

// Digit patterns that make the longest carry and borrow runs, and random ones.
enum class Pattern { kZeros, kTopDigits, kOne, kRandom };

Digits Make(OperandMaker& maker, int64_t n, uint32_t base, Pattern pattern) {
  Digits digits(static_cast<size_t>(n) + 1);  // one spare word, so that data() is never null
  for (int64_t i = 0; i < n; ++i) {
    switch (pattern) {
      case Pattern::kZeros: digits[i] = 0; break;
      case Pattern::kTopDigits: digits[i] = base - 1; break;
      case Pattern::kOne: digits[i] = i == 0 ? 1 : 0; break;
      case Pattern::kRandom: digits[i] = maker.Digit(base); break;
    }
  }
  return digits;
}

// Runs every loop on operands of lengths n and m <= n and compares each with GMP.
template <typename Ops>
void CheckAll(OperandMaker& maker, Base<Ops> base, int64_t n, int64_t m, Pattern pa, Pattern pb,
              uint32_t factor, const std::string& context) {
  SCOPED_TRACE(context);
  const Ops ops = base.ops;
  const uint32_t b = base.base;
  const Digits a = Make(maker, n, b, pa);
  const Digits other = Make(maker, n, b, pb);
  mpz_t x, y, exact;
  mpz_inits(x, y, exact, nullptr);
  ToMpz(x, a.data(), n, b);
  ToMpz(y, other.data(), n, b);
  auto expect = [&](const Digits& got, int64_t returned, int64_t sign, const char* loop) {
    const Expected want = Split(exact, n, b);
    EXPECT_EQ(Digits(got.begin(), got.begin() + n), want.digits) << loop;
    EXPECT_EQ(returned, sign * want.above) << loop;
  };

  Digits r = a;
  uint32_t out = AddDigits(r.data(), a.data(), other.data(), n, ops);
  mpz_add(exact, x, y);
  expect(r, out, 1, "AddDigits");

  r = a;  // in place, as the callers use it
  out = SubtractDigits(r.data(), r.data(), other.data(), n, ops);
  mpz_sub(exact, x, y);
  expect(r, out, -1, "SubtractDigits");

  // r[0 .. n) with a[0 .. m) added or taken away: the carry and borrow run above m.
  mpz_t shortOperand;
  mpz_init(shortOperand);
  ToMpz(shortOperand, other.data(), m, b);
  r = a;
  out = AddInto(r.data(), n, other.data(), m, ops);
  mpz_add(exact, x, shortOperand);
  expect(r, out, 1, "AddInto");
  r = a;
  out = SubtractFrom(r.data(), n, other.data(), m, ops);
  mpz_sub(exact, x, shortOperand);
  expect(r, out, -1, "SubtractFrom");
  mpz_clear(shortOperand);

  const uint32_t carryIn = factor == b ? b - 1 : factor;  // any digit
  r = a;
  out = MultiplyByDigit(r.data(), r.data(), n, factor % b, carryIn, ops);
  mpz_mul_ui(exact, x, factor % b);
  mpz_add_ui(exact, exact, carryIn);
  expect(r, out, 1, "MultiplyByDigit");

  r = other;
  out = AddMultiple(r.data(), a.data(), n, factor % b, ops);
  mpz_mul_ui(exact, x, factor % b);
  mpz_add(exact, exact, y);
  expect(r, out, 1, "AddMultiple");

  r = other;  // factor may be the base itself here
  out = SubtractMultiple(r.data(), a.data(), n, factor, ops);
  mpz_mul_ui(exact, x, factor);
  mpz_sub(exact, y, exact);
  expect(r, out, -1, "SubtractMultiple");
  EXPECT_LE(out, b);

  const uint32_t divisor = factor == 0 ? 1 : factor;
  r = a;
  out = DivideByDigit(r.data(), r.data(), n, divisor, ops);
  mpz_t remainder;
  mpz_init(remainder);
  mpz_fdiv_qr_ui(exact, remainder, x, divisor);
  expect(r, 0, 1, "DivideByDigit");
  EXPECT_EQ(out, mpz_get_ui(remainder)) << "DivideByDigit";
  mpz_clears(remainder, x, y, exact, nullptr);
}

template <typename Ops>
void CheckBase(Base<Ops> base, uint64_t seed) {
  OperandMaker maker(seed);
  const uint32_t b = base.base;
  const Pattern patterns[] = {Pattern::kZeros, Pattern::kTopDigits, Pattern::kOne, Pattern::kRandom};
  // The edge factors: 0, 1, the largest digit and the base itself (SubtractMultiple only; the
  // other loops take it modulo the base).
  const uint32_t factors[] = {0, 1, b - 1, b};
  for (const int64_t n : {0, 1, 2, 7}) {
    for (const Pattern pa : patterns) {
      for (const Pattern pb : patterns) {
        for (const uint32_t factor : factors) {
          const int64_t m = n == 0 ? 0 : n - 1;
          CheckAll(maker, base, n, m, pa, pb, factor,
                   "base " + std::to_string(b) + ", n " + std::to_string(n) + ", patterns " +
                       std::to_string(static_cast<int>(pa)) + "/" +
                       std::to_string(static_cast<int>(pb)) + ", factor " + std::to_string(factor));
        }
      }
    }
  }
  for (int caseIndex = 0; caseIndex < 300; ++caseIndex) {
    const int64_t n = maker.Between(0, 60);
    const int64_t m = n == 0 ? 0 : maker.Between(0, static_cast<int32_t>(n));
    const uint32_t factor = maker.OneIn(4) ? maker.Pick(factors) : 1 + maker.Below(b);
    CheckAll(maker, base, n, m, maker.Pick(patterns), maker.Pick(patterns), factor,
             "base " + std::to_string(b) + ", seed " + std::to_string(seed) + ", random case " +
                 std::to_string(caseIndex));
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(DigitLoopsTest, MatchExactIntegersInTheWordBase) {
  CheckBase(Base<WordBaseOps>{WORD_BASE, WordBaseOps{}}, 0xd1617001u);
}

TEST(DigitLoopsTest, MatchExactIntegersInRadixBases) {
  for (const uint32_t radix : {2u, 10u, 16u, 64u, WORD_BASE - 1}) {
    CheckBase(Base<RadixBaseOps>{radix, RadixBaseOps{radix}}, 0xd1617002u + radix);
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
