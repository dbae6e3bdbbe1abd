// cli_session_test.cpp: key texts typed as tesmo-cli types them, and its options.
#include <gtest/gtest.h>

#include <sstream>

#include "cli_session.h"
#include "core.h"

namespace {

struct Typed {
  std::vector<std::string> keys;
  std::string shown;
  bool error = false;
};

void PrintTo(const Typed& typed, std::ostream* os) {
  for (const std::string& keys : typed.keys) *os << keys << ' ';
}

class CliSessionTest : public ::testing::TestWithParam<Typed> {
 protected:
  void TearDown() override {
    EngineAbort = 0;
    ConstantTableCapacity = 2880;
    SetDecimalSeparator(u".");
    EngineRadix = 10;
    EngineSetup(10, 32);
  }
};

TEST_P(CliSessionTest, PrintsTheDisplay) {
  CliOptions options;
  options.keys = GetParam().keys;
  CliSession session(options);
  std::ostringstream diagnostics, trace;
  for (const std::string& keys : GetParam().keys) session.Type(keys, diagnostics, trace);
  EXPECT_EQ(session.Display(), GetParam().shown);
  EXPECT_EQ(session.InErrorState(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CliSessionTest,
    ::testing::Values(
        Typed{{"2*(3+4)="}, "14."}, Typed{{"2+3="}, "5."}, Typed{{"2+3", "="}, "5."},
        Typed{{"-0.5"}, "-0.5"}, Typed{{"1e-5"}, "1.e-5"}, Typed{{"1e-5="}, "0.00001"}, Typed{{"1,234+1="}, "1235."},
        Typed{{"1/0=Q5"}, "5."}, Typed{{"1/0="}, "除数不能为零。", true},
        Typed{{"{HEX}FF{NOT}{BYTE}"}, "0"}, Typed{{"{hex}ff"}, "FF"},
        Typed{{"9{SQRT}"}, "81."}, Typed{{"9{INV}{SQRT}"}, "3."},
        Typed{{"2{STANDARD}9{SQRT}"}, "3."}, Typed{{"12z34"}, "12."}, Typed{{"12x3="}, "12000."},
        Typed{{"200+10{PERCENT}="}, "220."}, Typed{{"{RADIANS}{PI}{SIN}"}, "0."},
        Typed{{"5{BACKSPACE}7"}, "7."},
        Typed{{"{STATS}2\\4\\9\\:a"}, "5."}, Typed{{":s1\\3\\:t"}, "4."},
        Typed{{":s2\\4\\:d"}, "1.4142135623730950488016887242097"},
        Typed{{":s:a"}, "除数不能为零。", true}, Typed{{"5\\"}, "5."}, Typed{{"2y10="}, "1024."}, Typed{{"12^10="}, "6."}, Typed{{"5#"}, "125."}));

TEST(CliOptionsTest, ReadsOptionsAndRefusesBadOnes) {
  std::string error;
  auto options = ParseCliArguments({"--precision", "40", "--word-bits", "16", "--standard",
                                    "--grouping", "--decimal-separator", ",",
                                    "--thousand-separator", ".", "--timeout", "2.5", "--trace",
                                    "1+1="},
                                   error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->decimalPrecision, 40);
  EXPECT_EQ(options->wordBits, 16);
  EXPECT_TRUE(options->standardLayout);
  EXPECT_TRUE(options->grouping);
  EXPECT_EQ(options->decimalSeparator, u',');
  EXPECT_EQ(options->thousandSeparator, u'.');
  EXPECT_DOUBLE_EQ(options->timeoutSeconds, 2.5);
  EXPECT_TRUE(options->trace);
  EXPECT_EQ(options->keys, std::vector<std::string>{"1+1="});

  // The precision keeps the bounds of the start-up option: 1 to 64.
  EXPECT_EQ(ParseCliArguments({"--precision", "0"}, error)->decimalPrecision, 1);
  EXPECT_EQ(ParseCliArguments({"--precision", "99999999999"}, error)->decimalPrecision, 64);

  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--precision"}, {"--precision", "x"}, {"--timeout", "-1"},
        {"--decimal-separator", "ab"}, {"--bogus"}, {"{NOSUCHKEY}"}, {"1+{ADD"}}) {
    EXPECT_FALSE(ParseCliArguments(bad, error)) << bad[0];
    EXPECT_FALSE(error.empty());
  }
}

TEST(CliTimeoutTest, ALongCommandIsStoppedAndShowsTheCancelText) {
  CliOptions options;
  options.timeoutSeconds = 0.2;
  CliSession session(options);
  std::ostringstream diagnostics, trace;
  session.Type("100000!", diagnostics, trace);
  EXPECT_EQ(session.Display(), "操作已取消。");
  EXPECT_TRUE(session.InErrorState());
  session.Type("{CLEAR}2+2=", diagnostics, trace);
  EXPECT_EQ(session.Display(), "4.");
}

TEST(CliWarningTest, AnUnknownCharacterEndsTheTextWithAWarning) {
  CliOptions options;
  CliSession session(options);
  std::ostringstream diagnostics, trace;
  session.Type("12z34", diagnostics, trace);
  EXPECT_EQ(session.Display(), "12.");
  EXPECT_NE(diagnostics.str().find("'z'"), std::string::npos) << diagnostics.str();
}

TEST(CliTraceTest, TracesEachCommandWithTheDisplayAndBeeps) {
  CliOptions options;
  options.trace = true;
  CliSession session(options);
  std::ostringstream diagnostics, trace;
  session.Type("2{BACKSPACE}{BACKSPACE}=", diagnostics, trace);
  session.Type("{BACKSPACE}", diagnostics, trace);
  EXPECT_EQ(trace.str(),
            "DIGIT_2 2.\nBACKSPACE 0.\nBACKSPACE 0.\nEQUALS 0.\nBACKSPACE 0. beep\n");
}

}  // namespace
