// number_capacity.cpp: the per-thread capacity of Numbers and its scoped raise.
#include "number_capacity.h"

#include <algorithm>
#include <cassert>

#include "number.h"

namespace {

thread_local int64_t capacityWords = MaxNumberWords;

}  // namespace

int64_t NumberCapacityWords() noexcept { return capacityWords; }

NumberCapacityRaise::NumberCapacityRaise(int64_t words) noexcept : previous_(capacityWords) {
  assert(words <= LargestRaisedNumberWords);
  capacityWords = std::max(capacityWords, std::min(words, LargestRaisedNumberWords));
}

NumberCapacityRaise::~NumberCapacityRaise() { capacityWords = previous_; }
