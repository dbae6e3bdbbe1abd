// rational_arithmetic_test.cpp: the four operations on fractions, the trimming rule, exact
// comparisons, remainders, fractional parts, clamping and integer powers.
//
// Texts are shown at radix 10, precision 32 (the fixture); 32-digit expansions and the words of
// the trimmed products come from Python (fractions, decimal with ROUND_HALF_UP, 31-bit splits).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "precision_raise.h"
#include "test_support.h"

namespace {

using Digits = std::vector<uint32_t>;

class RationalArithmeticTest : public EngineTest {};

// Builds a fraction from base 2^31 words, least significant first, so {a, b} stands for a + b *
// 2^31. Both exponents are 0 and each part keeps its own sign. Nothing is reduced: {2} over {6}
// stays 2/6, which lets the tests below check the raw parts that an operation leaves.
RationalPtr Fraction(const Digits& numerator, const Digits& denominator, int32_t numeratorSign = 1,
                     int32_t denominatorSign = 1) {
  return RatFromParts(MakeNumber(numerator, 0, numeratorSign),
                      MakeNumber(denominator, 0, denominatorSign));
}

// The operands are factories rather than values because the operation writes its result into a, so
// a case must build its own fresh records. The expected fields describe the raw parts of a
// afterwards, not the value they stand for.
struct PartsCase {
  const char* name;
  std::function<RationalPtr()> a;
  std::function<RationalPtr()> b;
  void (*operation)(Rational&, const Rational&);
  Digits numerator;
  int32_t numeratorSign;
  Digits denominator;
  int32_t denominatorSign;
};

TEST_F(RationalArithmeticTest, ResultsAreNotReducedAndSignsLandWhereTheOperationPutsThem) {
  // Expected parts follow the schoolbook formulas without reduction. 1/3 + 1/6 is (1*6 + 1*3) /
  // (3*6) = 9/18, and 2/3 / 4/5 is (2*5) / (3*4) = 10/12. Equal denominators are kept instead of
  // multiplied, so 1/2 + 1/2 gives 2/2 and not 4/4. A zero product or quotient comes back as 0/1:
  // the 7 of 0/7 is dropped.
  const std::vector<PartsCase> cases = {
      {"1/3 + 1/6", [] { return Fraction({1}, {3}); }, [] { return Fraction({1}, {6}); }, RatAdd,
       {9}, 1, {18}, 1},
      {"1/2 + 1/2", [] { return Fraction({1}, {2}); }, [] { return Fraction({1}, {2}); }, RatAdd,
       {2}, 1, {2}, 1},
      // Adding moves the denominator's sign into the numerator.
      {"1/(-2) + 0", [] { return Fraction({1}, {2}, 1, -1); }, [] { return RatCopy(*RAT_ZERO); },
       RatAdd, {1}, -1, {2}, 1},
      {"1/(-2) + 1/2", [] { return Fraction({1}, {2}, 1, -1); },
       [] { return Fraction({1}, {2}); }, RatAdd, {0}, 1, {2}, 1},
      {"1/3 - 1/6", [] { return Fraction({1}, {3}); }, [] { return Fraction({1}, {6}); }, RatSub,
       {3}, 1, {18}, 1},
      {"2/3 * 3/4", [] { return Fraction({2}, {3}); }, [] { return Fraction({3}, {4}); }, RatMul,
       {6}, 1, {12}, 1},
      // A product keeps the signs of the parts separately.
      {"(-2)/3 * 3/(-4)", [] { return Fraction({2}, {3}, -1); },
       [] { return Fraction({3}, {4}, 1, -1); }, RatMul, {6}, -1, {12}, -1},
      {"0/7 * 3/5", [] { return Fraction({0}, {7}); }, [] { return Fraction({3}, {5}); }, RatMul,
       {0}, 1, {1}, 1},
      {"2/3 / 4/5", [] { return Fraction({2}, {3}); }, [] { return Fraction({4}, {5}); }, RatDiv,
       {10}, 1, {12}, 1},
      {"0/7 / 5", [] { return Fraction({0}, {7}); }, [] { return RatFromInt(5); }, RatDiv, {0}, 1,
       {1}, 1},
      // A quotient can leave the sign in the denominator.
      {"1 / (-2)", [] { return RatFromInt(1); }, [] { return RatFromInt(-2); }, RatDiv, {1}, 1,
       {2}, -1},
  };
  for (const PartsCase& c : cases) {
    SCOPED_TRACE(c.name);
    RationalPtr a = c.a();
    RationalPtr b = c.b();
    // b is compared as shown text, so this check is about its value; how b splits its sign between
    // the parts does not matter here.
    const std::string bBefore = Show(*b);
    c.operation(*a, *b);
    EXPECT_EQ(DigitsOf(*a->numerator), c.numerator) << Describe(*a->numerator);
    EXPECT_EQ(DigitsOf(*a->denominator), c.denominator) << Describe(*a->denominator);
    // The sign of a zero numerator is left open, so the numeratorSign of rows such as 1/(-2) + 1/2
    // is a placeholder. The denominator is never zero, and its sign is checked in every row.
    if (!NumIsZero(*a->numerator)) {
      EXPECT_EQ(a->numerator->sign, c.numeratorSign);
    }
    EXPECT_EQ(a->denominator->sign, c.denominatorSign);
    EXPECT_EQ(a->numerator->exponent, 0);
    EXPECT_EQ(a->denominator->exponent, 0);
    EXPECT_EQ(Show(*b), bBefore) << "the second operand changed value";
  }

  // 1/(-2) is below zero.
  RationalPtr half = Fraction({1}, {2}, 1, -1);
  // The value's sign is the product of both parts' signs, so a test of the numerator's sign alone
  // would take this for a positive number.
  EXPECT_TRUE(RatLess(*half, *RAT_ZERO));
  EXPECT_EQ(Show(*half), "-0.5");
}

TEST_F(RationalArithmeticTest, SubtractLeavesTheSubtrahendAsItWas) {
  RationalPtr a = Fraction({1}, {3});
  RationalPtr b = Fraction({1}, {6});
  RatSub(*a, *b);
  // Sign and word are read straight from the record, which is stricter than the text comparison in
  // the table above: a sign moved to the denominator would show the same text but fail here.
  EXPECT_EQ(b->numerator->sign, 1);
  EXPECT_EQ(DigitsOf(*b->numerator), Digits{1});
  EXPECT_EQ(Show(*a), "0.16666666666666666666666666666667");
}

TEST_F(RationalArithmeticTest, DivisionByZeroIsRefused) {
  // The error depends on the dividend: a nonzero one gives ENGINE_DIVIDE_BY_ZERO, a zero of either
  // sign gives ENGINE_UNDEFINED.
  struct ErrorCase {
    const char* name;
    std::function<RationalPtr()> dividend;
    uint32_t code;
  };
  const std::vector<ErrorCase> cases = {
      {"5 / 0", [] { return RatFromInt(5); }, ENGINE_DIVIDE_BY_ZERO},
      {"-1/3 / 0", [] { return Fraction({1}, {3}, -1); }, ENGINE_DIVIDE_BY_ZERO},
      {"0 / 0", [] { return RatCopy(*RAT_ZERO); }, ENGINE_UNDEFINED},
      {"-0 / 0", [] { return Fraction({0}, {1}, -1); }, ENGINE_UNDEFINED},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    RationalPtr a = c.dividend();
    // Zero is written as 0/3, so the divisor has to be recognized by its numerator alone and not
    // by matching the usual 0/1.
    RationalPtr zero = Fraction({0}, {3});
    try {
      RatDiv(*a, *zero);
      // Reached only when RatDiv returns normally; without it a missing error would let the case
      // pass unnoticed.
      ADD_FAILURE() << "no error raised";
    } catch (const EngineError& error) {
      EXPECT_EQ(error.code(), c.code) << EngineErrorName(error.code());
    }
    // Only the undefined case promises that a keeps its value; what a holds after
    // ENGINE_DIVIDE_BY_ZERO is not checked.
    if (c.code == ENGINE_UNDEFINED) {
      EXPECT_TRUE(RatIsZero(*a)) << "0 / 0 must leave a as it was";
    }
  }
}

TEST_F(RationalArithmeticTest, TrimCutsTheShorterPartToFiveWordsAtPrecision32) {
  // (3 words / 4 words) * (3 words / 4 words): the product's parts have 6 and 8 words, so one
  // word is cut from both. Operands and the truncated product words from Python (seed 7).
  RationalPtr a = Fraction({1390851128, 647892279, 1398919720},
                           {249103477, 922121676, 161042648, 932295597});
  RationalPtr b = Fraction({207388624, 311111475, 786359548},
                           {1796035739, 300026767, 1033639716, 1184413543});
  // The cut is min(6, 8) - 5 = 1 word, taken from the low end of both parts, which leaves 5 and 7
  // words. Both parts are thereby divided by 2^31, so the quotient is nearly unchanged, and the
  // exponents stay 0 because the remaining words move down.
  RatMul(*a, *b);
  EXPECT_EQ(DigitsOf(*a->numerator),
            (Digits{1311948374, 1774971500, 1222057551, 1012856795, 512252505}));
  EXPECT_EQ(DigitsOf(*a->denominator), (Digits{1146862707, 879251999, 639880633, 456954364,
                                               1316641621, 533886177, 514194151}));
  EXPECT_EQ(a->numerator->exponent, 0);
  EXPECT_EQ(a->denominator->exponent, 0);

  // 10 words over 12: five words go from each part.
  RationalPtr c = Fraction({1823296038, 253877686, 531725347, 958804057, 1240367719},
                           {1800188482, 619570852, 505913792, 1324919352, 776213899, 1250025416});
  RationalPtr d = Fraction({1703729684, 212984476, 949539216, 200071088, 622979787},
                           {806899909, 1599435267, 418461138, 269676599, 255985076, 1067090578});
  // Here the cut is min(10, 12) - 5 = 5 words, again leaving 5 and 7. The longer part keeps its
  // extra words because both must lose the same number for the ratio to hold.
  RatMul(*c, *d);
  EXPECT_EQ(DigitsOf(*c->numerator),
            (Digits{709033949, 442079171, 1218064474, 1829898205, 359827660}));
  EXPECT_EQ(DigitsOf(*c->denominator), (Digits{1934345460, 402969888, 854993096, 965663050,
                                               750776618, 1743008329, 621141094}));
}

// A raise by a negative count (a guard estimate read from a stopped computation's partial
// values) leaves the precision as it is: below zero, the trimming of a product cut more words
// than its shorter part had.
TEST_F(RationalArithmeticTest, ARaiseByANegativeCountKeepsThePrecisionAndTheTrimming) {
  const int32_t before = EnginePrecision;
  // The reference product is computed before any raise, at the unchanged precision; each pass
  // below must reproduce it word for word.
  RationalPtr expected = Fraction({1390851128, 647892279, 1398919720},
                                  {249103477, 922121676, 161042648, 932295597});
  RationalPtr factor = Fraction({207388624, 311111475, 786359548},
                                {1796035739, 300026767, 1033639716, 1184413543});
  RatMul(*expected, *factor);
  // Added to the precision as they are, these counts would lower it by one, bring it to exactly
  // zero, or push it far below zero. INT32_MIN also has no positive counterpart in 32 bits, so
  // code that negates the count would overflow on it.
  for (const int32_t extra : {-1, -before, -1000, INT32_MIN}) {
    SCOPED_TRACE(extra);
    // Rebuilt in each pass because RatMul overwrites its first operand; factor is only read and
    // can be shared.
    RationalPtr product = Fraction({1390851128, 647892279, 1398919720},
                                   {249103477, 922121676, 161042648, 932295597});
    {
      // The multiplication must stay inside this block, while the raise is alive. The check after
      // the block covers the other half: the end of the raise must not change the precision
      // either.
      PrecisionRaise raise(extra);
      EXPECT_EQ(EnginePrecision, before);
      RatMul(*product, *factor);
    }
    EXPECT_EQ(EnginePrecision, before);
    EXPECT_EQ(DigitsOf(*product->numerator), DigitsOf(*expected->numerator));
    EXPECT_EQ(DigitsOf(*product->denominator), DigitsOf(*expected->denominator));
  }
}

TEST_F(RationalArithmeticTest, AddKeepsCommonDenominatorsUntrimmed) {
  // Equal denominators: the numerators are added and nothing is cut, even at 7 words.
  const Digits n1{1942955373, 1999951809, 1940605046, 815623033, 793110136, 2043387526, 51580722};
  const Digits n2{1918102982, 1303098497, 609005468, 389426981, 179874663, 1701494130, 352120562};
  const Digits common{676431975, 64427652, 271291275, 255770067, 153127525, 816938251, 322966084};
  RationalPtr a = Fraction(n1, common);
  RationalPtr b = Fraction(n2, common);
  RatAdd(*a, *b);
  // Words are added with a carry at 2^31. The lowest pair gives 1942955373 + 1918102982 =
  // 3861058355, which leaves 1713574707 and carries 1 into the next word. The top pair, 51580722 +
  // 352120562 plus a carry, gives 403701285, so the sum still has 7 words.
  EXPECT_EQ(DigitsOf(*a->numerator), (Digits{1713574707, 1155566659, 402126867, 1205050015,
                                             972984799, 1597398008, 403701285}));
  EXPECT_EQ(DigitsOf(*a->denominator), common);

  // Different denominators: the cross products are trimmed back to five words in the shorter.
  RationalPtr e = Fraction(n1, common);
  RationalPtr f = Fraction(n2, {3});
  RatAdd(*e, *f);
  // The denominator common * 3 still has 7 words and the numerator n1 * 3 + n2 * common has 14, so
  // two words go from each and the denominator becomes the shorter part with 5. Top() is the word
  // count plus the exponent, so it measures size even where trailing zero words are held in the
  // exponent.
  EXPECT_EQ(std::min(e->numerator->Top(), e->denominator->Top()), 5);
}

// Parts and exponents before and after RatTrim at the given precision. A word at exponent e weighs
// 2^(31*e) more, so a cut can be paid from the exponent before any stored word is dropped.
struct TrimCase {
  const char* name;
  int32_t precision;
  Digits numerator;
  int32_t numeratorExponent;
  Digits denominator;
  int32_t denominatorExponent;
  Digits expectedNumerator;
  int32_t expectedNumeratorExponent;
  Digits expectedDenominator;
  int32_t expectedDenominatorExponent;
};

TEST_F(RationalArithmeticTest, TrimDropsWordsFromBothPartsAndTheirCommonPowerOfTheBase) {
  const Digits six{11, 12, 13, 14, 15, 16};
  const Digits seven{21, 22, 23, 24, 25, 26, 27};
  // Two steps show in these rows. First both parts lose min(top positions) minus the words to
  // keep, from the exponent if it is large enough, otherwise from the low words. In the second row
  // the cut is 7 - 5 = 2: the numerator goes from exponent 1 to 0 and drops 11, the denominator
  // drops 21 and 22. Then the smaller exponent is taken off both: 2 and 1 become 1 and 0 in the
  // third row.
  const std::vector<TrimCase> cases = {
      // Top positions 6 and 7: one word goes; the denominator loses it from its exponent.
      {"6 words over 2^(31*6)", 32, six, 0, {1}, 6, {12, 13, 14, 15, 16}, 0, {1}, 5},
      // Top 7 and 7: two words go; the numerator's exponent 1 covers one of them.
      {"exponent covers part of the cut", 32, six, 1, seven, 0, {12, 13, 14, 15, 16}, 0,
       {23, 24, 25, 26, 27}, 0},
      // Nothing to cut, but a common factor 2^31 leaves both parts.
      {"common power removed", 32, {5}, 2, {3}, 1, {5}, 1, {3}, 0},
      {"five words stay", 32, {1, 2, 3, 4, 5}, 0, {6, 7, 8, 9, 10}, 0, {1, 2, 3, 4, 5}, 0,
       {6, 7, 8, 9, 10}, 0},
      // At the precision of the constant computation (41) the shorter part keeps six words.
      {"precision 41 keeps six", 41, six, 0, seven, 0, six, 0, seven, 0},
      {"precision 41 cuts seven to six", 41, seven, 0, seven, 0, {22, 23, 24, 25, 26, 27}, 0,
       {22, 23, 24, 25, 26, 27}, 0},
  };
  for (const TrimCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The number of words kept follows this global, so it has to be set before RatTrim runs; each
    // row sets its own.
    EnginePrecision = c.precision;
    RationalPtr a = RatFromParts(MakeNumber(c.numerator, c.numeratorExponent),
                                 MakeNumber(c.denominator, c.denominatorExponent));
    RatTrim(*a);
    EXPECT_EQ(DigitsOf(*a->numerator), c.expectedNumerator) << Describe(*a->numerator);
    EXPECT_EQ(a->numerator->exponent, c.expectedNumeratorExponent);
    EXPECT_EQ(DigitsOf(*a->denominator), c.expectedDenominator) << Describe(*a->denominator);
    EXPECT_EQ(a->denominator->exponent, c.expectedDenominatorExponent);
  }
}

// (3^100 + 1) / 3^100 and (5^70 + 1) / 5^70, six words in each part (Python).
RationalPtr OnePlusThreeToMinus100() {
  // The parts differ by 1 in the lowest word only. The excess over 1 is about 1.9e-48, far below
  // what 32 digits can show, so only an exact comparison can tell this value from 1.
  return Fraction({1329075154, 757660331, 1829232087, 968573618, 610614438, 11},
                  {1329075153, 757660331, 1829232087, 968573618, 610614438, 11});
}

RationalPtr OnePlusFiveToMinus70() {
  // The excess over 1 is about 1.2e-49, smaller than 3^-100, so this value lies just below the one
  // above.
  return Fraction({69096458, 1629664334, 2086644337, 242814380, 988502903, 185},
                  {69096457, 1629664334, 2086644337, 242814380, 988502903, 185});
}

struct CompareCase {
  const char* name;
  std::function<RationalPtr()> a;
  std::function<RationalPtr()> b;
  int order;  // -1: a < b, 0: a = b, +1: a > b
};

TEST_F(RationalArithmeticTest, ComparisonsAreExactAndUseTheProductOfTheSigns) {
  const std::vector<CompareCase> cases = {
      {"1/3 vs 2/6", [] { return Fraction({1}, {3}); }, [] { return Fraction({2}, {6}); }, 0},
      {"1/(-2) vs 0", [] { return Fraction({1}, {2}, 1, -1); },
       [] { return RatCopy(*RAT_ZERO); }, -1},
      {"(-1)/(-2) vs 1/2", [] { return Fraction({1}, {2}, -1, -1); },
       [] { return Fraction({1}, {2}); }, 0},
      {"1/(-2) vs (-1)/2", [] { return Fraction({1}, {2}, 1, -1); },
       [] { return Fraction({1}, {2}, -1); }, 0},
      {"-0 vs 0", [] { return Fraction({0}, {1}, -1); }, [] { return RatCopy(*RAT_ZERO); }, 0},
      {"5 vs 3", [] { return RatFromInt(5); }, [] { return RatFromInt(3); }, 1},
      {"-5 vs 3", [] { return RatFromInt(-5); }, [] { return RatFromInt(3); }, -1},
      // Reading 10^40 + 1 as text would keep only 32 digits, so the 1 is added exactly.
      {"10^40 vs 10^40 + 1", [] { return Rat("1e40"); },
       [] {
         RationalPtr sum = Rat("1e40");
         RatAdd(*sum, *RAT_ONE);
         return sum;
       },
       -1},
      {"1e-40 vs 0", [] { return Rat("1e-40"); }, [] { return RatCopy(*RAT_ZERO); }, 1},
      {"-1e-40 vs 1e-40", [] { return Rat("-1e-40"); }, [] { return Rat("1e-40"); }, -1},
      // 0.666...667 with 40 sixes lies above 2/3 by about 3e-41.
      {"2/3 vs 0.(40 sixes)7", [] { return Ratio(2, 3); },
       [] { return Rat("0.66666666666666666666666666666666666666667"); }, -1},
      // 1 + 3^-100 against 1 + 5^-70: the difference (5^70 - 3^100) / (3^100 * 5^70) is
      // trimmed inside the comparison, yet stays positive.
      {"1 + 3^-100 vs 1 + 5^-70", [] { return OnePlusThreeToMinus100(); },
       [] { return OnePlusFiveToMinus70(); }, 1},
      {"1 + 3^-100 vs itself", [] { return OnePlusThreeToMinus100(); },
       [] { return OnePlusThreeToMinus100(); }, 0},
  };
  for (const CompareCase& c : cases) {
    SCOPED_TRACE(c.name);
    RationalPtr a = c.a();
    RationalPtr b = c.b();
    const std::string aBefore = Show(*a);
    const std::string bBefore = Show(*b);
    // All six predicates are derived from the one order value, so they are also checked for
    // agreement with each other: with -1, for example, only not-equal, less and less-or-equal may
    // hold.
    EXPECT_EQ(RatEqual(*a, *b), c.order == 0);
    EXPECT_EQ(RatNotEqual(*a, *b), c.order != 0);
    EXPECT_EQ(RatLess(*a, *b), c.order < 0);
    EXPECT_EQ(RatLessEqual(*a, *b), c.order <= 0);
    EXPECT_EQ(RatGreater(*a, *b), c.order > 0);
    EXPECT_EQ(RatGreaterEqual(*a, *b), c.order >= 0);
    // Swapped operands give the mirrored answers.
    EXPECT_EQ(RatLess(*b, *a), c.order > 0);
    EXPECT_EQ(RatGreater(*b, *a), c.order < 0);
    EXPECT_EQ(Show(*a), aBefore);
    EXPECT_EQ(Show(*b), bBefore);
  }
}

struct ValueCase {
  const char* name;
  std::function<RationalPtr()> a;
  std::function<RationalPtr()> b;
  const char* text;
};

// Runs an operation that replaces its first operand and compares the shown result. Whole numbers
// are shown with a trailing point, hence "1." in the tables. The second operand is not examined
// here; a test that cares about it does so itself.
void CheckBinary(const std::vector<ValueCase>& cases, void (*operation)(Rational&, const Rational&)) {
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    RationalPtr a = c.a();
    RationalPtr b = c.b();
    operation(*a, *b);
    EXPECT_EQ(Show(*a), c.text);
  }
}

