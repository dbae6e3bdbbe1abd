// out_of_memory_walk_fixture.cpp: the allocation-failure walk over key sequences.
#include "out_of_memory_walk_fixture.h"

#include <gtest/gtest.h>

#include <cctype>

#include "calculator_keys.h"
#include "keypad_fixture.h"
#include "paste.h"
#include "statistics_keys.h"

thread_local int portCallDepth = 0;

namespace {

// Marks a call into the recording port for its whole scope.
struct PortCall {
  PortCall() { ++portCallDepth; }
  ~PortCall() { --portCallDepth; }
  PortCall(const PortCall&) = delete;
  PortCall& operator=(const PortCall&) = delete;
};

// Releases every record the core holds and sets the engine up as before the run, so that the
// live block count can be compared with the one taken before the calculator started.
void StopCalculator() {
  core = CoreState{};
  EngineAbort = 0;
  EngineSetup(10, 32);
}

const char* ZeroIn(int32_t radix) { return radix == 10 ? "0. " : "0 "; }

const char* FortyTwoIn(int32_t radix) {
  switch (radix) {
    case 16: return "2A ";
    case 8: return "52 ";
    case 2: return "101010 ";
    default: return "42. ";
  }
}

std::u16string DisplayOf(WalkPort& port) { return port.controlTexts[kDisplay]; }

// The display after the sequence ran without any failure.
std::u16string ReferenceDisplay(const WalkSequence& sequence) {
  std::u16string display;
  {
    WalkPort port;
    ShellPortBinding binding(port);
    port.clipboard = sequence.clipboard;
    StartCalculator();
    PressKeys(sequence.keys);
    display = DisplayOf(port);
    EXPECT_EQ(port.unknownErrors, 0) << sequence.name;
    EXPECT_FALSE(core.errorState) << sequence.name << " shows " << Utf16ToUtf8(display);
  }
  StopCalculator();
  return display;
}

}  // namespace

WalkPort::WalkPort() = default;
WalkPort::~WalkPort() = default;

void WalkPort::SetControlText(int32_t controlId, std::u16string_view text) {
  const PortCall call;
  HeadlessPort::SetControlText(controlId, text);
}
void WalkPort::SetCheck(int32_t controlId, bool checked) {
  const PortCall call;
  HeadlessPort::SetCheck(controlId, checked);
}
void WalkPort::CheckMenuRadio(int32_t first, int32_t last, int32_t checked) {
  const PortCall call;
  HeadlessPort::CheckMenuRadio(first, last, checked);
}
void WalkPort::CheckRadioButton(int32_t first, int32_t last, int32_t checked) {
  const PortCall call;
  HeadlessPort::CheckRadioButton(first, last, checked);
}
void WalkPort::ShowControl(int32_t controlId, bool shown) {
  const PortCall call;
  HeadlessPort::ShowControl(controlId, shown);
}
void WalkPort::EnableControl(int32_t controlId, bool on) {
  const PortCall call;
  HeadlessPort::EnableControl(controlId, on);
}

void WalkPort::OpenStatisticsBox() {
  const PortCall call;
  HeadlessPort::OpenStatisticsBox();
  if (!statistics_) statistics_ = std::make_unique<StatisticsList>(listBox_);
}

void WalkPort::StatisticsKey(int32_t commandId) {
  int countBefore = 0;
  {
    const PortCall call;
    HeadlessPort::StatisticsKey(commandId);
    if (!statistics_) return;
    countBefore = statistics_->Count();
  }
  StatisticsCommand(*statistics_, commandId);
  // The box says so when a Dat could not add its value.
  if (commandId == CMD_DAT && statistics_->Count() == countBefore && !core.errorState) {
    ++statisticsMemoryMessages;
  }
}

void WalkPort::MenuCommand(int32_t commandId) {
  {
    const PortCall call;
    HeadlessPort::MenuCommand(commandId);
  }
  if (commandId == CMD_SCIENTIFIC || commandId == CMD_STANDARD) {
    // The layout switch of the Windows program: the setting, then the new layout built.
    coreSettings.layout = LayoutOfCommand(commandId);
    CoreBuildLayout();
    return;
  }
  if (commandId != CMD_PASTE || core.errorState) return;
  // As the Windows program does: one command per pasted character, each a command of its own.
  PasteText(clipboard, PasteSeparators{}, [] { return EngineRadix; }, [](int32_t id) {
    ExecuteCommand(id);
    return !core.errorState;
  });
}

