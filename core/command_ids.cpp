// command_ids.cpp: the names of the commands.
#include "command_ids.h"

#include <cctype>
#include <string>

namespace {

struct NamedCommand {
  CommandId id;
  std::string_view name;
};

constexpr NamedCommand kCommands[] = {
    {CMD_SIGN, "SIGN"}, {CMD_CLEAR, "CLEAR"}, {CMD_CLEAR_ENTRY, "CLEAR_ENTRY"},
    {CMD_BACKSPACE, "BACKSPACE"}, {CMD_STATS, "STATS"}, {CMD_POINT, "POINT"},
    {CMD_AND, "AND"}, {CMD_OR, "OR"}, {CMD_XOR, "XOR"}, {CMD_LSH, "LSH"},
    {CMD_DIV, "DIV"}, {CMD_MUL, "MUL"}, {CMD_ADD, "ADD"}, {CMD_SUB, "SUB"},
    {CMD_MOD, "MOD"}, {CMD_POWER, "POWER"}, {CMD_INT, "INT"}, {CMD_NOT, "NOT"},
    {CMD_SIN, "SIN"}, {CMD_COS, "COS"}, {CMD_TAN, "TAN"}, {CMD_LN, "LN"},
    {CMD_LOG, "LOG"}, {CMD_SQRT, "SQRT"}, {CMD_SQUARE, "SQUARE"}, {CMD_CUBE, "CUBE"},
    {CMD_FACTORIAL, "FACTORIAL"}, {CMD_RECIPROCAL, "RECIPROCAL"}, {CMD_DMS, "DMS"},
    {CMD_PERCENT, "PERCENT"}, {CMD_FE, "FE"}, {CMD_PI, "PI"}, {CMD_EQUALS, "EQUALS"},
    {CMD_MC, "MC"}, {CMD_MR, "MR"}, {CMD_MS, "MS"}, {CMD_MPLUS, "MPLUS"},
    {CMD_EXP, "EXP"}, {CMD_AVE, "AVE"}, {CMD_SUM, "SUM"}, {CMD_STDDEV, "STDDEV"},
    {CMD_DAT, "DAT"}, {CMD_OPEN_PAREN, "OPEN_PAREN"}, {CMD_CLOSE_PAREN, "CLOSE_PAREN"},
    {CMD_DIGIT_0, "DIGIT_0"}, {CMD_DIGIT_1, "DIGIT_1"}, {CMD_DIGIT_2, "DIGIT_2"},
    {CMD_DIGIT_3, "DIGIT_3"}, {CMD_DIGIT_4, "DIGIT_4"}, {CMD_DIGIT_5, "DIGIT_5"},
    {CMD_DIGIT_6, "DIGIT_6"}, {CMD_DIGIT_7, "DIGIT_7"}, {CMD_DIGIT_8, "DIGIT_8"},
    {CMD_DIGIT_9, "DIGIT_9"}, {CMD_DIGIT_A, "DIGIT_A"}, {CMD_DIGIT_B, "DIGIT_B"},
    {CMD_DIGIT_C, "DIGIT_C"}, {CMD_DIGIT_D, "DIGIT_D"}, {CMD_DIGIT_E, "DIGIT_E"},
    {CMD_DIGIT_F, "DIGIT_F"}, {CMD_INV, "INV"}, {CMD_HYP, "HYP"},
    {CMD_COPY, "COPY"}, {CMD_PASTE, "PASTE"}, {CMD_ABOUT, "ABOUT"},
    {CMD_DIGIT_GROUPING, "DIGIT_GROUPING"}, {CMD_SCIENTIFIC, "SCIENTIFIC"},
    {CMD_STANDARD, "STANDARD"}, {CMD_HEX, "HEX"}, {CMD_DEC, "DEC"}, {CMD_OCT, "OCT"},
    {CMD_BIN, "BIN"}, {CMD_QWORD, "QWORD"}, {CMD_DWORD, "DWORD"}, {CMD_WORD, "WORD"},
    {CMD_BYTE, "BYTE"}, {CMD_DEGREES, "DEGREES"}, {CMD_RADIANS, "RADIANS"},
    {CMD_GRADS, "GRADS"}, {CMD_HELP_TOPICS, "HELP_TOPICS"},
};

}  // namespace

std::string_view CommandName(int32_t id) {
  for (const NamedCommand& command : kCommands) {
    if (command.id == id) return command.name;
  }
  return {};
}

CommandId CommandFromName(std::string_view name) {
  std::string upper;
  for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string_view wanted = upper;
  if (wanted.substr(0, 4) == "CMD_") wanted.remove_prefix(4);
  for (const NamedCommand& command : kCommands) {
    if (command.name == wanted) return command.id;
  }
  return CMD_NONE;
}
