// modes.cpp: switching radix, word size and angle unit, keeping the engine, the entry limits,
// the menus, radio buttons and keys in step.
#include "modes.h"

#include "command_ids.h"
#include "core_state.h"
#include "display.h"

namespace {

// Keys offered in radix 10 only.
constexpr int32_t kDecimalOnlyKeys[] = {CMD_FE, CMD_DMS, CMD_SIN, CMD_COS, CMD_TAN, CMD_EXP, CMD_PI};

// The radix commands and the radix each selects.
struct RadixCommandRow {
  int32_t command;
  int32_t radix;
};
constexpr RadixCommandRow kRadixCommands[] = {
    {CMD_HEX, 16},
    {CMD_DEC, 10},
    {CMD_OCT, 8},
    {CMD_BIN, 2},
};

// SetRadix calls this only with ids from CMD_HEX to CMD_BIN, and each of those has a row, so the
// 10 is just a fallback.
int32_t RadixOfCommand(int32_t command) {
  for (const RadixCommandRow& row : kRadixCommands) {
    if (row.command == command) return row.radix;
  }
  return 10;
}

}  // namespace

int32_t RadixCommand(int32_t radix) {
  for (const RadixCommandRow& row : kRadixCommands) {
    if (row.radix == radix) return row.command;
  }
  return CMD_DEC;
}

void SetRadix(int32_t radixOrCommand) {
  // The two kinds of argument cannot be confused: the command ids are 306..309 and the largest
  // radix is 16.
  const bool isCommand = radixOrCommand >= CMD_HEX && radixOrCommand <= CMD_BIN;
  const int32_t radix = isCommand ? RadixOfCommand(radixOrCommand) : radixOrCommand;
  const int32_t item = isCommand ? radixOrCommand : RadixCommand(radix);
  // The engine first: a set-up that fails leaves the radix, its keys and menus as they were.
  SetUpEngine(radix, core.wordBits);
  UpdateModeControls(radix, core.angleUnit, core.wordSizeIndex);
  Port().CheckMenuRadio(CMD_HEX, CMD_BIN, item);
  Port().CheckRadioButton(CMD_HEX, CMD_BIN, item);
  // Reads EngineRadix instead of taking an argument, so it has to come after SetUpEngine.
  UpdateRadixKeys();
  RefreshDisplay();
}

// In radix 10 an angle command sets the unit, while a word-size command only refreshes the
// display. In the other radixes both kinds choose a word size: CMD_RADIANS gives 315 - 314 + 1 =
// 2, the same index as CMD_WORD, 312 - 310 = 2.
void ModeCommand(int32_t commandId) {
  if (EngineRadix == 10) {
    if (commandId >= CMD_DEGREES) {
      core.angleUnit = static_cast<AngleUnit>(commandId - CMD_DEGREES);
      Port().CheckMenuRadio(CMD_DEGREES, CMD_GRADS, commandId);
      Port().CheckRadioButton(CMD_DEGREES, CMD_GRADS, CMD_DEGREES + static_cast<int32_t>(core.angleUnit));
    }
    RefreshDisplay();
    return;
  }
  // Outside radix 10 the angle keys (F2..F4) choose dword, word and byte.
  const int32_t word = commandId >= CMD_DEGREES ? commandId - CMD_DEGREES + 1 : commandId - CMD_QWORD;
  SetUpEngine(EngineRadix, WordSizeBits(word));
  core.wordSizeIndex = word;
  core.wordBits = WordSizeBits(word);
  Port().CheckMenuRadio(CMD_QWORD, CMD_BYTE, CMD_QWORD + word);
  Port().CheckRadioButton(CMD_QWORD, CMD_BYTE, CMD_QWORD + word);
  RefreshDisplay();
}

void SetStartupWordBits(int32_t wordBits) {
  // Index 0 stays when no menu size matches: 48 bits keeps the Qword item, yet allows 48 / 4 = 12
  // hexadecimal digits.
  core.wordSizeIndex = 0;
  for (int32_t word = 0; word < kWordSizeCount; ++word) {
    if (WordSizeBits(word) == wordBits) core.wordSizeIndex = word;
  }
  SetUpEngine(EngineRadix, wordBits);
  core.wordBits = wordBits;
}

