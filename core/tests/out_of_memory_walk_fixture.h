// out_of_memory_walk_fixture.h: key sequences run through the core with the n-th allocation
// failing, for every n until a run meets no failure. Two test programs use it: one with the
// engine's own failure switch, one with a global operator new that throws std::bad_alloc.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core.h"
#include "statistics.h"

// Allocations made while this is above zero are the window's (the recording port's), not the
// core's: the operator-new walk does not count or fail them.
extern thread_local int portCallDepth;

// A recording port with what the Windows program adds around the core: a statistics box with
// its list, a clipboard whose Paste types its text key by key (re-entering ExecuteCommand), and
// the box's memory message when a Dat could not be added.
class WalkPort : public HeadlessPort {
 public:
  WalkPort();
  ~WalkPort() override;

  void SetControlText(int32_t controlId, std::u16string_view text) override;
  void SetCheck(int32_t controlId, bool checked) override;
  void CheckMenuRadio(int32_t first, int32_t last, int32_t checked) override;
  void CheckRadioButton(int32_t first, int32_t last, int32_t checked) override;
  void ShowControl(int32_t controlId, bool visible) override;
  void EnableControl(int32_t controlId, bool enabled) override;
  void OpenStatisticsBox() override;
  void StatisticsKey(int32_t commandId) override;
  void MenuCommand(int32_t commandId) override;

  std::string clipboard;
  int32_t statisticsMemoryMessages = 0;

 private:
  HeadlessStatisticsListBox listBox_;
  std::unique_ptr<StatisticsList> statistics_;
};

struct WalkSequence {
  const char* name;
  const char* keys;
  const char* clipboard = "";  // what Paste types
};

// The representative sequences: entry, precedence, functions, memory, statistics, modes,
// paste, integer operations.
std::vector<WalkSequence> WalkSequences();
// A sequence's name as a test name: its letters and digits.
std::string SequenceTestName(const ::testing::TestParamInfo<WalkSequence>& info);

// How one planned failure is made: the engine's switch or the replaced operator new.
class AllocationFailure {
 public:
  virtual ~AllocationFailure() = default;
  // The allocation `ordinal` (1 = the next) fails; 0: none fails.
  virtual void Arm(int64_t ordinal) = 0;
  // Switches the failure off; true when the planned allocation was reached.
  virtual bool Disarm() = 0;
};

struct WalkSummary {
  int64_t failurePoints = 0;  // allocations the sequence makes (each was made to fail once)
  int64_t outOfMemoryTexts = 0;
  int64_t unknownErrors = 0;
  int64_t statisticsMessages = 0;
  int64_t unharmed = 0;  // the failure was met and the display still shows the right result
};

// Walks one sequence: every failure point in turn, with the checks of each run as GoogleTest
// failures (no crash, the failure shown, nothing leaked, C and 6*7= working afterwards).
WalkSummary WalkOneSequence(const WalkSequence& sequence, AllocationFailure& failure,
                            int64_t ordinalLimit);
