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

// Puts the engine's globals back after a session.
class CliFixture : public ::testing::Test {
 protected:
  void TearDown() override {
    EngineAbort = 0;
    ConstantTableCapacity = 2880;
    SetDecimalSeparator(u".");
    EngineRadix = 10;
    EngineSetup(10, 32);
  }
};

class CliSessionTest : public CliFixture, public ::testing::WithParamInterface<Typed> {};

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
        Typed{{"2{STANDARD}9{SQRT}"}, "3."}, Typed{{"5{SCIENTIFIC}"}, "5."},
        Typed{{"{STANDARD}5{STANDARD}"}, "5."}, Typed{{":s2\\4\\{STANDARD}{SCIENTIFIC}:s:t"}, "0."},
        Typed{{"12z34"}, "12."}, Typed{{"12x3="}, "12000."},
        Typed{{"200+10{PERCENT}="}, "220."}, Typed{{"{RADIANS}{PI}{SIN}"}, "0."},
        Typed{{"5{BACKSPACE}7"}, "7."},
        Typed{{"{STATS}2\\4\\9\\:a"}, "5."}, Typed{{":s1\\3\\:t"}, "4."},
        Typed{{":s2\\4\\:d"}, "1.4142135623730950488016887242097"},
        Typed{{":s:a"}, "除数不能为零。", true}, Typed{{"5\\"}, "5."}, Typed{{"2y10="}, "1024."}, Typed{{"12^10="}, "6."}, Typed{{"5#"}, "125."}));

TEST(CliOptionsTest, ReadsOptionsAndRefusesBadOnes) {
  std::string error;
  auto options = ParseCliArguments({"--precision", "40", "--word-bits", "16", "--standard",
                                    "--grouping", "--decimal-separator", ",",
                                    "--thousand-separator", "'", "--timeout", "2.5", "--trace",
                                    "1+1="},
                                   error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->decimalPrecision, 40);
  EXPECT_EQ(options->wordBits, 16);
  EXPECT_TRUE(options->standardLayout);
  EXPECT_TRUE(options->grouping);
  EXPECT_EQ(options->decimalSeparator, u',');
  EXPECT_EQ(options->thousandSeparator, u'\'');
  EXPECT_DOUBLE_EQ(options->timeoutSeconds, 2.5);
  EXPECT_TRUE(options->trace);
  EXPECT_EQ(options->keys, std::vector<std::string>{"1+1="});

  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--precision"}, {"--precision", "x"}, {"--timeout", "-1"},
        {"--decimal-separator", "ab"}, {"--bogus"}, {"{NOSUCHKEY}"}, {"1+{ADD"}}) {
    EXPECT_FALSE(ParseCliArguments(bad, error)) << bad[0];
    EXPECT_FALSE(error.empty());
  }
}

// Values outside an option's range are refused with a message naming the range, never
// clamped or wrapped into it.
TEST(CliOptionsTest, OutOfRangeNumbersAreRefusedWithTheirRange) {
  struct Refused {
    const char* option;
    const char* value;
    const char* range;  // a part of the message
  };
  const Refused cases[] = {
      {"--precision", "0", "1 to 64"},           {"--precision", "65", "1 to 64"},
      {"--precision", "4294967306", "1 to 64"},  {"--precision", "99999999999999999999", "1 to 64"},
      {"--precision", "-5", "1 to 64"},          {"--precision", "", "1 to 64"},
      {"--word-bits", "0", "1 to 64"},           {"--word-bits", "65", "1 to 64"},
      {"--word-bits", "4294967304", "1 to 64"},  {"--timeout", "0", "1000000000"},
      {"--timeout", "1e19", "1000000000"},       {"--timeout", "1e309", "1000000000"},
      {"--timeout", "inf", "1000000000"},        {"--timeout", "nan", "1000000000"},
      {"--timeout", "1000000001", "1000000000"}, {"--timeout", "2s", "1000000000"},
  };
  for (const Refused& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseCliArguments({c.option, c.value, "1+1="}, error)) << c.option << ' ' << c.value;
    EXPECT_NE(error.find(c.range), std::string::npos) << error;
  }
  const std::pair<const char*, const char*> accepted[] = {
      {"--precision", "1"}, {"--precision", "64"}, {"--word-bits", "1"}, {"--word-bits", "64"},
      {"--timeout", "1000000000"}, {"--timeout", "0.001"}};
  for (const auto& [option, value] : accepted) {
    std::string error;
    EXPECT_TRUE(ParseCliArguments({option, value}, error)) << option << ' ' << value << ": " << error;
  }
}

