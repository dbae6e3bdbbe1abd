// function_keys.cpp: integer part, Not, trigonometric, hyperbolic, logarithmic, power and root
// keys, factorial, reciprocal, degrees-minutes-seconds and percent.
#include "function_keys.h"

#include <utility>

#include "command_ids.h"
#include "core_state.h"
#include "display.h"
#include "key_table.h"

namespace {

// The quotient is built in a copy of one because RatDiv works on its first argument in place and x
// is still needed as the divisor. The swap is reached only when the division succeeds.
void Reciprocal(Rational& x) {
  RationalPtr result = RatCopy(*RAT_ONE);
  RatDiv(*result, x);
  RatSwap(x, *result);
}

// In radix 10 the result is -(int(x) + 1), so 5 becomes -6 and -6 becomes 5. In the other radixes
// the XOR with the word's mask flips its bits: with the 8-bit mask, 5 becomes 250.
void BitNot(Rational& x) {
  if (EngineRadix == 10) {
    RatInt(x);
    RatAdd(x, *RAT_ONE);
    RatNegate(x);
  } else {
    RatXor(x, *core.wordMasks[static_cast<size_t>(core.wordSizeIndex)]);
  }
}

// Decimal degrees to D.MMSSss (k = 60, k' = 100), or back (k = 100, k' = 60).
void DegreesMinutesSeconds(Rational& x, bool inverse) {
  // Forward, 1.5125 gives 0.5125 * 60 = 30.75, then 0.75 * 60 = 45, put together as 1.3045. Back,
  // 0.3045 * 100 = 30.45 and 0.45 * 100 = 45, then 30 + 45/60 = 30.75 and 30.75/60 = 0.5125.
  RationalPtr k = RatFromInt(inverse ? 100 : 60);
  RationalPtr kPrime = RatFromInt(inverse ? 60 : 100);
  RationalPtr f = RatCopy(x);
  RationalPtr whole = RatCopy(x);
  RatInt(*whole);
  RatSub(*f, *whole);
  RatSwap(x, *whole);
  RatMul(*f, *k);
  RationalPtr g = RatCopy(*f);
  RationalPtr fWhole = RatCopy(*f);
  RatInt(*fWhole);
  RatSub(*g, *fWhole);
  f = std::move(fWhole);
  RatMul(*g, *k);
  RatDiv(*g, *kPrime);
  RatAdd(*f, *g);
  RatDiv(*f, *kPrime);
  RatAdd(x, *f);
}

// x becomes that percentage of the left operand: in 200 + 10 the key turns 10 into 20, and "="
// then shows 220. A left operand of zero gives zero.
void Percent(Rational& x) {
  RationalPtr share = RatCopy(*core.lastValue);
  RationalPtr hundred = RatFromInt(100);
  RatDiv(*share, *hundred);
  RatMul(x, *share);
}

// A refusal only beeps and sets no error state, so FunctionKey still goes through its remaining
// steps with x unchanged.
bool DecimalOnly() {
  if (EngineRadix == 10) return true;
  Port().Beep();
  return false;
}

// The four functions of each trigonometric key.
struct TrigonometricKey {
  int32_t commandId;
  void (*circular)(Rational& x, AngleUnit unit);
  void (*inverseCircular)(Rational& x, AngleUnit unit);
  void (*hyperbolic)(Rational& x);
  void (*inverseHyperbolic)(Rational& x);
};
constexpr TrigonometricKey kTrigonometricKeys[] = {
    {CMD_SIN, RoundedSin, RoundedAsin, RoundedSinh, RoundedAsinh},
    {CMD_COS, RoundedCos, RoundedAcos, RoundedCosh, RoundedAcosh},
    {CMD_TAN, RoundedTan, RoundedAtan, RoundedTanh, RoundedAtanh},
};

// x = f(x) for sin, cos or tan: Hyp picks the hyperbolic function, Inv the inverse.
void Trigonometric(Rational& x, int32_t id, bool inv, bool hyp) {
  for (const TrigonometricKey& key : kTrigonometricKeys) {
    if (key.commandId != id) continue;
    if (hyp) {
      (inv ? key.inverseHyperbolic : key.hyperbolic)(x);
    } else {
      (inv ? key.inverseCircular : key.circular)(x, core.angleUnit);
    }
    return;
  }
}

// x = f(x) for function key `id`, raising the engine's errors.
void ComputeUnary(Rational& x, int32_t id) {
  // The modifiers are only read here; FunctionKey clears them after a success, so they survive a
  // failed function.
  const bool inv = core.invActive;
  const bool hyp = core.hypActive;
  switch (id) {
    case CMD_INT:
      inv ? RatFrac(x) : RatInt(x);
      break;
    case CMD_NOT:
      BitNot(x);
      break;
    case CMD_SIN:
    case CMD_COS:
    case CMD_TAN:
      if (!DecimalOnly()) return;
      Trigonometric(x, id, inv, hyp);
      break;
    case CMD_LN:
      inv ? RoundedExp(x) : RoundedLn(x);
      break;
    case CMD_LOG:
      inv ? RoundedTenToThe(x) : RoundedLog10(x);
      break;
    case CMD_SQRT:
    case CMD_SQUARE:
      // The standard layout takes the root whatever Inv says; the scientific one squares unless
      // Inv is on.
      if (inv || coreSettings.layout == Layout::kStandard) {
        RoundedRoot(x, *RAT_TWO);
      } else {
        RatPowInt(x, 2);
      }
      break;
    case CMD_CUBE:
      if (inv) {
        RationalPtr three = RatCopy(*RAT_ONE);
        RatAdd(*three, *RAT_TWO);
        RoundedRoot(x, *three);
      } else {
        RatPowInt(x, 3);
      }
      break;
    case CMD_FACTORIAL:
      RoundedFactorial(x);
      break;
    case CMD_RECIPROCAL:
      Reciprocal(x);
      break;
    case CMD_DMS:
      if (!DecimalOnly()) return;
      DegreesMinutesSeconds(x, inv);
      break;
    case CMD_PERCENT:
      Percent(x);
      break;
    default:
      break;
  }
}

}  // namespace

// A failed function leaves x as the engine left it and shows the error; FunctionKey then stops.
void ApplyUnary(Rational& x, int32_t id) {
  ShowEngineErrorOf([&] { ComputeUnary(x, id); });
}

void FunctionKey(int32_t id) {
  // Right after an operator currentValue is the zero of the next operand, so the function takes
  // the left operand instead: 9 + followed by the root key gives 3.
  if (IsBinaryOperator(core.previousCommand)) core.currentValue = RatCopy(*core.lastValue);
  ApplyUnary(*core.currentValue, id);
  // Refreshing now would overwrite the error text.
  if (core.errorState) return;
  RefreshDisplay();
  const KeyRow* row = KeyRowOf(id);
  if (core.invActive && row != nullptr && row->ClearsInv()) {
    core.invActive = false;
    SetKeyCheck(CMD_INV, false);
  }
  if (core.hypActive && row != nullptr && row->ClearsHyp()) {
    core.hypActive = false;
    SetKeyCheck(CMD_HYP, false);
  }
  // Makes "=" use this result as its right operand instead of the stored repeatOperand.
  core.newOperand = true;
}
