// command_ids.cpp: the names and groups of the commands, read from their rows in the key table.
#include "command_ids.h"

#include <cctype>
#include <string>

#include "key_table.h"

namespace {

// An id without a row belongs to no group, so each predicate built on this answers false for it.
bool InGroup(int32_t id, KeyGroup group) {
  const KeyRow* row = KeyRowOf(id);
  return row != nullptr && row->group == group;
}

}  // namespace

bool IsBinaryOperator(int32_t id) { return InGroup(id, KeyGroup::kBinaryOperator); }
bool IsFunctionKey(int32_t id) { return InGroup(id, KeyGroup::kFunction); }
bool IsDigitKey(int32_t id) { return InGroup(id, KeyGroup::kDigit); }
bool IsStatisticsKey(int32_t id) { return InGroup(id, KeyGroup::kStatistics); }
bool IsRadixCommand(int32_t id) { return InGroup(id, KeyGroup::kRadix); }
// Angle ids satisfy both this and IsAngleCommand; word-size ids satisfy only this one.
bool IsModeCommand(int32_t id) {
  return InGroup(id, KeyGroup::kWordSize) || InGroup(id, KeyGroup::kAngle);
}
bool IsAngleCommand(int32_t id) { return InGroup(id, KeyGroup::kAngle); }

bool CommandEndsEntry(int32_t id) {
  const KeyRow* row = KeyRowOf(id);
  return row != nullptr && row->EndsEntry();
}

std::string_view CommandName(int32_t id) {
  const KeyRow* row = KeyRowOf(id);
  return row == nullptr ? std::string_view{} : row->name;
}

// Upper-cases the name first, so that the prefix test works in any case: "cmd_clear" becomes
// "CMD_CLEAR", then "CLEAR", which is compared with the row names.
CommandId CommandFromName(std::string_view name) {
  std::string upper;
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF.
  for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // A view into upper, which must stay alive and unchanged until the search ends.
  std::string_view wanted = upper;
  if (wanted.substr(0, 4) == "CMD_") wanted.remove_prefix(4);
  for (const KeyRow& row : kKeyRows) {
    if (row.name == wanted) return row.id;
  }
  return CMD_NONE;
}