// A separator must not be read as a key or a digit: digits, letters, blanks, the paste's key
// characters and the other separator are refused; a decimal comma alone takes the point for
// grouping.
TEST(CliOptionsTest, SeparatorsThatWouldBeReadAsKeysAreRefused) {
  for (const char* option : {"--decimal-separator", "--thousand-separator"}) {
    for (const char* refused : {"5", "0", "a", "E", "x", "\xC3\xA9" /* é */, "\xD9\xA3" /* Arabic 3 */,
                                " ", "\t", "\xC2\xA0" /* no-break space */, "+", "-", "*", "/", "=",
                                "(", ")", "%", "^", "~", "&", "|", ";", "<", "!", "#", "@", "\\", ":",
                                "{", "}"}) {
      std::string error;
      EXPECT_FALSE(ParseCliArguments({option, refused}, error)) << option << " '" << refused << "'";
      EXPECT_NE(error.find("cannot be"), std::string::npos) << error;
    }
  }
  struct Pair {
    std::vector<std::string> arguments;
    bool accepted;
    char16_t decimal;
    char16_t thousand;
  };
  const Pair pairs[] = {
      {{"--decimal-separator", ","}, true, u',', u'.'},
      {{"--decimal-separator", ",", "--thousand-separator", "'"}, true, u',', u'\''},
      {{"--thousand-separator", "'", "--decimal-separator", ","}, true, u',', u'\''},
      {{"--decimal-separator", "\xD9\xAB" /* Arabic decimal separator */}, true, u'\u066B', u','},
      {{"--decimal-separator", "'", "--thousand-separator", "."}, true, u'\'', u'.'},
      {{"--decimal-separator", ",", "--thousand-separator", ","}, false, 0, 0},
      {{"--thousand-separator", "."}, false, 0, 0},
      {{"--decimal-separator", "'", "--thousand-separator", "'"}, false, 0, 0},
  };
  for (const Pair& pair : pairs) {
    std::string error;
    const auto options = ParseCliArguments(pair.arguments, error);
    ASSERT_EQ(options.has_value(), pair.accepted) << pair.arguments[1] << ": " << error;
    if (!options) continue;
    EXPECT_EQ(options->decimalSeparator, pair.decimal) << pair.arguments[1];
    EXPECT_EQ(options->thousandSeparator, pair.thousand) << pair.arguments[1];
  }
}

struct OptionsTyped {
  std::vector<std::string> arguments;  // options and keys, as on the command line
  std::string shown;
};

void PrintTo(const OptionsTyped& typed, std::ostream* os) {
  for (const std::string& argument : typed.arguments) *os << argument << ' ';
}

class CliOptionsSessionTest : public CliFixture,
                              public ::testing::WithParamInterface<OptionsTyped> {};

