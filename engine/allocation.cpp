// allocation.cpp: the engine heap (zero-filled blocks) with a live count, a failure switch, and
// a small per-thread cache of released blocks (given back when its thread ends), since every operation allocates its result
// afresh and most records are a few words long.
#include "allocation.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "engine_error.h"

namespace {

// Each thread counts its own allocations: the engine runs on one thread at a time (the one that
// executes commands, or a test), and a test reads the counts of the thread it runs on, so no
// counter is shared between threads.
thread_local int64_t liveBlocks = 0;
thread_local int64_t allocationsSinceSet = 0;
thread_local int64_t failingOrdinal = 0;  // 0: no failure planned

// Blocks the caches of ended threads gave back to the system (a test reads it).
std::atomic<int64_t> releasedAtThreadEnd{0};

// Every block starts with this header, which remembers its size class (0: not cached).
struct alignas(16) BlockHeader {
  size_t sizeClass;
};

#ifdef TESMO_NO_BLOCK_CACHE
// Sanitizer builds let every block go back to the system, so that reuse cannot hide a
// use after release.
constexpr size_t kSizeClasses = 0;
#else
constexpr size_t kSizeClasses = 48;  // blocks up to 47 * 16 = 752 bytes are kept for reuse
#endif
constexpr size_t kGranule = 16;
constexpr int kBlocksKeptPerClass = 64;

struct FreeBlock {
  FreeBlock* next;
};

// A thread's cache of released blocks, given back to the system when the thread ends. Records
// released after that on the same thread (the engine's constants, at the end of the program) go
// straight to the system.
struct BlockCache {
  FreeBlock* head[kSizeClasses + 1] = {};
  int count[kSizeClasses + 1] = {};
  ~BlockCache();
};
thread_local bool cacheEnded = false;  // trivially destructible: readable to the very end
thread_local BlockCache cache;

void* PayloadOf(BlockHeader* header) { return header + 1; }
BlockHeader* HeaderOf(void* block) { return static_cast<BlockHeader*>(block) - 1; }

BlockCache::~BlockCache() {
  cacheEnded = true;
  int64_t released = 0;
  for (size_t sizeClass = 0; sizeClass <= kSizeClasses; ++sizeClass) {
    while (head[sizeClass] != nullptr) {
      FreeBlock* block = head[sizeClass];
      head[sizeClass] = block->next;
      std::free(HeaderOf(block));
      ++released;
    }
    count[sizeClass] = 0;
  }
  releasedAtThreadEnd.fetch_add(released, std::memory_order_relaxed);
}

}  // namespace

void* EngineAllocate(std::size_t bytes) {
  ++allocationsSinceSet;
  if (failingOrdinal != 0 && allocationsSinceSet == failingOrdinal) {
    failingOrdinal = 0;
    throw EngineError(ENGINE_OUT_OF_MEMORY);
  }
  const size_t sizeClass = bytes == 0 ? 1 : (bytes + kGranule - 1) / kGranule;
  const bool cached = sizeClass < kSizeClasses;
  if (cached && !cacheEnded && cache.head[sizeClass] != nullptr) {
    FreeBlock* reused = cache.head[sizeClass];
    cache.head[sizeClass] = reused->next;
    --cache.count[sizeClass];
    std::memset(reused, 0, sizeClass * kGranule);
    ++liveBlocks;
    return reused;
  }
  const size_t payload = cached ? sizeClass * kGranule : bytes;
  void* raw = std::calloc(1, sizeof(BlockHeader) + payload);
  if (raw == nullptr) throw EngineError(ENGINE_OUT_OF_MEMORY);
  BlockHeader* header = static_cast<BlockHeader*>(raw);
  header->sizeClass = cached ? sizeClass : 0;
  ++liveBlocks;
  return PayloadOf(header);
}

void EngineRelease(void* block) noexcept {
  if (block == nullptr) return;
  --liveBlocks;
  BlockHeader* header = HeaderOf(block);
  const size_t sizeClass = header->sizeClass;
  if (sizeClass != 0 && !cacheEnded && cache.count[sizeClass] < kBlocksKeptPerClass) {
    FreeBlock* kept = static_cast<FreeBlock*>(block);
    kept->next = cache.head[sizeClass];
    cache.head[sizeClass] = kept;
    ++cache.count[sizeClass];
    return;
  }
  std::free(header);
}

int64_t EngineLiveBlocks() noexcept { return liveBlocks; }

void EngineFailAllocation(int64_t ordinal) noexcept {
  failingOrdinal = ordinal;
  allocationsSinceSet = 0;
}

int64_t EngineAllocationsSinceFailureSet() noexcept { return allocationsSinceSet; }

int64_t EngineBlocksReleasedAtThreadEnd() noexcept {
  return releasedAtThreadEnd.load(std::memory_order_relaxed);
}
