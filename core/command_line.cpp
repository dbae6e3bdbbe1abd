// command_line.cpp: the start-up options read from the command line, and their bounds.
#include "command_line.h"

#include <algorithm>
#include <cstdint>

namespace {

// Bounds of the option values. The entry buffer holds at most 64 mantissa digits, and the entry
// limit is the precision in radix 10 and wordBits / BitsPerDigit elsewhere (at most wordBits,
// reached in binary); so both the precision and the word size stop at 64. Below, the precision
// must stay at least 1 for the engine to work to any digit at all, and a word of 0 or fewer
// bits leaves nothing to reduce a value to (and a mask shift by a negative count), so both stop
// at 1. A value beyond a bound becomes that bound; a digit run too long for 32 bits reads as the
// largest value, so it ends at the upper bound.
constexpr int MaxPrecisionDigits = 64;
constexpr int MinPrecisionDigits = 1;
constexpr int MaxRadix = 16;
constexpr int MinRadix = 2;
constexpr int MaxWordBits = 64;
constexpr int MinWordBits = 1;

template <typename Char>
DecimalRead ReadDecimalIn(std::basic_string_view<Char> text, size_t position) {
  // Saturates rather than wraps: a wrapped value could land anywhere, below zero included, and
  // turn a request for a huge precision into the smallest one.
  int32_t value = 0;
  while (position < text.size() && text[position] >= Char('0') && text[position] <= Char('9')) {
    const auto digit = static_cast<int32_t>(text[position] - Char('0'));
    value = value > (INT32_MAX - digit) / 10 ? INT32_MAX : value * 10 + digit;
    ++position;
  }
  return {value, position};
}

template <typename Char>
bool IsBlankOrTab(Char character) {
  return character == Char(' ') || character == Char('\t');
}

template <typename Char>
size_t SkipProgramPath(std::basic_string_view<Char> text) {
  size_t position = 0;
  while (position < text.size() && IsBlankOrTab(text[position])) ++position;
  bool insideQuotes = false;
  while (position < text.size() && (insideQuotes || !IsBlankOrTab(text[position]))) {
    if (text[position] == Char('"')) insideQuotes = !insideQuotes;
    ++position;
  }
  return position;
}

// One step per UTF-16 unit (or byte): a unit of a surrogate pair, a combining mark or a
// multi-byte character is never an option letter, so it is ignored like any other.
template <typename Char>
StartupOptions ParseFrom(std::basic_string_view<Char> text, size_t position) {
  StartupOptions options;
  for (; position < text.size(); ++position) {
    const Char letter = text[position];
    int* setting = nullptr;
    int lowest = 0;
    int highest = 0;
    if (letter == Char('P') || letter == Char('p')) {
      setting = &options.decimalPrecision;
      lowest = MinPrecisionDigits;
      highest = MaxPrecisionDigits;
    } else if (letter == Char('R') || letter == Char('r')) {
      setting = &options.radix;
      lowest = MinRadix;
      highest = MaxRadix;
    } else if (letter == Char('W') || letter == Char('w')) {
      setting = &options.wordBits;
      lowest = MinWordBits;
      highest = MaxWordBits;
    } else {
      continue;
    }
    ++position;
    while (position < text.size() &&
           (text[position] == Char(':') || IsBlankOrTab(text[position]))) {
      ++position;
    }
    const DecimalRead read = ReadDecimalIn(text, position);
    *setting = std::clamp<int>(read.value, lowest, highest);
    // The loop's step then consumes the character that ended the digits.
    position = read.next;
  }
  return options;
}

}  // namespace

DecimalRead ReadDecimal(std::u16string_view text, size_t position) {
  return ReadDecimalIn(text, position);
}
DecimalRead ReadDecimal(std::string_view text, size_t position) {
  return ReadDecimalIn(text, position);
}

StartupOptions ParseCommandLine(std::u16string_view commandLine) {
  return ParseFrom(commandLine, SkipProgramPath(commandLine));
}
StartupOptions ParseCommandLine(std::string_view commandLine) {
  return ParseFrom(commandLine, SkipProgramPath(commandLine));
}

StartupOptions ParseOptions(std::u16string_view optionText) { return ParseFrom(optionText, 0); }
StartupOptions ParseOptions(std::string_view optionText) { return ParseFrom(optionText, 0); }
