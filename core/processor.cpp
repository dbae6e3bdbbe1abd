// processor.cpp: every command enters here; it is recorded, gated by the error state, ends the
// number being typed when it needs its value, and is dispatched to its group.
#include "processor.h"

#include "command_ids.h"
#include "core_state.h"
#include "display.h"
#include "entry.h"
#include "expression.h"
#include "function_keys.h"
#include "layout_keys.h"
#include "modes.h"

namespace {

// Menu commands that touch no value: they are not recorded, so the next key finds the
// operator before them, and they do not render currentValue on the display (after "1+2*" the
// display shows the 2 while the value is already the zero of the next operand). A paste's
// characters run as keys of their own, each recorded and shown as if clicked; the paste around
// them only ends the number being typed (the key table's row of CMD_PASTE). Digit grouping
// only regroups what is shown.
bool LeavesTheKeysAlone(int32_t id) {
  return id == CMD_COPY || id == CMD_PASTE || id == CMD_ABOUT || id == CMD_HELP_TOPICS ||
         id == CMD_DIGIT_GROUPING;
}

bool IsRecorded(int32_t id) {
  return !(id == CMD_INV || id == CMD_HYP || (id >= CMD_HEX && id <= CMD_GRADS) ||
           id == CMD_STATS || id == CMD_FE || id == CMD_MC || id == CMD_BACKSPACE ||
           id == CMD_EXP || LeavesTheKeysAlone(id));
}

void ShowMemoryIndicator() {
  Port().SetControlText(kMemoryIndicator, RatIsZero(*core.memoryValue) ? u"" : u" M");
}

void Beep() { Port().Beep(); }

// Clears Inv when it leaves scope, on every path.
struct InvClearedOnExit {
  InvClearedOnExit() = default;
  InvClearedOnExit(const InvClearedOnExit&) = delete;
  InvClearedOnExit& operator=(const InvClearedOnExit&) = delete;
  ~InvClearedOnExit() {
    core.invActive = false;
    SetKeyCheck(CMD_INV, false);
  }
};

void ClearEntry() {
  core.currentValue = Zero();
  if (coreSettings.layout == Layout::kScientific) {
    core.invActive = false;
    core.hypActive = false;
    SetKeyCheck(CMD_INV, false);
    SetKeyCheck(CMD_HYP, false);
  }
  core.errorState = false;
  EntryReset();
  core.entryActive = true;
  RefreshDisplay();
}

void Clear() {
  core.lastValue = Zero();
  Port().SetControlText(kParenthesisIndicator, u"");
  core.operatorPending = false;
  core.parenDepth = 0;
  core.pendingOp = 0;
  core.previousCommand = CMD_NONE;
  core.lastCommand = CMD_NONE;
  core.precedenceDepth = 0;
  core.feMode = false;
  core.newOperand = true;
  ClearEntry();
}

// The commands that run with the wait cursor.
void OtherCommand(int32_t id) {
  switch (id) {
    case CMD_SIGN:
      if (core.entryActive) {
        EntryToggleSign();
      } else {
        RatNegate(*core.currentValue);
      }
      RefreshDisplay();
      break;
    case CMD_CLEAR:
      Clear();
      break;
    case CMD_CLEAR_ENTRY:
      ClearEntry();
      break;
    case CMD_BACKSPACE:
      if (!core.entryActive) {
        Beep();
      } else {
        EntryBackspace();
        RefreshDisplay();
      }
      break;
    case CMD_STATS:
      if (Port().StatisticsBoxOpen()) {
        Port().FocusStatisticsBox();
      } else {
        Port().OpenStatisticsBox();
      }
      break;
    case CMD_POINT:
      if (EngineRadix == 10 && EntryAddPoint()) {
        RefreshDisplay();
      } else {
        Beep();
      }
      break;
    case CMD_FE:
      core.feMode = !core.feMode;
      RefreshDisplay();
      break;
    case CMD_PI:
      if (EngineRadix != 10) {
        Beep();
        break;
      }
      core.currentValue = RatCopy(core.invActive ? *RAT_TWO_PI : *RAT_PI);
      RefreshDisplay();
      core.invActive = false;
      SetKeyCheck(CMD_INV, false);
      break;
    case CMD_EQUALS:
      EvaluateEquals();
      break;
    case CMD_MC:
      core.memoryValue = Zero();
      ShowMemoryIndicator();
      break;
    case CMD_MS:
      core.memoryValue = RatCopy(*core.currentValue);
      ShowMemoryIndicator();
      break;
    case CMD_MPLUS: {
      // The sum is made on a copy, so that a failure leaves the memory as it was.
      RationalPtr sum = RatCopy(*core.memoryValue);
      RatAdd(*sum, *core.currentValue);
      core.memoryValue = std::move(sum);
      ShowMemoryIndicator();
      break;
    }
    case CMD_MR:
      core.currentValue = RatCopy(*core.memoryValue);
      RefreshDisplay();
      break;
    case CMD_EXP:
      if (core.entryActive && EngineRadix == 10 && EntryStartExponent()) {
        RefreshDisplay();
      } else {
        Beep();
      }
      break;
    case CMD_OPEN_PAREN:
      OpenParenthesis();
      break;
    case CMD_CLOSE_PAREN:
      CloseParenthesis();
      break;
    case CMD_INV:
      core.invActive = !core.invActive;
      SetKeyCheck(CMD_INV, core.invActive);
      break;
    case CMD_HYP:
      core.hypActive = !core.hypActive;
      SetKeyCheck(CMD_HYP, core.hypActive);
      break;
    case CMD_COPY:
    case CMD_PASTE:
    case CMD_ABOUT:
    case CMD_HELP_TOPICS:
      // The display stays as it is (see LeavesTheKeysAlone); Help topics is accepted while an
      // error is shown, and the error text stays until C or CE.
      Port().MenuCommand(id);
      break;
    case CMD_DIGIT_GROUPING:
      Port().MenuCommand(id);
      if (!core.errorState) RegroupDisplay();
      break;
    case CMD_SCIENTIFIC:
    case CMD_STANDARD:
      Port().MenuCommand(id);
      if (!core.errorState) RefreshDisplay();
      break;
    default:
      if (IsModeCommand(id)) ModeCommand(id);
      break;
  }
}

}  // namespace

