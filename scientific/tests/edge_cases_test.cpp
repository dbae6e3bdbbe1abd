// edge_cases_test.cpp: the exact results and refusals of the scientific functions, integer
// exponents beyond 32 bits, exact factorials, and the precision and memory left behind when an
// allocation fails part-way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "scientific_test_support.h"

namespace {

using namespace scientific_test;

// The integer n * (2^31)^exponent as decimal digits, by repeated division by 10^9.
std::string DecimalOf(const Number& n) {
  // Words are base 2^31, lowest first, so the exponent becomes that many zero words below the
  // digits: digits {5} with exponent 2 give {0, 0, 5}, which is 5 * 2^62. The exponent must not be
  // negative, because the cast to size_t would turn it into a huge length; ExactText shifts its
  // parts before calling.
  std::vector<uint32_t> words(static_cast<size_t>(n.exponent), 0u);
  words.insert(words.end(), n.digits, n.digits + n.count);
  std::string digits;
  while (!words.empty()) {
    uint64_t remainder = 0;
    for (size_t i = words.size(); i-- > 0;) {
      // The remainder is at most 10^9 - 1, below 2^30, so shifting it by 31 bits cannot overflow
      // 64 bits. For the same reason the quotient stays below 2^31 and is again a valid word.
      const uint64_t current = (remainder << 31) | words[i];
      words[i] = static_cast<uint32_t>(current / 1000000000u);
      remainder = current % 1000000000u;
    }
    while (!words.empty() && words.back() == 0) words.pop_back();
    std::string chunk = std::to_string(remainder);
    // Every chunk but the topmost stands for exactly nine digits, so its leading zeros must be put
    // back. For 1000000005 the first pass leaves the remainder 5 and the word 1, giving
    // "000000005"; the second pass empties the words and puts a bare "1" in front.
    if (!words.empty()) chunk.insert(0, 9 - chunk.size(), '0');
    digits.insert(0, chunk);
  }
  // The text is empty only when there were no words at all, that is, no digits and exponent 0. A
  // zero held as one or more zero words passes through the loop once and gets its "0" there.
  return digits.empty() ? "0" : digits;
}

// The exact integer a product of integers leaves: "numerator" when the denominator is 1 (after
// removing the parts' common power of 2^31), else "numerator/denominator".
std::string ExactText(const Rational& value) {
  RationalPtr copy = RatCopy(value);
  // Taking the smaller exponent from both parts leaves the quotient unchanged, brings one exponent
  // to 0 and keeps the other from being negative, as DecimalOf needs: 3 and 1 become 2 and 0,
  // while -2 and 0 become 0 and 2. The fraction is not reduced otherwise, so 4 over 2 would read
  // "4/2". A test that expects a plain integer therefore also demands a denominator of exactly 1.
  const int32_t common = std::min(copy->numerator->exponent, copy->denominator->exponent);
  copy->numerator->exponent -= common;
  copy->denominator->exponent -= common;
  const std::string sign = value.Sign() < 0 ? "-" : "";
  const std::string denominator = DecimalOf(*copy->denominator);
  return sign + DecimalOf(*copy->numerator) + (denominator == "1" ? "" : "/" + denominator);
}

// The stored form of a value: the words, signs and exponents of both parts, copied out. Equality
// here is stricter than RatEqual, because the same value held as two different fractions, such as
// 1/2 and 2/4, compares unequal.
struct RecordCopy {
  std::vector<uint32_t> numerator, denominator;
  int32_t numeratorSign, denominatorSign, numeratorExponent, denominatorExponent;
  bool operator==(const RecordCopy&) const = default;
};

RecordCopy Record(const Rational& r) {
  return {{r.numerator->digits, r.numerator->digits + r.numerator->count},
          {r.denominator->digits, r.denominator->digits + r.denominator->count},
          r.numerator->sign, r.denominator->sign, r.numerator->exponent, r.denominator->exponent};
}

// Flips the sign of one part only; flipping both would leave the quotient as it was. The argument
// is untouched, so it can still be printed or compared afterwards.
RationalPtr Negated(const Rational& value) {
  RationalPtr copy = RatCopy(value);
  copy->numerator->sign = -copy->numerator->sign;
  return copy;
}

// a + b, exact: for values that no single text reaches without hundreds of digits.
RationalPtr Sum(const char* a, const char* b) {
  RationalPtr sum = Value(a);
  RatAdd(*sum, *Value(b));
  return sum;
}

using EdgeCaseTest = ScientificTest;

// The zeros are checked with RatIsZero and no tolerance, so a tiny residue left by a rounded pi
// would fail. The long angle is 10^19 full turns plus 180 degrees: reducing it must keep all 22
// digits, or the remainder would no longer be 180.
TEST_F(EdgeCaseTest, SnappedAndExactZeros) {
  const struct {
    const char* name;
    void (*function)(Rational&, AngleUnit);
    const char* x;
    AngleUnit unit;
  } cases[] = {
      {"sin", RatSin, "180", ANGLE_DEGREES},
      {"sin", RatSin, "-180", ANGLE_DEGREES},
      {"sin", RatSin, "200", ANGLE_GRADS},
      {"sin", RatSin, "3600000000000000000180", ANGLE_DEGREES},
      {"cos", RatCos, "90", ANGLE_DEGREES},
      {"cos", RatCos, "270", ANGLE_DEGREES},
      {"cos", RatCos, "-90", ANGLE_DEGREES},
      {"cos", RatCos, "100", ANGLE_GRADS},
      {"acos", RatAcos, "1", ANGLE_DEGREES},
      {"acos", RatAcos, "1", ANGLE_RADIANS},
      {"acos", RatAcos, "1", ANGLE_GRADS},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.x + " unit " + std::to_string(c.unit));
    RationalPtr x = Value(c.x);
    c.function(*x, c.unit);
    EXPECT_TRUE(RatIsZero(*x)) << Show(*x);
  }
  // The cosine of a rounded pi/2 radians is within epsilon of 0 too.
  RationalPtr halfPi = RatCopy(*RAT_HALF_PI);
  RatCos(*halfPi, ANGLE_RADIANS);
  EXPECT_TRUE(RatIsZero(*halfPi)) << Show(*halfPi);

