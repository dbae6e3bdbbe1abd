// cancellation_test.cpp: a set abort flag ends every long loop after its current step, and the
// functions return a partial value without an error.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "scientific.h"

namespace {

RationalPtr Decimal(const std::u16string& text, bool negative = false) {
  return RatFromText(negative, text, false, u"");
}

std::string Show(const Rational& value) {
  RationalPtr copy = RatCopy(value);
  TextPtr text = RatToText(*copy, 10, FORMAT_AUTOMATIC);
  std::string out;
  for (const char16_t* c = text.get(); *c; ++c) out += static_cast<char>(*c);
  return out;
}

class CancellationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallComputedConstants();
    EngineSetup(10, 32);
  }
  void TearDown() override { EngineAbort = 0; }
};

// With the flag already set, a series stops after the one term its loop always takes. (The
// flag also stops display conversion, so it is cleared before the values are shown.)
TEST_F(CancellationTest, SeriesStopAfterTheirFirstTerm) {
  struct Case {
    const char* name;
    void (*series)(Rational&);
    const char16_t* argument;
    const char* partialSum;
  };
  const Case cases[] = {
      {"exp", RatExpSeries, u"0.5", "1.5"},                                       // 1 + x
      {"sinh", RatSinhSeries, u"0.5", "0.52083333333333333333333333333333"},     // x + x^3/6
      {"sin", RatSinRadians, u"0.5", "0.47916666666666666666666666666667"},      // x - x^3/6
      {"asin", RatAsinSeries, u"0.5", "0.52083333333333333333333333333333"},     // x + x^3/6
      {"atan", RatAtanSeries, u"0.5", "0.45833333333333333333333333333333"},     // x - x^3/3
      {"ln", RatLnSeries, u"1.5", "0.375"},  // y - y^2/2, y = 0.5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RationalPtr x = Decimal(c.argument);
    EngineAbort = 1;
    c.series(*x);
    EngineAbort = 0;
    EXPECT_EQ(Show(*x), c.partialSum);
  }
}

TEST_F(CancellationTest, FactorialLoopsAndGammaReturnWithoutError) {
  EngineAbort = 1;
  RationalPtr big = Decimal(u"100000");
  EXPECT_NO_THROW(RatFactorial(*big));
  RationalPtr half = Decimal(u"0.5");
  EXPECT_NO_THROW(RatFactorial(*half));
  RationalPtr negative = Decimal(u"100000.5", true);
  EXPECT_NO_THROW(RatFactorial(*negative));
}

TEST_F(CancellationTest, RemainderLeavesItsOperandWhenStopped) {
  RationalPtr dividend = Decimal(u"123456789012345678901234567890123456789");
  RationalPtr divisor = Decimal(u"97");
  NumberPtr remainder = NumCopy(*dividend->numerator);
  EngineAbort = 1;
  NumRem(remainder, *divisor->numerator);
  EXPECT_TRUE(NumEqual(*remainder, *dividend->numerator));
}

