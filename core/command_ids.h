// command_ids.h: every command of the keypad and the menus, by id, with its name.
#pragma once

#include <cstdint>
#include <string_view>

// Key ids 80..141 and menu ids 300..317; each has a row in the key table (key_table.h). Ids
// 306..316 are also the radio buttons of the scientific layout.
enum CommandId : int32_t {
  CMD_NONE = 0,
  CMD_SIGN = 80,
  CMD_CLEAR = 81,
  CMD_CLEAR_ENTRY = 82,
  CMD_BACKSPACE = 83,
  CMD_STATS = 84,
  CMD_POINT = 85,
  CMD_AND = 86,
  CMD_OR = 87,
  CMD_XOR = 88,
  CMD_LSH = 89,
  CMD_DIV = 90,
  CMD_MUL = 91,
  CMD_ADD = 92,
  CMD_SUB = 93,
  CMD_MOD = 94,
  CMD_POWER = 95,
  CMD_INT = 96,
  CMD_NOT = 97,
  CMD_SIN = 98,
  CMD_COS = 99,
  CMD_TAN = 100,
  CMD_LN = 101,
  CMD_LOG = 102,
  CMD_SQRT = 103,
  CMD_SQUARE = 104,
  CMD_CUBE = 105,
  CMD_FACTORIAL = 106,
  CMD_RECIPROCAL = 107,
  CMD_DMS = 108,
  CMD_PERCENT = 109,
  CMD_FE = 110,
  CMD_PI = 111,
  CMD_EQUALS = 112,
  CMD_MC = 113,
  CMD_MR = 114,
  CMD_MS = 115,
  CMD_MPLUS = 116,
  CMD_EXP = 117,
  CMD_AVE = 118,
  CMD_SUM = 119,
  CMD_STDDEV = 120,
  CMD_DAT = 121,
  CMD_OPEN_PAREN = 122,
  CMD_CLOSE_PAREN = 123,
  CMD_DIGIT_0 = 124,
  CMD_DIGIT_1 = 125,
  CMD_DIGIT_2 = 126,
  CMD_DIGIT_3 = 127,
  CMD_DIGIT_4 = 128,
  CMD_DIGIT_5 = 129,
  CMD_DIGIT_6 = 130,
  CMD_DIGIT_7 = 131,
  CMD_DIGIT_8 = 132,
  CMD_DIGIT_9 = 133,
  CMD_DIGIT_A = 134,
  CMD_DIGIT_B = 135,
  CMD_DIGIT_C = 136,
  CMD_DIGIT_D = 137,
  CMD_DIGIT_E = 138,
  CMD_DIGIT_F = 139,
  CMD_INV = 140,
  CMD_HYP = 141,
  CMD_COPY = 300,
  CMD_PASTE = 301,
  CMD_ABOUT = 302,
  CMD_DIGIT_GROUPING = 303,
  CMD_SCIENTIFIC = 304,
  CMD_STANDARD = 305,
  CMD_HEX = 306,
  CMD_DEC = 307,
  CMD_OCT = 308,
  CMD_BIN = 309,
  CMD_QWORD = 310,
  CMD_DWORD = 311,
  CMD_WORD = 312,
  CMD_BYTE = 313,
  CMD_DEGREES = 314,
  CMD_RADIANS = 315,
  CMD_GRADS = 316,
  CMD_HELP_TOPICS = 317,
};

// The internal operator of a right shift (Lsh with Inv); no key has it.
constexpr int32_t OP_RSH = 7;

// The groups of the commands and how they meet the number being typed, as the key table
// (key_table.h) gives them; false for an id that no command has.
bool IsBinaryOperator(int32_t id);
bool IsFunctionKey(int32_t id);
bool IsDigitKey(int32_t id);
bool IsStatisticsKey(int32_t id);
bool IsRadixCommand(int32_t id);
// Word-size and angle commands.
bool IsModeCommand(int32_t id);
bool IsAngleCommand(int32_t id);
// The number being typed ends (becomes the value) before the command runs.
bool CommandEndsEntry(int32_t id);

// The name of a command without its "CMD_" prefix ("CLEAR_ENTRY"), or empty for an unknown id.
std::string_view CommandName(int32_t id);
// The command of a name, with or without the "CMD_" prefix, in any case; CMD_NONE when unknown.
CommandId CommandFromName(std::string_view name);
