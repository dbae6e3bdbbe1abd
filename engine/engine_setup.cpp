// engine_setup.cpp: the engine's constants and their set-up for a radix and a precision.
#include "engine_setup.h"

#include <cmath>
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

// The table constants, in one list for saving and restoring them together.
NumberPtr* const kNumberConstants[] = {&NUM_ONE, &NUM_TWO};
RationalPtr* const kRationalConstants[] = {
    &RAT_ZERO,      &RAT_ONE,       &RAT_TWO,       &RAT_MINUS_ONE,  &RAT_SIX,
    &RAT_HALF,      &RAT_TEN,       &RAT_POINT_85,  &RAT_PI,         &RAT_HALF_PI,
    &RAT_TWO_PI,    &RAT_SQRT_E,    &RAT_E,         &RAT_LN10,       &RAT_LN2,
    &RAT_QWORD_MAX, &RAT_DWORD_MAX, &RAT_DWORD_MIN, &RAT_WORD_MAX,   &RAT_BYTE_MAX,
    &RAT_180,       &RAT_200,       &RAT_360,       &RAT_400,        &RAT_HUNDRED_THOUSAND,
    &RAT_MINUS_HUNDRED_THOUSAND};
constexpr size_t kNumberCount = sizeof(kNumberConstants) / sizeof(kNumberConstants[0]);
constexpr size_t kRationalCount = sizeof(kRationalConstants) / sizeof(kRationalConstants[0]);

// The most precise constants computed beyond the table so far, with the bits they carry. A
// later set-up that needs no more is served by them instead of computing again (returning to
// decimal precision 64 from hexadecimal, say); one that needs more computes and replaces them.
struct ComputedConstants {
  bool present = false;
  double bits = 0;
  NumberPtr numbers[kNumberCount];
  RationalPtr rationals[kRationalCount];
};
ComputedConstants computed;

// The one measure of "precise enough" for the table and the computed sets alike: the bits a
// set-up needs, its working precision and one word of guard digits (what the constants of that
// set-up are computed to).
double BitsNeeded(int32_t radix, int32_t precision, int32_t digitsPerWord) {
  return (static_cast<double>(precision) + digitsPerWord) * std::log2(radix);
}

// The bits of the built-in table: those of the decimal set-up whose requirement
// (10 * P * 9) is ConstantTableCapacity, precision 32 as it is built (tests raise the capacity to
// serve larger set-ups from the table).
double TableBits() {
  return BitsNeeded(10, ConstantTableCapacity / (10 * 9), 9);
}

void SaveComputedConstants(double bits) {
  ComputedConstants saved;
  for (size_t i = 0; i < kNumberCount; ++i) saved.numbers[i] = NumCopy(**kNumberConstants[i]);
  for (size_t i = 0; i < kRationalCount; ++i) saved.rationals[i] = RatCopy(**kRationalConstants[i]);
  saved.bits = bits;
  saved.present = true;
  computed = std::move(saved);
}

void LoadComputedConstants() {
  for (size_t i = 0; i < kNumberCount; ++i) *kNumberConstants[i] = NumCopy(*computed.numbers[i]);
  for (size_t i = 0; i < kRationalCount; ++i) {
    *kRationalConstants[i] = RatCopy(*computed.rationals[i]);
  }
}

// Where a set-up takes its constants from: the table when it is precise enough, else the
// computed set held when that is, else a new computation, which is kept. The choice depends on
// this set-up alone, never on the order of earlier ones, except that a more precise computed
// set may serve where a fresh one would do.
enum class ConstantSource { kTable, kSavedSet, kComputation };

ConstantSource SourceFor(double bitsNeeded) {
  if (bitsNeeded <= TableBits()) return ConstantSource::kTable;
  if (computed.present && computed.bits >= bitsNeeded) return ConstantSource::kSavedSet;
  return ConstantSource::kComputation;
}

// The constants of a set-up that has stored its radix, precision and tolerance.
void LoadConstants(ConstantSource source, double bitsNeeded) {
  switch (source) {
    case ConstantSource::kTable:
      EngineLoadConstants();
      break;
    case ConstantSource::kSavedSet:
      LoadComputedConstants();
      break;
    case ConstantSource::kComputation:
      // The series stop early when the command is stopped, leaving constants with wrong digits;
      // such a set-up is undone (by the caller) and never kept for later ones.
      if (StopRequested()) throw EngineError(ENGINE_CANCELLED);
      EngineComputeConstants(int64_t{EngineRadix} * EnginePrecision * DigitsPerWord);
      if (StopRequested()) throw EngineError(ENGINE_CANCELLED);
      SaveComputedConstants(bitsNeeded);
      break;
  }
}

// The table constants held aside while a set-up replaces them.
struct ConstantSet {
  NumberPtr numbers[kNumberCount];
  RationalPtr rationals[kRationalCount];
};

void SwapConstants(ConstantSet& set) noexcept {
  for (size_t i = 0; i < kNumberCount; ++i) std::swap(*kNumberConstants[i], set.numbers[i]);
  for (size_t i = 0; i < kRationalCount; ++i) std::swap(*kRationalConstants[i], set.rationals[i]);
}

