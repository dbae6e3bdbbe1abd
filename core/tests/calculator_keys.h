// calculator_keys.h: a fresh calculator, and keys named by the characters on their faces, for
// the core's tests and its soak program.
#pragma once

#include <cstddef>
#include <string_view>

#include "core.h"

// A fresh calculator as the Windows program starts it: scientific layout, radix 10, 32 digits,
// "." as the decimal point.
inline void StartCalculator() {
  SetDecimalSeparator(u".");
  coreSettings = CoreSettings{};
  coreSettings.layout = Layout::kScientific;
  CoreInitialize(10);
  CoreBuildLayout();
}

// The key of one character: digits and A-F, ". + - * / = ( )", '%' per cent, '^' x^y, '~' +/-,
// '!' n!, 'q' square (square root with Inv), 'r' reciprocal; CMD_NONE for any other.
inline int32_t KeyOf(char c) {
  if (c >= '0' && c <= '9') return CMD_DIGIT_0 + (c - '0');
  if (c >= 'A' && c <= 'F') return CMD_DIGIT_A + (c - 'A');
  switch (c) {
    case '.': return CMD_POINT;
    case '+': return CMD_ADD;
    case '-': return CMD_SUB;
    case '*': return CMD_MUL;
    case '/': return CMD_DIV;
    case '=': return CMD_EQUALS;
    case '(': return CMD_OPEN_PAREN;
    case ')': return CMD_CLOSE_PAREN;
    case '%': return CMD_PERCENT;
    case '^': return CMD_POWER;
    case '~': return CMD_SIGN;
    case '!': return CMD_FACTORIAL;
    case 'q': return CMD_SQUARE;
    case 'r': return CMD_RECIPROCAL;
    default: return CMD_NONE;
  }
}

// Reads the key at `position` of a key text, moving `position` past it: a character as KeyOf
// reads it, or any command by name in braces ("{INV}", "{HEX}"). CMD_NONE for a key not known
// or an unclosed brace. It makes no list of keys, so that an allocation-failure walk meets the
// calculator's allocations, not the test's.
inline int32_t ReadKey(std::string_view keys, size_t& position) {
  if (keys[position] != '{') return KeyOf(keys[position++]);
  const size_t end = keys.find('}', position);
  if (end == std::string_view::npos) {
    position = keys.size();
    return CMD_NONE;
  }
  const int32_t id = CommandFromName(keys.substr(position + 1, end - position - 1));
  position = end + 1;
  return id;
}
