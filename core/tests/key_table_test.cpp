// key_table_test.cpp: the key table answers every question about a command id as the ranges,
// lists and tables it replaced did. Those are kept below, as they were, as the reference; every
// id from 0 to 400 (and a few outside) goes through both.
#include "key_table.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "command_ids.h"
#include "core_state.h"
#include "paste.h"

namespace {

// ---- The reference: the predicates and tables before the key table ----

bool OldIsBinaryOperator(int32_t id) { return id >= CMD_AND && id <= CMD_POWER; }
bool OldIsFunctionKey(int32_t id) { return id >= CMD_INT && id <= CMD_PERCENT; }
bool OldIsDigitKey(int32_t id) { return id >= CMD_DIGIT_0 && id <= CMD_DIGIT_F; }
bool OldIsStatisticsKey(int32_t id) { return id >= CMD_AVE && id <= CMD_DAT; }
bool OldIsRadixCommand(int32_t id) { return id >= CMD_HEX && id <= CMD_BIN; }
bool OldIsModeCommand(int32_t id) { return id >= CMD_QWORD && id <= CMD_GRADS; }
// Shares its upper end with OldIsModeCommand, so the two ranges are nested: an angle command is a
// mode command too, and the walk expects both predicates to say yes for it.
bool OldIsAngleCommand(int32_t id) { return id >= CMD_DEGREES && id <= CMD_GRADS; }

// The processor's entry boundary.
bool OldEndsEntry(int32_t id) {
  // The first two ranges are kept apart because CMD_EXP lies between them. Exp carries on the
  // number being typed, as do the digits and the point, so none of these may answer true here.
  return (id >= CMD_AND && id <= CMD_MPLUS) || (id >= CMD_AVE && id <= CMD_CLOSE_PAREN) ||
         id == CMD_INV || id == CMD_HYP || (id >= CMD_HEX && id <= CMD_GRADS) || id == CMD_PASTE;
}

// The function keys after which Inv, and Hyp, are turned off.
bool OldClearsInv(int32_t id) {
  // A list rather than a range: CMD_NOT, CMD_SQRT, CMD_FACTORIAL, CMD_RECIPROCAL and CMD_PERCENT
  // are absent and leave Inv as it is.
  return id == CMD_INT || id == CMD_SIN || id == CMD_COS || id == CMD_TAN || id == CMD_LN ||
         id == CMD_LOG || id == CMD_SQUARE || id == CMD_CUBE || id == CMD_DMS;
}
// All three ids are also in OldClearsInv, so a key that turns Hyp off turns Inv off as well.
bool OldClearsHyp(int32_t id) { return id == CMD_SIN || id == CMD_COS || id == CMD_TAN; }

// The window's key drawing: owner-drawn keys 80..139, face text id - 80, and their colours.
bool OldOwnerDrawn(int32_t id) { return id >= CMD_SIGN && id <= CMD_DIGIT_F; }
FaceColour OldKeyColour(int32_t id, Layout layout) {
  // Has to come before the switch, which lists CMD_RECIPROCAL among the magenta keys. It is the
  // one key whose colour depends on the layout.
  if (id == CMD_RECIPROCAL && layout == Layout::kStandard) return FaceColour::kBlue;
  switch (id) {
    case CMD_CLEAR: case CMD_CLEAR_ENTRY: case CMD_BACKSPACE:
    case CMD_AND: case CMD_OR: case CMD_XOR: case CMD_LSH:
    case CMD_DIV: case CMD_MUL: case CMD_ADD: case CMD_SUB: case CMD_MOD:
    case CMD_INT: case CMD_NOT: case CMD_EQUALS:
    case CMD_MC: case CMD_MR: case CMD_MS: case CMD_MPLUS:
      return FaceColour::kRed;
    case CMD_POWER: case CMD_SIN: case CMD_COS: case CMD_TAN: case CMD_LN: case CMD_LOG:
    case CMD_SQUARE: case CMD_CUBE: case CMD_FACTORIAL: case CMD_RECIPROCAL: case CMD_DMS:
    case CMD_FE: case CMD_EXP: case CMD_OPEN_PAREN: case CMD_CLOSE_PAREN:
      return FaceColour::kMagenta;
    default:
      // Takes in the digits and the other keys not listed, but also ids that are no key at all.
      // The caller therefore has to ask OldOwnerDrawn first.
      return FaceColour::kBlue;
  }
}

// The window's help contexts of the commands' controls (the indicators and the display, 401 to
// 403, stay the window's own).
struct OldHelpRow {
  int32_t controlId, contextId;
};
// Contexts do not simply follow ids. Id 104 has context 140, ids 105 to 121 have the number one
// below their own, 124 to 133 all share 48, and 134 to 139 all share 65.
constexpr OldHelpRow kOldHelpTable[] = {
    {80, 80},   {81, 81},   {82, 82},   {83, 83},   {84, 84},   {85, 85},   {86, 86},
    {87, 87},   {88, 88},   {89, 89},   {90, 90},   {91, 91},   {92, 92},   {93, 93},
    {94, 94},   {95, 95},   {96, 96},   {97, 97},   {98, 98},   {99, 99},   {100, 100},
    {101, 101}, {102, 102}, {103, 103}, {104, 140}, {105, 104}, {106, 105}, {107, 106},
    {108, 107}, {109, 108}, {110, 109}, {111, 110}, {112, 111}, {113, 112}, {114, 113},
    {115, 114}, {116, 115}, {117, 116}, {118, 117}, {119, 118}, {120, 119}, {121, 120},
    {122, 40},  {123, 41},  {124, 48},  {125, 48},  {126, 48},  {127, 48},  {128, 48},
    {129, 48},  {130, 48},  {131, 48},  {132, 48},  {133, 48},  {134, 65},  {135, 65},
    {136, 65},  {137, 65},  {138, 65},  {139, 65},  {140, 125}, {141, 126}, {306, 124},
    {307, 123}, {308, 122}, {309, 121}, {310, 20},  {311, 21},  {312, 22},  {313, 23},
    {314, 127}, {315, 128}, {316, 129},
};
int32_t OldHelpContext(int32_t id) {
  for (const OldHelpRow& row : kOldHelpTable) {
    if (row.controlId == id) return row.contextId;
  }
  // 0 stands for no help context. A key row whose id is missing from the table must hold 0 to
  // match.
  return 0;
}

// The command names.
struct OldName {
  int32_t id;
  std::string_view name;
};
// The names leave out the CMD_ prefix. The length of this table is also the expected number of
// distinct names and of key rows, so a command added to the key table needs a row here too.
constexpr OldName kOldNames[] = {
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
std::string_view OldCommandName(int32_t id) {
  for (const OldName& command : kOldNames) {
    if (command.id == id) return command.name;
  }
  // An empty name means that the id is no command; the names test relies on this to skip such ids.
  return {};
}

// The paste table, in its old order.
constexpr int32_t kColon = 128;
// A code of 128 or more is a character that follows a colon, so one number holds both forms: 'Q'
// is 81 and a colon with 'Q' is 128 + 81 = 209. ASCII ends at 127, so the two halves cannot
// collide. CMD_CLEAR has both of these codes, so a command id does not identify a row.
constexpr PasteCode kOldPasteTable[] = {
    {'0', CMD_DIGIT_0}, {'1', CMD_DIGIT_1}, {'2', CMD_DIGIT_2}, {'3', CMD_DIGIT_3},
    {'4', CMD_DIGIT_4}, {'5', CMD_DIGIT_5}, {'6', CMD_DIGIT_6}, {'7', CMD_DIGIT_7},
    {'8', CMD_DIGIT_8}, {'9', CMD_DIGIT_9}, {'A', CMD_DIGIT_A}, {'B', CMD_DIGIT_B},
    {'C', CMD_DIGIT_C}, {'D', CMD_DIGIT_D}, {'E', CMD_DIGIT_E}, {'F', CMD_DIGIT_F},
    {'!', CMD_FACTORIAL}, {'S', CMD_SIN}, {'O', CMD_COS}, {'T', CMD_TAN},
    {'R', CMD_RECIPROCAL}, {'Y', CMD_POWER}, {'#', CMD_CUBE}, {'@', CMD_SQUARE},
    {'M', CMD_DEGREES}, {'N', CMD_LN}, {'L', CMD_LOG}, {'V', CMD_FE}, {'X', CMD_EXP},
    {'I', CMD_INV}, {'H', CMD_HYP}, {'P', CMD_PI}, {'/', CMD_DIV}, {'*', CMD_MUL},
    {'%', CMD_MOD}, {'-', CMD_SUB}, {'=', CMD_EQUALS}, {'+', CMD_ADD}, {'&', CMD_AND},
    {'|', CMD_OR}, {'^', CMD_XOR}, {'~', CMD_NOT}, {';', CMD_INT}, {'<', CMD_LSH},
    {'(', CMD_OPEN_PAREN}, {')', CMD_CLOSE_PAREN}, {'\\', CMD_DAT}, {'Q', CMD_CLEAR},
    {kColon + 'Q', CMD_CLEAR}, {kColon + 'S', CMD_STATS}, {kColon + 'M', CMD_MS},
    {kColon + 'P', CMD_MPLUS}, {kColon + 'C', CMD_MC}, {kColon + 'R', CMD_MR},
    {kColon + 'A', CMD_AVE}, {kColon + 'T', CMD_SUM}, {kColon + 'D', CMD_STDDEV},
    {kColon + '2', CMD_DWORD}, {kColon + '3', CMD_RADIANS}, {kColon + '4', CMD_GRADS},
    {kColon + '5', CMD_HEX}, {kColon + '6', CMD_DEC}, {kColon + '7', CMD_OCT},
    {kColon + '8', CMD_BIN}, {kColon + '9', CMD_SIGN}, {kColon + '<', CMD_QWORD},
};
int32_t OldPasteCommandOfCode(int32_t code) {
  for (const PasteCode& row : kOldPasteTable) {
    if (row.code == code) return row.commandId;
  }
  // CMD_NONE is the answer for a code that types nothing, and the new lookup has to give the same
  // for every gap in the table.
  return CMD_NONE;
}

// ---- The walk ----

// Every id of 0..400, and some that no table may take for a row.
std::vector<int32_t> IdsToWalk() {
  // None of these eight ids lies in 0..400, so the walk visits 409 ids, each once. The names test
  // needs that: an id visited twice would be reported as a repeated name.
  std::vector<int32_t> ids = {-1, -300, 401, 402, 403, 1000, 65535, 1 << 20};
  for (int32_t id = 0; id <= 400; ++id) ids.push_back(id);
  return ids;
}

TEST(KeyTableTest, GroupsAndTheEntryBoundaryAnswerAsTheOldRangesDid) {
  for (const int32_t id : IdsToWalk()) {
    SCOPED_TRACE("id " + std::to_string(id));
    EXPECT_EQ(IsBinaryOperator(id), OldIsBinaryOperator(id));
    EXPECT_EQ(IsFunctionKey(id), OldIsFunctionKey(id));
    EXPECT_EQ(IsDigitKey(id), OldIsDigitKey(id));
    EXPECT_EQ(IsStatisticsKey(id), OldIsStatisticsKey(id));
    EXPECT_EQ(IsRadixCommand(id), OldIsRadixCommand(id));
    EXPECT_EQ(IsModeCommand(id), OldIsModeCommand(id));
    EXPECT_EQ(IsAngleCommand(id), OldIsAngleCommand(id));
    EXPECT_EQ(CommandEndsEntry(id), OldEndsEntry(id));
  }
}

TEST(KeyTableTest, FunctionKeysClearInvAndHypAsBefore) {
  for (const int32_t id : IdsToWalk()) {
    const KeyRow* row = KeyRowOf(id);
    // An id without a row gives a null pointer, which counts as clearing nothing; the test for
    // null must come first, before the row is read.
    EXPECT_EQ(row != nullptr && row->ClearsInv(), OldClearsInv(id)) << "id " << id;
    EXPECT_EQ(row != nullptr && row->ClearsHyp(), OldClearsHyp(id)) << "id " << id;
  }
}

TEST(KeyTableTest, DrawnKeysFacesColoursAndHelpContextsAreTheWindowsOldOnes) {
  for (const int32_t id : IdsToWalk()) {
    SCOPED_TRACE("id " + std::to_string(id));
    const KeyRow* row = KeyRowOf(id);
    EXPECT_EQ(row != nullptr && row->OwnerDrawn(), OldOwnerDrawn(id));
    EXPECT_EQ(row == nullptr ? 0 : row->helpContext, OldHelpContext(id));
    // Ids that are not drawn are not compared with OldKeyColour, which would call them blue; the
    // key table has to answer kNone for them.
    if (!OldOwnerDrawn(id)) {
      EXPECT_EQ(KeyFaceColour(id, Layout::kScientific), FaceColour::kNone);
      continue;
    }
    // Face texts are numbered from the first drawn key: CMD_SIGN has 0, and CMD_DIGIT_F, id 139,
    // has 139 - 80 = 59.
    EXPECT_EQ(row->faceTextId, id - CMD_SIGN);
    EXPECT_FALSE(row->face.empty());
    // Both layouts are needed because the reciprocal key is magenta in the scientific one and blue
    // in the standard one.
    for (const Layout layout : {Layout::kScientific, Layout::kStandard}) {
      EXPECT_EQ(KeyFaceColour(id, layout), OldKeyColour(id, layout))
          << (layout == Layout::kStandard ? "standard" : "scientific");
    }
  }
}

TEST(KeyTableTest, NamesAreTheOldNamesBothWays) {
  std::set<std::string_view> names;
  for (const int32_t id : IdsToWalk()) {
    EXPECT_EQ(CommandName(id), OldCommandName(id)) << "id " << id;
    const std::string_view name = CommandName(id);
    if (name.empty()) continue;
    // The insertion fails if an earlier id had the same name. Two ids with one name could not both
    // be found again by CommandFromName.
    EXPECT_TRUE(names.insert(name).second) << name << " twice";
    EXPECT_EQ(CommandFromName(name), id) << name;
    // The lookup also has to accept the prefix, here in lower case: "cmd_SIN" must give the same
    // id as "SIN".
    EXPECT_EQ(CommandFromName("cmd_" + std::string(name)), id) << name;
  }
  // Shows that the walk reached every old name. A command with an id outside the walked ones would
  // otherwise go unchecked without any failure.
  EXPECT_EQ(names.size(), std::size(kOldNames));
  // CMD_NONE is the answer for no match, so "NONE" must not turn up as the name of a command, and
  // an empty text must not match an id without a name.
  EXPECT_EQ(CommandFromName("NONE"), CMD_NONE);
  EXPECT_EQ(CommandFromName(""), CMD_NONE);
}

TEST(KeyTableTest, EveryPasteCodeTypesTheOldCommand) {
  // Runs from -1 to 257: plain characters are 0 to 127, those after a colon 128 to 255, and one
  // code below and two above must find nothing.
  for (int32_t code = -1; code <= 2 * kColon + 1; ++code) {
    EXPECT_EQ(PasteCommandOfCode(code), OldPasteCommandOfCode(code)) << "code " << code;
  }
  // The same rows, in the order of the key table rather than the old one.
  std::set<std::pair<int32_t, int32_t>> oldRows, newRows;
  // Sets make the comparison independent of row order. They hold pairs because CMD_CLEAR appears
  // under two codes.
  for (const PasteCode& row : kOldPasteTable) oldRows.insert({row.code, row.commandId});
  for (const PasteCode& row : PasteTable()) newRows.insert({row.code, row.commandId});
  EXPECT_EQ(newRows, oldRows);
  // A set drops repeated rows, so a row listed twice in the new table shows up only in this count.
  EXPECT_EQ(PasteTable().size(), std::size(kOldPasteTable));
}

TEST(KeyTableTest, EveryCommandHasOneRowFoundByItsId) {
  for (const KeyRow& row : kKeyRows) {
    // Compares addresses, so of two rows with the same id at least one would fail. The loop
    // variable has to stay a reference, as a copy would have an address of its own.
    EXPECT_EQ(KeyRowOf(row.id), &row) << row.name;
  }
  EXPECT_EQ(kKeyRows.size(), std::size(kOldNames));
}

}  // namespace
