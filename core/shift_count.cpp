// shift_count.cpp: the count a shift reads from the value the display shows.
#include "shift_count.h"

#include "core_state.h"

RationalPtr ShiftCountAsShown(const Rational& count) {
  RationalPtr shown = RatCopy(count);
  if (EngineRadix == 10) return shown;
  // The display keeps the value reduced to the word outside radix 10, so `count` lies in
  // [0, 2^w - 1]; the test of both ends keeps any other value as it is.
  const Rational& wordMax = *core.wordMasks[static_cast<size_t>(core.wordSizeIndex)];  // 2^w - 1
  RationalPtr wordSpan = RatCopy(wordMax);  // 2^w
  RatAdd(*wordSpan, *RAT_ONE);
  RationalPtr signBit = RatCopy(*wordSpan);  // 2^(w-1)
  RatDiv(*signBit, *RAT_TWO);
  if (RatGreaterEqual(*shown, *signBit) && RatLessEqual(*shown, wordMax)) RatSub(*shown, *wordSpan);
  return shown;
}
