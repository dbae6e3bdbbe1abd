// resource.h: the ids of the program's resources, grouped by kind. The command ids of keys and
// menu items are the core's (command_ids.h); they are repeated here as plain numbers because
// the resource compiler reads this file too, and tied to the core's at the end of the file.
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

// Keys of the keypad: owner-drawn buttons 80..139, the Inv and Hyp check boxes 140 and 141.
#define IDC_SIGN 80
#define IDC_CLEAR 81
#define IDC_CLEAR_ENTRY 82
#define IDC_BACKSPACE 83
#define IDC_STATS 84
#define IDC_POINT 85
#define IDC_AND 86
#define IDC_OR 87
#define IDC_XOR 88
#define IDC_LSH 89
#define IDC_DIV 90
#define IDC_MUL 91
#define IDC_ADD 92
#define IDC_SUB 93
#define IDC_MOD 94
#define IDC_POWER 95
#define IDC_INT 96
#define IDC_NOT 97
#define IDC_SIN 98
#define IDC_COS 99
#define IDC_TAN 100
#define IDC_LN 101
#define IDC_LOG 102
#define IDC_SQRT 103
#define IDC_SQUARE 104
#define IDC_CUBE 105
#define IDC_FACTORIAL 106
#define IDC_RECIPROCAL 107
#define IDC_DMS 108
#define IDC_PERCENT 109
#define IDC_FE 110
#define IDC_PI 111
#define IDC_EQUALS 112
#define IDC_MC 113
#define IDC_MR 114
#define IDC_MS 115
#define IDC_MPLUS 116
#define IDC_EXP 117
#define IDC_AVE 118
#define IDC_SUM 119
#define IDC_STDDEV 120
#define IDC_DAT 121
#define IDC_OPEN_PAREN 122
#define IDC_CLOSE_PAREN 123
#define IDC_DIGIT_0 124
#define IDC_DIGIT_1 125
#define IDC_DIGIT_2 126
#define IDC_DIGIT_3 127
#define IDC_DIGIT_4 128
#define IDC_DIGIT_5 129
#define IDC_DIGIT_6 130
#define IDC_DIGIT_7 131
#define IDC_DIGIT_8 132
#define IDC_DIGIT_9 133
#define IDC_DIGIT_A 134
#define IDC_DIGIT_B 135
#define IDC_DIGIT_C 136
#define IDC_DIGIT_D 137
#define IDC_DIGIT_E 138
#define IDC_DIGIT_F 139
#define IDC_INV 140
#define IDC_HYP 141

// Menu commands; 306..316 are also the radio buttons of the scientific layout.
#define IDM_COPY 300
#define IDM_PASTE 301
#define IDM_ABOUT 302
#define IDM_DIGIT_GROUPING 303
#define IDM_VIEW_SCIENTIFIC 304
#define IDM_VIEW_STANDARD 305
#define IDM_HEX 306
#define IDM_DEC 307
#define IDM_OCT 308
#define IDM_BIN 309
#define IDM_QWORD 310
#define IDM_DWORD 311
#define IDM_WORD 312
#define IDM_BYTE 313
#define IDM_DEGREES 314
#define IDM_RADIANS 315
#define IDM_GRADS 316
#define IDM_HELP_TOPICS 317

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