  // ln 1 and e^0 are rational results, so they are held to exact equality rather than to one unit
  // in the last digit.
  RationalPtr lnOne = Value("1");
  RatLn(*lnOne);
  EXPECT_TRUE(RatIsZero(*lnOne)) << Show(*lnOne);
  RationalPtr expZero = Value("0");
  RatExp(*expZero);
  EXPECT_TRUE(RatEqual(*expZero, *RAT_ONE)) << Show(*expZero);
}

// Counts of one digit; larger ones are powered with guard digits, and their last digits are
// checked against MPFR in last_digits_test.cpp.
TEST_F(EdgeCaseTest, ExponentialOfAnIntegerIsThePowerOfE) {
  for (int32_t n : {1, 3, -5, 9, -9}) {
    SCOPED_TRACE(n);
    // The functions overwrite their argument, so each route starts from its own value, and the
    // shared constant RAT_E is copied before it is powered.
    RationalPtr viaExp = RatFromInt(n);
    RatExp(*viaExp);
    RationalPtr viaPower = RatCopy(*RAT_E);
    RatPowInt(*viaPower, n);
    // Comparing records asks for identical words and exponents, not just close values. Any change
    // that takes RatExp off the integer power of RAT_E for these counts shows up here even when
    // both results are correct to the last digit shown.
    EXPECT_EQ(Record(*viaExp), Record(*viaPower));
  }
}

// The limit is inclusive and the same on both sides: 100000 itself passes and half a unit more is
// refused. 99999.999 and 100000.5 have fractions, so the limit is tried on non-integers as well as
// on integers.
TEST_F(EdgeCaseTest, ExponentialAcceptsUpToOneHundredThousand) {
  for (const char* accepted : {"100000", "-100000", "99999.999"}) {
    RationalPtr x = Value(accepted);
    EXPECT_EQ(ErrorOf([&] { RatExp(*x); }), 0u) << accepted;
  }
  for (const char* refused : {"100000.5", "-100000.5", "1e300"}) {
    RationalPtr x = Value(refused);
    EXPECT_EQ(ErrorOf([&] { RatExp(*x); }), ENGINE_INVALID_INPUT) << refused;
  }
}

