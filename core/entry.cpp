// entry.cpp: the number entry: digits, point, exponent, sign and Backspace on the text of the
// number being typed, within the limits of the radix and word size.
#include "entry.h"

#include "core_state.h"

namespace {

constexpr int32_t kExponentDigits = 4;

// The digits a string holds, which is what its limit counts: the separator is not a digit, and
// the initial "0" is none either, since the first digit typed replaces it. (The "0" that stays
// before a point typed first is a digit: "0." and 31 more make 32.)
int32_t DigitCount(const EntryDigits& digits, int32_t pointPos) {
  if (digits.pristine) return 0;
  return pointPos == -1 ? digits.length : digits.length - 1;
}

// The octal extra digit: a 64-bit word holds 21 octal digits and one bit, a 32-bit word 10 and
// two bits, so one more digit fits when the first digit (`next` while there is none yet) is
// small enough.
bool OctalExtraDigitFits(const EntryDigits& mantissa, char16_t next) {
  if (EngineRadix != 8 || DigitCount(mantissa, core.entry.pointPos) != core.maxEntryDigits) {
    return false;
  }
  const char16_t first = mantissa.pristine ? next : mantissa.chars[0];
  if (core.wordBits % 3 == 1) return first == u'1';
  if (core.wordBits % 3 == 2) return first <= u'3';
  return false;
}

}  // namespace

void EntryDigitsReset(EntryDigits& digits) {
  digits.pristine = true;
  digits.negative = false;
  digits.length = 1;
  digits.chars[0] = u'0';
}

void EntryReset() {
  EntryDigitsReset(core.entry.mantissa);
  EntryDigitsReset(core.entry.exponent);
  core.entry.inExponent = false;
  core.entry.pointPos = -1;
}

bool EntryAddDigit(int32_t digit) {
  const char16_t c = static_cast<char16_t>(digit < 10 ? u'0' + digit : u'A' + digit - 10);
  EntryBuffer& entry = core.entry;
  EntryDigits& target = entry.inExponent ? entry.exponent : entry.mantissa;
  const int32_t limit = entry.inExponent ? kExponentDigits : core.maxEntryDigits;
  if (target.pristine && digit == 0) return true;  // no leading zeros
  const int32_t digits = DigitCount(target, entry.inExponent ? -1 : entry.pointPos);
  const bool fits = digits < limit || (!entry.inExponent && OctalExtraDigitFits(target, c));
  // The capacity holds 64 digits, the separator and a terminator whatever the limit says.
  if (!fits || (!target.pristine && target.length + 1 >= EntryDigits::kCapacity)) return false;
  if (target.pristine) {
    target.pristine = false;
    target.length = 0;
  }
  target.chars[target.length++] = c;
  return true;
}

bool EntryAddPoint() {
  EntryBuffer& entry = core.entry;
  if (entry.inExponent || entry.pointPos != -1) return false;
  if (entry.mantissa.length + 1 >= EntryDigits::kCapacity) return false;
  entry.pointPos = entry.mantissa.length;
  entry.mantissa.pristine = false;  // the initial "0" stays as the leading digit
  entry.mantissa.chars[entry.mantissa.length++] = DecimalSeparatorCharacter();
  return true;
}

bool EntryStartExponent() {
  EntryAddPoint();
  if (core.entry.inExponent) return false;
  core.entry.inExponent = true;
  return true;
}

void EntryToggleSign() {
  EntryBuffer& entry = core.entry;
  if (entry.mantissa.pristine) {
    entry.mantissa.negative = false;
    entry.exponent.negative = false;
  } else if (entry.inExponent) {
    entry.exponent.negative = !entry.exponent.negative;
  } else {
    entry.mantissa.negative = !entry.mantissa.negative;
  }
}

void EntryBackspace() {
  EntryBuffer& entry = core.entry;
  if (entry.inExponent) {
    if (entry.exponent.pristine) {
      entry.inExponent = false;  // the separator that Exp added stays
    } else if (--entry.exponent.length == 0) {
      EntryDigitsReset(entry.exponent);
    }
    return;
  }
  EntryDigits& mantissa = entry.mantissa;
  if (!mantissa.pristine) --mantissa.length;
  if (mantissa.length <= entry.pointPos) entry.pointPos = -1;
  if (mantissa.length == 0 || (mantissa.length == 1 && mantissa.chars[0] == u'0')) {
    EntryDigitsReset(mantissa);
  }
}

RationalPtr EntryToValue() {
  const EntryBuffer& entry = core.entry;
  // The entry stores only the first character of the regional separator, which the text reader
  // would not know where the separator has several characters (",,"), and would take for a
  // digit where it is one. The point is where pointPos says; it is handed over as ".", which
  // the reader always takes for the point.
  std::u16string mantissa(entry.mantissa.chars, static_cast<size_t>(entry.mantissa.length));
  if (entry.pointPos != -1) mantissa[static_cast<size_t>(entry.pointPos)] = u'.';
  std::u16string_view exponent;
  if (entry.inExponent) {
    exponent = std::u16string_view(entry.exponent.chars, static_cast<size_t>(entry.exponent.length));
  }
  return RatFromText(entry.mantissa.negative, mantissa, entry.exponent.negative, exponent);
}

void EntryToText(int32_t radix) {
  const EntryBuffer& entry = core.entry;
  std::u16string text;
  if (entry.mantissa.negative) text += u'-';
  text.append(entry.mantissa.chars, static_cast<size_t>(entry.mantissa.length));
  if (entry.pointPos == -1 && radix == 10) text += DecimalSeparatorCharacter();
  if (entry.inExponent) {
    text += radix == 10 ? u'e' : u'^';
    text += entry.exponent.negative ? u'-' : u'+';
    text.append(entry.exponent.chars, static_cast<size_t>(entry.exponent.length));
  }
  core.displayText = std::move(text);
}

void EntryReplaceSeparator(char16_t separator) {
  if (core.entry.pointPos != -1) core.entry.mantissa.chars[core.entry.pointPos] = separator;
}
