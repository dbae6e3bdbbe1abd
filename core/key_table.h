// key_table.h: one row per command, the keys of the keypad and the menu commands: its name, its
// group, its face and colour, its help topic, how it meets the number being typed and the Inv
// and Hyp modifiers, and the character that pastes it. The processor, the function keys, the
// paste walk, the window's key drawing and its context help all read these rows; a new key is
// one new row here (and its id in command_ids.h, its control and texts in the resources).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "command_ids.h"

enum class Layout;  // core_state.h

// What a command is, as the processor dispatches it.
enum class KeyGroup : uint8_t {
  kDigit,           // 0..9, A..F
  kEntry,           // +/-, the point, Exp, Backspace: edit the number being typed
  kClear,           // C, CE
  kBinaryOperator,  // And .. x^y: pending operators with precedence
  kFunction,        // Int .. %: act at once on the value shown
  kExpression,      // =, (, )
  kMemory,          // MC, MR, MS, M+
  kStatistics,      // Ave, Sum, s, Dat: work on the statistics box's list
  kOther,           // Sta (the statistics box), F-E, pi
  kModifier,        // Inv, Hyp: check boxes
  kRadix,           // Hex, Dec, Oct, Bin: menu items and radio buttons
  kWordSize,        // Qword, Dword, Word, Byte: menu items and radio buttons
  kAngle,           // Degrees, Radians, Grads: menu items and radio buttons
  kMenu,            // Copy, Paste, About, digit grouping, the two layouts, Help topics
};

// The colour of an owner-drawn key's face; the window maps it to red (255, 0, 0), blue
// (0, 0, 255) or magenta (255, 0, 255). kNone: no owner-drawn face (the check boxes take the
// system's text colour, menu commands have no key).
enum class FaceColour : uint8_t { kNone, kRed, kBlue, kMagenta };

// The bits of KeyRow::flags.
// A number being typed ends (it becomes the value) before the command runs.
constexpr uint8_t kEndsEntry = 1 << 0;
// A function key that turns Inv (Hyp) off once its result is shown. Not, sqrt, n!, 1/x and %
// leave Inv set; pi and the statistics keys turn Inv off in their own handlers, whatever befalls.
constexpr uint8_t kClearsInv = 1 << 1;
constexpr uint8_t kClearsHyp = 1 << 2;

struct KeyRow {
  CommandId id;
  std::string_view name;  // without "CMD_": tesmo-cli's {NAME}, the tests' key names
  KeyGroup group;
  // What the key shows. An owner-drawn key draws string-table text faceTextId, which holds the
  // same face (the point key's first character is replaced by the decimal separator when the
  // window draws it); a check box shows its caption. Menu commands have neither (-1, empty).
  std::u16string_view face;
  int16_t faceTextId;
  FaceColour colour;
  int16_t helpContext;  // the WinHelp context of its control; 0 for none
  uint8_t flags;        // kEndsEntry, kClearsInv, kClearsHyp
  // The pasted character that types it, upper-cased, and the one that types it after a colon
  // (":m" is MS); 0 for none. The walk reads the lower-case letters as the upper-case ones.
  char pasteCharacter;
  char pasteAfterColon;

  constexpr bool EndsEntry() const { return (flags & kEndsEntry) != 0; }
  constexpr bool ClearsInv() const { return (flags & kClearsInv) != 0; }
  constexpr bool ClearsHyp() const { return (flags & kClearsHyp) != 0; }
  constexpr bool OwnerDrawn() const { return faceTextId >= 0; }
};