TEST_F(EdgeCaseTest, RefusedArguments) {
  const struct {
    const char* call;
    std::function<void(Rational&)> function;
    const char* x;
    uint32_t error;
  } cases[] = {
      {"ln", RatLn, "0", ENGINE_INVALID_INPUT},
      {"ln", RatLn, "-2", ENGINE_INVALID_INPUT},
      {"log10", RatLog10, "-1e-30", ENGINE_INVALID_INPUT},
      {"0^-1", [](Rational& x) { RatPow(x, *Value("-1")); }, "0", ENGINE_INVALID_INPUT},
      {"0^-0.5", [](Rational& x) { RatPow(x, *Value("-0.5")); }, "0", ENGINE_INVALID_INPUT},
      {"^(1/3)", [](Rational& x) { RatPow(x, *Ratio(1, 3)); }, "-8", ENGINE_INVALID_INPUT},
      {"^0.5", [](Rational& x) { RatPow(x, *Value("0.5")); }, "-8", ENGINE_INVALID_INPUT},
      {"^-0.5", [](Rational& x) { RatPow(x, *Value("-0.5")); }, "-8", ENGINE_INVALID_INPUT},
      {"^-1.5", [](Rational& x) { RatPow(x, *Value("-1.5")); }, "-8", ENGINE_INVALID_INPUT},
      {"^43430", [](Rational& x) { RatPow(x, *Value("43430")); }, "10", ENGINE_INVALID_INPUT},
      {"^-43430", [](Rational& x) { RatPow(x, *Value("-43430")); }, "10", ENGINE_INVALID_INPUT},
      {"^50000.5", [](Rational& x) { RatPow(x, *Value("50000.5")); }, "10", ENGINE_INVALID_INPUT},
      // Exponents beyond a double's range: the estimate of |y ln x| that chooses the guard
      // digits is infinite, and NaN where the base's leading words make log2 x zero.
      {"^(1e400+0.5)", [](Rational& x) { RatPow(x, *Sum("1e400", "0.5")); },
       "1.00000000000000000001", ENGINE_INVALID_INPUT},
      {"^(-1e400-0.5)", [](Rational& x) { RatPow(x, *Sum("-1e400", "-0.5")); },
       "1.00000000000000000001", ENGINE_INVALID_INPUT},
      {"^(1e400+0.5)", [](Rational& x) { RatPow(x, *Sum("1e400", "0.5")); }, "2",
       ENGINE_INVALID_INPUT},
      {"root 2", [](Rational& x) { RatRoot(x, *RAT_TWO); }, "-4", ENGINE_INVALID_INPUT},
      {"root 3", [](Rational& x) { RatRoot(x, *Value("3")); }, "-27", ENGINE_INVALID_INPUT},
      {"root 0", [](Rational& x) { RatRoot(x, *RAT_ZERO); }, "5", ENGINE_DIVIDE_BY_ZERO},
      {"root 0", [](Rational& x) { RatRoot(x, *RAT_ZERO); }, "-5", ENGINE_DIVIDE_BY_ZERO},
      {"tan deg", [](Rational& x) { RatTan(x, ANGLE_DEGREES); }, "90", ENGINE_INVALID_INPUT},
      {"tan deg", [](Rational& x) { RatTan(x, ANGLE_DEGREES); }, "270", ENGINE_INVALID_INPUT},
      {"tan deg", [](Rational& x) { RatTan(x, ANGLE_DEGREES); }, "-90", ENGINE_INVALID_INPUT},
      {"tan deg", [](Rational& x) { RatTan(x, ANGLE_DEGREES); }, "360000000000000000090",
       ENGINE_INVALID_INPUT},
      {"tan grad", [](Rational& x) { RatTan(x, ANGLE_GRADS); }, "100", ENGINE_INVALID_INPUT},
      {"asin", [](Rational& x) { RatAsin(x, ANGLE_RADIANS); }, "1.1", ENGINE_INVALID_INPUT},
      {"asin", [](Rational& x) { RatAsin(x, ANGLE_DEGREES); }, "-1.000000000000000000000000000001",
       ENGINE_INVALID_INPUT},
      {"acos", [](Rational& x) { RatAcos(x, ANGLE_RADIANS); }, "2", ENGINE_INVALID_INPUT},
      {"sinh", RatSinh, "100001", ENGINE_INVALID_INPUT},
      {"cosh", RatCosh, "-100001", ENGINE_INVALID_INPUT},
      {"tanh", RatTanh, "100001", ENGINE_INVALID_INPUT},
      {"acosh", RatAcosh, "0.5", ENGINE_INVALID_INPUT},
      {"acosh", RatAcosh, "-3", ENGINE_INVALID_INPUT},
      {"atanh", RatAtanh, "1", ENGINE_DIVIDE_BY_ZERO},
      {"atanh", RatAtanh, "-1", ENGINE_INVALID_INPUT},
      {"atanh", RatAtanh, "2", ENGINE_INVALID_INPUT},
      {"atanh", RatAtanh, "-1.5", ENGINE_INVALID_INPUT},
      {"factorial", RatFactorial, "-1", ENGINE_INVALID_INPUT},
      {"factorial", RatFactorial, "-2", ENGINE_INVALID_INPUT},
      {"factorial", RatFactorial, "-3.0000000000000000000000000000000000000001",
       ENGINE_INVALID_INPUT},
      // Integer factorials beyond the largest Number, refused at once instead of after hours of
      // products: 11794113! is the smallest with more than 2^23 words (log2 of it / 31 is
      // 8388608.39 by Python's math.lgamma; 11794112! has 8388608 words), 2^31 the smallest
      // integer of two words.
      {"factorial", RatFactorial, "11794113", ENGINE_OUT_OF_MEMORY},
      {"factorial", RatFactorial, "2147483648", ENGINE_OUT_OF_MEMORY},
      {"factorial", RatFactorial, "1e100", ENGINE_OUT_OF_MEMORY},
  };
  for (const auto& c : cases) {
    RationalPtr x = Value(c.x);
    const uint32_t error = ErrorOf([&] { c.function(*x); });
    EXPECT_EQ(error, c.error) << c.call << " of " << c.x << " gave " << EngineErrorName(error);
  }
}

