// integer_part_test.cpp: the integer part after rounding to the working precision (RatInt), the
// 32-bit integer part (RatToInt) and the remainder after a truncated quotient (RatModTrunc).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "test_support.h"

namespace {

using Digits = std::vector<uint32_t>;

class IntegerPartTest : public EngineTest {};

// 10^40 and 2 * 10^40 + 1 in words (Python).
NumberPtr TenToThe40() { return MakeNumber({0, 1944764928, 1922236078, 424644122, 470}); }
NumberPtr TwiceTenToThe40PlusOne() {
  return MakeNumber({1, 1742046208, 1696988509, 849288245, 940});
}

RationalPtr Sum(RationalPtr a, const Rational& b) {
  RatAdd(*a, b);
  return a;
}

struct IntCase {
  const char* name;
  int32_t radix;
  int32_t precision;
  std::function<RationalPtr()> value;
  std::function<RationalPtr()> expected;
};

TEST_F(IntegerPartTest, IntRoundsToThePrecisionThenTruncatesTowardZero) {
  const std::vector<IntCase> cases = {
      {"-2.7", 10, 32, [] { return Rat("-2.7"); }, [] { return RatFromInt(-2); }},
      {"2.5", 10, 32, [] { return Rat("2.5"); }, [] { return RatFromInt(2); }},
      {"5.7", 10, 32, [] { return Rat("5.7"); }, [] { return RatFromInt(5); }},
      {"-0.5", 10, 32, [] { return Rat("-0.5"); }, [] { return RatCopy(*RAT_ZERO); }},
      {"1/3", 10, 32, [] { return Ratio(1, 3); }, [] { return RatCopy(*RAT_ZERO); }},
      {"7", 10, 32, [] { return RatFromInt(7); }, [] { return RatFromInt(7); }},
      {"0", 10, 32, [] { return RatCopy(*RAT_ZERO); }, [] { return RatCopy(*RAT_ZERO); }},
      // The 33rd digit rounds the value up to 1 before the truncation.
      {"0.(35 nines)", 10, 32, [] { return Rat("0." + std::string(35, '9')); },
       [] { return RatFromInt(1); }},
      {"-0.(35 nines)", 10, 32, [] { return Rat("-0." + std::string(35, '9')); },
       [] { return RatFromInt(-1); }},
      // 31 integer digits and .96: 32 digits hold the units and one more, and the rounding to
      // them carries into the units.
      {"1234567890123456789012345678901.96", 10, 32,
       [] { return Rat("1234567890123456789012345678901.96"); },
       [] { return Rat("1234567890123456789012345678902"); }},
      // 10^40 + 1/2: the rounding drops the fraction and the low digits.
      {"10^40 + 1/2", 10, 32,
       [] { return RatFromParts(TwiceTenToThe40PlusOne(), MakeNumber({2})); },
       [] { return RatFromParts(TenToThe40(), MakeNumber({1})); }},
      {"0x10.8", 16, 17, [] { return Rat("10.8"); }, [] { return RatFromInt(16); }},
      // 1 - 16^-18 rounds to 1 at 17 hexadecimal digits, but not at 32 decimal ones.
      {"0.(18 F) in hex", 16, 17, [] { return Rat("0." + std::string(18, 'F')); },
       [] { return RatFromInt(1); }},
      {"1 - 16^-18 in decimal", 10, 32,
       [] {
         RationalPtr value = RatFromInt(1);
         RationalPtr step = RatFromParts(MakeNumber({1}), MakeNumber({1u << 10}, 2));  // 2^-72
         RatSub(*value, *step);
         return value;
       },
       [] { return RatCopy(*RAT_ZERO); }},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE(c.name);
    EngineRadix = c.radix;
    EngineSetup(c.radix, c.precision);
    RationalPtr value = c.value();
    RationalPtr expected = c.expected();
    RatInt(*value);
    EXPECT_TRUE(RatEqual(*value, *expected)) << "got " << Show(*value);
  }
}

// Where the working precision cannot hold the integer digits and one more, the rounding is made
// at the digit after the units instead of reaching into the integer part.
TEST_F(IntegerPartTest, IntKeepsTheIntegerDigitsThePrecisionCannotHold) {
  const std::vector<IntCase> cases = {
      // A byte in octal (precision 3): 0377 / 2 = 0177.4.
      {"0377 / 2 in octal", 8, 3, [] { return Ratio(255, 2); }, [] { return RatFromInt(127); }},
      // A double word in octal (precision 11): 037777777777 / 2.
      {"037777777777 / 2 in octal", 8, 11,
       [] {
         RationalPtr value = Rat("37777777777");
         RatDiv(*value, *RatFromInt(2));
         return value;
       },
       [] { return Rat("17777777777"); }},
      {"0xFF / 2 in hex at 2 digits", 16, 2, [] { return Ratio(255, 2); },
       [] { return RatFromInt(127); }},
      {"10^32 - 0.5", 10, 32, [] { return Sum(Rat("1e32"), *Rat("-0.5")); },
       [] { return Rat(std::string(32, '9')); }},
      {"-(10^32 - 0.5)", 10, 32, [] { return Sum(Rat("-1e32"), *Rat("0.5")); },
       [] { return Rat(std::string(1, '-').append(32, '9')); }},
      {"12345678901234567890123456789012.7", 10, 32,
       [] { return Rat("12345678901234567890123456789012.7"); },
       [] { return Rat("12345678901234567890123456789012"); }},
      {"9/2 at precision 1", 10, 1, [] { return Ratio(9, 2); }, [] { return RatFromInt(4); }},
      // 10^9999 / 7 = 142857... (the period repeats; 10^9999 = 10^(6 * 1666) * 1000).
      {"10^9999 / 7", 10, 32,
       [] {
         RationalPtr value = Rat("1e9999");
         RatDiv(*value, *RatFromInt(7));
         return value;
       },
       [] {
         std::string digits;
         for (int i = 0; i < 1666; ++i) digits += "142857";
         return Rat(digits + "142");  // floor(10^9999 / 7)
       }},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE(c.name);
    EngineRadix = c.radix;
    EngineSetup(c.radix, c.precision);
    RationalPtr value = c.value();
    RationalPtr expected = c.expected();
    RatInt(*value);
    EXPECT_TRUE(RatEqual(*value, *expected)) << "got " << Show(*value);
    EXPECT_EQ(EnginePrecision, c.precision);
  }
}

// The integer part is an integer, exactly, at every precision and radix: the bitwise operations
// divide it out as one (numerator by denominator) and combine whole words. Some values once
// lost that at some precisions (pi and -100/3 at 28 decimal digits: pi came back as 3 plus a
// few units of the 37th word below the point, so pi Xor 4 showed 1.37e+262).
TEST_F(IntegerPartTest, IntOfALongFractionIsAnExactIntegerAtEveryPrecision) {
  // The built-in constants serve every set-up here (this library computes none).
  const int32_t tableCapacity = ConstantTableCapacity;
  ConstantTableCapacity = INT32_MAX;
  for (const int32_t radix : {10, 16, 8, 2}) {
    for (int32_t precision = 1; precision <= 65; ++precision) {
      if (radix != 2 && precision == 65) continue;
      EngineRadix = radix;
      EngineSetup(radix, precision);
      const RationalPtr values[] = {RatCopy(*RAT_PI), RatCopy(*RAT_E), RatCopy(*RAT_LN2),
                                    Ratio(-100, 3)};
      for (const RationalPtr& value : values) {
        SCOPED_TRACE("radix " + std::to_string(radix) + ", precision " + std::to_string(precision) +
                     ", " + Show(*value));
        RationalPtr whole = RatCopy(*value);
        RatInt(*whole);
        RationalPtr fraction = RatCopy(*whole);
        RatFrac(*fraction);
        EXPECT_TRUE(RatIsZero(*fraction)) << "integer part " << Show(*whole);
      }
      RationalPtr pi = RatCopy(*RAT_PI);
      RatXor(*pi, *RatFromInt(4));  // 3 Xor 4, or 4 Xor 4 where pi rounds up to 4
      EXPECT_TRUE(RatEqual(*pi, *RatFromInt(7)) || RatEqual(*pi, *RatFromInt(0)))
          << "radix " << radix << ", precision " << precision << ": " << Show(*pi);
    }
  }
  ConstantTableCapacity = tableCapacity;
}

// A stop request ends RatInt early, never a hang: a stopped long division leaves its quotient
// zero, and a stopped long product (the digit count near a rounding edge) leaves a power of the
// radix unfinished. A stopped RatInt ends with a partial value or with an engine error; either
// way the caller reports the stop. Each value is taken
// with the stop raised before it starts and raised by another thread while it runs; each must
// end within a few seconds.
TEST_F(IntegerPartTest, AStoppedIntegerPartOfAHugeValueEnds) {
  const char* const values[] = {"1e9999", "1e4000", "7e2500"};
  for (const char* text : values) {
    for (const bool raisedBefore : {true, false}) {
      SCOPED_TRACE(std::string(text) + (raisedBefore ? ", stop raised before" : ", stop raised during"));
      std::promise<void> started;
      std::future<void> startedFuture = started.get_future();
      std::promise<void> ended;
      std::future<void> endedFuture = ended.get_future();
      // The worker owns every record it makes (each thread counts its own blocks). The stop is
      // raised only once the value is made: a stop during RatDiv would end that instead.
      std::thread worker([&] {
        RationalPtr value = Rat(text);
        RatDiv(*value, *Rat("3." + std::string(600, '3')));  // a long denominator as well
        if (raisedBefore) EngineAbort = 1;
        started.set_value();
        try {
          RatInt(*value);
        } catch (const EngineError&) {
        }
        value.reset();
        ended.set_value();
      });
      startedFuture.wait();
      if (!raisedBefore) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EngineAbort = 1;
      }
      if (endedFuture.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        // The worker cannot be joined; report and end the test program here.
        ADD_FAILURE() << "RatInt still runs 20 s after the stop request";
        std::fprintf(stderr, "RatInt did not end after the stop request\n");
        std::_Exit(1);
      }
      worker.join();
      EngineAbort = 0;
    }
  }
}