void ProcessCommand(int32_t commandId) {
  const int32_t id = CommandInLayout(commandId);
  if (IsRecorded(id)) {
    core.previousCommand = core.lastCommand;
    core.lastCommand = id;
  }
  if (core.errorState && id != CMD_CLEAR && id != CMD_CLEAR_ENTRY && id != CMD_HELP_TOPICS) {
    Beep();
    return;
  }
  if (core.entryActive && CommandEndsEntry(id)) {
    core.entryActive = false;
    core.currentValue = EntryToValue();
    RefreshDisplay();
  } else if (!core.entryActive && ((IsDigitKey(id) && id - CMD_DIGIT_0 < EngineRadix) ||
                                     (id == CMD_POINT && EngineRadix == 10))) {
    // A key the radix refuses does not start a new number: it only beeps, and the value
    // shown stays the value the next command uses.
    core.entryActive = true;
    EntryReset();
  }

  if (IsDigitKey(id)) {
    const int32_t digit = id - CMD_DIGIT_0;
    if (digit >= EngineRadix || !EntryAddDigit(digit)) {
      Beep();
    } else {
      RefreshDisplay();
    }
    return;
  }
  if (IsStatisticsKey(id)) {
    if (Port().StatisticsBoxOpen()) {
      // Inv is cleared after the key, also when it fails.
      const InvClearedOnExit clearInv;
      RefreshDisplay();
      Port().StatisticsKey(id);
      if (!core.errorState) RefreshDisplay();
    } else {
      const InvClearedOnExit clearInv;
      Beep();
    }
    return;
  }
  if (IsBinaryOperator(id)) {
    EvaluateOperatorKey(id);
    return;
  }
  if (IsFunctionKey(id)) {
    FunctionKey(id);
    return;
  }
  if (IsRadixCommand(id)) {
    SetRadix(coreSettings.layout == Layout::kStandard ? static_cast<int32_t>(CMD_DEC) : id);
    return;
  }
  const bool cursorTurnedOn = SetWaitCursor(true);
  OtherCommand(id);
  if (cursorTurnedOn) SetWaitCursor(false);
}

namespace {

// Says that a command failed. Saying it may fail in turn (the window's text is copied, and the
// copy can run out of memory); then the message box says it, and if even that fails there is
// nothing left to say it with: nothing leaves ExecuteCommand, whose caller is the window
// procedure, through which no exception may pass.
template <typename Report>
void ReportFailure(const Report& report) noexcept {
  try {
    report();
  } catch (...) {
    try {
      Port().ShowUnknownError();
    } catch (...) {
    }
  }
}

}  // namespace

void ExecuteCommand(int32_t id) {
  const bool watched = id != CMD_ABOUT;
  if (watched) Port().WatchdogBegin();
  try {
    ProcessCommand(id);
  } catch (const EngineError& error) {
    // Every engine error of a command ends here: its text on the display and the error state.
    // The step that failed has not happened; C or CE goes on from the state before it.
    const uint32_t code = error.code();
    ReportFailure([code] {
      SetWaitCursor(false);
      ShowError(code);
    });
  } catch (...) {
    // Not an engine error: our own fault or the C++ runtime's. Said so, never swallowed.
    ReportFailure([] {
      SetWaitCursor(false);
      Port().ShowUnknownError();
    });
  }
  if (watched) {
    ReportFailure([] {
      if (Port().WatchdogEnd()) ShowError(ENGINE_CANCELLED);
    });
  }
}
