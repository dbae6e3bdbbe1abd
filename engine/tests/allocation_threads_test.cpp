// allocation_threads_test.cpp: the engine heap across threads: a thread's cache of released
// blocks goes back to the system when the thread ends, and each thread counts its own blocks.
#include <thread>

#include "test_support.h"

namespace {

class AllocationThreadsTest : public EngineTest {};

TEST_F(AllocationThreadsTest, AThreadsCachedBlocksAreReleasedWhenItEnds) {
#ifdef TESMO_NO_BLOCK_CACHE
  GTEST_SKIP() << "built without the block cache (sanitizer build)";
#endif
  const int64_t liveBefore = EngineLiveBlocks();
  const int64_t releasedBefore = EngineBlocksReleasedAtThreadEnd();
  int64_t liveInThread = -1;
  std::thread worker([&] {
    // Work of the kind a command does: each result allocated afresh, the old ones released
    // into this thread's cache.
    RationalPtr value = RatFromInt(3);
    for (int i = 0; i < 20; ++i) {
      RationalPtr step = RatFromInt(i + 1);
      RatMul(*value, *step);
      RatAdd(*value, *step);
    }
    value.reset();
    liveInThread = EngineLiveBlocks();
  });
  worker.join();
  EXPECT_EQ(liveInThread, 0) << "the worker's own count";
  EXPECT_GT(EngineBlocksReleasedAtThreadEnd(), releasedBefore)
      << "the ended thread's cache kept its blocks";
  EXPECT_EQ(EngineLiveBlocks(), liveBefore) << "another thread's blocks counted here";
}

TEST_F(AllocationThreadsTest, AFailurePlannedOnOneThreadDoesNotHitAnother) {
  EngineFailAllocation(1);
  uint32_t workerError = 0;
  std::thread worker([&] {
    try {
      RationalPtr value = RatFromInt(7);
    } catch (const EngineError& error) {
      workerError = error.code();
    }
  });
  worker.join();
  EXPECT_EQ(workerError, 0u);
  try {
    RationalPtr value = RatFromInt(7);
    ADD_FAILURE() << "the planned failure did not happen";
  } catch (const EngineError& error) {
    EXPECT_EQ(error.code(), ENGINE_OUT_OF_MEMORY);
  }
  EngineFailAllocation(0);
}

}  // namespace
