// keypad_test.cpp: the keys of both layouts as a person presses them.
#include "keypad_fixture.h"

#include <stdexcept>

namespace {

TEST_F(KeypadTest, TwoPlusThreeShowsFiveThenEightOnAFurtherEquals) {
  Press("2");
  EXPECT_EQ(Display(), u"2. ");
  Press("+");
  EXPECT_EQ(Display(), u"2. ");
  Press("3");
  EXPECT_EQ(Display(), u"3. ");
  Press("=");
  EXPECT_EQ(Display(), u"5. ");
  Press("=");
  EXPECT_EQ(Display(), u"8. ");
}

TEST_F(KeypadTest, PrecedenceTraceKeyByKey) {
  const std::pair<const char*, const char*> steps[] = {
      {"1+", "1."}, {"2*", "2."}, {"3^", "3."}, {"2*", "2."}, {"4=", "73."}};
  for (const auto& [keys, shown] : steps) {
    Press(keys);
    EXPECT_EQ(Shown(), shown) << "after " << keys;
  }
}

struct Case {
  const char* keys;
  const char* shown;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.keys; }

class KeypadSessionsTest : public KeypadTest, public ::testing::WithParamInterface<Case> {};

TEST_P(KeypadSessionsTest, ShowsTheExpectedText) {
  Press(GetParam().keys);
  EXPECT_EQ(Shown(), GetParam().shown) << GetParam().keys;
}

INSTANTIATE_TEST_SUITE_P(
    Scientific, KeypadSessionsTest,
    ::testing::Values(
        Case{"2+3*4=", "14."}, Case{"2^3^2=", "64."}, Case{"1{OR}2{AND}3=", "3."},
        Case{"5+=", "10."}, Case{"5+==", "15."}, Case{"10-3==", "4."}, Case{"2+3===", "11."},
        Case{"2+3=4=", "8."}, Case{"2+3*=", "11."}, Case{"5+-3=", "2."},
        Case{"2*(3+4)=", "14."}, Case{"(5)", "5."}, Case{"5()", "5."},
        Case{"8^3{INV}=", "2."}, Case{"5{LSH}2=", "20."}, Case{"20{INV}{LSH}2=", "5."},
        Case{"2^10=", "1024."}, Case{"7/2=", "3.5"}, Case{"1/3=", "0.33333333333333333333333333333333"},
        Case{"2+3{CLEAR_ENTRY}4=", "6."}, Case{"2+3{CLEAR}4=", "4."},
        Case{"5+{MC}=", "10."}, Case{"{PI}", "3.1415926535897932384626433832795"},
        Case{"{INV}{PI}", "6.283185307179586476925286766559"},
        Case{"3q", "9."}, Case{"9{INV}q", "3."}, Case{"27{INV}{CUBE}", "3."},
        Case{"2.75{INV}{INT}", "0.75"}, Case{"2.75~{INT}", "-2."}, Case{"5{NOT}", "-6."},
        Case{"1.5{DMS}", "1.3"}, Case{"1.3{INV}{DMS}", "1.5"}, Case{"10.51{DMS}", "10.3036"},
        Case{"200+10%", "20."}, Case{"200+10%=", "220."}, Case{"5!", "120."},
        Case{"30{SIN}", "0.5"}, Case{"180{SIN}", "0."}, Case{"90{COS}", "0."},
        Case{"1{INV}{TAN}", "45."}, Case{"1.5{EXP}3~=", "0.0015"},
        Case{"255{HEX}", "FF"}, Case{"255{BIN}", "11111111"}, Case{"255{OCT}", "377"},
        Case{"2.75{HEX}{DEC}", "2."}, Case{"12{HEX}", "C"}, Case{"1~{HEX}", "FFFFFFFFFFFFFFFF"},
        Case{"1~{HEX}{BYTE}", "FF"}, Case{"1~{HEX}{BYTE}{DEC}", "255."},
        Case{"300{HEX}{BYTE}", "2C"}, Case{"300{HEX}{BYTE}{QWORD}", "2C"},
        Case{"5{HEX}{NOT}{BYTE}", "FA"}, Case{"123{FE}", "1.23e+2"},
        Case{"5{FE}{CLEAR}5=", "5."}, Case{"255{FE}{HEX}", "FF"},
        Case{"{RADIANS}{HEX}{DEC}{PI}{SIN}", "0."}, Case{"{QWORD}300", "300."},
        Case{"12{INV}", "12."}, Case{"1.5{EXP}3{BACKSPACE}{BACKSPACE}", "1.5"}, Case{"1/0=", "除数不能为零。"}));

// Each of sin, cos and tan with each of Inv and Hyp, at points where the twelve functions give
// twelve different results: sinh, cosh and tanh of ln 2 are 3/4, 5/4 and 3/5.
INSTANTIATE_TEST_SUITE_P(
    TrigonometricKeys, KeypadSessionsTest,
    ::testing::Values(
        Case{"30{SIN}", "0.5"}, Case{"60{COS}", "0.5"}, Case{"45{TAN}", "1."},
        Case{"0.5{INV}{SIN}", "30."}, Case{"0.5{INV}{COS}", "60."}, Case{"1{INV}{TAN}", "45."},
        Case{"2{LN}{HYP}{SIN}", "0.75"}, Case{"2{LN}{HYP}{COS}", "1.25"},
        Case{"2{LN}{HYP}{TAN}", "0.6"},
        Case{"0.75{INV}{HYP}{SIN}", "0.69314718055994530941723212145818"},
        Case{"1.25{INV}{HYP}{COS}", "0.69314718055994530941723212145818"},
        Case{"0.6{INV}{HYP}{TAN}", "0.69314718055994530941723212145818"}));

INSTANTIATE_TEST_SUITE_P(
    Errors, KeypadSessionsTest,
    ::testing::Values(
        Case{"0/0=", "函数结果未定义。"},
        Case{"5{MOD}0=", "函数结果未定义。"},
        Case{"0r", "除数不能为零。"},
        Case{"1/0=7+", "除数不能为零。"},
        Case{"1/0={CLEAR}5", "5."}, Case{"1/0={CLEAR_ENTRY}5", "5."},
        // The record of a failed division, still the left operand of a pending operator after
        // CE, taken by the operators that take integer parts.
        Case{"7/0{LSH}{CLEAR_ENTRY}1=", "除数不能为零。"},
        Case{"7/0{AND}{CLEAR_ENTRY}1=", "除数不能为零。"},
        // The pending 7/0 shifted right by a count of 4442 digits, whose display rounding once
        // took the zero denominator for a value beyond every power of ten (found by fuzz_keys).
        Case{"7/0{SIGN}+{CLEAR_ENTRY}4441{INV}{LOG}{INV}{LSH}2=", "除数不能为零。"},
        Case{"{HEX}7/0{LSH}{CLEAR_ENTRY}1=", "除数不能为零。"},
        Case{"{BIN}111/0{INV}{LSH}{CLEAR_ENTRY}1=", "除数不能为零。"}));

// Function results shown as words: ln 1 is a zero over a long denominator, which the word
// shows as 0, negated or not, and from which the next keys go on.
INSTANTIATE_TEST_SUITE_P(
    FunctionResultsInIntegerModes, KeypadSessionsTest,
    ::testing::Values(
        Case{"{HEX}1{LN}", "0"}, Case{"{HEX}1^1={LN}", "0"}, Case{"{HEX}3^0={LN}", "0"},
        Case{"{OCT}1{LN}", "0"}, Case{"{BIN}{BYTE}1{LN}", "0"}, Case{"{HEX}1{LN}~", "0"},
        Case{"{HEX}1{LN}{HYP}{SIN}", "0"}, Case{"{HEX}1{LN}{INV}{LN}", "1"},
        Case{"{HEX}1{LN}+5=", "5"}, Case{"{OCT}2{LN}~", "0"}));

TEST_F(KeypadTest, StandardLayoutEvaluatesLeftToRight) {
  coreSettings.layout = Layout::kStandard;
  CoreBuildLayout();
  Press("2+3*4=");
  EXPECT_EQ(Shown(), "20.");
  Press("{CLEAR}9+{SQRT}");
  EXPECT_EQ(Shown(), "3.");
  Press("=");
  EXPECT_EQ(Shown(), "12.");
  Press("{HEX}");  // radix keys keep radix 10 in the standard layout
  EXPECT_EQ(EngineRadix, 10);
}

TEST_F(KeypadTest, RefusedKeysBeepAndChangeNothing) {
  const int before = port.beeps;
  Press("1/0=");
  Press("7+");  // refused in the error state
  EXPECT_EQ(port.beeps, before + 2);
  Press("{CLEAR}7={BACKSPACE}");  // a result, nothing being typed
  EXPECT_EQ(port.beeps, before + 3);
  EXPECT_EQ(Shown(), "7.");
  Press("{HEX}{PI}");  // pi outside radix 10
  EXPECT_EQ(port.beeps, before + 4);
  Press(")");  // no parenthesis open
  EXPECT_EQ(port.beeps, before + 5);
}

TEST_F(KeypadTest, ADigitTheRadixRefusesDoesNotStartANumber) {
  Press("{HEX}A={OCT}9");  // 9 is refused in octal
  EXPECT_EQ(Shown(), "12");
  Press("+1=");  // the value shown, 10 (octal 12), is the left operand
  EXPECT_EQ(Shown(), "13");
}

TEST_F(KeypadTest, HelpTopicsLeavesTheErrorTextShown) {
  Press("1/0=");
  const std::u16string error = Display();
  Press("{HELP_TOPICS}");
  EXPECT_EQ(Display(), error);
  EXPECT_TRUE(core.errorState);
}

TEST_F(KeypadTest, MemoryIndicatorFollowsTheMemory) {
  Press("0{MS}");
  EXPECT_EQ(port.controlTexts[kMemoryIndicator], u"");
  Press("5{MPLUS}");
  EXPECT_EQ(port.controlTexts[kMemoryIndicator], u" M");
  Press("{CLEAR}{MR}");
  EXPECT_EQ(Shown(), "5.");
  Press("{MC}");
  EXPECT_EQ(port.controlTexts[kMemoryIndicator], u"");
}

TEST_F(KeypadTest, ParenthesisIndicatorCountsOpenParentheses) {
  Press("2*(");
  EXPECT_EQ(port.controlTexts[kParenthesisIndicator], u"(=1");
  EXPECT_EQ(Display(), u"(");
  Press("3+4=");
  EXPECT_EQ(Shown(), "7.");
  EXPECT_EQ(port.controlTexts[kParenthesisIndicator], u"(=1");
  Press(")");
  EXPECT_EQ(port.controlTexts[kParenthesisIndicator], u"");
  Press("=");
  EXPECT_EQ(Shown(), "14.");
}

TEST_F(KeypadTest, EntryLimitsFollowRadixAndWordSize) {
  struct Limit {
    const char* mode;
    char digit;
    int typed;
    const char* shown;
  };
  const Limit limits[] = {
      {"", '7', 33, "77777777777777777777777777777777."},  // 32 decimal digits
      {"{HEX}", 'F', 17, "FFFFFFFFFFFFFFFF"},
      {"{OCT}{DWORD}", '3', 12, "33333333333"},  // 10 digits and a small 11th
      {"{OCT}{QWORD}", '7', 23, "777777777777777777777"},  // 21, no 22nd after a 7
      {"{BIN}{BYTE}", '1', 9, "11111111"},
      {"{HEX}{WORD}", 'A', 5, "AAAA"},
  };
  for (const Limit& limit : limits) {
    SCOPED_TRACE(limit.mode);
    Press("{CLEAR}");
    Press(limit.mode);
    Press(std::string(static_cast<size_t>(limit.typed), limit.digit));
    EXPECT_EQ(Shown(), limit.shown);
  }
  Press("{CLEAR}{OCT}{QWORD}1");
  Press(std::string(22, '7'));
  EXPECT_EQ(Shown(), "1777777777777777777777");  // a 22nd digit after a leading 1
}

TEST_F(KeypadTest, KeysAreEnabledForTheRadix) {
  Press("{OCT}");
  EXPECT_FALSE(port.enabled[CMD_DIGIT_8]);
  EXPECT_TRUE(port.enabled[CMD_DIGIT_7]);
  EXPECT_FALSE(port.enabled[CMD_SIN]);
  Press("{BIN}");
  EXPECT_FALSE(port.enabled[CMD_DIGIT_2]);
  Press("{HEX}");
  EXPECT_TRUE(port.enabled[CMD_DIGIT_F]);
  Press("{DEC}");
  EXPECT_TRUE(port.enabled[CMD_SIN]);
  EXPECT_FALSE(port.enabled[CMD_DIGIT_A]);
}

TEST_F(KeypadTest, GroupingInsertsSeparatorsPerRadix) {
  coreSettings.useSeparators = true;
  Press("1234567=");
  EXPECT_EQ(Shown(), "1,234,567.");
  Press("{CLEAR}255{BIN}");
  EXPECT_EQ(Shown(), "1111 1111");
  Press("{CLEAR}{OCT}777777");
  EXPECT_EQ(Shown(), "777777");
}

TEST_F(KeypadTest, ARefreshWithNothingChangedDoesNotTouchTheDisplay) {
  Press("7=");
  const int calls = port.setTextCalls;
  RefreshDisplay();
  EXPECT_EQ(port.setTextCalls, calls);
}

TEST_F(KeypadTest, StoppedCommandShowsTheCancelText) {
  port.cancelNextCommand = true;
  Press("5!");
  EXPECT_EQ(Display(), u"操作已取消。");
  EXPECT_TRUE(core.errorState);
}

// Each engine error shows its own text; a code without a text of its own says out of memory.
TEST_F(KeypadTest, EachEngineErrorShowsItsOwnText) {
  const std::pair<uint32_t, std::u16string_view> cases[] = {
      {ENGINE_DIVIDE_BY_ZERO, u"除数不能为零。"},
      {ENGINE_INVALID_INPUT, u"函数输入无效。"},
      {ENGINE_UNDEFINED, u"函数结果未定义。"},
      {ENGINE_POSITIVE_INFINITY, u"错误: 无穷大正数。"},
      {ENGINE_NEGATIVE_INFINITY, u"错误: 无穷大负数。"},
      {ENGINE_CANCELLED, u"操作已取消。"},
      {ENGINE_OUT_OF_MEMORY, u"Tesmo没有足够内存,无法继续。"},
      {0x80000006u, u"Tesmo没有足够内存,无法继续。"},
  };
  for (const auto& [code, text] : cases) {
    ShowError(code);
    EXPECT_EQ(Display(), text) << std::hex << code;
  }
}

}  // namespace

