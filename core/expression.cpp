// expression.cpp: the pending expression (left operand and operator) with its precedence stack
// and parenthesis stack, evaluated as keys arrive.
#include "expression.h"

#include <utility>

#include "command_ids.h"
#include "core_state.h"
#include "display.h"
#include "shift_count.h"

namespace {

struct PrecedenceEntry {
  int32_t op;
  int32_t precedence;
};

constexpr PrecedenceEntry kPrecedenceTable[] = {
    {0, 0},       {CMD_OR, 0},  {CMD_XOR, 0},  {CMD_AND, 1},   {CMD_ADD, 2},   {CMD_SUB, 2},
    {OP_RSH, 3},  {CMD_LSH, 3}, {CMD_MOD, 3},  {CMD_DIV, 3},   {CMD_MUL, 3},   {CMD_POWER, 4},
};

void Push() {
  if (core.precedenceDepth == kStackSlots) {
    Port().Beep();  // the pending operator and its left operand are lost
    return;
  }
  const int32_t slot = ++core.precedenceDepth;
  core.valueStack[static_cast<size_t>(slot)] = RatCopy(*core.lastValue);
  core.opStack[static_cast<size_t>(slot)] = core.pendingOp;
}

// pendingOp and lastValue from the top slot.
void Pop() {
  const size_t slot = static_cast<size_t>(core.precedenceDepth--);
  core.pendingOp = core.opStack[slot];
  core.lastValue = SlotValue(core.valueStack[slot]);
}

void ShowParenthesisIndicator() {
  Port().SetControlText(kParenthesisIndicator,
                            core.parenDepth == 0 ? std::u16string()
                                                 : u"(=" + FormatCount(static_cast<uint32_t>(core.parenDepth)));
}

}  // namespace

int32_t Precedence(int32_t op) {
  for (const PrecedenceEntry& entry : kPrecedenceTable) {
    if (entry.op == op) return entry.precedence;
  }
  return 0;
}

std::u16string FormatCount(uint32_t n) {
  std::u16string digits;
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + n % 10));
    n /= 10;
  } while (n != 0);
  return digits;
}