// The command ids and face texts above are the core's (its key table): a key or menu item whose
// number drifts from its command does not compile. The resource compiler skips this part.
#ifndef RC_INVOKED
#include "key_table.h"
static_assert(IDS_FIRST_KEY_FACE == KeyRowOf(CMD_SIGN)->faceTextId);
static_assert(IDS_POINT_FACE == KeyRowOf(CMD_POINT)->faceTextId);
static_assert(IDC_SIGN == CMD_SIGN);
static_assert(IDC_CLEAR == CMD_CLEAR);
static_assert(IDC_CLEAR_ENTRY == CMD_CLEAR_ENTRY);
static_assert(IDC_BACKSPACE == CMD_BACKSPACE);
static_assert(IDC_STATS == CMD_STATS);
static_assert(IDC_POINT == CMD_POINT);
static_assert(IDC_AND == CMD_AND);
static_assert(IDC_OR == CMD_OR);
static_assert(IDC_XOR == CMD_XOR);
static_assert(IDC_LSH == CMD_LSH);
static_assert(IDC_DIV == CMD_DIV);
static_assert(IDC_MUL == CMD_MUL);
static_assert(IDC_ADD == CMD_ADD);
static_assert(IDC_SUB == CMD_SUB);
static_assert(IDC_MOD == CMD_MOD);
static_assert(IDC_POWER == CMD_POWER);
static_assert(IDC_INT == CMD_INT);
static_assert(IDC_NOT == CMD_NOT);
static_assert(IDC_SIN == CMD_SIN);
static_assert(IDC_COS == CMD_COS);
static_assert(IDC_TAN == CMD_TAN);
static_assert(IDC_LN == CMD_LN);
static_assert(IDC_LOG == CMD_LOG);
static_assert(IDC_SQRT == CMD_SQRT);
static_assert(IDC_SQUARE == CMD_SQUARE);
static_assert(IDC_CUBE == CMD_CUBE);
static_assert(IDC_FACTORIAL == CMD_FACTORIAL);
static_assert(IDC_RECIPROCAL == CMD_RECIPROCAL);
static_assert(IDC_DMS == CMD_DMS);
static_assert(IDC_PERCENT == CMD_PERCENT);
static_assert(IDC_FE == CMD_FE);
static_assert(IDC_PI == CMD_PI);
static_assert(IDC_EQUALS == CMD_EQUALS);
static_assert(IDC_MC == CMD_MC);
static_assert(IDC_MR == CMD_MR);
static_assert(IDC_MS == CMD_MS);
static_assert(IDC_MPLUS == CMD_MPLUS);
static_assert(IDC_EXP == CMD_EXP);
static_assert(IDC_AVE == CMD_AVE);
static_assert(IDC_SUM == CMD_SUM);
static_assert(IDC_STDDEV == CMD_STDDEV);
static_assert(IDC_DAT == CMD_DAT);
static_assert(IDC_OPEN_PAREN == CMD_OPEN_PAREN);
static_assert(IDC_CLOSE_PAREN == CMD_CLOSE_PAREN);
static_assert(IDC_DIGIT_0 == CMD_DIGIT_0);
static_assert(IDC_DIGIT_1 == CMD_DIGIT_1);
static_assert(IDC_DIGIT_2 == CMD_DIGIT_2);
static_assert(IDC_DIGIT_3 == CMD_DIGIT_3);
static_assert(IDC_DIGIT_4 == CMD_DIGIT_4);
static_assert(IDC_DIGIT_5 == CMD_DIGIT_5);
static_assert(IDC_DIGIT_6 == CMD_DIGIT_6);
static_assert(IDC_DIGIT_7 == CMD_DIGIT_7);
static_assert(IDC_DIGIT_8 == CMD_DIGIT_8);
static_assert(IDC_DIGIT_9 == CMD_DIGIT_9);
static_assert(IDC_DIGIT_A == CMD_DIGIT_A);
static_assert(IDC_DIGIT_B == CMD_DIGIT_B);
static_assert(IDC_DIGIT_C == CMD_DIGIT_C);
static_assert(IDC_DIGIT_D == CMD_DIGIT_D);
static_assert(IDC_DIGIT_E == CMD_DIGIT_E);
static_assert(IDC_DIGIT_F == CMD_DIGIT_F);
static_assert(IDC_INV == CMD_INV);
static_assert(IDC_HYP == CMD_HYP);
static_assert(IDM_COPY == CMD_COPY);
static_assert(IDM_PASTE == CMD_PASTE);
static_assert(IDM_ABOUT == CMD_ABOUT);
static_assert(IDM_DIGIT_GROUPING == CMD_DIGIT_GROUPING);
static_assert(IDM_VIEW_SCIENTIFIC == CMD_SCIENTIFIC);
static_assert(IDM_VIEW_STANDARD == CMD_STANDARD);
static_assert(IDM_HEX == CMD_HEX);
static_assert(IDM_DEC == CMD_DEC);
static_assert(IDM_OCT == CMD_OCT);
static_assert(IDM_BIN == CMD_BIN);
static_assert(IDM_QWORD == CMD_QWORD);
static_assert(IDM_DWORD == CMD_DWORD);
static_assert(IDM_WORD == CMD_WORD);
static_assert(IDM_BYTE == CMD_BYTE);
static_assert(IDM_DEGREES == CMD_DEGREES);
static_assert(IDM_RADIANS == CMD_RADIANS);
static_assert(IDM_GRADS == CMD_GRADS);
static_assert(IDM_HELP_TOPICS == CMD_HELP_TOPICS);
#endif
