// out_of_memory_test.cpp: every engine allocation of representative key sequences fails in
// turn (the engine's failure switch): the core shows its out-of-memory text, leaks nothing, and
// works again after C.
#include <gtest/gtest.h>

#include <cctype>
#include <iostream>
#include <new>

#include "calculator_keys.h"
#include "out_of_memory_walk_fixture.h"

namespace {

class EngineFailureSwitch : public AllocationFailure {
 public:
  void Arm(int64_t ordinal) override {
    ordinal_ = ordinal;
    EngineFailAllocation(ordinal);
  }
  bool Disarm() override {
    const bool reached = EngineAllocationsSinceFailureSet() >= ordinal_;
    EngineFailAllocation(0);
    return reached;
  }

 private:
  int64_t ordinal_ = 0;
};

class OutOfMemoryWalkTest : public ::testing::TestWithParam<WalkSequence> {};

TEST_P(OutOfMemoryWalkTest, EveryEngineAllocationFailureShowsTheOutOfMemoryText) {
  EngineFailureSwitch failure;
  const WalkSummary summary = WalkOneSequence(GetParam(), failure, 200000);
  // An engine allocation that fails is always said on the display, never in the message box.
  EXPECT_EQ(summary.unknownErrors, 0);
  EXPECT_GT(summary.failurePoints, 0);
  std::cout << "[ walk     ] " << GetParam().name << ": " << summary.failurePoints
            << " failure points, " << summary.outOfMemoryTexts << " out-of-memory texts, "
            << summary.statisticsMessages << " statistics messages, " << summary.unharmed
            << " unharmed\n";
}

INSTANTIATE_TEST_SUITE_P(KeySequences, OutOfMemoryWalkTest, ::testing::ValuesIn(WalkSequences()),
                         SequenceTestName);

}  // namespace

namespace {

// A window whose text cannot be set once memory is short: showing an error text fails.
class ShortOfMemoryPort : public HeadlessPort {
 public:
  void SetControlText(int32_t controlId, std::u16string_view text) override {
    if (failErrorTexts && text == Text(ErrorTextId(ENGINE_DIVIDE_BY_ZERO))) throw std::bad_alloc();
    HeadlessPort::SetControlText(controlId, text);
  }
  bool failErrorTexts = false;
};

TEST(OutOfMemoryReportTest, AnErrorTextThatCannotBeShownIsSaidByTheMessageBox) {
  ShortOfMemoryPort port;
  ShellPortBinding binding(port);
  StartCalculator();
  port.failErrorTexts = true;
  for (int32_t id : {CMD_DIGIT_1, CMD_DIV, CMD_DIGIT_0}) ExecuteCommand(id);
  EXPECT_NO_THROW(ExecuteCommand(CMD_EQUALS));
  EXPECT_EQ(port.unknownErrors, 1);
  port.failErrorTexts = false;
  ExecuteCommand(CMD_CLEAR);
  for (int32_t id : {CMD_DIGIT_6, CMD_MUL, CMD_DIGIT_7, CMD_EQUALS}) ExecuteCommand(id);
  EXPECT_EQ(port.controlTexts[kDisplay], u"42. ");
}

}  // namespace