TEST_P(CliOptionsSessionTest, PrintsTheDisplay) {
  std::string error;
  const auto options = ParseCliArguments(GetParam().arguments, error);
  ASSERT_TRUE(options) << error;
  CliSession session(*options);
  std::ostringstream diagnostics, trace;
  for (const std::string& keys : options->keys) session.Type(keys, diagnostics, trace);
  EXPECT_EQ(session.Display(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Options, CliOptionsSessionTest,
    ::testing::Values(
        // The word size of the option is the word size of the keys, mask and all.
        OptionsTyped{{"--word-bits", "8", "{HEX}FF{NOT}"}, "0"},
        OptionsTyped{{"--word-bits", "8", "{HEX}0{NOT}"}, "FF"},
        OptionsTyped{{"--word-bits", "16", "{HEX}0{NOT}"}, "FFFF"},
        OptionsTyped{{"--word-bits", "32", "{HEX}0{NOT}"}, "FFFFFFFF"},
        OptionsTyped{{"--word-bits", "64", "{HEX}0{NOT}"}, "FFFFFFFFFFFFFFFF"},
        OptionsTyped{{"--word-bits", "16", "{BIN}0~"}, "1111111111111111"},
        OptionsTyped{{"--word-bits", "32", "{OCT}377777777777"}, "37777777777"},
        OptionsTyped{{"--word-bits", "8", "{HEX}FF{QWORD}0{NOT}"}, "FFFFFFFFFFFFFFFF"},
        // Another size limits the digits typed: one hexadecimal digit in 4 bits.
        OptionsTyped{{"--word-bits", "4", "{HEX}FF"}, "F"},
        OptionsTyped{{"--word-bits", "1", "{BIN}11"}, "1"},
        // Precision 1: the first digit replaces the initial 0.
        OptionsTyped{{"--precision", "1", "9="}, "9."},
        OptionsTyped{{"--precision", "1", "4/2="}, "2."},
        OptionsTyped{{"--precision", "32", "1+1.0000000000000000000000000000001="},
                     "2.0000000000000000000000000000001"},
        OptionsTyped{{"--precision", "64", "0.123456789012345678901234567890123456789012345678901234567890123="},
                     "0.123456789012345678901234567890123456789012345678901234567890123"},
        // A decimal comma groups with points.
        OptionsTyped{{"--decimal-separator", ",", "1,5+1="}, "2,5"},
        OptionsTyped{{"--decimal-separator", ",", "--grouping", "1.234,5+1="}, "1.235,5"},
        OptionsTyped{{"--decimal-separator", ",", "--thousand-separator", "'", "1'234,5+1="}, "1235,5"}));

// Within one argument or line a {NAME} is one more key: a minus after it is an operator.
// Each argument starts afresh.
INSTANTIATE_TEST_SUITE_P(
    NamesAmongKeys, CliSessionTest,
    ::testing::Values(
        Typed{{"5{SIGN}-3="}, "-8."}, Typed{{"0.5{SIGN}-0.5="}, "-1."},
        Typed{{"7:m{CLEAR}{MR}-3="}, "4."}, Typed{{"-{PI}"}, "-3.1415926535897932384626433832795"},
        Typed{{"2*", "-3="}, "-6."}, Typed{{"2{BACKSPACE}-3="}, "-3."}));

// Each argument or line is one paste, and a paste starts a new number: the number typed by the
// one before ends where the next begins, as it does in the window.
INSTANTIATE_TEST_SUITE_P(
    EachTextStartsANewNumber, CliSessionTest,
    ::testing::Values(Typed{{"12", "-5"}, "-5."}, Typed{{"1.5", "2.5"}, "2.5"},
                      Typed{{"5", "1e5"}, "1.e+5"}, Typed{{"12", "3+4="}, "7."},
                      Typed{{"2*1", "23="}, "46."}, Typed{{"12", "+1="}, "13."},
                      Typed{{"1/0=", "5"}, "除数不能为零。", true}));

// The sine of the radian angle 2000000! (11.7 million digits, its 2 pi to as many) takes some
// seconds; the engine polls the stop flag throughout. (The factorial alone takes about 0.2 s:
// stopped there, the sine is refused in the error state, and the display is the same.)
TEST(CliTimeoutTest, ALongCommandIsStoppedAndShowsTheCancelText) {
  CliOptions options;
  options.timeoutSeconds = 0.2;
  CliSession session(options);
  std::ostringstream diagnostics, trace;
  session.Type("{RADIANS}2000000!s", diagnostics, trace);
  EXPECT_EQ(session.Display(), "操作已取消。");
  EXPECT_TRUE(session.InErrorState());
  session.Type("{CLEAR}2+2=", diagnostics, trace);
  EXPECT_EQ(session.Display(), "4.");
}

// Short commands, each armed and disarmed, are never stopped; the one watchdog then stops the
// next long command again. (The limit is long enough for a short command on a busy machine;
// each key is a command of its own, so the long one is a single key that takes far longer than
// the limit: the sine of the radian angle 2000000! takes some 6 s, the factorial 0.2 s.)
TEST(CliTimeoutTest, TheWatchdogIsArmedAgainForEveryCommand) {
  CliOptions options;
  options.timeoutSeconds = 1;
  CliSession session(options);
  std::ostringstream diagnostics, trace;
  for (int i = 0; i < 500; ++i) session.Type("1+", diagnostics, trace);
  session.Type("1=", diagnostics, trace);
  EXPECT_EQ(session.Display(), "501.");
  session.Type("{RADIANS}2000000!s", diagnostics, trace);
  EXPECT_EQ(session.Display(), "操作已取消。");
  session.Type("{CLEAR}2000000!s", diagnostics, trace);
  EXPECT_EQ(session.Display(), "操作已取消。");
}

TEST(CliTimeoutTest, TheLongestLimitLeavesShortSessionsAlone) {
  for (int i = 0; i < 20; ++i) {
    CliOptions options;
    options.timeoutSeconds = 1e9;
    CliSession session(options);
    std::ostringstream diagnostics, trace;
    session.Type("1+1=", diagnostics, trace);
    EXPECT_EQ(session.Display(), "2.");
  }
}

TEST(CliWarningTest, AnUnknownCharacterEndsTheTextWithAWarning) {
  CliOptions options;
  CliSession session(options);
  std::ostringstream diagnostics, trace;
  session.Type("12z34", diagnostics, trace);
  EXPECT_EQ(session.Display(), "12.");
  EXPECT_NE(diagnostics.str().find("'z'"), std::string::npos) << diagnostics.str();
}

// "%" types what the window's "%" types: per cent in the standard layout, which has no Mod
// key, and Mod in the scientific one; {MOD} is the same key.
INSTANTIATE_TEST_SUITE_P(
    PerCentOrMod, CliOptionsSessionTest,
    ::testing::Values(
        OptionsTyped{{"--standard", "200+10%"}, "20."}, OptionsTyped{{"--standard", "200+10%="}, "220."},
        OptionsTyped{{"--standard", "200+10{MOD}"}, "20."},
        OptionsTyped{{"--standard", "200*", "10%="}, "4000."},
        OptionsTyped{{"200+10%"}, "10."}, OptionsTyped{{"17%5="}, "2."},
        OptionsTyped{{"200+10{PERCENT}"}, "20."}));

// Standard input, line by line: on a terminal a prompt, a first one that says how to leave, and
// "exit" or "quit" alone on a line leaves; from a pipe every line is keys.
TEST_F(CliFixture, ReadsLinesAndLeavesATerminalOnExitOrQuit) {
  struct Lines {
    const char* input;
    bool terminal;
    const char* printed;  // after the first prompt's hint on a terminal
    int status;
  };
  const Lines cases[] = {
      {"2+3=\nexit\n1/0=\n", true, "tesmo> 5.\ntesmo> ", 0},
      {"2+3=\r\nquit\r\n7\r\n", true, "tesmo> 5.\ntesmo> ", 0},
      {"1/0=\nexit\n", true, "tesmo> 除数不能为零。\ntesmo> ", 1},
      {"2+3=\n", true, "tesmo> 5.\ntesmo> \n", 0},  // the end of input
      {" exit\n", true, "tesmo> 0.\ntesmo> \n", 0},  // not exactly "exit": keys
      {"exit\n7\n", false, "0.\n7.\n", 0},  // e x i t: Exp, Exp, Inv, Inv tan 0
      {"{NOPE}\nexit\n", true, "tesmo> tesmo> ", 2},
  };
  for (const Lines& c : cases) {
    CliOptions options;
    CliSession session(options);
    std::istringstream in(c.input);
    std::ostringstream out, diagnostics;
    const int status = TypeLines(session, in, out, diagnostics, c.terminal);
    const std::string hint = c.terminal ? std::string("Type keys and Enter; ") + kEndOfInputKey +
                                              ", exit or quit leaves.\n"
                                        : "";
    EXPECT_EQ(out.str(), hint + c.printed) << c.input;
    EXPECT_EQ(status, c.status) << c.input;
  }
}

TEST(CliTraceTest, TracesTheCommandAKeyStandsForInTheLayout) {
  for (const auto& [standard, expected] :
       {std::pair{true, "DIGIT_8 8.\nPERCENT 0.\n"}, std::pair{false, "DIGIT_8 8.\nMOD 8.\n"}}) {
    CliOptions options;
    options.trace = true;
    options.standardLayout = standard;
    CliSession session(options);
    std::ostringstream diagnostics, trace;
    session.Type("8%", diagnostics, trace);
    EXPECT_EQ(trace.str(), expected);
  }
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