namespace {

// right = left OP right, raising the engine's errors.
void ComputeBinary(int32_t op, Rational& right, const Rational& left) {
  switch (op) {
    // These work on the right operand in place with the left one as argument.
    case CMD_AND: RatAnd(right, left); break;
    case CMD_OR: RatOr(right, left); break;
    case CMD_XOR: RatXor(right, left); break;
    case CMD_MUL: RatMul(right, left); break;
    case CMD_ADD: RatAdd(right, left); break;
    case CMD_SUB:
      RatSub(right, left);  // right - left, negated
      RatNegate(right);
      break;
    // These work on a copy of the left operand with the right one as argument; after a
    // failure the right operand holds that copy as far as the operation got.
    case CMD_LSH:
    case OP_RSH:
    case CMD_DIV:
    case CMD_MOD:
    case CMD_POWER: {
      const bool shift = op == CMD_LSH || op == OP_RSH;
      RationalPtr argument = shift ? ShiftCountOf(op, right) : RatCopy(right);
      RationalPtr leftCopy = RatCopy(left);
      RatSwap(right, *leftCopy);
      switch (op) {
        case CMD_LSH: RatShiftLeft(right, *argument); break;
        case OP_RSH: RatShiftRight(right, *argument); break;
        case CMD_DIV: RatDiv(right, *argument); break;
        case CMD_MOD: RatRem(right, *argument); break;
        default:
          if (core.invActive) {
            core.invActive = false;
            SetKeyCheck(CMD_INV, false);
            RoundedRoot(right, *argument);
          } else {
            RoundedPow(right, *argument);
          }
          break;
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

// A failed operation leaves `right` as the operation left it and shows the error; the key that
// ran it goes on with its remaining steps (the new operator still becomes pending), so CE
// keeps the expression and C clears it.
void ApplyBinary(int32_t op, Rational& right, const Rational& left) {
  ShowEngineErrorOf([&] { ComputeBinary(op, right, left); });
}

void EvaluateOperatorKey(int32_t id) {
  if (core.invActive && id == CMD_LSH) {
    core.invActive = false;
    SetKeyCheck(CMD_INV, false);
    id = OP_RSH;
  }
  if (IsBinaryOperator(core.previousCommand)) {
    core.pendingOp = id;  // the new operator replaces the old one
    return;
  }
  if (core.operatorPending) {
    for (;;) {
      if (Precedence(id) > Precedence(core.pendingOp) && coreSettings.layout == Layout::kScientific) {
        Push();
        break;
      }
      ApplyBinary(core.pendingOp, *core.currentValue, *core.lastValue);
      const int32_t d = core.precedenceDepth;
      if (d == 0 || core.opStack[static_cast<size_t>(d)] == 0) {
        if (!core.errorState) RefreshDisplay();
        break;
      }
      Pop();
    }
  }
  core.lastValue = RatCopy(*core.currentValue);
  core.currentValue = Zero();
  core.pendingOp = id;
  core.operatorPending = true;
  core.newOperand = true;
}

void EvaluateEquals() {
  if (IsBinaryOperator(core.previousCommand)) core.currentValue = RatCopy(*core.lastValue);
  for (;;) {
    if (core.pendingOp != 0) {
      if (core.newOperand) {
        core.repeatOperand = RatCopy(*core.currentValue);
      } else {
        core.currentValue = core.repeatOperand ? RatCopy(*core.repeatOperand) : Zero();
      }
      ApplyBinary(core.pendingOp, *core.currentValue, *core.lastValue);
      core.lastValue = RatCopy(*core.currentValue);
      if (!core.errorState) RefreshDisplay();
      core.newOperand = false;
    } else if (!core.errorState) {
      RefreshDisplay();
    }
    if (core.precedenceDepth > 0 && coreSettings.layout == Layout::kScientific) {
      Pop();
      core.newOperand = true;
      continue;
    }
    break;
  }
  core.operatorPending = false;
}

void OpenParenthesis() {
  if (core.parenDepth == kStackSlots || core.precedenceDepth == kStackSlots) {
    Port().Beep();
    return;
  }
  const size_t p = static_cast<size_t>(core.parenDepth++);
  core.parenValueStack[p] = RatCopy(*core.lastValue);
  core.parenOpStack[p] = core.pendingOp;
  core.opStack[static_cast<size_t>(++core.precedenceDepth)] = 0;  // marker
  core.lastValue = Zero();
  core.lastCommand = CMD_NONE;
  core.pendingOp = CMD_ADD;  // ( x ) is evaluated as 0 + x
  ShowParenthesisIndicator();
  Port().SetControlText(kDisplay, std::u16string(static_cast<size_t>(core.parenDepth), u'('));
  EmptyDisplayCache();
  core.operatorPending = false;
}

void CloseParenthesis() {
  const int32_t d = core.precedenceDepth;
  if (core.parenDepth == 0 || (d == kStackSlots && core.opStack[static_cast<size_t>(d)] != 0)) {
    Port().Beep();
    return;
  }
  for (;;) {
    ApplyBinary(core.pendingOp, *core.currentValue, *core.lastValue);
    if (core.precedenceDepth == 0) break;
    const size_t slot = static_cast<size_t>(core.precedenceDepth--);
    core.pendingOp = core.opStack[slot];
    if (core.pendingOp == 0) break;
    core.lastValue = SlotValue(core.valueStack[slot]);
  }
  const size_t p = static_cast<size_t>(--core.parenDepth);
  core.lastValue = SlotValue(core.parenValueStack[p]);
  core.pendingOp = core.parenOpStack[p];
  core.operatorPending = core.pendingOp != 0;
  ShowParenthesisIndicator();
  if (!core.errorState) RefreshDisplay();
}
