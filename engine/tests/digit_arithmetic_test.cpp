// digit_arithmetic_test.cpp: sums, products, quotients, remainders, powers, comparisons and
// zero-stripping of single Numbers, in base 2^31 and in radixes.
//
// Expected words in base 2^31 were worked out with Python's integers (value split into 31-bit
// words, least significant first); expected radix digits by hand.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "test_support.h"

namespace {

using Digits = std::vector<uint32_t>;

// A Number described by its parts, for tables. (A constructor rather than member defaults:
// GCC 12 warns falsely about aggregates with defaults inside large initializer lists.)
struct Rec {
  Rec(Digits digitsLowFirst, int32_t exponentValue = 0, int32_t signValue = 1)
      : digits(std::move(digitsLowFirst)), exponent(exponentValue), sign(signValue) {}
  Digits digits;
  int32_t exponent;
  int32_t sign;
};

NumberPtr Build(const Rec& r) { return MakeNumber(r.digits, r.exponent, r.sign); }

std::string DescribeRec(const Rec& r) {
  NumberPtr n = Build(r);
  return Describe(*n);
}

// The value of a Number in a comparable form: low zero digits folded into the exponent, high
// zero digits dropped; zero is the empty digit list with exponent 0 and sign +1.
Rec Canonical(const Number& n) {
  Digits digits = DigitsOf(n);
  int32_t exponent = n.exponent;
  size_t low = 0;
  while (low < digits.size() && digits[low] == 0) ++low;
  if (low == digits.size()) return Rec{{}, 0, 1};
  digits.erase(digits.begin(), digits.begin() + static_cast<std::ptrdiff_t>(low));
  exponent += static_cast<int32_t>(low);
  while (digits.back() == 0) digits.pop_back();
  return Rec{digits, exponent, n.sign};
}

bool SameValue(const Number& n, const Rec& expected) {
  Rec got = Canonical(n);
  NumberPtr wantNumber = Build(expected);
  Rec want = Canonical(*wantNumber);
  return got.digits == want.digits && got.exponent == want.exponent && got.sign == want.sign;
}

bool SameRec(const Number& n, const Rec& expected) {
  return n.sign == expected.sign && n.exponent == expected.exponent &&
         DigitsOf(n) == expected.digits;
}

class DigitArithmeticTest : public EngineTest {};

// floor(2^(31*40) / 3) in words: 1/3 is binary 0.0101..., so the 31-bit words alternate
// 0x2AAAAAAA and 0x55555555, the most significant being 0x2AAAAAAA (checked with Python).
Digits ThirdInWords() {
  Digits words(40);
  for (size_t i = 0; i < words.size(); ++i) words[i] = i % 2 ? 0x2AAAAAAAu : 0x55555555u;
  return words;
}

struct BinaryCase {
  Rec a;
  Rec b;
  uint32_t base;
  Rec expected;  // the exact record: sign, exponent and every stored digit
};

TEST_F(DigitArithmeticTest, AddAlignsByPositionAndKeepsNormalForm) {
  const Rec minusOne{{1}, 0, -1};
  const std::vector<BinaryCase> cases = {
      {{{3}}, {{5}, 0, -1}, 10, {{2}, 0, -1}},
      {{{3}, 0, -1}, {{5}}, 10, {{2}}},
      {{{5}}, {{5}, 0, -1}, 10, {{0}}},            // equal magnitudes: zero with sign +1
      {{{5}, 0, -1}, {{5}}, 10, {{0}}},
      {{{9, 9, 9}}, {{1}}, 10, {{0, 0, 0, 1}}},     // the carry becomes a new top digit
      {{{1}, 2}, {{1}, -1}, 10, {{1, 0, 0, 1}, -1}},
      {{{0, 0, 0, 1}}, minusOne, 10, {{9, 9, 9}}},  // borrow through every digit
      {{{1}, 2}, {{1}, -1, -1}, 10, {{9, 9, 9}, -1}},
      {{{9, 9, 9}, 0, -1}, minusOne, 10, {{0, 0, 0, 1}, 0, -1}},
      {{{5}, 1}, {{3}, 0, -1}, 10, {{7, 4}}},       // 50 - 3
      {{{0, 5}}, {{0, 3}}, 10, {{0, 8}}},           // low zero digits stay
      {{{0x7FFFFFFF}}, {{1}}, WORD_BASE, {{0, 1}}},
      {{{0, 0, 1}}, minusOne, WORD_BASE, {{0x7FFFFFFF, 0x7FFFFFFF}}},           // 2^62 - 1
      {{{0, 0, 1}, 0, -1}, {{1}}, WORD_BASE, {{0x7FFFFFFF, 0x7FFFFFFF}, 0, -1}},
      {{{0x7FFFFFFF, 0x7FFFFFFF}}, {{0x7FFFFFFF, 0x7FFFFFFF}}, WORD_BASE,
       {{0x7FFFFFFE, 0x7FFFFFFF, 1}}},                                          // 2^63 - 2
      {{{15, 15}}, {{1}}, 16, {{0, 0, 1}}},
      {{{1}}, {{1}}, 2, {{0, 1}}},
      {{{63}}, {{1}, 0, -1}, 64, {{62}}},
  };
  for (const BinaryCase& c : cases) {
    SCOPED_TRACE(DescribeRec(c.a) + " + " + DescribeRec(c.b) + " base " +
                 std::to_string(c.base));
    NumberPtr a = Build(c.a);
    NumberPtr b = Build(c.b);
    NumAdd(a, *b, c.base);
    EXPECT_TRUE(SameRec(*a, c.expected)) << "got " << Describe(*a);
    EXPECT_TRUE(SameRec(*b, c.b)) << "the second operand changed: " << Describe(*b);
  }
}

TEST_F(DigitArithmeticTest, AddingZeroCopiesOrKeepsTheOtherOperand) {
  // A zero first operand (here with exponent 3) is replaced by a copy of the second.
  NumberPtr zero = MakeNumber({0}, 3);
  NumberPtr b = MakeNumber({4, 2}, -1, -1);
  NumAdd(zero, *b, 10);
  EXPECT_TRUE(SameRecord(*zero, *b)) << Describe(*zero);

  // A zero second operand, of either sign, leaves the first untouched.
  for (int32_t zeroSign : {1, -1}) {
    NumberPtr a = MakeNumber({7, 0, 3}, -2, -1);
    NumberPtr zeroB = MakeNumber({0}, 5, zeroSign);
    NumAdd(a, *zeroB, 10);
    EXPECT_TRUE(SameRec(*a, {{7, 0, 3}, -2, -1})) << Describe(*a);
  }
}

TEST_F(DigitArithmeticTest, MultiplyIsExactAndUnitsOnlyCombineSigns) {
  // 123456789123456789123456789 * 987654321987, split into words by Python.
  const Rec big{{2080661269, 1707565886, 26770423}};
  const Rec other{{1959327555, 459}};
  const Rec product{{2034902399, 1901916785, 685191843, 1574631161, 5}};
  const std::vector<BinaryCase> cases = {
      {{{0x7FFFFFFF}}, {{0x7FFFFFFF}}, WORD_BASE, {{1, 0x7FFFFFFE}}},  // 2^62 - 2^32 + 1
      {big, other, WORD_BASE, product},
      {other, big, WORD_BASE, product},
      {{{2}, 1}, {{3}, 2}, WORD_BASE, {{6}, 3}},                        // exponents add
      {{{3}, 0, -1}, {{4}, 0, -1}, WORD_BASE, {{12}}},
      {{{3}}, {{4}, 0, -1}, WORD_BASE, {{12}, 0, -1}},
      {{{3, 4}, 1}, {{1}, 0, -1}, WORD_BASE, {{3, 4}, 1, -1}},         // unit second operand
      {{{1}, 0, -1}, {{3, 4}, 2}, WORD_BASE, {{3, 4}, 2, -1}},         // unit first operand
      {{{5}}, {{1}, 1}, WORD_BASE, {{5}, 1}},                           // 2^31 is not a unit
      {{{9, 9}}, {{9, 9}}, 10, {{1, 0, 8, 9}}},                         // 99 * 99 = 9801
      {{{15, 15}}, {{15, 15}}, 16, {{1, 0, 14, 15}}},                   // 0xFF^2 = 0xFE01
      {{{1, 1}}, {{1, 1}}, 2, {{1, 0, 0, 1}}},                          // 3 * 3 = 9
  };
  for (const BinaryCase& c : cases) {
    SCOPED_TRACE(DescribeRec(c.a) + " * " + DescribeRec(c.b) + " base " +
                 std::to_string(c.base));
    NumberPtr a = Build(c.a);
    NumberPtr b = Build(c.b);
    if (c.base == WORD_BASE) {
      NumMul(a, *b);
    } else {
      NumMulRadix(a, *b, c.base);
    }
    EXPECT_TRUE(SameRec(*a, c.expected)) << "got " << Describe(*a);
    EXPECT_TRUE(SameRec(*b, c.b)) << "the second operand changed: " << Describe(*b);
  }

  NumberPtr zero = MakeNumber({0});
  NumberPtr b = Build(big);
  NumMul(zero, *b);
  EXPECT_TRUE(NumIsZero(*zero)) << Describe(*zero);
}

TEST_F(DigitArithmeticTest, DivideTruncatesAfterTheWorkingLength) {
  // P = 32 and W = 9: quotients run to 41 words, the first of which may be a leading zero.
  const std::vector<BinaryCase> cases = {
      {{{0, 0, 1}}, {{0, 1}}, WORD_BASE, {{1}, 1}},                         // 2^62 / 2^31
      {{{6}}, {{3}}, WORD_BASE, {{2}}},
      {{{6}, 0, -1}, {{3}}, WORD_BASE, {{2}, 0, -1}},
      {{{6}}, {{3}, 0, -1}, WORD_BASE, {{2}, 0, -1}},
      {{{6, 5}, 2}, {{1}, 0, -1}, WORD_BASE, {{6, 5}, 2, -1}},              // unit divisor
      {{{1}}, {{2}}, WORD_BASE, {{0x40000000}, -1}},                        // 1/2 = 2^30 / 2^31
      {{{0x7FFFFFFF, 0x7FFFFFFF}}, {{0x7FFFFFFF}}, WORD_BASE, {{1, 1}}},    // (2^62-1)/(2^31-1)
      {{{1}}, {{3}}, WORD_BASE, {ThirdInWords(), -40}},
      {{{1}}, {{3}}, 10, {Digits(33, 3), -33}},
      {{{0, 1}}, {{4}}, 10, {{5, 2}, -1}},                                  // 10 / 4 = 2.5
      {{{1}}, {{8}}, 10, {{5, 2, 1}, -3}},
      {{{7}, 0, -1}, {{2}}, 10, {{5, 3}, -1, -1}},
      {{{6}}, {{1}, 0, -1}, 10, {{6}, 0, -1}},
      {{{1}}, {{3}}, 16, {Digits(33, 5), -33}},                             // 0.555... hex
  };
  for (const BinaryCase& c : cases) {
    SCOPED_TRACE(DescribeRec(c.a) + " / " + DescribeRec(c.b) + " base " +
                 std::to_string(c.base));
    NumberPtr a = Build(c.a);
    NumberPtr b = Build(c.b);
    if (c.base == WORD_BASE) {
      NumDiv(a, *b);
    } else {
      NumDivRadix(a, *b, c.base);
    }
    EXPECT_TRUE(SameRec(*a, c.expected)) << "got " << Describe(*a);
    EXPECT_TRUE(SameRec(*b, c.b)) << "the second operand changed: " << Describe(*b);
  }
}

TEST_F(DigitArithmeticTest, DivideOfZeroIsZero) {
  for (uint32_t base : {WORD_BASE, 10u, 16u}) {
    NumberPtr zero = MakeNumber({0});
    NumberPtr seven = MakeNumber({7});
    if (base == WORD_BASE) {
      NumDiv(zero, *seven);
    } else {
      NumDivRadix(zero, *seven, base);
    }
    EXPECT_TRUE(NumIsZero(*zero)) << "base " << base << ": " << Describe(*zero);
  }
}

TEST_F(DigitArithmeticTest, RemainderHasTheDividendsSign) {
  // 123456789123456789123456789 mod 987654321987 and 2^100 mod 7, from Python.
  const Rec big{{2080661269, 1707565886, 26770423}};
  const Rec other{{1959327555, 459}};
  const Rec bigModOther{{1690048385, 143}};
  const std::vector<BinaryCase> cases = {
      {{{15}}, {{12}}, WORD_BASE, {{3}}},
      {{{15}, 0, -1}, {{12}}, WORD_BASE, {{3}, 0, -1}},
      {{{15}}, {{12}, 0, -1}, WORD_BASE, {{3}}},
      {{{3}}, {{12}}, WORD_BASE, {{3}}},
      // 3000000000 mod 2999999999: the most significant words are equal.
      {{{852516352, 1}}, {{852516351, 1}}, WORD_BASE, {{1}}},
      {big, other, WORD_BASE, bigModOther},
      {{big.digits, 0, -1}, other, WORD_BASE, {bigModOther.digits, 0, -1}},
      {{{0, 0, 0, 128}}, {{7}}, WORD_BASE, {{2}}},
      {{{1}, 2}, {{3}}, WORD_BASE, {{1}}},  // 2^62 mod 3
      {{{24}}, {{12}}, WORD_BASE, {{}}},
      {{{0}}, {{12}}, WORD_BASE, {{}}},
  };
  for (const BinaryCase& c : cases) {
    SCOPED_TRACE(DescribeRec(c.a) + " mod " + DescribeRec(c.b));
    NumberPtr a = Build(c.a);
    NumberPtr b = Build(c.b);
    NumRem(a, *b);
    EXPECT_TRUE(SameValue(*a, c.expected)) << "got " << Describe(*a);
    EXPECT_TRUE(SameRec(*b, c.b)) << "the divisor changed: " << Describe(*b);
  }
}

TEST_F(DigitArithmeticTest, RemainderStopsAtOnceWhenAborted) {
  // The watchdog's stop request ends the subtraction loop before its first step, without error.
  EngineAbort = 1;
  NumberPtr a = MakeNumber({15});
  NumberPtr b = MakeNumber({12});
  NumRem(a, *b);
  EXPECT_TRUE(SameValue(*a, {{15}})) << Describe(*a);
}

struct PowerCase {
  Rec base;
  int32_t power;
  Rec expected;
};

TEST_F(DigitArithmeticTest, IntegerPowerIsExact) {
  const std::vector<PowerCase> cases = {
      {{{3}}, 5, {{243}}},
      {{{3}}, 40, {{689956897, 1366386852, 2}}},                // 3^40
      {{{0x7FFFFFFF}}, 5, {{0x7FFFFFFF, 4, 0x7FFFFFF6, 9, 0x7FFFFFFB}}},
      {{{2}}, 31, {{0, 1}}},
      {{{1}, 1}, 2, {{0, 0, 1}}},                               // (2^31)^2
      {{{2}, 0, -1}, 3, {{8}, 0, -1}},
      {{{2}, 0, -1}, 4, {{16}}},
      {{{5}}, 0, {{1}}},
      {{{5}}, -2, {{1}}},
      {{{0}}, 0, {{1}}},
  };
  for (const PowerCase& c : cases) {
    SCOPED_TRACE(DescribeRec(c.base) + " ^ " + std::to_string(c.power));
    NumberPtr a = Build(c.base);
    NumPowInt(a, c.power);
    EXPECT_TRUE(SameValue(*a, c.expected)) << "got " << Describe(*a);
  }
}

Digits DecimalDigits(const std::string& text) {
  Digits digits;
  for (auto it = text.rbegin(); it != text.rend(); ++it) digits.push_back(uint32_t(*it - '0'));
  return digits;
}

TEST_F(DigitArithmeticTest, RadixPowerTrimsTheSquaredBase) {
  // 2^10 and 3^100 stay exact: 3^100 only multiplies in squares of up to 31 digits.
  NumberPtr two = MakeNumber({2});
  NumPowRadix(two, 10, 10);
  EXPECT_TRUE(SameValue(*two, {{4, 2, 0, 1}})) << Describe(*two);

  NumberPtr three = MakeNumber({3});
  NumPowRadix(three, 100, 10);
  EXPECT_TRUE(SameValue(
      *three, {DecimalDigits("515377520732011331036461129765621272702107522001")}))
      << Describe(*three);

  // 9^64 has 62 digits; the sixth squaring exceeds P + W + 1 = 42 digits and is cut to its
  // 41 leading digits (value from Python: 9**64).
  NumberPtr nine = MakeNumber({9});
  NumPowRadix(nine, 64, 10);
  EXPECT_TRUE(SameValue(*nine, {DecimalDigits("11790184577738583171520872861412518665678"), 21}))
      << Describe(*nine);

  NumberPtr five = MakeNumber({5});
  NumPowRadix(five, 0, 10);
  EXPECT_TRUE(SameValue(*five, {{1}})) << Describe(*five);
}

struct CompareCase {
  Rec a;
  Rec b;
  bool equal;
  bool less;
};

TEST_F(DigitArithmeticTest, ComparisonsAreByMagnitudeAndPosition) {
  const std::vector<CompareCase> cases = {
      {{{5}, -1}, {{1}}, false, true},                       // 0.5 < 1 in base 10
      {{{0x40000000}, -1}, {{1}}, false, true},              // 0.5 < 1 in base 2^31
      {{{1}}, {{1}}, true, false},
      {{{1}}, {{0, 1}, -1}, true, false},                    // an extra low zero digit
      {{{3}}, {{5}, 0, -1}, false, true},                    // signs are ignored
      {{{5}}, {{5}, 0, -1}, true, false},
      {{{9}}, {{0, 1}}, false, true},
      {{{0, 1}}, {{9}}, false, false},
      {{{1, 2}}, {{1, 3}}, false, true},
      {{{5, 2}, -1}, {{2}}, false, false},                   // 2.5 vs 2
      {{{2}}, {{1, 2}, -1}, false, true},                    // 2 vs 2.1: missing digits are 0
      {{{1, 2}, -1}, {{2}}, false, false},
  };
  for (const CompareCase& c : cases) {
    SCOPED_TRACE(DescribeRec(c.a) + " vs " + DescribeRec(c.b));
    NumberPtr a = Build(c.a);
    NumberPtr b = Build(c.b);
    EXPECT_EQ(NumEqual(*a, *b), c.equal);
    EXPECT_EQ(NumLess(*a, *b), c.less);
  }

  const std::vector<std::pair<Rec, bool>> zeroCases = {
      {{{}}, true}, {{{0, 0, 0}}, true}, {{{0}, 4, -1}, true}, {{{0, 1}}, false}, {{{1}}, false},
  };
  for (const auto& [rec, isZero] : zeroCases) {
    NumberPtr n = Build(rec);
    EXPECT_EQ(NumIsZero(*n), isZero) << Describe(*n);
  }
}

struct StripCase {
  Rec input;
  int32_t window;
  bool removed;
  Rec expected;
  int32_t expectedCount;
};

TEST_F(DigitArithmeticTest, StripZerosLooksOnlyAtTheWindow) {
  const std::vector<StripCase> cases = {
      {{{7, 0, 0, 5}}, 3, true, {{5}, 3}, 1},          // the 7 below the window goes too
      {{{7, 0, 2, 5}}, 3, true, {{2, 5}, 2}, 2},
      {{{7, 3, 2, 5}}, 3, false, {{7, 3, 2, 5}}, 4},
      {{{0, 0, 7, 1}}, 2, false, {{0, 0, 7, 1}}, 4},   // zeros below the window are kept
      {{{0, 5}, -3}, 5, true, {{5}, -2}, 1},           // count <= window: every digit looked at
      {{{5, 0}, -2}, 5, false, {{5, 0}, -2}, 2},
  };
  for (const StripCase& c : cases) {
    SCOPED_TRACE(DescribeRec(c.input) + " window " + std::to_string(c.window));
    NumberPtr n = Build(c.input);
    EXPECT_EQ(NumStripZeros(*n, c.window), c.removed);
    EXPECT_EQ(n->count, c.expectedCount);
    EXPECT_TRUE(SameRec(*n, c.expected)) << "got " << Describe(*n);
  }

  NumberPtr zeros = MakeNumber({0, 0, 0});
  EXPECT_TRUE(NumStripZeros(*zeros, 5));
  EXPECT_EQ(zeros->count, 0);
  EXPECT_TRUE(NumIsZero(*zeros));
}

}  // namespace
