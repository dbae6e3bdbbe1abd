// paste.cpp: the paste table and its walk over clipboard text; the text rule of Copy.
#include "paste.h"

#include <array>
#include <utility>

#include "command_ids.h"
#include "key_table.h"

namespace {

// A colon before a character shifts its code by this much ("colon then M" is 128 + 'M').
constexpr int32_t ColonShift = 128;

// The walk's record of the character before, after a command sent by SendKey: no character of
// the text, not 0 (the start), ":" or an exponent mark.
constexpr unsigned char KeyCommandMark = 0xFF;

constexpr bool IsUpperCaseAscii(char character) {
  return character > 0 && !(character >= 'a' && character <= 'z');
}

// The codes of the key table's paste characters, in the order of its rows. A character must be
// upper case (the walk upper-cases the text) and ASCII (no byte of 0x80 or above is looked
// up); any other table does not compile.
constexpr size_t pasteCodeCount = [] {
  size_t count = 0;
  for (const KeyRow& row : kKeyRows) {
    count += (row.pasteCharacter != 0 ? 1 : 0) + (row.pasteAfterColon != 0 ? 1 : 0);
  }
  return count;
}();
constexpr std::array<PasteCode, pasteCodeCount> pasteTable = [] {
  std::array<PasteCode, pasteCodeCount> table{};
  size_t count = 0;
  for (const KeyRow& row : kKeyRows) {
    if (row.pasteCharacter != 0) {
      if (!IsUpperCaseAscii(row.pasteCharacter)) throw "a paste character not upper-case ASCII";
      table[count++] = {row.pasteCharacter, row.id};
    }
    if (row.pasteAfterColon != 0) {
      if (!IsUpperCaseAscii(row.pasteAfterColon)) throw "a paste character not upper-case ASCII";
      table[count++] = {ColonShift + row.pasteAfterColon, row.id};
    }
  }
  return table;
}();

// The command of every code, CMD_NONE where there is none; a code of two commands does not
// compile.
constexpr int32_t pasteCodeLimit = 2 * ColonShift;
constexpr std::array<int32_t, pasteCodeLimit> commandOfCode = [] {
  std::array<int32_t, pasteCodeLimit> commands{};
  commands.fill(CMD_NONE);
  for (const PasteCode& row : pasteTable) {
    if (commands[static_cast<size_t>(row.code)] != CMD_NONE) throw "a paste code of two commands";
    commands[static_cast<size_t>(row.code)] = row.commandId;
  }
  return commands;
}();

// Only ASCII bytes are compared with a separator: a byte of 0x80 or above is part of a
// character of the code page, never a separator, and a separator of 0 (an empty regional value)
// must not swallow the NUL that ends the text.
bool IsSeparator(unsigned char byte, char16_t separator) {
  return separator != 0 && byte < 0x80 && byte == separator;
}

char ToUpperAscii(unsigned char byte) {
  return byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 'a' + 'A')
                                    : static_cast<char>(byte);
}

}  // namespace

std::span<const PasteCode> PasteTable() { return pasteTable; }

int32_t PasteCommandOfCode(int32_t code) {
  return code >= 0 && code < pasteCodeLimit ? commandOfCode[static_cast<size_t>(code)] : CMD_NONE;
}

PasteResult PasteText(std::string_view text, const PasteSeparators& separators,
                      const std::function<int()>& currentRadix,
                      const std::function<bool(int32_t commandId)>& sendCommand) {
  return PasteWalker(separators, currentRadix, sendCommand).Walk(text);
}

PasteWalker::PasteWalker(const PasteSeparators& separators, std::function<int()> currentRadix,
                         std::function<bool(int32_t commandId)> sendCommand)
    : separators_(separators),
      currentRadix_(std::move(currentRadix)),
      sendCommand_(std::move(sendCommand)) {}

bool PasteWalker::Send(int32_t commandId, PasteResult& result) {
  ++result.commandsSent;
  if (!sendCommand_(commandId)) return false;
  if (pendingMinus_ && commandId != CMD_DIGIT_0) {
    pendingMinus_ = false;
    ++result.commandsSent;
    if (!sendCommand_(CMD_SIGN)) return false;
  }
  return true;
}

bool PasteWalker::SendKey(int32_t commandId) {
  // A key of its own, like a character of the table: what follows is no longer at the start
  // (a minus is an operator), after a colon or in an exponent.
  previous_ = KeyCommandMark;
  PasteResult ignored;
  return Send(commandId, ignored);
}

// The walk examines one byte per step. Every byte that can start or continue a multi-byte
// character of a code page (or of UTF-8) is 0x80 or above, and no such byte is in the table, so
// the walk ends at the first byte of such a character: stepping by whole characters would end it
// at the same place.
PasteResult PasteWalker::Walk(std::string_view text) {
  PasteResult result;
  for (size_t position = 0; position < text.size(); ++position) {
    const auto byte = static_cast<unsigned char>(text[position]);
    if (byte == ' ' || byte == '\n' || byte == '\r') continue;
    if (IsSeparator(byte, separators_.thousandSeparator)) continue;
    if (byte == 0) {
      result.end = PasteEnd::Nul;
      result.position = position;
      return result;
    }

    const int radix = currentRadix_();
    int32_t commandId = CMD_NONE;
    if (IsSeparator(byte, separators_.decimalSeparator)) {
      previous_ = byte;
      commandId = CMD_POINT;
    } else if (byte == '-' && previous_ == 0) {
      pendingMinus_ = true;
      continue;
    } else if ((byte == 'x' || byte == 'e') && radix == 10) {
      // Only the lower-case letters mark an exponent: "E" stays the hexadecimal digit's code.
      previous_ = 'x';
      commandId = CMD_EXP;
    } else if (byte == '+' && previous_ == 'x' && radix == 10) {
      continue;  // the explicit plus sign of an exponent
    } else if (byte == '-' && previous_ == 'x' && radix == 10) {
      previous_ = '-';
      commandId = CMD_SIGN;  // the minus sign of an exponent
    } else {
      const int32_t shift = previous_ == ':' ? ColonShift : 0;
      previous_ = byte;
      if (byte == ':') continue;
      if (byte < 0x80) commandId = PasteCommandOfCode(ToUpperAscii(byte) + shift);
      if (commandId == CMD_NONE) {
        result.end = PasteEnd::UnknownCharacter;
        result.position = position;
        result.character = static_cast<char>(byte);
        return result;
      }
      // Outside radix 10 the angle commands stand for the word sizes, as the F2..F4 keys do.
      if (radix != 10 && IsAngleCommand(commandId)) {
        commandId = commandId - CMD_DEGREES + CMD_DWORD;
      }
    }

    if (!Send(commandId, result)) {
      result.end = PasteEnd::Stopped;
      result.position = position;
      return result;
    }
  }
  result.end = PasteEnd::EndOfText;
  result.position = text.size();
  return result;
}

std::u16string CopyText(std::u16string_view displayText, bool typedPoint,
                        char16_t decimalSeparator) {
  std::u16string copy(displayText);
  if (!typedPoint && !copy.empty() && copy.back() == decimalSeparator) copy.pop_back();
  return copy;
}
