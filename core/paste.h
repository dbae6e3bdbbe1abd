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

// The 66 rows, made from the key table (key_table.h) in the order of its rows; every code occurs
// once.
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

// The same walk in pieces, for a caller that sends commands of its own between pieces of text
// (tesmo-cli's {NAME}): the state of the walk (the character before, a minus waiting for its
// number) carries from one piece to the next, and a command sent with SendKey counts as one
// more key of the text. One walker walks one text; a new text takes a new walker.
class PasteWalker {
 public:
  PasteWalker(const PasteSeparators& separators, std::function<int()> currentRadix,
              std::function<bool(int32_t commandId)> sendCommand);
  // Walks the next piece; `position` in the result counts from the start of this piece.
  PasteResult Walk(std::string_view text);
  // Sends one command as a key of the text; false when sendCommand asked to stop.
  bool SendKey(int32_t commandId);

 private:
  bool Send(int32_t commandId, PasteResult& result);

  PasteSeparators separators_;
  std::function<int()> currentRadix_;
  std::function<bool(int32_t commandId)> sendCommand_;
  // The character examined before this one, for the colon codes and the exponent signs; 0 while
  // only skipped characters (and a leading minus) have been read.
  unsigned char previous_ = 0;
  // A leading minus waits for the number's first command other than the digit 0 and follows it
  // as +/-, so that "-0.5" negates at the point and "-42" after the 4.
  bool pendingMinus_ = false;
};

// The text Copy puts on the clipboard: displayText (the number without grouping) less a trailing
// decimal separator, unless the user is typing a number and typed that point (typedPoint).
std::u16string CopyText(std::u16string_view displayText, bool typedPoint,
                        char16_t decimalSeparator);
