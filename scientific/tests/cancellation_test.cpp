// cancellation_test.cpp: a set abort flag ends every long loop after its current step, and the
// functions return a partial value without an error.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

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

}  // namespace