TEST_F(RationalArithmeticTest, RemainderTakesTheSignOfTheDividend) {
  // The size of the result is |a| mod |b| and the divisor's sign has no influence: 7 mod -2 is 1.
  // For fractions, 1/3 mod 1/7 takes away two sevenths and leaves 7/21 - 6/21 = 1/21. The last row
  // has its minus sign in the denominator and must still count as a negative dividend: 1/2 - 1/3 =
  // 1/6, shown negative.
  CheckBinary(
      {
          {"7 mod 2", [] { return RatFromInt(7); }, [] { return RatFromInt(2); }, "1."},
          {"-7 mod 2", [] { return RatFromInt(-7); }, [] { return RatFromInt(2); }, "-1."},
          {"7 mod -2", [] { return RatFromInt(7); }, [] { return RatFromInt(-2); }, "1."},
          {"7.5 mod 2", [] { return Rat("7.5"); }, [] { return RatFromInt(2); }, "1.5"},
          {"-7.5 mod -2", [] { return Rat("-7.5"); }, [] { return RatFromInt(-2); }, "-1.5"},
          {"1/3 mod 1/7", [] { return Ratio(1, 3); }, [] { return Ratio(1, 7); },
           "0.047619047619047619047619047619048"},  // 1/21
          {"6 mod 3", [] { return RatFromInt(6); }, [] { return RatFromInt(3); }, "0."},
          {"2 mod 7", [] { return RatFromInt(2); }, [] { return RatFromInt(7); }, "2."},
          {"1/(-2) mod 1/3", [] { return Fraction({1}, {2}, 1, -1); }, [] { return Ratio(1, 3); },
           "-0.16666666666666666666666666666667"},
      },
      RatRem);

  // Unlike division, a remainder by zero is ENGINE_UNDEFINED even for a nonzero dividend, and the
  // dividend must survive the error.
  RationalPtr seven = RatFromInt(7);
  try {
    RatRem(*seven, *RAT_ZERO);
    ADD_FAILURE() << "7 mod 0 raised nothing";
  } catch (const EngineError& error) {
    EXPECT_EQ(error.code(), ENGINE_UNDEFINED) << EngineErrorName(error.code());
  }
  EXPECT_EQ(Show(*seven), "7.");
}