// Computations that would run for minutes end once another thread sets the flag. A loop that
// did not poll it would hang here until the test's time limit.
TEST_F(CancellationTest, LongComputationsEndWhenAnotherThreadSetsTheFlag) {
  struct Case {
    const char* name;
    void (*run)(Rational&);
    const char16_t* argument;
    bool negative;
  };
  const Case cases[] = {
      {"3000000!", [](Rational& x) { RatFactorial(x); }, u"3000000", false},
      {"299999.5!", [](Rational& x) { RatFactorial(x); }, u"299999.5", false},
      {"sinh series of -10^7", [](Rational& x) { RatSinhSeries(x); }, u"10000000", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineAbort = 0;
    RationalPtr x = Decimal(c.argument, c.negative);
    std::thread stopper([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      EngineAbort = 1;
    });
    EXPECT_NO_THROW(c.run(*x));
    stopper.join();
    EXPECT_NE(EngineAbort.load(), 0u) << "returned before the flag was set: not a long loop";
  }
}

// The long products stop wherever the flag finds them (in the leaves, between the halves of a
// product tree, inside a transform) and return a partial value without a fault. The delays
// reach different phases; the values returned are not looked at.
TEST_F(CancellationTest, LongProductsStopAnywhere) {
  std::vector<TrimmedStep> steps;
  for (int32_t i = 0; i < 200000; ++i) {
    steps.push_back(TrimmedStep{NumFromInt(400001 - 2 * i, WORD_BASE), i % 31 == 0 ? 1 : 0});
  }
  NumberPtr start = NumAlloc(20000);
  start->sign = 1;
  start->count = 20000;
  for (int32_t i = 0; i < start->count; ++i) start->digits[i] = 0x7FFFFFFFu - static_cast<uint32_t>(i);
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"range product", [] { NumRangeProduct(2, 3000000); }},
      {"prime factorial", [] { NumFactorial(3000000); }},
      // A start longer than all the cuts: the run splits it at once and spends its time on the
      // products of the factors.
      {"trimmed product", [&steps, &start] { NumTrimmedProduct(*start, steps); }},
      {"299999.5!", [] { RatFactorial(*Decimal(u"299999.5")); }},
  };
  for (const Case& c : cases) {
    for (const int delay : {1, 5, 20, 60, 150, 400}) {
      SCOPED_TRACE(std::string(c.name) + " stopped after " + std::to_string(delay) + " ms");
      EngineAbort = 0;
      std::thread stopper([delay] {
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        EngineAbort = 1;
      });
      EXPECT_NO_THROW(c.run());
      stopper.join();
    }
  }
  EngineAbort = 0;
}

// A shift by a count in the millions, left by a negative count or right by a positive one,
// divides by 2 to that power: a run of squarings of ever longer powers, then a quotient.
// Stopped anywhere, it returns without a fault.
TEST_F(CancellationTest, ShiftsByHugeCountsStopAnywhere) {
  for (const bool right : {false, true}) {
    for (const int delay : {1, 20, 150}) {
      SCOPED_TRACE(std::string(right ? "599 Rsh 99999999" : "599 Lsh -99999999") + " stopped after " +
                   std::to_string(delay) + " ms");
      EngineAbort = 0;
      RationalPtr value = RatFromInt(599);
      RationalPtr count = RatFromInt(right ? 99999999 : -99999999);
      std::thread stopper([delay] {
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        EngineAbort = 1;
      });
      EXPECT_NO_THROW(right ? RatShiftRight(*value, *count) : RatShiftLeft(*value, *count));
      stopper.join();
    }
  }
  EngineAbort = 0;
}

// The correctly rounded keys round exact intervals by long divisions: a stop that lands in any
// of them (the evaluation, the rounding of the interval's ends, the rounding of the kept value)
// ends the key with a partial value. A division that corrected a cut quotient one unit at a
// time once looped for minutes here.
TEST_F(CancellationTest, RoundedKeysStopAnywhere) {
  EngineSetup(10, 64);
  struct Case {
    const char* name;
    void (*run)(Rational&);
    const char16_t* mantissa;
    const char16_t* exponent;
  };
  const Case cases[] = {
      {"sinh 57777", RoundedSinh, u"57777", u""},
      {"e^-99999.5", [](Rational& x) { RatNegate(x); RoundedExp(x); }, u"99999.5", u""},
      {"ln 10^9999", RoundedLn, u"1", u"9999"},
      {"acos 0.9999999999", [](Rational& x) { RoundedAcos(x, ANGLE_RADIANS); }, u"0.9999999999",
       u""},
  };
  for (const Case& c : cases) {
    for (int delay = 0; delay <= 3000; delay += 25) {
      SCOPED_TRACE(std::string(c.name) + " stopped after " + std::to_string(delay) + " us");
      EngineAbort = 0;
      RationalPtr x = RatFromText(false, c.mantissa, false, c.exponent);
      std::thread stopper([delay] {
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        EngineAbort = 1;
      });
      // A stopped key may also end with an engine error (a partial value out of a function's
      // range): the command shows its cancellation in its place. It must end, without a fault.
      try {
        c.run(*x);
      } catch (const EngineError&) {
      }
      stopper.join();
    }
  }
  EngineAbort = 0;
}

}  // namespace