// Results that must be exact, compared as values (RatEqual), not as texts.
TEST_F(EdgeCaseTest, ExactPowers) {
  // 0^0 is taken as 1. A base of 1 accepts the exponent 1e30, far beyond 32 bits, although the
  // same size of exponent is refused for -1 in IntegerExponentsBeyondThirtyOneBits. 7^30 has 26
  // digits, so it fits in the 32 digits of precision whole.
  const struct {
    const char* x;
    const char* y;
    const char* want;
  } cases[] = {
      {"0", "0", "1"},      {"0", "5", "0"},       {"0", "0.5", "0"},
      {"-2", "3", "-8"},    {"-2", "2", "4"},      {"2", "-2", "0.25"},
      {"-2", "-3", "-0.125"}, {"-5", "0", "1"},    {"1", "0.123", "1"},
      {"1", "1e30", "1"},   {"7", "30", "22539340290692258087863249"},
      {"-1.5", "3", "-3.375"},
  };
  for (const auto& c : cases) {
    RationalPtr x = Value(c.x);
    RatPow(*x, *Value(c.y));
    EXPECT_TRUE(RatEqual(*x, *Value(c.want))) << c.x << " ^ " << c.y << " gave " << Show(*x);
  }
  // The largest integer power of ten accepted: 43429 * ln 10 is about 99998.97, inside the limit
  // of 100000, while 43430 * ln 10 is about 100001.27, and RefusedArguments expects that one to be
  // refused. All 43430 digits are compared, so a product rounded to the working precision would
  // fail.
  RationalPtr tenPower = Value("10");
  RatPow(*tenPower, *Value("43429"));
  EXPECT_EQ(ExactText(*tenPower), "1" + std::string(43429, '0'));
}