TEST_F(RationalArithmeticTest, FracKeepsTheSignAndNeverRounds) {
  const char* const thirtyFiveNines = "0.99999999999999999999999999999999999";
  // The integer part is cut off toward zero, so -3.5 leaves -0.5, and whole numbers of either sign
  // leave a plain "0.". The last value has 33 significant digits, one more than is shown, so
  // rounding it to the display length first would spoil the .125.
  const struct {
    std::function<RationalPtr()> value;
    const char* text;
  } cases[] = {
      {[] { return Rat("-3.5"); }, "-0.5"},
      {[] { return Rat("2.25"); }, "0.25"},
      {[] { return RatFromInt(7); }, "0."},
      {[] { return RatFromInt(-7); }, "0."},
      {[] { return Ratio(22, 7); }, "0.14285714285714285714285714285714"},
      {[] { return Fraction({1}, {4}, 1, -1); }, "-0.25"},
      {[] { return Rat("123456789012345678901234567890.125"); }, "0.125"},
  };
  for (const auto& c : cases) {
    RationalPtr a = c.value();
    const std::string before = Show(*a);
    RatFrac(*a);
    EXPECT_EQ(Show(*a), c.text) << "frac of " << before;
  }

  RationalPtr nines = Rat(thirtyFiveNines);
  // RatFrac overwrites its operand, so the original is copied first. A value between 0 and 1 must
  // come back unchanged, and the check uses RatEqual because 35 nines do not fit in a 32-digit
  // text.
  RationalPtr original = RatCopy(*nines);
  RatFrac(*nines);
  EXPECT_TRUE(RatEqual(*nines, *original)) << "frac of " << thirtyFiveNines << " gave "
                                           << Show(*nines);
}

