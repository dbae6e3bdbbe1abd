// allocation.h: the one heap every engine record and text comes from, with a failure switch
// for tests.
#pragma once

#include <cstddef>
#include <cstdint>

// A zero-filled block of `bytes`. Raises ENGINE_OUT_OF_MEMORY when the heap refuses or when a
// test has asked this allocation to fail.
void* EngineAllocate(std::size_t bytes);
// Releases a block from EngineAllocate; null is ignored.
void EngineRelease(void* block) noexcept;

// Blocks handed out and not yet released by the calling thread (each thread counts its own): a
// test takes it before and after an operation to show that nothing leaked.
int64_t EngineLiveBlocks() noexcept;

// Makes the allocation `ordinal` (1 = the next one) fail with ENGINE_OUT_OF_MEMORY, once;
// 0 switches the failure off. EngineAllocationsSince counts the allocations after the call,
// so a test can walk every allocation of an operation. Both concern the calling thread only.
void EngineFailAllocation(int64_t ordinal) noexcept;
int64_t EngineAllocationsSinceFailureSet() noexcept;

// Blocks that the caches of ended threads have given back to the system so far.
int64_t EngineBlocksReleasedAtThreadEnd() noexcept;