// The display separator, of several characters or a digit, never reaches an integer part.
TEST_F(IntegerPartTest, TheDisplaySeparatorNeverChangesAnIntegerPart) {
  for (const char16_t* separator : {u",", u",,", u"5", u"0", u"e", u"abcde"}) {
    SCOPED_TRACE(Utf8(separator));
    SetDecimalSeparator(u".");
    RationalPtr large = Rat("7.5e40");
    RationalPtr half = Ratio(31, 2);
    RationalPtr angle = Rat("725.5");
    RationalPtr wholeLarge = Rat("75e39");
    SetDecimalSeparator(separator);
    RatInt(*large);
    EXPECT_TRUE(RatEqual(*large, *wholeLarge));
    RationalPtr halfCopy = RatCopy(*half);
    RatInt(*halfCopy);
    EXPECT_TRUE(RatEqual(*halfCopy, *RatFromInt(15)));
    EXPECT_EQ(RatToInt(*half), 15);
    RatModTrunc(*angle, *RatFromInt(360));
    EXPECT_TRUE(RatEqual(*angle, *Ratio(11, 2)));
  }
}

// Whatever record it is given, RatInt returns an integer over +1, and a zero as +0: the word
// reduction of the integer radixes and the bitwise operations read the numerator alone. Zeros
// over other denominators and values over -1 once came back as they were (ln 1 in hexadecimal
// is a zero over a long denominator), as did a negative zero.
TEST_F(IntegerPartTest, IntAlwaysComesBackOverOne) {
  const std::vector<IntCase> cases = {
      {"0 / 3", 10, 32, [] { return RatFromParts(MakeNumber({0}), MakeNumber({3})); },
       [] { return RatCopy(*RAT_ZERO); }},
      {"-0 / 3", 10, 32, [] { return RatFromParts(MakeNumber({0}, 0, -1), MakeNumber({3})); },
       [] { return RatCopy(*RAT_ZERO); }},
      {"0 / -3", 16, 17, [] { return RatFromParts(MakeNumber({0}), MakeNumber({3}, 0, -1)); },
       [] { return RatCopy(*RAT_ZERO); }},
      {"0 / 10^40", 16, 17, [] { return RatFromParts(MakeNumber({0}), TenToThe40()); },
       [] { return RatCopy(*RAT_ZERO); }},
      {"zero of two words / 2^31", 2, 64,
       [] { return RatFromParts(MakeNumber({0, 0}, 1), MakeNumber({1}, 1)); },
       [] { return RatCopy(*RAT_ZERO); }},
      {"-0 / 1", 8, 22, [] { return RatFromParts(MakeNumber({0}, 0, -1), MakeNumber({1})); },
       [] { return RatCopy(*RAT_ZERO); }},
      {"0 / -1", 10, 32, [] { return RatFromParts(MakeNumber({0}), MakeNumber({1}, 0, -1)); },
       [] { return RatCopy(*RAT_ZERO); }},
      {"5 / -1", 10, 32, [] { return RatFromParts(MakeNumber({5}), MakeNumber({1}, 0, -1)); },
       [] { return RatFromInt(-5); }},
      {"-5 / -1", 16, 17,
       [] { return RatFromParts(MakeNumber({5}, 0, -1), MakeNumber({1}, 0, -1)); },
       [] { return RatFromInt(5); }},
      {"10^40 / -1", 10, 32, [] { return RatFromParts(TenToThe40(), MakeNumber({1}, 0, -1)); },
       [] { return RatFromParts(TenToThe40(), MakeNumber({1}, 0, -1)); }},
      // Values whose integer part is 0 or comes from the rounding: the division's own result.
      {"-0.4", 10, 32, [] { return Rat("-0.4"); }, [] { return RatCopy(*RAT_ZERO); }},
      {"-1/3 over a negative denominator", 10, 32,
       [] { return RatFromParts(MakeNumber({1}), MakeNumber({3}, 0, -1)); },
       [] { return RatCopy(*RAT_ZERO); }},
      // 1 - 5 * 10^-33 is exactly half a unit of the 32nd digit below 1: it rounds up to 1.
      {"0.(32 nines)5", 10, 32, [] { return Rat("0." + std::string(32, '9') + "5"); },
       [] { return RatFromInt(1); }},
      {"-0.(32 nines)5", 10, 32, [] { return Rat("-0." + std::string(32, '9') + "5"); },
       [] { return RatFromInt(-1); }},
      {"0.(32 nines)49", 10, 32, [] { return Rat("0." + std::string(32, '9') + "49"); },
       [] { return RatCopy(*RAT_ZERO); }},
      {"-0.(32 nines)49 over -1", 10, 32,
       [] {
         RationalPtr value = Rat("0." + std::string(32, '9') + "49");
         value->denominator->sign = -1;
         return value;
       },
       [] { return RatCopy(*RAT_ZERO); }},
      {"-0.(18 F) in hex over -1", 16, 17,
       [] {
         RationalPtr value = Rat("0." + std::string(18, 'F'));
         value->denominator->sign = -1;
         return value;
       },
       [] { return RatFromInt(-1); }},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE(c.name);
    EngineRadix = c.radix;
    EngineSetup(c.radix, c.precision);
    RationalPtr value = c.value();
    RationalPtr expected = c.expected();
    RatInt(*value);
    EXPECT_TRUE(RatEqual(*value, *expected)) << "got " << Show(*value);
    EXPECT_TRUE(SameRecord(*value->denominator, *MakeNumber({1})))
        << "denominator " << Describe(*value->denominator);
    if (RatIsZero(*value)) {
      EXPECT_EQ(value->numerator->sign, 1) << "numerator " << Describe(*value->numerator);
    }
  }
}