TEST_F(RationalArithmeticTest, ClampLimitsToPlusOrMinusTheBound) {
  CheckBinary(
      {
          {"clamp(1.5, 1)", [] { return Rat("1.5"); }, [] { return RatFromInt(1); }, "1."},
          {"clamp(-1.5, 1)", [] { return Rat("-1.5"); }, [] { return RatFromInt(1); }, "-1."},
          {"clamp(0.5, 1)", [] { return Rat("0.5"); }, [] { return RatFromInt(1); }, "0.5"},
          {"clamp(-0.5, 1)", [] { return Rat("-0.5"); }, [] { return RatFromInt(1); }, "-0.5"},
          {"clamp(1, 1)", [] { return RatFromInt(1); }, [] { return RatFromInt(1); }, "1."},
          {"clamp(-7, 0)", [] { return RatFromInt(-7); }, [] { return RatCopy(*RAT_ZERO); }, "0."},
      },
      RatClamp);

  // The value lies below the negative bound, the case in which the result is -bound. The product
  // of the two signs is tested so that the bound counts as positive however its parts carry the
  // sign.
  RationalPtr bound = RatFromInt(1);
  RationalPtr value = Rat("-1.5");
  RatClamp(*value, *bound);
  EXPECT_EQ(bound->numerator->sign * bound->denominator->sign, 1) << "the bound was left negated";
}