// The rows in the order of their ids: the keys 80..141, then the menu commands 300..317.
inline constexpr auto kKeyRows = [] {
  using enum KeyGroup;
  using enum FaceColour;
  constexpr uint8_t kEnds = kEndsEntry;
  constexpr uint8_t kKeeps = 0;  // the number being typed goes on
  constexpr uint8_t kEndsClearsInv = kEndsEntry | kClearsInv;
  constexpr uint8_t kEndsClearsBoth = kEndsEntry | kClearsInv | kClearsHyp;
  return std::to_array<KeyRow>({
      // {id, name, group, face, faceTextId, colour, helpContext, flags, paste, after a colon}
      {CMD_SIGN, "SIGN", kEntry, u"+/-", 0, kBlue, 80, kKeeps, 0, '9'},
      {CMD_CLEAR, "CLEAR", kClear, u"C", 1, kRed, 81, kKeeps, 'Q', 'Q'},
      {CMD_CLEAR_ENTRY, "CLEAR_ENTRY", kClear, u"CE", 2, kRed, 82, kKeeps, 0, 0},
      {CMD_BACKSPACE, "BACKSPACE", kEntry, u"Backspace", 3, kRed, 83, kKeeps, 0, 0},
      {CMD_STATS, "STATS", kOther, u"Sta", 4, kBlue, 84, kKeeps, 0, 'S'},
      {CMD_POINT, "POINT", kEntry, u".", 5, kBlue, 85, kKeeps, 0, 0},
      {CMD_AND, "AND", kBinaryOperator, u"And", 6, kRed, 86, kEnds, '&', 0},
      {CMD_OR, "OR", kBinaryOperator, u"Or", 7, kRed, 87, kEnds, '|', 0},
      {CMD_XOR, "XOR", kBinaryOperator, u"Xor", 8, kRed, 88, kEnds, '^', 0},
      {CMD_LSH, "LSH", kBinaryOperator, u"Lsh", 9, kRed, 89, kEnds, '<', 0},
      {CMD_DIV, "DIV", kBinaryOperator, u"/", 10, kRed, 90, kEnds, '/', 0},
      {CMD_MUL, "MUL", kBinaryOperator, u"*", 11, kRed, 91, kEnds, '*', 0},
      {CMD_ADD, "ADD", kBinaryOperator, u"+", 12, kRed, 92, kEnds, '+', 0},
      {CMD_SUB, "SUB", kBinaryOperator, u"-", 13, kRed, 93, kEnds, '-', 0},
      {CMD_MOD, "MOD", kBinaryOperator, u"Mod", 14, kRed, 94, kEnds, '%', 0},
      {CMD_POWER, "POWER", kBinaryOperator, u"x^y", 15, kMagenta, 95, kEnds, 'Y', 0},
      {CMD_INT, "INT", kFunction, u"Int", 16, kRed, 96, kEndsClearsInv, ';', 0},
      {CMD_NOT, "NOT", kFunction, u"Not", 17, kRed, 97, kEnds, '~', 0},
      {CMD_SIN, "SIN", kFunction, u"sin", 18, kMagenta, 98, kEndsClearsBoth, 'S', 0},
      {CMD_COS, "COS", kFunction, u"cos", 19, kMagenta, 99, kEndsClearsBoth, 'O', 0},
      {CMD_TAN, "TAN", kFunction, u"tan", 20, kMagenta, 100, kEndsClearsBoth, 'T', 0},
      {CMD_LN, "LN", kFunction, u"ln", 21, kMagenta, 101, kEndsClearsInv, 'N', 0},
      {CMD_LOG, "LOG", kFunction, u"log", 22, kMagenta, 102, kEndsClearsInv, 'L', 0},
      {CMD_SQRT, "SQRT", kFunction, u"sqrt", 23, kBlue, 103, kEnds, 0, 0},
      {CMD_SQUARE, "SQUARE", kFunction, u"x^2", 24, kMagenta, 140, kEndsClearsInv, '@', 0},
      {CMD_CUBE, "CUBE", kFunction, u"x^3", 25, kMagenta, 104, kEndsClearsInv, '#', 0},
      {CMD_FACTORIAL, "FACTORIAL", kFunction, u"n!", 26, kMagenta, 105, kEnds, '!', 0},
      // 1/x is blue in the standard layout (KeyFaceColour).
      {CMD_RECIPROCAL, "RECIPROCAL", kFunction, u"1/x", 27, kMagenta, 106, kEnds, 'R', 0},
      {CMD_DMS, "DMS", kFunction, u"dms", 28, kMagenta, 107, kEndsClearsInv, 0, 0},
      {CMD_PERCENT, "PERCENT", kFunction, u"%", 29, kBlue, 108, kEnds, 0, 0},
      {CMD_FE, "FE", kOther, u"F-E", 30, kMagenta, 109, kEnds, 'V', 0},
      {CMD_PI, "PI", kOther, u"pi", 31, kBlue, 110, kEnds, 'P', 0},
      {CMD_EQUALS, "EQUALS", kExpression, u"=", 32, kRed, 111, kEnds, '=', 0},
      {CMD_MC, "MC", kMemory, u"MC", 33, kRed, 112, kEnds, 0, 'C'},
      {CMD_MR, "MR", kMemory, u"MR", 34, kRed, 113, kEnds, 0, 'R'},
      {CMD_MS, "MS", kMemory, u"MS", 35, kRed, 114, kEnds, 0, 'M'},
      {CMD_MPLUS, "MPLUS", kMemory, u"M+", 36, kRed, 115, kEnds, 0, 'P'},
      {CMD_EXP, "EXP", kEntry, u"Exp", 37, kMagenta, 116, kKeeps, 'X', 0},
      {CMD_AVE, "AVE", kStatistics, u"Ave", 38, kBlue, 117, kEnds, 0, 'A'},
      {CMD_SUM, "SUM", kStatistics, u"Sum", 39, kBlue, 118, kEnds, 0, 'T'},
      {CMD_STDDEV, "STDDEV", kStatistics, u"s", 40, kBlue, 119, kEnds, 0, 'D'},
      {CMD_DAT, "DAT", kStatistics, u"Dat", 41, kBlue, 120, kEnds, '\\', 0},
      {CMD_OPEN_PAREN, "OPEN_PAREN", kExpression, u"(", 42, kMagenta, 40, kEnds, '(', 0},
      {CMD_CLOSE_PAREN, "CLOSE_PAREN", kExpression, u")", 43, kMagenta, 41, kEnds, ')', 0},
      // The ten decimal digits share one topic, the six others another.
      {CMD_DIGIT_0, "DIGIT_0", kDigit, u"0", 44, kBlue, 48, kKeeps, '0', 0},
      {CMD_DIGIT_1, "DIGIT_1", kDigit, u"1", 45, kBlue, 48, kKeeps, '1', 0},
      {CMD_DIGIT_2, "DIGIT_2", kDigit, u"2", 46, kBlue, 48, kKeeps, '2', 0},
      {CMD_DIGIT_3, "DIGIT_3", kDigit, u"3", 47, kBlue, 48, kKeeps, '3', 0},
      {CMD_DIGIT_4, "DIGIT_4", kDigit, u"4", 48, kBlue, 48, kKeeps, '4', 0},
      {CMD_DIGIT_5, "DIGIT_5", kDigit, u"5", 49, kBlue, 48, kKeeps, '5', 0},
      {CMD_DIGIT_6, "DIGIT_6", kDigit, u"6", 50, kBlue, 48, kKeeps, '6', 0},
      {CMD_DIGIT_7, "DIGIT_7", kDigit, u"7", 51, kBlue, 48, kKeeps, '7', 0},
      {CMD_DIGIT_8, "DIGIT_8", kDigit, u"8", 52, kBlue, 48, kKeeps, '8', 0},
      {CMD_DIGIT_9, "DIGIT_9", kDigit, u"9", 53, kBlue, 48, kKeeps, '9', 0},
      {CMD_DIGIT_A, "DIGIT_A", kDigit, u"A", 54, kBlue, 65, kKeeps, 'A', 0},
      {CMD_DIGIT_B, "DIGIT_B", kDigit, u"B", 55, kBlue, 65, kKeeps, 'B', 0},
      {CMD_DIGIT_C, "DIGIT_C", kDigit, u"C", 56, kBlue, 65, kKeeps, 'C', 0},
      {CMD_DIGIT_D, "DIGIT_D", kDigit, u"D", 57, kBlue, 65, kKeeps, 'D', 0},
      {CMD_DIGIT_E, "DIGIT_E", kDigit, u"E", 58, kBlue, 65, kKeeps, 'E', 0},
      {CMD_DIGIT_F, "DIGIT_F", kDigit, u"F", 59, kBlue, 65, kKeeps, 'F', 0},
      {CMD_INV, "INV", kModifier, u"Inv", -1, kNone, 125, kEnds, 'I', 0},
      {CMD_HYP, "HYP", kModifier, u"Hyp", -1, kNone, 126, kEnds, 'H', 0},
      // Menu commands. Copy, About, Help topics and digit grouping leave the number being typed
      // alone (the processor says why); radix, word-size and angle commands end it.
      {CMD_COPY, "COPY", kMenu, u"", -1, kNone, 0, kKeeps, 0, 0},
      // A paste starts a new number: its text is read from its start, where a leading "-" is
      // the sign of the number that follows and an "e" its exponent.
      {CMD_PASTE, "PASTE", kMenu, u"", -1, kNone, 0, kEnds, 0, 0},
      {CMD_ABOUT, "ABOUT", kMenu, u"", -1, kNone, 0, kKeeps, 0, 0},
      {CMD_DIGIT_GROUPING, "DIGIT_GROUPING", kMenu, u"", -1, kNone, 0, kKeeps, 0, 0},
      {CMD_SCIENTIFIC, "SCIENTIFIC", kMenu, u"", -1, kNone, 0, kKeeps, 0, 0},
      {CMD_STANDARD, "STANDARD", kMenu, u"", -1, kNone, 0, kKeeps, 0, 0},
      {CMD_HEX, "HEX", kRadix, u"", -1, kNone, 124, kEnds, 0, '5'},
      {CMD_DEC, "DEC", kRadix, u"", -1, kNone, 123, kEnds, 0, '6'},
      {CMD_OCT, "OCT", kRadix, u"", -1, kNone, 122, kEnds, 0, '7'},
      {CMD_BIN, "BIN", kRadix, u"", -1, kNone, 121, kEnds, 0, '8'},
      {CMD_QWORD, "QWORD", kWordSize, u"", -1, kNone, 20, kEnds, 0, '<'},
      {CMD_DWORD, "DWORD", kWordSize, u"", -1, kNone, 21, kEnds, 0, '2'},
      {CMD_WORD, "WORD", kWordSize, u"", -1, kNone, 22, kEnds, 0, 0},
      {CMD_BYTE, "BYTE", kWordSize, u"", -1, kNone, 23, kEnds, 0, 0},
      // Outside radix 10 the angle commands stand for Dword, Word and Byte (the F2..F4 keys).
      {CMD_DEGREES, "DEGREES", kAngle, u"", -1, kNone, 127, kEnds, 'M', 0},
      {CMD_RADIANS, "RADIANS", kAngle, u"", -1, kNone, 128, kEnds, 0, '3'},
      {CMD_GRADS, "GRADS", kAngle, u"", -1, kNone, 129, kEnds, 0, '4'},
      {CMD_HELP_TOPICS, "HELP_TOPICS", kMenu, u"", -1, kNone, 0, kKeeps, 0, 0},
  });
}();