// The exponents -1/3, -0.2 and -1/7 have the inverses -3, -5 and -7, so a real result exists and
// is negative: (-8)^(-1/3) = 1 / (-2) = -0.5. The exponent -1/3 has no finite decimal form and is
// built as a ratio. Results are allowed one unit in the 32nd digit.
TEST_F(EdgeCaseTest, NegativeBaseWithOddInverseExponent) {
  const struct {
    const char* x;
    RationalPtr y;
    const char* reference;
  } cases[] = {
      {"-8", Ratio(-1, 3), "-0.5"},
      {"-32", Value("-0.2"), "-0.5"},
      {"-2", Ratio(-1, 7), "-0.905723664263906671594172873215103187700445881257937355118708"},
  };  // reference: mpmath 1.3.0, 60 digits
  for (const auto& c : cases) {
    RationalPtr x = Value(c.x);
    RatPow(*x, *c.y);
    EXPECT_TRUE(WithinOneUlp(Show(*x), c.reference, 32)) << c.x << " ^ " << Show(*c.y);
  }
  RationalPtr x = Value("-8");
  // The root takes n and raises to 1/n, so root -3 must agree with the first row above.
  RatRoot(*x, *Value("-3"));
  EXPECT_TRUE(WithinOneUlp(Show(*x), "-0.5", 32)) << "root -3 of -8";
}

// Integer exponents of 2^31 and more do not fit the 32-bit count of the integer power; they
// must still give the right value or be refused, never a wrong one.
TEST_F(EdgeCaseTest, IntegerExponentsBeyondThirtyOneBits) {
  // The references expose a wrapped count. 2^31 stored in a signed 32-bit integer becomes -2^31,
  // which would turn 1.0000214... into its reciprocal 0.9999785..., the value of the next row;
  // 4294967295 would become -1. The rows with base -1 check that the parity of the exponent
  // survives, since it alone decides the sign.
  const struct {
    const char* x;
    const char* y;
    const char* reference;
  } cases[] = {
      {"-1", "2147483648", "1"},
      {"-1", "2147483649", "-1"},
      {"-1", "-2147483648", "1"},
      {"-1", "-2147483649", "-1"},
      {"-1", "4294967295", "-1"},
      // reference: mpmath 1.3.0, 60 digits
      {"1.00000000000001", "2147483648", "1.00002147506706595140957351213790652319235863249483929027478"},
      {"1.00000000000001", "-2147483648", "0.999978525394102650450883706520146016958308100966545915617822"},
      {"1.00000000000001", "2147483649", "1.0000214750670759516243241827974206189274800115600712138611"},
      {"1.00000000000001", "4294967295", "1.00004295059530040787675195429255187730997340137314917148794"},
      {"-1.00000000000001", "2147483649", "-1.0000214750670759516243241827974206189274800115600712138611"},
  };
  for (const auto& c : cases) {
    RationalPtr x = Value(c.x);
    const uint32_t error = ErrorOf([&] { RatPow(*x, *Value(c.y)); });
    ASSERT_EQ(error, 0u) << c.x << " ^ " << c.y << ": " << EngineErrorName(error);
    EXPECT_TRUE(WithinOneUlp(Show(*x), c.reference, 32)) << c.x << " ^ " << c.y;
  }
  // Beyond 2^32 - 1 the count is refused, as for any integer exponent of that size.
  RationalPtr minusOne = Value("-1");
  // Cut to 32 bits, 4294967296 is 0, and (-1)^0 = 1 happens to be the true value. Only the error
  // code can tell a refusal from a wrapped count here.
  EXPECT_EQ(ErrorOf([&] { RatPow(*minusOne, *Value("4294967296")); }), ENGINE_INVALID_INPUT);
}

// ln(x + sqrt(x^2 + 1)) taken directly at -1e30 adds -1e30 to about 1e30 + 5e-31. The difference
// lies some 60 digits down, so 32 digits would leave nothing of it. Exact equality with the
// negated positive result checks the symmetry, and the reference then checks the value.
TEST_F(EdgeCaseTest, AsinhOfALargeNegativeValueIsTheNegatedPositiveOne) {
  RationalPtr negative = Value("-1e30");
  RatAsinh(*negative);
  RationalPtr positive = Value("1e30");
  RatAsinh(*positive);
  EXPECT_TRUE(RatEqual(*negative, *Negated(*positive)))
      << Show(*negative) << " vs " << Show(*positive);
  // reference: mpmath 1.3.0, 60 digits
  EXPECT_TRUE(WithinOneUlp(
      Show(*negative), "-69.7706999703813158299569757619891027961085447932234445351205", 32));
}

