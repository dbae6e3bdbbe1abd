// entry_buffer.h: the number being typed as the core's record holds it: its digit strings and
// where the point and the exponent are.
#pragma once

#include <cstdint>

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
