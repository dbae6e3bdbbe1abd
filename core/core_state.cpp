// core_state.cpp: the core's record, its start-up and the reset of a layout build.
#include "core_state.h"

#include "display.h"
#include "modes.h"

CoreState core;
CoreSettings coreSettings;
ShellPort* shellPort = nullptr;

RationalPtr Zero() { return RatCopy(*RAT_ZERO); }

RationalPtr SlotValue(const RationalPtr& slot) { return slot ? RatCopy(*slot) : Zero(); }

namespace {

void ResetValues() {
  EntryReset();
  core.currentValue = Zero();
  core.lastValue = Zero();
  core.displayText.assign(1, u'0');
  for (RationalPtr& slot : core.valueStack) slot.reset();
  for (RationalPtr& slot : core.parenValueStack) slot.reset();
}

}  // namespace

void CoreInitialize(ShellPort& port, int32_t radix) {
  shellPort = &port;
  core = CoreState{};
  InstallComputedConstants();
  EngineRadix = radix;
  ApplyEngineSettings();
  core.wordMasks = {RatCopy(*RAT_QWORD_MAX), RatCopy(*RAT_DWORD_MAX), RatCopy(*RAT_WORD_MAX),
                    RatCopy(*RAT_BYTE_MAX)};
  ResetValues();
  core.memoryValue = Zero();
  core.entryActive = true;
}

void CoreBuildLayout() {
  ResetValues();
  core.entryActive = false;
  core.radixKeysRadix = -1;
  EmptyDisplayCache();
  SetRadix(10);
}