static_assert(
    [] {
      for (size_t position = 1; position < kKeyRows.size(); ++position) {
        if (kKeyRows[position - 1].id >= kKeyRows[position].id) return false;
      }
      return true;
    }(),
    "the rows are in the order of their ids");

// The largest command id, and for every id up to it the position of its row (kNoRow: none).
inline constexpr int32_t kLargestCommandId = [] {
  int32_t largest = 0;
  for (const KeyRow& row : kKeyRows) largest = row.id > largest ? row.id : largest;
  return largest;
}();
inline constexpr uint8_t kNoRow = 0xFF;
static_assert(kKeyRows.size() < kNoRow, "a row's position fits the index");
inline constexpr auto kKeyRowIndex = [] {
  std::array<uint8_t, kLargestCommandId + 1> index{};
  index.fill(kNoRow);
  for (size_t position = 0; position < kKeyRows.size(); ++position) {
    const int32_t id = kKeyRows[position].id;
    // A second row for one id is a compile error: no constant expression throws.
    if (id <= CMD_NONE || index[static_cast<size_t>(id)] != kNoRow) throw "two rows for one id";
    index[static_cast<size_t>(id)] = static_cast<uint8_t>(position);
  }
  return index;
}();

// The row of command `id`, or nullptr for an id that no command has.
constexpr const KeyRow* KeyRowOf(int32_t id) {
  if (id <= CMD_NONE || id > kLargestCommandId) return nullptr;
  const uint8_t position = kKeyRowIndex[static_cast<size_t>(id)];
  return position == kNoRow ? nullptr : &kKeyRows[position];
}

// The colour of key `id`'s face in `layout`: the row's, except that 1/x is blue in the
// standard layout, among the blue keys around it.
FaceColour KeyFaceColour(int32_t id, Layout layout);