namespace {

// Every radix and word size shows a negative value in two's complement and a large one
// reduced to the word.
TEST_F(KeypadTest, IntegerModesReduceToTheWordInTwosComplement) {
  struct Mode {
    const char* radix;
    const char* word;
    const char* minusOne;
    const char* threeHundred;  // 300 = 0x12C
  };
  const Mode modes[] = {
      {"{HEX}", "{QWORD}", "FFFFFFFFFFFFFFFF", "12C"},
      {"{HEX}", "{DWORD}", "FFFFFFFF", "12C"},
      {"{HEX}", "{WORD}", "FFFF", "12C"},
      {"{HEX}", "{BYTE}", "FF", "2C"},
      {"{OCT}", "{QWORD}", "1777777777777777777777", "454"},
      {"{OCT}", "{DWORD}", "37777777777", "454"},
      {"{OCT}", "{WORD}", "177777", "454"},
      {"{OCT}", "{BYTE}", "377", "54"},
      {"{BIN}", "{QWORD}", "1111111111111111111111111111111111111111111111111111111111111111",
       "100101100"},
      {"{BIN}", "{DWORD}", "11111111111111111111111111111111", "100101100"},
      {"{BIN}", "{WORD}", "1111111111111111", "100101100"},
      {"{BIN}", "{BYTE}", "11111111", "101100"},
  };
  for (const Mode& mode : modes) {
    SCOPED_TRACE(std::string(mode.radix) + mode.word);
    // The word size is chosen outside radix 10; it stays when the radix changes.
    Press(mode.radix);
    Press(mode.word);
    Press("{DEC}{CLEAR}1~");
    Press(mode.radix);
    EXPECT_EQ(Shown(), mode.minusOne);
    Press("{DEC}{CLEAR}300");
    Press(mode.radix);
    EXPECT_EQ(Shown(), mode.threeHundred);
  }
}

// A word size of the option W that no menu item stands for keeps the 64-bit item selected; the
// 64-bit command then still widens the word, and the value shown, rounded to the few digits of
// the narrow word before, is shown again in full.
TEST_F(KeypadTest, QwordAfterAnOddStartupWordShowsTheWholeWord) {
  struct Mode {
    const char* radix;
    const char* minusEightyOne;  // 2^64 - 81
  };
  const Mode modes[] = {
      {"{HEX}", "FFFFFFFFFFFFFFAF"},
      {"{OCT}", "1777777777777777777657"},
      {"{BIN}", "1111111111111111111111111111111111111111111111111111111110101111"},
  };
  for (const Mode& mode : modes) {
    SCOPED_TRACE(mode.radix);
    SetStartupWordBits(18);
    Press("{DEC}{CLEAR}81~");
    Press(mode.radix);
    Press("{QWORD}");
    EXPECT_EQ(Shown(), mode.minusEightyOne);
  }
}

}  // namespace

