// out_of_memory_test.cpp: every engine allocation of representative key sequences fails in
// turn (the engine's failure switch): the core shows its out-of-memory text, leaks nothing, and
// works again after C.
#include <gtest/gtest.h>

#include <cctype>
#include <iostream>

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
                         [](const ::testing::TestParamInfo<WalkSequence>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c != '\0'; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

}  // namespace