TEST_F(IntegerPartTest, IntLeavesValuesOverOneUntouched) {
  // 10^40 + 1 over 1 is returned as it is, although it has more than 32 digits.
  NumberPtr numerator = MakeNumber({1, 1944764928, 1922236078, 424644122, 470});
  RationalPtr value = RatFromParts(NumCopy(*numerator), MakeNumber({1}));
  RatInt(*value);
  EXPECT_TRUE(SameRecord(*value->numerator, *numerator)) << Describe(*value->numerator);
  EXPECT_TRUE(SameRecord(*value->denominator, *MakeNumber({1})));
}

struct ToIntCase {
  const char* name;
  std::function<RationalPtr()> value;
  int32_t expected;
  bool refused;
};

TEST_F(IntegerPartTest, ToIntWrapsIntoThirtyTwoBitsAndRefusesLargerMagnitudes) {
  const std::vector<ToIntCase> cases = {
      {"2^32 - 1", [] { return Rat("4294967295"); }, -1, false},   // all 32 bits set
      {"-(2^32 - 1)", [] { return Rat("-4294967295"); }, 1, false},
      {"2^31", [] { return Rat("2147483648"); }, INT32_MIN, false},
      {"2^31 - 1", [] { return Rat("2147483647"); }, INT32_MAX, false},
      {"-2^31", [] { return Rat("-2147483648"); }, INT32_MIN, false},
      {"-3.9", [] { return Rat("-3.9"); }, -3, false},
      {"3.9", [] { return Rat("3.9"); }, 3, false},
      {"0.5", [] { return Rat("0.5"); }, 0, false},
      {"0", [] { return RatCopy(*RAT_ZERO); }, 0, false},
      // Rounded to 32 digits first: 4294967294.(30 nines) becomes 2^32 - 1.
      {"4294967294.(30 nines)", [] { return Rat("4294967294." + std::string(30, '9')); }, -1,
       false},
      {"2^32", [] { return Rat("4294967296"); }, 0, true},
      {"-2^32", [] { return Rat("-4294967296"); }, 0, true},
      {"2^32 - 0.5", [] { return Rat("4294967295.5"); }, 0, true},
      {"-(2^32 - 0.5)", [] { return Rat("-4294967295.5"); }, 0, true},
      {"10^40", [] { return Rat("1e40"); }, 0, true},
  };
  for (const ToIntCase& c : cases) {
    SCOPED_TRACE(c.name);
    RationalPtr value = c.value();
    const std::string before = Show(*value);
    try {
      const int32_t got = RatToInt(*value);
      EXPECT_FALSE(c.refused) << "accepted, returning " << got;
      if (!c.refused) {
        EXPECT_EQ(got, c.expected);
      }
    } catch (const EngineError& error) {
      EXPECT_TRUE(c.refused) << "refused with " << EngineErrorName(error.code());
      EXPECT_EQ(error.code(), ENGINE_INVALID_INPUT) << EngineErrorName(error.code());
    }
    EXPECT_EQ(Show(*value), before) << "the operand changed";
  }
}

