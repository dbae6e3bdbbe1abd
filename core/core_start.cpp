// core_start.cpp: the core's start-up and the reset of a layout build.
#include "core_start.h"

#include "core_state.h"
#include "display.h"
#include "entry.h"
#include "modes.h"
#include "scientific.h"

void CoreResetValues() {
  EntryReset();
  core.currentValue = Zero();
  core.lastValue = Zero();
  core.displayText.assign(1, u'0');
  // Emptied slots hold no number; SlotValue reads them as zero.
  for (RationalPtr& slot : core.valueStack) slot.reset();
  for (RationalPtr& slot : core.parenValueStack) slot.reset();
}

void CoreInitialize(int32_t radix) {
  // Comes first, as replacing the record later would discard the masks and values stored below.
  core = CoreState{};
  InstallComputedConstants();
  EngineRadix = radix;
  ApplyEngineSettings();
  core.wordMasks = {RatCopy(*RAT_QWORD_MAX), RatCopy(*RAT_DWORD_MAX), RatCopy(*RAT_WORD_MAX),
                    RatCopy(*RAT_BYTE_MAX)};
  CoreResetValues();
  // Set here because CoreResetValues leaves memory alone, which lets it survive a layout build.
  core.memoryValue = Zero();
  core.entryActive = true;
}

void CoreBuildLayout() {
  CoreResetValues();
  core.entryActive = false;
  // No radix equals -1, and the emptied cache makes the next refresh render, even if radix 10 was
  // already selected.
  core.radixKeysRadix = -1;
  EmptyDisplayCache();
  SetRadix(10);
}