// A failed reduction still makes the new operator pending, with what the failed operation left
// (for Mod, the copy of the left operand) as its left operand: CE keeps that expression.
TEST_F(KeypadTest, AfterAFailedReductionTheNewOperatorStaysPending) {
  Press("7{MOD}0+");
  EXPECT_EQ(Shown(), "函数结果未定义。");
  Press("5");  // refused while the error is shown
  EXPECT_EQ(Shown(), "函数结果未定义。");
  Press("{CLEAR_ENTRY}5=");
  EXPECT_EQ(Shown(), "12.");
  Press("{CLEAR}3*(4-4)");
  Press("{RECIPROCAL}");
  EXPECT_EQ(Shown(), "除数不能为零。");
  Press("{CLEAR}2+3=");
  EXPECT_EQ(Shown(), "5.");
}

// What a statistics key lets out reaches ExecuteCommand: an engine error as its text, anything
// else as the unknown-error message; Inv is cleared either way.
TEST_F(KeypadTest, StatisticsKeyFailuresAreShownOnceAndClearInv) {
  struct FailingBoxPort : HeadlessPort {
    bool engineError = true;
    void StatisticsKey(int32_t) override {
      if (engineError) throw EngineError(ENGINE_INVALID_INPUT);
      throw std::logic_error("a fault of ours");
    }
  } failingPort;
  failingPort.statisticsBoxOpen = true;
  const ShellPortBinding binding(failingPort);
  Press("{INV}{SUM}");
  EXPECT_EQ(failingPort.controlTexts[kDisplay], u"函数输入无效。");
  EXPECT_FALSE(core.invActive);
  EXPECT_EQ(failingPort.checks[CMD_INV], false);
  EXPECT_EQ(failingPort.unknownErrors, 0);

  Press("{CLEAR}7{INV}");
  failingPort.engineError = false;
  Press("{AVE}");
  EXPECT_EQ(failingPort.unknownErrors, 1);
  EXPECT_FALSE(core.invActive);
  EXPECT_FALSE(core.errorState);
  EXPECT_EQ(failingPort.controlTexts[kDisplay], u"7. ");
}

// A session's port is unbound when the session ends, and the one before it is bound again.
TEST(ShellPortBindingTest, UnbindsWhenDestroyed) {
  HeadlessPort outerPort;
  HeadlessPort innerPort;
  const ShellPortBinding outer(outerPort);
  {
    const ShellPortBinding inner(innerPort);
    EXPECT_EQ(&Port(), &innerPort);
  }
  EXPECT_EQ(&Port(), &outerPort);
}
