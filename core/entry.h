// entry.h: the number being typed, held as text until a command needs its value.
#pragma once

#include <cstdint>

#include "engine.h"

// A digit string of the entry: digits "0".."9", "A".."F" and, in the mantissa, the separator.
struct EntryDigits {
  static constexpr int32_t kCapacity = 66;  // 64 digits, the separator and a terminator
  bool pristine = true;   // still the initial "0" that the next non-zero digit replaces
  bool negative = false;  // a minus sign belongs to this string
  int32_t length = 1;
  char16_t chars[kCapacity] = {u'0'};
};

struct EntryBuffer {
  bool inExponent = false;  // digits, +/- and Backspace act on the exponent
  int32_t pointPos = -1;    // index of the separator in the mantissa, -1 for none
  EntryDigits mantissa;
  EntryDigits exponent;
};

void EntryDigitsReset(EntryDigits& digits);
void EntryReset();
// Accepted (true) or refused (false, nothing changed; the caller beeps).
bool EntryAddDigit(int32_t digit);
bool EntryAddPoint();
bool EntryStartExponent();
void EntryToggleSign();
void EntryBackspace();
// The value of the entry in the current radix.
RationalPtr EntryToValue();
// displayText becomes the text of the entry.
void EntryToText(int32_t radix);
// The separator already typed becomes `separator` (after a settings change).
void EntryReplaceSeparator(char16_t separator);
