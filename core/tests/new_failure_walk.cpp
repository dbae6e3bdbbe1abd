// new_failure_walk.cpp: every allocation of representative key sequences fails in turn, this
// time in the global operator new, so that the core's standard containers and strings fail too
// (std::bad_alloc): each failure is said (the unknown-error message, or the out-of-memory text
// or the statistics box's message where the core turns it into one), nothing leaks, and C
// brings the calculator back. The engine's own records come from its heap and are walked by
// out_of_memory_test.cpp.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <iostream>
#include <new>

#include "out_of_memory_walk_fixture.h"

namespace {

// The plan of the replaced operator new, on the thread that runs the walk.
thread_local bool newFailureArmed = false;
thread_local int64_t newCallsSinceArmed = 0;
thread_local int64_t failingNewCall = 0;

void* Allocate(std::size_t bytes) {
  if (newFailureArmed && portCallDepth == 0) {
    ++newCallsSinceArmed;
    if (newCallsSinceArmed == failingNewCall) throw std::bad_alloc();
  }
  void* block = std::malloc(bytes == 0 ? 1 : bytes);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

}  // namespace

void* operator new(std::size_t bytes) { return Allocate(bytes); }
void* operator new[](std::size_t bytes) { return Allocate(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept {
  try {
    return Allocate(bytes);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept {
  return operator new(bytes, std::nothrow);
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

namespace {

class NewFailure : public AllocationFailure {
 public:
  void Arm(int64_t ordinal) override {
    newCallsSinceArmed = 0;
    failingNewCall = ordinal;
    newFailureArmed = true;
  }
  bool Disarm() override {
    newFailureArmed = false;
    return failingNewCall != 0 && newCallsSinceArmed >= failingNewCall;
  }
};

class NewFailureWalkTest : public ::testing::TestWithParam<WalkSequence> {};

TEST_P(NewFailureWalkTest, EveryFailedOperatorNewIsSaidAndLeaksNothing) {
  NewFailure failure;
  const WalkSummary summary = WalkOneSequence(GetParam(), failure, 200000);
  std::cout << "[ walk     ] " << GetParam().name << ": " << summary.failurePoints
            << " failure points, " << summary.unknownErrors << " unknown-error messages, "
            << summary.outOfMemoryTexts << " out-of-memory texts, " << summary.statisticsMessages
            << " statistics messages, " << summary.unharmed << " unharmed\n";
}

INSTANTIATE_TEST_SUITE_P(KeySequences, NewFailureWalkTest, ::testing::ValuesIn(WalkSequences()),
                         SequenceTestName);

}  // namespace
