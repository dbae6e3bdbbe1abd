// engine_setup.cpp: the engine's constants and their set-up for a radix and a precision.
#include "engine_setup.h"

#include <stdexcept>
#include <utility>

#include "constant_table.h"
#include "digit_arithmetic.h"
#include "engine_error.h"
#include "engine_globals.h"

NumberPtr NUM_ONE;
NumberPtr NUM_TWO;
NumberPtr NUM_RADIX;
RationalPtr RAT_RADIX;
RationalPtr RAT_ZERO;
RationalPtr RAT_ONE;
RationalPtr RAT_TWO;
RationalPtr RAT_MINUS_ONE;
RationalPtr RAT_SIX;
RationalPtr RAT_HALF;
RationalPtr RAT_TEN;
RationalPtr RAT_POINT_85;
RationalPtr RAT_PI;
RationalPtr RAT_HALF_PI;
RationalPtr RAT_TWO_PI;
RationalPtr RAT_SQRT_E;
RationalPtr RAT_E;
RationalPtr RAT_LN10;
RationalPtr RAT_LN2;
RationalPtr RAT_QWORD_MAX;
RationalPtr RAT_DWORD_MAX;
RationalPtr RAT_DWORD_MIN;
RationalPtr RAT_WORD_MAX;
RationalPtr RAT_BYTE_MAX;
RationalPtr RAT_180;
RationalPtr RAT_200;
RationalPtr RAT_360;
RationalPtr RAT_400;
RationalPtr RAT_HUNDRED_THOUSAND;
RationalPtr RAT_MINUS_HUNDRED_THOUSAND;
RationalPtr RAT_EPSILON;
RationalPtr RAT_NEG_EPSILON;

namespace {

NumberPtr LoadPart(const ConstantPart& part) {
  NumberPtr n = NumAlloc(static_cast<int32_t>(part.digits.size()));
  int32_t i = 0;
  for (uint32_t digit : part.digits) n->digits[i++] = digit;
  n->count = i;
  n->sign = part.sign;
  return n;
}

RationalPtr LoadRecord(const ConstantRecord& record) {
  NumberPtr numerator = LoadPart(record.numerator);
  NumberPtr denominator = LoadPart(record.denominator);
  return RatFromParts(std::move(numerator), std::move(denominator));
}

// The largest k >= 1 with radix^k < 2^31.
int32_t CountDigitsPerWord(int32_t radix) {
  const uint32_t limit = WORD_BASE / static_cast<uint32_t>(radix);
  uint32_t power = 1;
  int32_t count = 0;
  while (power < limit) {
    power *= static_cast<uint32_t>(radix);
    ++count;
  }
  return count == 0 ? 1 : count;
}

}  // namespace

void EngineSetup(int32_t radix, int32_t precision) {
  if (radix < 2 || radix > 64 || precision < 0) throw EngineError(ENGINE_INVALID_INPUT);
  EngineRadix = radix;
  EnginePrecision = precision;
  EngineAbort.store(0);
  DigitsPerWord = CountDigitsPerWord(radix);
  NUM_RADIX = NumFromInt(radix, WORD_BASE);
  RAT_RADIX = RatFromInt(radix);

  // The tolerance radix^-P, exact. Made before the other constants, whose computation may
  // read it.
  NumberPtr scale = NumCopy(*NUM_RADIX);
  NumPowInt(scale, precision);
  RationalPtr epsilon = RatFromParts(NumFromInt(1, WORD_BASE), std::move(scale));
  RationalPtr negativeEpsilon = RatCopy(*epsilon);
  negativeEpsilon->numerator->sign = -1;
  RAT_EPSILON = std::move(epsilon);
  RAT_NEG_EPSILON = std::move(negativeEpsilon);

  const int64_t required = int64_t{radix} * precision * DigitsPerWord;
  if (required > ConstantTableCapacity) {
    EngineComputeConstants(required);
  } else {
    EngineLoadConstants();
  }
}

void EngineLoadConstants() {
  using namespace constant_table;
  NUM_ONE = LoadPart(One);
  NUM_TWO = LoadPart(Two);
  RAT_ZERO = LoadRecord(Zero);
  RAT_ONE = LoadRecord(OneRational);
  RAT_TWO = LoadRecord(TwoRational);
  RAT_MINUS_ONE = LoadRecord(MinusOne);
  RAT_SIX = LoadRecord(Six);
  RAT_HALF = LoadRecord(Half);
  RAT_TEN = LoadRecord(Ten);
  RAT_POINT_85 = LoadRecord(Point85);
  RAT_PI = LoadRecord(Pi);
  RAT_HALF_PI = LoadRecord(HalfPi);
  RAT_TWO_PI = LoadRecord(TwoPi);
  RAT_SQRT_E = LoadRecord(SqrtE);
  RAT_E = LoadRecord(E);
  RAT_LN10 = LoadRecord(Ln10);
  RAT_LN2 = LoadRecord(Ln2);
  RAT_QWORD_MAX = LoadRecord(QwordMax);
  RAT_DWORD_MAX = LoadRecord(DwordMax);
  RAT_DWORD_MIN = LoadRecord(DwordMin);
  RAT_WORD_MAX = LoadRecord(WordMax);
  RAT_BYTE_MAX = LoadRecord(ByteMax);
  RAT_180 = LoadRecord(Angle180);
  RAT_200 = LoadRecord(Angle200);
  RAT_360 = LoadRecord(Angle360);
  RAT_400 = LoadRecord(Angle400);
  RAT_HUNDRED_THOUSAND = LoadRecord(HundredThousand);
  RAT_MINUS_HUNDRED_THOUSAND = LoadRecord(MinusHundredThousand);
}

namespace {
ConstantComputer installedComputer = nullptr;
}  // namespace

void EngineInstallConstantComputer(ConstantComputer computer) noexcept {
  installedComputer = computer;
}

void EngineComputeConstants(int64_t required) {
  if (installedComputer == nullptr) {
    throw std::logic_error(
        "EngineComputeConstants: no computing path installed (call "
        "InstallComputedConstants from the scientific library first)");
  }
  installedComputer(required);
}
