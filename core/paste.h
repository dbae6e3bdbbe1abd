// paste.h: clipboard text turned into key commands, and the text that Copy puts on the clipboard.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

// One row of the paste table: a code and the command it stands for. A code is the upper-cased
// character, or 128 plus the upper-cased character when the character before it was a colon.
struct PasteCode {
  int32_t code;
  int32_t commandId;
};

// The 66 rows, in the order they are searched; every code occurs once.
std::span<const PasteCode> PasteTable();

// The command of a code, or CMD_NONE when the table does not know it.
int32_t PasteCommandOfCode(int32_t code);

// The first characters of the regional separators (the display uses no more of them). Only an
// ASCII separator can match a pasted byte; 0 matches nothing.
struct PasteSeparators {
  char16_t decimalSeparator = u'.';
  char16_t thousandSeparator = u',';
};

enum class PasteEnd {
  EndOfText,         // every character was read
  Nul,               // a NUL byte ended the text
  UnknownCharacter,  // the table does not know the character at `position`
  Stopped,           // sendCommand asked to stop (the core shows an error)
};

struct PasteResult {
  PasteEnd end = PasteEnd::EndOfText;
  // The byte that ended the walk (NUL, the unknown character, or the character whose command
  // was refused); the text's length at EndOfText.
  size_t position = 0;
  // The unknown character; bytes of 0x80 and above are reported as they are, one byte.
  char character = 0;
  int commandsSent = 0;
};

// Walks clipboard text (8-bit bytes) and sends one command per recognised character, in the
// order the keys would be pressed; a minus before the number is sent as +/- after its first
// command other than the digit 0. currentRadix is asked before each character, because a pasted
// radix command (":5") changes how the rest is read. sendCommand runs one command and returns
// whether to go on; returning false ends the walk at once, as an error on the display does.
// The walk ends at a NUL or at the first character the table does not know; commands sent
// before it stay done. A caller in the error state sends nothing and need not call this.
PasteResult PasteText(std::string_view text, const PasteSeparators& separators,
                      const std::function<int()>& currentRadix,
                      const std::function<bool(int32_t commandId)>& sendCommand);

// The text Copy puts on the clipboard: displayText (the number without grouping) less a trailing
// decimal separator, unless the user is typing a number and typed that point (typedPoint).
std::u16string CopyText(std::u16string_view displayText, bool typedPoint,
                        char16_t decimalSeparator);