// Counts the factors of two, then adds the bit length of the odd rest. 16 gives 4 + 0; 10 = 2 * 5
// gives 1 + 3 = 4. The radix must be at least 2, because MaxEntryDigits divides by the result.
int32_t BitsPerDigit(int32_t radix) {
  int32_t zeros = 0;
  int32_t rest = radix;
  while (rest > 1 && (rest & 1) == 0) {
    rest >>= 1;
    ++zeros;
  }
  if (rest == 1) return zeros;
  int32_t length = 0;
  while (rest != 0) {
    rest >>= 1;
    ++length;
  }
  return zeros + length;
}

int32_t ComputeMaxEntryDigits() { return MaxEntryDigits(EngineRadix, core.wordBits); }

int32_t MaxEntryDigits(int32_t radix, int32_t wordBits) {
  if (radix == 10) return coreSettings.decimalPrecision;
  // Rounds down, so only whole digits count: 64 bits in octal give 64 / 3 = 21.
  return wordBits / BitsPerDigit(radix);
}

void SetUpEngine(int32_t radix, int32_t wordBits) {
  const int32_t maxEntryDigits = MaxEntryDigits(radix, wordBits);
  // The extra digit holds the bits lost to that rounding: 21 octal digits cover 63 bits, 22 cover
  // all 64.
  const int32_t precision = radix == 10 ? maxEntryDigits : maxEntryDigits + 1;
  EngineSetup(radix, precision);
  core.maxEntryDigits = maxEntryDigits;
}

// Also brings a changed coreSettings.decimalPrecision into force, since MaxEntryDigits reads it
// afresh in radix 10.
void ApplyEngineSettings() { SetUpEngine(EngineRadix, core.wordBits); }

void UpdateRadixKeys() {
  const int32_t radix = EngineRadix;
  if (radix == core.radixKeysRadix) return;
  // The decimal-only keys change state only when radix 10 is entered or left; -1 matches no radix,
  // so it forces both groups to be set.
  if (core.radixKeysRadix == 10 || radix == 10 || core.radixKeysRadix == -1) {
    for (int32_t key : kDecimalOnlyKeys) Port().EnableControl(key, radix == 10);
  }
  // Digits 0 and 1 exist in every radix, so the loop starts at 2. It relies on the ids of 0..F
  // being consecutive.
  for (int32_t digit = 2; digit < 16; ++digit) {
    Port().EnableControl(CMD_DIGIT_0 + digit, digit < radix);
  }
  core.radixKeysRadix = radix;
}

// `angle` and `word` are offsets from CMD_DEGREES and CMD_QWORD. The word-size and angle controls
// are switched in opposite directions, so just one group is visible and enabled.
void UpdateModeControls(int32_t radix, int32_t angle, int32_t word) {
  if (radix == 10) {
    Port().UseModeMenu(ModeMenu::kAngles);
    Port().CheckMenuRadio(CMD_DEGREES, CMD_GRADS, CMD_DEGREES + angle);
    Port().CheckRadioButton(CMD_DEGREES, CMD_GRADS, CMD_DEGREES + angle);
  } else {
    Port().UseModeMenu(ModeMenu::kWordSizes);
    Port().CheckMenuRadio(CMD_QWORD, CMD_BYTE, CMD_QWORD + word);
    Port().CheckRadioButton(CMD_QWORD, CMD_BYTE, CMD_QWORD + word);
  }
  for (int32_t id = CMD_QWORD; id <= CMD_BYTE; ++id) {
    Port().EnableControl(id, radix != 10);
    Port().ShowControl(id, radix != 10);
  }
  for (int32_t id = CMD_DEGREES; id <= CMD_GRADS; ++id) {
    Port().EnableControl(id, radix == 10);
    Port().ShowControl(id, radix == 10);
  }
}
