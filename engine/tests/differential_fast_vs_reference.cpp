// differential_fast_vs_reference.cpp: the engine's quotients, remainder and conversion to a
// radix against the slow literal versions, record for record (sign, count, exponent, digits),
// on seeded random operands shaped to reach the hard cases.
//
// The record matters, not only the value: later steps trim by top positions and strip low
// zero digits, so a quotient that stops one word early or keeps a zero word differs.
#include <gtest/gtest.h>

#include <ios>
#include <string>
#include <utility>

#include "differential_operands.h"
#include "reference_arithmetic.h"
#include "test_support.h"

namespace {

constexpr int32_t Precisions[] = {1, 3, 32, 41, 64};
constexpr uint32_t ConversionRadixes[] = {2, 3, 8, 10, 16, 36, 64};
// Radixes whose digits per word (30, 10, 9, 7) set the word count of the base-2^31 quotient.
constexpr uint32_t WordQuotientRadixes[] = {2, 8, 10, 16};

// Disagreements stop being reported after this many per test: one is enough to act on.
constexpr int MaxReported = 5;

// Collects the disagreements of one test and prints each with the seed, the case index, the
// precision and every operand, so that it can be repeated by hand.
class Disagreements {
 public:
  Disagreements(const char* operation, uint64_t seed) : operation_(operation), seed_(seed) {}

  // Expects fast and reference to be the same record; returns false once enough were reported.
  bool Expect(int caseIndex, const Number& fast, const Number& reference,
              const std::string& operands) {
    if (SameRecord(fast, reference)) return true;
    ADD_FAILURE() << operation_ << " differs from the literal version; seed " << std::hex << "0x"
                  << seed_ << std::dec << ", case " << caseIndex << ", P " << EnginePrecision
                  << ", W " << DigitsPerWord << "\n"
                  << operands << "  fast      " << Describe(fast) << " (count " << fast.count
                  << ")\n  reference " << Describe(reference) << " (count " << reference.count
                  << ")";
    return ++reported_ < MaxReported;
  }

  // Expects an operand that is only read to be unchanged.
  bool ExpectUnchanged(int caseIndex, const Number& before, const Number& after) {
    if (SameRecord(before, after)) return true;
    ADD_FAILURE() << operation_ << " changed its read-only operand; seed " << std::hex << "0x"
                  << seed_ << std::dec << ", case " << caseIndex << "\n  before "
                  << Describe(before) << "\n  after  " << Describe(after);
    return ++reported_ < MaxReported;
  }

 private:
  const char* operation_;
  uint64_t seed_;
  int reported_ = 0;
};

std::string Operands(const Number& a, const Number& b, uint32_t radix = 0) {
  std::string text = "  a " + Describe(a) + "\n  b " + Describe(b) + "\n";
  if (radix != 0) text += "  radix " + std::to_string(radix) + "\n";
  return text;
}

class FastVersusReferenceTest : public EngineTest {};

TEST_F(FastVersusReferenceTest, WordQuotientMatchesDoublingQuotient) {
  constexpr uint64_t Seed = 0x5EED0001;
  constexpr int Cases = 5000;
  OperandMaker maker(Seed);
  Disagreements disagreements("NumDiv", Seed);
  for (int caseIndex = 0; caseIndex < Cases; ++caseIndex) {
    UsePrecision(maker.Pick(Precisions), maker.Pick(WordQuotientRadixes));
    // Now and then operands longer than P + W words, so that their length sets the limit.
    const int32_t maxCount = maker.OneIn(10) ? EnginePrecision + DigitsPerWord + 3 : 10;
    auto [a, b] = DivisionOperands(maker, WORD_BASE, maxCount);
    const NumberPtr divisorBefore = NumCopy(*b);
    NumberPtr fast = NumCopy(*a);
    NumDiv(fast, *b);
    NumberPtr reference = NumCopy(*a);
    ReferenceNumDiv(reference, *b);
    if (!disagreements.Expect(caseIndex, *fast, *reference, Operands(*a, *b))) break;
    if (!disagreements.ExpectUnchanged(caseIndex, *divisorBefore, *b)) break;
  }
}

TEST_F(FastVersusReferenceTest, RadixQuotientMatchesTableQuotient) {
  constexpr uint64_t Seed = 0x5EED0002;
  constexpr int CasesPerRadix = 1000;
  OperandMaker maker(Seed);
  Disagreements disagreements("NumDivRadix", Seed);
  int caseIndex = 0;
  for (uint32_t radix : ConversionRadixes) {
    for (int i = 0; i < CasesPerRadix; ++i, ++caseIndex) {
      UsePrecision(maker.Pick(Precisions), radix);
      const int32_t maxCount = maker.OneIn(10) ? EnginePrecision + 5 : 12;
      auto [a, b] = DivisionOperands(maker, radix, maxCount);
      const NumberPtr divisorBefore = NumCopy(*b);
      NumberPtr fast = NumCopy(*a);
      NumDivRadix(fast, *b, radix);
      NumberPtr reference = NumCopy(*a);
      ReferenceNumDivRadix(reference, *b, radix);
      if (!disagreements.Expect(caseIndex, *fast, *reference, Operands(*a, *b, radix))) return;
      if (!disagreements.ExpectUnchanged(caseIndex, *divisorBefore, *b)) return;
    }
  }
}

TEST_F(FastVersusReferenceTest, RemainderMatchesDoublingRemainder) {
  constexpr uint64_t Seed = 0x5EED0003;
  constexpr int Cases = 8000;
  OperandMaker maker(Seed);
  Disagreements disagreements("NumRem", Seed);
  for (int caseIndex = 0; caseIndex < Cases; ++caseIndex) {
    auto [a, b] = RemainderOperands(maker);
    const NumberPtr divisorBefore = NumCopy(*b);
    NumberPtr fast = NumCopy(*a);
    NumRem(fast, *b);
    NumberPtr reference = NumCopy(*a);
    ReferenceNumRem(reference, *b);
    if (!disagreements.Expect(caseIndex, *fast, *reference, Operands(*a, *b))) break;
    if (!disagreements.ExpectUnchanged(caseIndex, *divisorBefore, *b)) break;
  }
}

TEST_F(FastVersusReferenceTest, RadixConversionMatchesBitByBitConversion) {
  constexpr uint64_t Seed = 0x5EED0004;
  constexpr int CasesPerRadix = 600;
  OperandMaker maker(Seed);
  Disagreements disagreements("NumToRadix", Seed);
  int caseIndex = 0;
  for (uint32_t radix : ConversionRadixes) {
    for (int i = 0; i < CasesPerRadix; ++i, ++caseIndex) {
      UsePrecision(maker.Pick(Precisions), radix);
      // Sometimes around P + 1 words, where the low words start to be dropped; exponents up to
      // 6 make the scale factor long enough to be cut while it is squared.
      NumberPtr n =
          maker.OneIn(12) ? maker.Zero(0, 4)
          : maker.OneIn(6)
              ? maker.Make(WORD_BASE,
                           maker.Between(std::max(1, EnginePrecision - 1), EnginePrecision + 3), 0,
                           6)
              : maker.Random(WORD_BASE, 8, 0, 6);
      NumberPtr fast = NumToRadix(*n, radix);
      NumberPtr reference = ReferenceNumToRadix(*n, radix);
      const std::string operands =
          "  n " + Describe(*n) + "\n  radix " + std::to_string(radix) + "\n";
      if (!disagreements.Expect(caseIndex, *fast, *reference, operands)) return;
    }
  }
}

}  // namespace
