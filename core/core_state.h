// core_state.h: the one record of the command core, and the settings the shell writes for it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "command_ids.h"
#include "engine.h"
#include "entry_buffer.h"
#include "scientific.h"
#include "shell_port.h"

constexpr int32_t kStackSlots = 25;

// Control ids the core writes.
constexpr int32_t kMemoryIndicator = 401;
constexpr int32_t kParenthesisIndicator = 402;
constexpr int32_t kDisplay = 403;

// The word sizes of the menu, by wordSizeIndex: Qword, Dword, Word, Byte.
constexpr int32_t kWordSizeCount = 4;
constexpr int32_t WordSizeBits(int32_t wordSizeIndex) {
  constexpr int32_t kBits[kWordSizeCount] = {64, 32, 16, 8};
  return kBits[wordSizeIndex];
}

// The key layout of the main window.
enum class Layout { kScientific, kStandard };

// The layout a stored setting names: 0 the scientific layout, any other value the standard one.
constexpr Layout LayoutFromSetting(int32_t value) {
  return value == 0 ? Layout::kScientific : Layout::kStandard;
}

// What RefreshDisplay rendered last, so that an unchanged display costs one comparison.
struct DisplayCache {
  RationalPtr value;  // none: the next refresh renders
  int32_t precision = -1;
  int32_t radix = -1;
  int32_t fe = -1;
  Layout layout = Layout::kScientific;
  int32_t wordSize = -1;
  // The word's bits as well as its menu item: a start-up word size that no item stands for
  // shares the 64-bit item, and Qword then widens the word without changing the item.
  int32_t wordBits = -1;
  int32_t nonDecimal = 0;
  int32_t typing = 0;
  int32_t grouping = 0;
};

// Every Rational field owns its value; assigning stores a fresh copy.
struct CoreState {
  RationalPtr currentValue;
  RationalPtr lastValue;
  RationalPtr memoryValue;
  RationalPtr repeatOperand;  // none until "=" captures one
  int32_t pendingOp = 0;
  bool operatorPending = false;
  bool newOperand = true;
  bool entryActive = false;
  EntryBuffer entry;
  // The two most recent recorded keys. CMD_NONE after C, after "(" and after the statistics
  // box's Load: the key that follows then never replaces an operator typed before them.
  int32_t lastCommand = CMD_NONE;
  int32_t previousCommand = CMD_NONE;
  int32_t precedenceDepth = 0;
  std::array<int32_t, kStackSlots + 1> opStack{};          // slots 1..25; 0 is a marker
  std::array<RationalPtr, kStackSlots + 1> valueStack;     // slots 1..25; empty reads as zero
  int32_t parenDepth = 0;
  std::array<int32_t, kStackSlots> parenOpStack{};         // slots 0..24
  std::array<RationalPtr, kStackSlots> parenValueStack;    // slots 0..24
  bool invActive = false;
  bool hypActive = false;
  bool errorState = false;
  bool feMode = false;
  std::u16string displayText = u"0";
  AngleUnit angleUnit = ANGLE_DEGREES;
  int32_t wordSizeIndex = 0;
  int32_t wordBits = 64;
  std::array<RationalPtr, kWordSizeCount> wordMasks;  // 2^64-1, 2^32-1, 2^16-1, 2^8-1
  int32_t maxEntryDigits = 32;
  int32_t radixKeysRadix = -1;
  DisplayCache displayCache;
};

// Settings the shell writes and the core reads.
struct CoreSettings {
  Layout layout = Layout::kStandard;
  bool useSeparators = false;
  int32_t decimalPrecision = 32;
  char16_t thousandSeparator[6] = u",";
};

extern CoreState core;
extern CoreSettings coreSettings;

// The window the core talks to: the port of the innermost live ShellPortBinding. Running a
// command while no port is bound is a bug.
ShellPort& Port();

// Binds a port to the core for the binding's lifetime and restores the previous one (usually
// none) when destroyed, so that the core never holds a port that no longer exists.
class ShellPortBinding {
 public:
  explicit ShellPortBinding(ShellPort& port) noexcept;
  ~ShellPortBinding();
  ShellPortBinding(const ShellPortBinding&) = delete;
  ShellPortBinding& operator=(const ShellPortBinding&) = delete;

 private:
  ShellPort* previous_;
};

// A fresh copy of zero (and the like) for a field.
RationalPtr Zero();
// Reads a stack slot, zero when it was never filled.
RationalPtr SlotValue(const RationalPtr& slot);
