// allocation.cpp: the engine heap (zero-filled blocks) with a live count and a failure switch.
#include "allocation.h"

#include <cstdlib>

#include "engine_error.h"

namespace {
// The engine runs on one thread; these counters are only read by tests on that thread.
int64_t liveBlocks = 0;
int64_t allocationsSinceSet = 0;
int64_t failingOrdinal = 0;  // 0: no failure planned
}  // namespace

void* EngineAllocate(std::size_t bytes) {
  ++allocationsSinceSet;
  if (failingOrdinal != 0 && allocationsSinceSet == failingOrdinal) {
    failingOrdinal = 0;
    throw EngineError(ENGINE_OUT_OF_MEMORY);
  }
  void* block = std::calloc(1, bytes == 0 ? 1 : bytes);
  if (block == nullptr) throw EngineError(ENGINE_OUT_OF_MEMORY);
  ++liveBlocks;
  return block;
}

void EngineRelease(void* block) noexcept {
  if (block == nullptr) return;
  --liveBlocks;
  std::free(block);
}

int64_t EngineLiveBlocks() noexcept { return liveBlocks; }

void EngineFailAllocation(int64_t ordinal) noexcept {
  failingOrdinal = ordinal;
  allocationsSinceSet = 0;
}

int64_t EngineAllocationsSinceFailureSet() noexcept { return allocationsSinceSet; }
