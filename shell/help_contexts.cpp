// help_contexts.cpp: the help context of every control that has one, as data. The context
// ids are the topics' numbers; the popup texts are string-table texts numbered from them.
#include "help_contexts.h"

#include "resource.h"

namespace {

// The main window's controls. The digit keys share two topics (0-9 and A-F).
constexpr HelpContextRow kMainWindowHelpTable[] = {
    {80, 80},    // +/-
    {81, 81},    // C
    {82, 82},    // CE
    {83, 83},    // Backspace
    {84, 84},    // Sta
    {85, 85},    // the decimal point
    {86, 86},    // And
    {87, 87},    // Or
    {88, 88},    // Xor
    {89, 89},    // Lsh
    {90, 90},    // /
    {91, 91},    // *
    {92, 92},    // +
    {93, 93},    // -
    {94, 94},    // Mod
    {95, 95},    // x^y
    {96, 96},    // Int
    {97, 97},    // Not
    {98, 98},    // sin
    {99, 99},    // cos
    {100, 100},  // tan
    {101, 101},  // ln
    {102, 102},  // log
    {103, 103},  // sqrt
    {104, 140},  // x^2
    {105, 104},  // x^3
    {106, 105},  // n!
    {107, 106},  // 1/x
    {108, 107},  // dms
    {109, 108},  // %
    {110, 109},  // F-E
    {111, 110},  // pi
    {112, 111},  // =
    {113, 112},  // MC
    {114, 113},  // MR
    {115, 114},  // MS
    {116, 115},  // M+
    {117, 116},  // Exp
    {118, 117},  // Ave
    {119, 118},  // Sum
    {120, 119},  // s
    {121, 120},  // Dat
    {122, 40},   // (
    {123, 41},   // )
    {124, 48},   // 0
    {125, 48},   // 1
    {126, 48},   // 2
    {127, 48},   // 3
    {128, 48},   // 4
    {129, 48},   // 5
    {130, 48},   // 6
    {131, 48},   // 7
    {132, 48},   // 8
    {133, 48},   // 9
    {134, 65},   // A
    {135, 65},   // B
    {136, 65},   // C (the digit)
    {137, 65},   // D
    {138, 65},   // E
    {139, 65},   // F
    {140, 125},  // Inv
    {141, 126},  // Hyp
    {306, 124},  // 十六进制
    {307, 123},  // 十进制
    {308, 122},  // 八进制
    {309, 121},  // 二进制
    {310, 20},   // 四字
    {311, 21},   // 双字
    {312, 22},   // 单字
    {313, 23},   // 字节
    {314, 127},  // 角度
    {315, 128},  // 弧度
    {316, 129},  // 梯度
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

DWORD HelpContextFor(int controlId) { return HelpContextIn(kMainWindowHelpTable, controlId); }
