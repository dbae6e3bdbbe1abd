// shift_count.cpp: the count a shift hands the engine.
#include "shift_count.h"

#include "command_ids.h"
#include "core_state.h"

RationalPtr ShiftCountOf(int32_t op, const Rational& count) {
  const bool dwordCount =
      op == OP_RSH && EngineRadix != 10 && WordSizeBits(core.wordSizeIndex) == 32;
  // The display keeps a Dword's value in [0, 2^32 - 1]; the test of both ends keeps any other
  // value as it is, for the engine to judge.
  if (!dwordCount || RatLess(count, *RAT_ZERO) || RatGreater(count, *RAT_DWORD_MAX)) {
    return RatCopy(count);
  }
  const int32_t wrapped = RatToInt(count);  // count - 2^32 from 2^31 on
  return wrapped < 0 ? RatFromInt(wrapped) : RatCopy(count);
}
