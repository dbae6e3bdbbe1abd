// core_state.cpp: the core's record and the port it talks through.
#include "core_state.h"

#include <cassert>

CoreState core;
CoreSettings coreSettings;

namespace {

ShellPort* boundPort = nullptr;

}  // namespace

ShellPort& Port() {
  assert(boundPort != nullptr);
  return *boundPort;
}

ShellPortBinding::ShellPortBinding(ShellPort& port) noexcept : previous_(boundPort) {
  boundPort = &port;
}

ShellPortBinding::~ShellPortBinding() { boundPort = previous_; }

RationalPtr Zero() { return RatCopy(*RAT_ZERO); }

RationalPtr SlotValue(const RationalPtr& slot) { return slot ? RatCopy(*slot) : Zero(); }