TEST_F(EdgeCaseTest, FactorialsOfIntegersAreExact) {
  const struct {
    int32_t n;
    const char* factorial;
  } small[] = {{0, "1"}, {1, "1"}, {5, "120"}, {20, "2432902008176640000"},
               {25, "15511210043330985984000000"}};
  for (const auto& c : small) {
    RationalPtr x = RatFromInt(c.n);
    RatFactorial(*x);
    EXPECT_EQ(ExactText(*x), c.factorial) << c.n << "!";
  }
  // reference: Python's math.factorial(1000), all 2568 digits
  const std::string thousandFactorial =
      "402387260077093773543702433923003985719374864210714632543799910429938512398629020592044208"
      "486969404800479988610197196058631666872994808558901323829669944590997424504087073759918823"
      "627727188732519779505950995276120874975462497043601418278094646496291056393887437886487337"
      "119181045825783647849977012476632889835955735432513185323958463075557409114262417474349347"
      "553428646576611667797396668820291207379143853719588249808126867838374559731746136085379534"
      "524221586593201928090878297308431392844403281231558611036976801357304216168747609675871348"
      "312025478589320767169132448426236131412508780208000261683151027341827977704784635868170164"
      "365024153691398281264810213092761244896359928705114964975419909342221566832572080821333186"
      "116811553615836546984046708975602900950537616475847728421889679646244945160765353408198901"
      "385442487984959953319101723355556602139450399736280750137837615307127761926849034352625200"
      "015888535147331611702103968175921510907788019393178114194545257223865541461062892187960223"
      "838971476088506276862967146674697562911234082439208160153780889893964518263243671616762179"
      "168909779911903754031274622289988005195444414282012187361745992642956581746628302955570299"
      "024324153181617210465832036786906117260158783520751516284225540265170483304226143974286933"
      "061690897968482590125458327168226458066526769958652682272807075781391858178889652208164348"
      "344825993266043367660176999612831860788386150279465955131156552036093988180612138558600301"
      "435694527224206344631797460594682573103790084024432438465657245014402821885252470935190620"
      "929023136493273497565513958720559654228749774011413346962715422845862377387538230483865688"
      "976461927383814900140767310446640259899490222221765904339901886018566526485061799702356193"
      "897017860040811889729918311021171229845901641921068884387121855646124960798722908519296819"
      "372388642614839657382291123125024186649353143970137428531926649875337218940694281434118520"
      "158014123344828015051399694290153483077644569099073152433278288269864602789864321139083506"
      "217095002597389863554277196742822248757586765752344220207573630569498825087968928162753848"
      "863396909959826280956121450994871701244516461260379029309120889086942028510640182154399457"
      "156805941872748998094254742173582401063677404595741785160829230135358081840096996372524230"
      "560855903700624271243416909004153690105933983835777939410970027753472000000000000000000000"
      "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
      "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
      "000000000000000000000000000000000000000000000000";
  // Checks the literal itself first, so that a dropped or repeated piece is reported as a wrong
  // length and not as a wrong factorial.
  ASSERT_EQ(thousandFactorial.size(), 2568u);
  RationalPtr x = RatFromInt(1000);
  RatFactorial(*x);
  EXPECT_EQ(ExactText(*x), thousandFactorial);
}

