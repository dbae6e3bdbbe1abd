// core_state.cpp: the core's record, its start-up and the reset of a layout build.
#include "core_state.h"

#include <cassert>

#include "display.h"
#include "modes.h"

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

void CoreResetValues() {
  EntryReset();
  core.currentValue = Zero();
  core.lastValue = Zero();
  core.displayText.assign(1, u'0');
  for (RationalPtr& slot : core.valueStack) slot.reset();
  for (RationalPtr& slot : core.parenValueStack) slot.reset();
}

void CoreInitialize(int32_t radix) {
  core = CoreState{};
  InstallComputedConstants();
  EngineRadix = radix;
  ApplyEngineSettings();
  core.wordMasks = {RatCopy(*RAT_QWORD_MAX), RatCopy(*RAT_DWORD_MAX), RatCopy(*RAT_WORD_MAX),
                    RatCopy(*RAT_BYTE_MAX)};
  CoreResetValues();
  core.memoryValue = Zero();
  core.entryActive = true;
}

void CoreBuildLayout() {
  CoreResetValues();
  core.entryActive = false;
  core.radixKeysRadix = -1;
  EmptyDisplayCache();
  SetRadix(10);
}