std::vector<WalkSequence> WalkSequences() {
  return {
      {"entry with a point and an exponent", "12.5{EXP}3{SIGN}{BACKSPACE}4+1="},
      {"precedence and parentheses", "2+3*4-(6-1)/5={EQUALS}"},
      // The functions in short sequences of their own: the walk costs the square of the
      // allocations of a sequence.
      {"sin and ln", "30{SIN}+2{LN}="},
      {"x^y", "2{POWER}0.5="},
      {"square root", "2{INV}{SQUARE}"},
      {"factorial", "5{FACTORIAL}*3="},
      {"hyperbolic sine", "2.5{HYP}{SIN}"},
      {"memory keys", "7{MS}3{MPLUS}{MR}*2={MC}"},
      {"statistics box", "{STATS}2{DAT}4{DAT}9{DAT}{AVE}{STDDEV}{SUM}"},
      {"radix and word size", "255{HEX}{BYTE}{NOT}{BIN}{WORD}{OCT}{QWORD}{DEC}"},
      {"paste", "{PASTE}", "1.5*(2+3)=:m"},
      {"Int and Frac", "3.75{INT}+7.25{INV}{INT}="},
      {"Lsh and Mod", "1{LSH}40={MOD}1000="},
      {"shift by a Dword count through the 32-bit wrap", "{HEX}{DWORD}101{INV}{LSH}11{SIGN}="},
      {"standard layout: per cent and square root", "{STANDARD}200+10{PERCENT}=9{SQRT}+1/4="},
  };
}

std::string SequenceTestName(const ::testing::TestParamInfo<WalkSequence>& info) {
  std::string name;
  for (const char* c = info.param.name; *c != '\0'; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  }
  return name;
}

WalkSummary WalkOneSequence(const WalkSequence& sequence, AllocationFailure& failure,
                            int64_t ordinalLimit) {
  WalkSummary summary;
  const std::u16string reference = ReferenceDisplay(sequence);
  const int64_t liveBefore = EngineLiveBlocks();
  for (int64_t ordinal = 1; ordinal <= ordinalLimit; ++ordinal) {
    bool reached = false;
    {
      WalkPort port;
      ShellPortBinding binding(port);
      port.clipboard = sequence.clipboard;
      StartCalculator();
      failure.Arm(ordinal);
      PressKeys(sequence.keys);
      reached = failure.Disarm();
      const std::u16string shown = DisplayOf(port);
      const std::string where =
          std::string(sequence.name) + ", allocation " + std::to_string(ordinal) + " failed";
      if (!reached) {
        EXPECT_EQ(Utf16ToUtf8(shown), Utf16ToUtf8(reference)) << sequence.name;
        EXPECT_EQ(port.unknownErrors, 0) << sequence.name;
      } else {
        ++summary.failurePoints;
        const bool outOfMemoryText = core.errorState && shown == port.Text(77);
        if (outOfMemoryText) {
          ++summary.outOfMemoryTexts;
        } else if (port.unknownErrors > 0) {
          ++summary.unknownErrors;
        } else if (port.statisticsMemoryMessages > 0) {
          ++summary.statisticsMessages;
        } else {
          // Nothing was said: then the failure must have done no harm.
          EXPECT_EQ(Utf16ToUtf8(shown), Utf16ToUtf8(reference)) << where;
          EXPECT_FALSE(core.errorState) << where;
          ++summary.unharmed;
        }
        EXPECT_LE(port.unknownErrors, 1) << where << ": one failure, one message";
      }
      const int32_t unknownErrorsOfTheRun = port.unknownErrors;
      // The calculator works again after C, in the radix it is in (a failed radix switch may
      // have left the previous one), and after a switch back to decimal.
      PressKeys("{CLEAR}");
      EXPECT_EQ(Utf16ToUtf8(DisplayOf(port)), std::string(ZeroIn(EngineRadix))) << where;
      PressKeys(EngineRadix == 2 ? "110*111=" : "6*7=");
      EXPECT_EQ(Utf16ToUtf8(DisplayOf(port)), std::string(FortyTwoIn(EngineRadix))) << where;
      PressKeys("{DEC}{CLEAR}6*7=");
      EXPECT_EQ(Utf16ToUtf8(DisplayOf(port)), "42. ") << where;
      EXPECT_EQ(port.unknownErrors, unknownErrorsOfTheRun) << where << ": the recovery failed";
    }
    StopCalculator();
    EXPECT_EQ(EngineLiveBlocks(), liveBefore)
        << sequence.name << ", allocation " << ordinal << " failed: records leaked";
    if (!reached || ::testing::Test::HasFatalFailure()) break;
    if (ordinal == ordinalLimit) ADD_FAILURE() << sequence.name << ": more than " << ordinalLimit << " allocations";
  }
  return summary;
}