struct ModCase {
  const char* name;
  std::function<RationalPtr()> value;
  int32_t modulus;
  const char* text;
};

TEST_F(IntegerPartTest, ModTruncKeepsTheDividendsSignAndRestoresThePrecision) {
  const std::vector<ModCase> cases = {
      {"725 mod 360", [] { return RatFromInt(725); }, 360, "5."},
      {"-725 mod 360", [] { return RatFromInt(-725); }, 360, "-5."},
      {"360 mod 360", [] { return RatFromInt(360); }, 360, "0."},
      {"725.5 mod 360", [] { return Rat("725.5"); }, 360, "5.5"},
      {"-0.5 mod 360", [] { return Rat("-0.5"); }, 360, "-0.5"},
      {"725 mod 400", [] { return RatFromInt(725); }, 400, "325."},
      {"3600.25 mod 400", [] { return Rat("3600.25"); }, 400, "0.25"},
      // 10^36 + 5 = 2.7...e33 * 360 + 285: the quotient has 34 integer digits, more than the
      // working precision, so the precision is raised for the duration.
      {"(10^36 + 5) mod 360", [] { return Sum(Rat("1e36"), *RatFromInt(5)); }, 360, "285."},
      {"-(10^36 + 5) mod 400", [] { return Sum(Rat("-1e36"), *RatFromInt(-5)); }, 400, "-5."},
      // Exactly entered integers of any length are reduced exactly. References: Python's
      // integers, e.g. (9999...9 * 10**9968) % 360 with 32 nines.
      {"10^809 mod 360", [] { return Rat("1e809"); }, 360, "280."},
      {"10^810 mod 360", [] { return Rat("1e810"); }, 360, "280."},
      {"-10^900 mod 360", [] { return Rat("-1e900"); }, 360, "-280."},
      {"10^1000 mod 400", [] { return Rat("1e1000"); }, 400, "0."},
      {"10^9999 mod 360", [] { return Rat("1e9999"); }, 360, "280."},
      {"9.8765432109876543210987654321098e9999 mod 360",
       [] { return Rat("9.8765432109876543210987654321098e9999"); }, 360, "80."},
      {"9.8765432109876543210987654321098e9999 + 7 mod 360",
       [] { return Sum(Rat("9.8765432109876543210987654321098e9999"), *RatFromInt(7)); }, 360,
       "87."},
      {"1234567890123456789.5e4000 mod 360", [] { return Rat("1234567890123456789.5e4000"); },
       360, "320."},
      {"123456789012345678901234567890123 mod 360",
       [] { return Rat("123456789012345678901234567890123"); }, 360, "123."},
      {"-(123456789012345678901234567890123e3) mod 400",
       [] { return Rat("-123456789012345678901234567890123e3"); }, 400, "-200."},
  };
  for (const ModCase& c : cases) {
    SCOPED_TRACE(c.name);
    RationalPtr value = c.value();
    RationalPtr modulus = RatFromInt(c.modulus);
    RatModTrunc(*value, *modulus);
    EXPECT_EQ(Show(*value), c.text);
    EXPECT_EQ(EnginePrecision, 32);
  }

  // The errors of the division pass through, and the precision is restored on that path too.
  const struct {
    std::function<RationalPtr()> value;
    uint32_t code;
  } errorCases[] = {
      {[] { return Sum(Rat("1e36"), *RatFromInt(5)); }, ENGINE_DIVIDE_BY_ZERO},
      {[] { return RatCopy(*RAT_ZERO); }, ENGINE_UNDEFINED},
  };
  for (const auto& c : errorCases) {
    RationalPtr value = c.value();
    try {
      RatModTrunc(*value, *RAT_ZERO);
      ADD_FAILURE() << "no error raised";
    } catch (const EngineError& error) {
      EXPECT_EQ(error.code(), c.code) << EngineErrorName(error.code());
    }
    EXPECT_EQ(EnginePrecision, 32);
  }
}

}  // namespace