struct PowerCase {
  std::function<RationalPtr()> base;
  int32_t power;
  const char* text;
};

TEST_F(RationalArithmeticTest, IntegerPowers) {
  // A negative power is the reciprocal of the positive one: (-1/2)^-3 = 1 / (-1/8) = -8, where the
  // odd power keeps the sign. Power 0 gives 1 for every base listed, zero included. 3^100 has 48
  // digits, so it appears rounded to 32 with an exponent.
  const std::vector<PowerCase> cases = {
      {[] { return RatFromInt(2); }, -3, "0.125"},
      {[] { return RatFromInt(2); }, 10, "1024."},
      {[] { return RatFromInt(-2); }, 3, "-8."},
      {[] { return Ratio(-1, 2); }, -3, "-8."},
      {[] { return Ratio(2, 3); }, 5, "0.13168724279835390946502057613169"},  // 32/243
      {[] { return RatFromInt(3); }, 100, "5.1537752073201133103646112976562e+47"},
      {[] { return Rat("1.1"); }, 50, "117.39085287969531650666649599036"},
      {[] { return RatFromInt(5); }, 0, "1."},
      {[] { return RatCopy(*RAT_ZERO); }, 0, "1."},
      {[] { return Ratio(-1, 3); }, 0, "1."},
      {[] { return Rat("1e40"); }, 0, "1."},
      {[] { return RatFromInt(10); }, -40, "1.e-40"},
  };
  for (const PowerCase& c : cases) {
    RationalPtr a = c.base();
    const std::string before = Show(*a);
    RatPowInt(*a, c.power);
    EXPECT_EQ(Show(*a), c.text) << before << " ^ " << c.power;
  }

  RationalPtr two = RatFromInt(2);
  try {
    // The size of this power, 2^31, is one more than the largest int32_t, so it cannot be negated
    // to form a reciprocal; the call must refuse it with ENGINE_INVALID_INPUT.
    RatPowInt(*two, INT32_MIN);
    ADD_FAILURE() << "2 ^ -2^31 raised nothing";
  } catch (const EngineError& error) {
    EXPECT_EQ(error.code(), ENGINE_INVALID_INPUT) << EngineErrorName(error.code());
  }
}

}  // namespace
