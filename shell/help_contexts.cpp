// help_contexts.cpp: the help context of every control that has one, as data: the commands'
// rows of the key table and the rows below. The context ids are the topics' numbers; the popup
// texts are string-table texts numbered from them.
#include "help_contexts.h"

#include "key_table.h"
#include "resource.h"

namespace {

// The main window's controls that are no command: the commands' keys, check boxes and radio
// buttons take their topics from the key table.
constexpr HelpContextRow kIndicatorHelpTable[] = {
    {IDC_MEMORY, 130},
    {IDC_PARENTHESES, 131},
    {IDC_DISPLAY, 9},
    {0, 0},
};

}  // namespace

// The "n=" label and the count share one topic.
const HelpContextRow kStatisticsHelpTable[] = {
    {IDC_STAT_LIST, 401},  {IDC_STAT_CAD, 405},         {IDC_STAT_CD, 404},
    {IDC_STAT_LOAD, 403},  {IDC_STAT_RET, 402},         {IDC_STAT_COUNT_LABEL, 406},
    {IDC_STAT_COUNT, 406}, {0, 0},
};

DWORD HelpContextIn(const HelpContextRow* table, int controlId) {
  // Control id 0 would match the end row; no control of ours has it.
  if (controlId <= 0) return 0;
  for (const HelpContextRow* row = table; row->controlId != 0; ++row) {
    if (row->controlId == static_cast<DWORD>(controlId)) return row->contextId;
  }
  return 0;
}

DWORD HelpContextFor(int controlId) {
  const KeyRow* key = KeyRowOf(controlId);
  if (key != nullptr) return static_cast<DWORD>(key->helpContext);
  return HelpContextIn(kIndicatorHelpTable, controlId);
}