// A fraction below 10^-28 is negligible at precision 32: the argument counts as the integer.
TEST_F(EdgeCaseTest, NearIntegerFactorials) {
  // The arguments are 3 + 10^-40 and 3 - 10^-40. The true factorials differ from 6 by less than
  // 10^-39, far below the 32nd digit, so exactly 6 is expected from both sides.
  for (const char* text : {"3.0000000000000000000000000000000000000001",
                           "2.9999999999999999999999999999999999999999"}) {
    RationalPtr x = Value(text);
    RatFactorial(*x);
    EXPECT_TRUE(RatEqual(*x, *RatFromInt(6))) << text << "! gave " << Show(*x);
  }
  // -3 + 10^-40 has the fraction -(1 - 10^-40): not refused, it lies next to the pole at -2.
  RationalPtr nearPole = Value("-2.9999999999999999999999999999999999999999");
  // At distance d from its pole at -2, gamma is close to 1 / (2d), which is 5 * 10^39 for d =
  // 10^-40. Snapping this argument to -3 would refuse it instead, as happens to -3 - 10^-40 in
  // RefusedArguments.
  ASSERT_EQ(ErrorOf([&] { RatFactorial(*nearPole); }), 0u);
  // reference: mpmath 1.3.0, gamma(-2 + 1e-40) = 5000000000000000000000000000000000000000.502...
  EXPECT_TRUE(WithinOneUlp(
      Show(*nearPole), "5000000000000000000000000000000000000000.50205543292283042963", 32));
}

// Makes allocation 1, 2, ... of `operation` on a fresh `argument` fail in turn until the call
// succeeds: after each failure the precision is back where it was and every block the call
// took has been released. Past `denseOrdinals` only every `stride`-th allocation is failed:
// the series rounds repeat the same allocation sites, and a stride prime to the round length
// still lands on each of them many times.
void ExpectCleanFailures(const char* argument, const std::function<void(Rational&)>& operation,
                         int64_t denseOrdinals = INT64_MAX, int64_t stride = 1) {
  const int32_t precision = EnginePrecision;
  // The loop has no upper limit: it ends once the ordinal passes the last allocation and the call
  // succeeds. With denseOrdinals 6000 and stride 37 the ordinals run 1, 2, ... 6000, 6037, 6074.
  // Each pass repeats the operation from its start, so the total work grows with the square of the
  // allocation count when every one is failed.
  for (int64_t ordinal = 1;; ordinal += ordinal < denseOrdinals ? 1 : stride) {
    // Counted before the argument exists and compared after the inner block has destroyed it, so
    // the argument's own blocks cancel out and only what the operation left behind remains.
    const int64_t liveBefore = EngineLiveBlocks();
    uint32_t error;
    {
      RationalPtr x = Value(argument);
      // Armed after the argument is built, so the failure falls in the operation and not in Value.
      // Setting it back to 0 below keeps a count that was not reached from failing some later
      // allocation.
      EngineFailAllocation(ordinal);
      error = ErrorOf([&] { operation(*x); });
      EngineFailAllocation(0);
    }
    // Both checks come before the exit, so the final, successful pass must restore the precision
    // and release its blocks too. A failed ASSERT returns from this helper only; the calling test
    // goes on to its next function.
    ASSERT_EQ(EnginePrecision, precision) << "after failing allocation " << ordinal;
    ASSERT_EQ(EngineLiveBlocks(), liveBefore) << "after failing allocation " << ordinal;
    if (error == 0) break;
    // Any other code would mean that the operation replaced the allocation failure with an error
    // of its own.
    ASSERT_EQ(error, ENGINE_OUT_OF_MEMORY) << "at allocation " << ordinal;
  }
}

TEST_F(EdgeCaseTest, PrecisionIsRestoredWhenAllocationFails) {
  {
    SCOPED_TRACE("RatModTrunc");
    // The argument is 10^18 full turns plus 30 degrees.
    ExpectCleanFailures("360000000000000000030", [](Rational& x) { RatModTrunc(x, *RAT_360); });
  }
  {
    SCOPED_TRACE("RatModTwoPi");
    // 1e20 holds about 1.6 * 10^19 full turns, and an error in 2 pi is multiplied by that count.
    // The remainder needs some 20 digits more than the result, hence a raised precision that has
    // to be undone on failure.
    ExpectCleanFailures("1e20", RatModTwoPi);
  }
  {
    // Past the 6000th allocation, steps of 37 leave about 490 of the remaining 18000 to try, so
    // the test makes some 6500 runs of the series instead of 24000.
    SCOPED_TRACE("RatGamma");
    // About 24000 allocations at precision 32, the series starting near the 4100th: the set-up
    // and the first rounds one by one, then every 37th.
    ExpectCleanFailures("0.5", RatGamma, 6000, 37);
  }
}

}  // namespace
