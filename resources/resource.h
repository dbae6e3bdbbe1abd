// resource.h: the ids of the program's resources, grouped by kind. The command ids of keys and
// menu items are the core's (command_ids.h); they are repeated here as plain numbers because
// the resource compiler reads this file too.
#pragma once

// Dialog templates.
#define IDD_SCIENTIFIC 101   // main window, scientific layout
#define IDD_STANDARD 102     // main window, standard layout
#define IDD_STATISTICS 103   // the statistics box
#define IDD_LONG_OPERATION 104  // the prompt of the long-operation watchdog

// Accelerator table.
#define IDA_KEYS 105

// Menus.
#define IDM_STANDARD 106     // standard layout; also the class menu
#define IDM_SCIENTIFIC 107   // scientific layout in radix 10 (angle units)
#define IDM_WORD_SIZES 108   // scientific layout outside radix 10 (word sizes)
#define IDM_CONTEXT_HELP 109 // the single "what is this?" item

// Icon.
#define IDI_TESMO 1

// The single item of the context-help menu.
#define IDM_WHATS_THIS 8

// Controls of the main window that are not commands.
#define IDC_MEMORY 401
#define IDC_PARENTHESES 402
#define IDC_DISPLAY 403
#define IDC_SIZE_MARKER 1000

// Controls of the statistics box.
#define IDC_STAT_CD 404
#define IDC_STAT_CAD 405
#define IDC_STAT_LIST 407
#define IDC_STAT_COUNT 408
#define IDC_STAT_COUNT_LABEL 409
#define IDC_STAT_LOAD 410
#define IDC_STAT_RET 411

// Buttons of the long-operation prompt.
#define IDC_CONTINUE 4
#define IDC_STOP 2  // IDCANCEL, so that Esc and the close box stop too

// The system's warning icon (IDI_WARNING) shown in the prompt.
#define IDI_SYSTEM_WARNING 32515

// String table ids.
#define IDS_FIRST_KEY_FACE 0    // face of key k is text k - 80, ids 0..59
#define IDS_POINT_FACE 5
#define IDS_FIRST_ERROR 71      // display errors 71..77
#define IDS_WINHELP_FILE 79
#define IDS_NO_CLIPBOARD 80
#define IDS_NO_MEMORY_FOR_DATA 81
#define IDS_HTMLHELP_FILE 82
#define IDS_APP_NAME 83
#define IDS_NO_MEMORY 84
#define IDS_COUNT 85

// Context-help texts, shown in our own popup when there is no WinHelp file: the text of help
// context c is 1000 + c ("name\nwhat it does, its keyboard key"); 1000 itself (context 0) is
// the text for a control without a topic. Contexts run from 0 to 406.
#define IDS_FIRST_HELP_TEXT 1000
#define IDS_LAST_HELP_TEXT 1406