ConstantSet CopyOfConstants() {
  ConstantSet copy;
  for (size_t i = 0; i < kNumberCount; ++i) {
    copy.numbers[i] = *kNumberConstants[i] ? NumCopy(**kNumberConstants[i]) : nullptr;
  }
  for (size_t i = 0; i < kRationalCount; ++i) {
    copy.rationals[i] = *kRationalConstants[i] ? RatCopy(**kRationalConstants[i]) : nullptr;
  }
  return copy;
}

// The values that depend on the radix and precision alone.
struct RadixValues {
  int32_t radix;
  int32_t precision;
  int32_t digitsPerWord;
  NumberPtr numRadix;
  RationalPtr ratRadix;
  RationalPtr epsilon;
  RationalPtr negativeEpsilon;
};

// Exchanges `values` with the engine's own: once to put a set-up in place, once more to undo it.
void SwapRadixValues(RadixValues& values) noexcept {
  std::swap(EngineRadix, values.radix);
  std::swap(EnginePrecision, values.precision);
  std::swap(DigitsPerWord, values.digitsPerWord);
  std::swap(NUM_RADIX, values.numRadix);
  std::swap(RAT_RADIX, values.ratRadix);
  std::swap(RAT_EPSILON, values.epsilon);
  std::swap(RAT_NEG_EPSILON, values.negativeEpsilon);
}

// The set-up replaced last, kept whole with the radix and precision it was made for and the
// table capacity it was made under. A set-up that returns to it takes it back by exchange,
// without a constant loaded, copied or computed: the function keys raise the precision for each
// evaluation and then return to the user's. Its constants are those a fresh set-up would take
// from the same sources (the computed set kept may be more precise, as it may for any set-up).
struct SetupKey {
  int32_t radix = 0;
  int32_t precision = -1;
  int32_t tableCapacity = 0;
  bool operator==(const SetupKey&) const = default;
};
struct HeldSetup {
  bool present = false;
  SetupKey key;
  RadixValues values{};
  ConstantSet constants;
};
HeldSetup held;
// What the running set-up was made for; a key that no longer matches the globals (a precision
// raised by hand for a while) is not held.
SetupKey running;

void ForgetHeldSetup() noexcept { held = HeldSetup{}; }

SetupKey KeyFor(int32_t radix, int32_t precision) noexcept {
  return SetupKey{radix, precision, ConstantTableCapacity};
}

bool RunningMatchesItsKey() noexcept {
  return running.radix == EngineRadix && running.precision == EnginePrecision &&
         running.tableCapacity == ConstantTableCapacity;
}

}  // namespace

void EngineSetup(int32_t radix, int32_t precision) {
  if (radix < 2 || radix > 64 || precision < 0) throw EngineError(ENGINE_INVALID_INPUT);
  if (held.present && held.key == KeyFor(radix, precision) && RunningMatchesItsKey()) {
    // The engine's set-up and the held one change places: both stay whole.
    SwapRadixValues(held.values);
    SwapConstants(held.constants);
    std::swap(held.key, running);
    return;
  }
  // The radix-dependent values are made first and only then stored, so that a set-up that
  // runs out of memory here leaves the engine as it was, never a new radix with the old
  // tolerance.
  RadixValues values{radix, precision, CountDigitsPerWord(radix), NumFromInt(radix, WORD_BASE),
                     RatFromInt(radix), nullptr, nullptr};
  // The tolerance radix^-P, exact. Made before the other constants, whose computation may
  // read it.
  NumberPtr scale = NumCopy(*values.numRadix);
  NumPowInt(scale, precision);
  values.epsilon = RatFromParts(NumFromInt(1, WORD_BASE), std::move(scale));
  values.negativeEpsilon = RatCopy(*values.epsilon);
  values.negativeEpsilon->numerator->sign = -1;

  // The values being replaced are kept until the constants below are in place: when those run
  // out of memory, the set-up before is restored whole. The table and a saved computed set are
  // loaded without reading the constants, which can therefore be set aside; a computation reads
  // them, so it gets copies to restore.
  const bool previousMatchesItsKey = RunningMatchesItsKey();
  const double bitsNeeded = BitsNeeded(radix, precision, values.digitsPerWord);
  const ConstantSource source = SourceFor(bitsNeeded);
  ConstantSet previousConstants;
  if (source == ConstantSource::kComputation) {
    previousConstants = CopyOfConstants();
  } else {
    SwapConstants(previousConstants);
  }
  SwapRadixValues(values);
  // The stop request is not ours to lower: it belongs to the command that runs this set-up.
  try {
    LoadConstants(source, bitsNeeded);
  } catch (...) {
    SwapConstants(previousConstants);
    SwapRadixValues(values);
    throw;
  }
  // The set-up replaced is held for a return to it; one that never had constants (the first)
  // is not.
  held = HeldSetup{};
  if (previousMatchesItsKey && values.numRadix && values.epsilon &&
      previousConstants.rationals[0]) {
    held.present = true;
    held.key = running;
    held.values = std::move(values);
    held.constants = std::move(previousConstants);
  }
  running = KeyFor(radix, precision);
}

void EngineForgetHeldSetup() noexcept { ForgetHeldSetup(); }

int32_t EngineSetupPrecision() noexcept {
  // Before any set-up (or after a hand-made change of the radix) the working precision is all
  // there is.
  return running.radix == EngineRadix && running.precision >= 0 ? running.precision
                                                                  : EnginePrecision;
}

void EngineForgetComputedConstants() {
  computed = ComputedConstants{};
  ForgetHeldSetup();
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
  if (computer != installedComputer) ForgetHeldSetup();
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
