// help_contexts.h: which help context each control has: the main window's controls and the
// statistics box's, as tables of (control id, context id) rows.
#pragma once

#include <windows.h>

// One row of a help table. An array of rows ended by {0, 0} is laid out exactly as WinHelp
// reads a HELP_WM_HELP or HELP_CONTEXTMENU table: pairs of 32-bit values ended by zeros.
struct HelpContextRow {
  DWORD controlId;
  DWORD contextId;
};
static_assert(sizeof(HelpContextRow) == 2 * sizeof(DWORD), "a row is two 32-bit values");

// The statistics box's table, ended by {0, 0}.
extern const HelpContextRow kStatisticsHelpTable[];

// Context id of a control of the main window (either layout); 0 for the others.
DWORD HelpContextFor(int controlId);
// Context id of `controlId` in a table ended by {0, 0}; 0 when the table lacks it.
DWORD HelpContextIn(const HelpContextRow* table, int controlId);
