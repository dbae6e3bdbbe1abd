// allocation_failure_test.cpp: every allocation of a representative set of operations is made
// to fail in turn; each failure must surface as ENGINE_OUT_OF_MEMORY (or, for the display text,
// as a null text), nothing may leak, and the run that meets no failure must give the normal
// result.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

// Live blocks without the set-up the engine keeps for a return to it.
int64_t LiveBlocksBesidesTheHeldSetup() {
  EngineForgetHeldSetup();
  return EngineLiveBlocks();
}

// Arms the planned failure right before the operation and disarms it right after, so that the
// building of operands and the description of results never meet it.
class FailureSwitch {
 public:
  explicit FailureSwitch(int64_t ordinal) : ordinal_(ordinal) {}
  void Arm() {
    armed_ = true;
    EngineFailAllocation(ordinal_);
  }
  void Disarm() {
    if (!armed_) return;
    armed_ = false;
    reached_ = ordinal_ != 0 && EngineAllocationsSinceFailureSet() >= ordinal_;
    EngineFailAllocation(0);
  }
  bool reached() const { return reached_; }

 private:
  int64_t ordinal_;
  bool armed_ = false;
  bool reached_ = false;
};

struct FailureCase {
  const char* name;
  // Builds the operands, runs the operation between Arm and Disarm and describes the result.
  std::function<std::string(FailureSwitch&)> run;
  bool nullTextOnFailure = false;  // RatToText answers a failed text block with null
};

std::string Words(const Number& n) { return Describe(n); }

std::string Fraction(const Rational& r) { return Describe(*r.numerator) + " / " + Describe(*r.denominator); }

// Operands with several words, so that the operations walk their longer paths.
NumberPtr BigNumber() { return MakeNumber({2080661269, 1707565886, 26770423}); }
NumberPtr OtherNumber() { return MakeNumber({1959327555, 459}, 0, -1); }

std::vector<FailureCase> Cases() {
  return {
      {"NumAdd",
       [](FailureSwitch& fail) {
         NumberPtr a = BigNumber();
         NumberPtr b = OtherNumber();
         fail.Arm();
         NumAdd(a, *b, WORD_BASE);
         fail.Disarm();
         return Words(*a);
       }},
      {"NumMul",
       [](FailureSwitch& fail) {
         NumberPtr a = BigNumber();
         NumberPtr b = OtherNumber();
         fail.Arm();
         NumMul(a, *b);
         fail.Disarm();
         return Words(*a);
       }},
      {"NumDiv",
       [](FailureSwitch& fail) {
         NumberPtr a = BigNumber();
         NumberPtr b = OtherNumber();
         fail.Arm();
         NumDiv(a, *b);
         fail.Disarm();
         return Words(*a);
       }},
      {"NumDivRadix",
       [](FailureSwitch& fail) {
         NumberPtr a = MakeNumber({2});
         NumberPtr b = MakeNumber({7});
         fail.Arm();
         NumDivRadix(a, *b, 10);
         fail.Disarm();
         return Words(*a);
       }},
      {"NumRem",
       [](FailureSwitch& fail) {
         NumberPtr a = BigNumber();
         NumberPtr b = OtherNumber();
         fail.Arm();
         NumRem(a, *b);
         fail.Disarm();
         return Words(*a);
       }},
      {"NumPowInt",
       [](FailureSwitch& fail) {
         NumberPtr a = MakeNumber({3});
         fail.Arm();
         NumPowInt(a, 40);
         fail.Disarm();
         return Words(*a);
       }},
      // The sums, products and quotients of fractions reuse a's records where they have room:
      // a is a copy without spare room and the results outgrow it, so that new records are
      // needed (a's record from Ratio would hold any of these results).
      {"RatAdd",
       [](FailureSwitch& fail) {
         RationalPtr a = RatCopy(*Ratio(1, 3));
         RationalPtr b = Rat("-1.25e-7");
         fail.Arm();
         RatAdd(*a, *b);
         fail.Disarm();
         return Fraction(*a);
       }},
      {"RatSub",
       [](FailureSwitch& fail) {
         RationalPtr a = RatCopy(*Ratio(1, 3));
         RationalPtr b = Rat("1.000000000001");
         fail.Arm();
         RatSub(*a, *b);
         fail.Disarm();
         return Fraction(*a) + "; subtrahend " + Fraction(*b);
       }},
      {"RatMul",
       [](FailureSwitch& fail) {
         RationalPtr a = RatCopy(*Rat("1.1"));
         RationalPtr b = Rat("-0.66666666666666666667");
         fail.Arm();
         RatMul(*a, *b);
         fail.Disarm();
         return Fraction(*a);
       }},
      {"RatDiv",
       [](FailureSwitch& fail) {
         RationalPtr a = RatCopy(*Ratio(2, 3));
         RationalPtr b = Rat("-1.2345678901234567891");
         fail.Arm();
         RatDiv(*a, *b);
         fail.Disarm();
         return Fraction(*a);
       }},
      {"RatPowInt",
       [](FailureSwitch& fail) {
         RationalPtr a = Rat("1.1");
         fail.Arm();
         RatPowInt(*a, -50);
         fail.Disarm();
         return Fraction(*a);
       }},
      {"RatFrac",
       [](FailureSwitch& fail) {
         RationalPtr a = Ratio(-22, 7);
         fail.Arm();
         RatFrac(*a);
         fail.Disarm();
         return Fraction(*a);
       }},
      {"RatRem",
       [](FailureSwitch& fail) {
         RationalPtr a = Rat("7.5");
         RationalPtr b = RatFromInt(-2);
         fail.Arm();
         RatRem(*a, *b);
         fail.Disarm();
         return Fraction(*a);
       }},
      {"RatToText",
       [](FailureSwitch& fail) {
         RationalPtr a = Ratio(-2, 3);
         fail.Arm();
         TextPtr text = RatToText(*a, 10, FORMAT_SCIENTIFIC);
         fail.Disarm();
         return text ? Utf8(text.get()) : std::string("<null>");
       },
       true},
      {"NumFromText",
       [](FailureSwitch& fail) {
         fail.Arm();
         NumberPtr n = NumFromText(u"-007.50e+3");
         fail.Disarm();
         return Words(*n);
       }},
      {"RatFromText",
       [](FailureSwitch& fail) {
         fail.Arm();
         RationalPtr r = RatFromText(true, u"1.5", true, u"3");
         fail.Disarm();
         return Fraction(*r);
       }},
      {"RatInt",
       [](FailureSwitch& fail) {
         RationalPtr a = Rat("-2.7");
         fail.Arm();
         RatInt(*a);
         fail.Disarm();
         return Fraction(*a);
       }},
      {"RatToInt",
       [](FailureSwitch& fail) {
         RationalPtr a = Rat("4294967294.9");
         fail.Arm();
         const int32_t value = RatToInt(*a);
         fail.Disarm();
         return std::to_string(value);
       }},
      {"RatModTrunc",
       [](FailureSwitch& fail) {
         RationalPtr a = Rat("-725.5");
         RationalPtr b = RatFromInt(360);
         fail.Arm();
         RatModTrunc(*a, *b);
         fail.Disarm();
         return Fraction(*a);
       }},
      {"RatAnd",
       [](FailureSwitch& fail) {
         RationalPtr a = Rat("5.7");
         RationalPtr b = Rat("1e10");
         fail.Arm();
         RatAnd(*a, *b);
         fail.Disarm();
         return Fraction(*a);
       }},
      {"RatShiftLeft",
       [](FailureSwitch& fail) {
         RationalPtr a = Rat("5.5");
         RationalPtr n = Rat("40.9");
         fail.Arm();
         RatShiftLeft(*a, *n);
         fail.Disarm();
         return Fraction(*a);
       }},
      {"RatShiftRight",
       [](FailureSwitch& fail) {
         RationalPtr a = RatFromInt(5);
         RationalPtr n = RatFromInt(3);
         fail.Arm();
         RatShiftRight(*a, *n);
         fail.Disarm();
         return Fraction(*a);
       }},
      // A failed set-up may leave the constants partly replaced; a complete one afterwards
      // must bring the live blocks back to where they were.
      {"EngineSetup",
       [](FailureSwitch& fail) {
         EngineRadix = 16;
         fail.Arm();
         try {
           EngineSetup(16, 17);
         } catch (...) {
           fail.Disarm();
           EngineRadix = 10;
           EngineSetup(10, 32);
           throw;
         }
         fail.Disarm();
         const std::string description = "W " + std::to_string(DigitsPerWord) + ", pi " +
                                         Fraction(*RAT_PI) + ", epsilon " +
                                         Fraction(*RAT_EPSILON);
         EngineRadix = 10;
         EngineSetup(10, 32);
         return description;
       }},
  };
}

TEST(AllocationFailureTest, EveryFailedAllocationRaisesOutOfMemoryAndLeaksNothing) {
  EngineRadix = 10;
  EngineSetup(10, 32);
  SetDecimalSeparator(u".");
  constexpr int64_t kOrdinalLimit = 200000;
  for (const FailureCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const int64_t settled = LiveBlocksBesidesTheHeldSetup();
    FailureSwitch none(0);
    const std::string expected = c.run(none);
    ASSERT_EQ(LiveBlocksBesidesTheHeldSetup(), settled) << "the operation leaks without any failure";

    // Each ordinal fails one allocation; the first one the operation no longer reaches ends
    // the walk. A case stops at its first problem, which is reported with its ordinal.
    int64_t ordinal = 1;
    for (; ordinal <= kOrdinalLimit; ++ordinal) {
      FailureSwitch fail(ordinal);
      std::string problem;
      bool raised = false;
      std::string got;
      try {
        got = c.run(fail);
      } catch (const EngineError& error) {
        raised = true;
        fail.Disarm();
        if (error.code() != ENGINE_OUT_OF_MEMORY) {
          problem = std::string("raised ") + EngineErrorName(error.code());
        } else if (!fail.reached()) {
          problem = "out of memory before the planned failure";
        }
      } catch (...) {
        raised = true;
        fail.Disarm();
        problem = "raised an exception other than EngineError";
      }
      EngineFailAllocation(0);
      if (problem.empty() && LiveBlocksBesidesTheHeldSetup() != settled) {
        problem = std::to_string(LiveBlocksBesidesTheHeldSetup() - settled) + " blocks leaked";
      }
      if (problem.empty() && EnginePrecision != 32) problem = "the precision was not restored";
      if (problem.empty() && !raised && fail.reached() &&
          !(c.nullTextOnFailure && got == "<null>")) {
        problem = "the failure was swallowed; the operation returned " + got;
      }
      if (!problem.empty()) {
        ADD_FAILURE() << "allocation " << ordinal << " failed: " << problem;
        break;
      }
      if (!raised && !fail.reached()) {
        // No planned failure was met: the operation ran to its end.
        EXPECT_EQ(got, expected) << "after " << ordinal - 1 << " failing runs";
        EXPECT_GT(ordinal, 1) << "the operation allocated nothing";
        break;
      }
    }
    EXPECT_LE(ordinal, kOrdinalLimit) << "the operation never completed";
    // Leave a clean engine for the next case, whatever happened here.
    EngineFailAllocation(0);
    EngineRadix = 10;
    EngineSetup(10, 32);
    EnginePrecision = 32;
  }
  EngineRadix = 10;
  EngineSetup(10, 32);
}

}  // namespace

namespace {

// A set-up that runs out of memory leaves the one before in place, whole: the radix, the
// precision, the digits per word, the tolerance and the constants. (A radix taken from a
// set-up that never finished would show values at the wrong precision.)
TEST(AllocationFailureTest, AFailedSetUpLeavesThePreviousOneWhole) {
  EngineRadix = 10;
  EngineSetup(10, 32);
  const auto snapshot = [] {
    return std::to_string(EngineRadix) + "/" + std::to_string(EnginePrecision) + ", W " +
           std::to_string(DigitsPerWord) + ", radix " + Fraction(*RAT_RADIX) + ", epsilon " +
           Fraction(*RAT_EPSILON) + ", -epsilon " + Fraction(*RAT_NEG_EPSILON) + ", pi " +
           Fraction(*RAT_PI) + ", one " + Words(*NUM_ONE) + ", qword " + Fraction(*RAT_QWORD_MAX);
  };
  const std::string before = snapshot();
  const int64_t settled = LiveBlocksBesidesTheHeldSetup();
  int64_t ordinal = 1;
  for (; ordinal < 100000; ++ordinal) {
    EngineFailAllocation(ordinal);
    try {
      EngineSetup(2, 65);
    } catch (const EngineError& error) {
      EngineFailAllocation(0);
      ASSERT_EQ(error.code(), ENGINE_OUT_OF_MEMORY);
      ASSERT_EQ(snapshot(), before) << "allocation " << ordinal << " failed";
      ASSERT_EQ(LiveBlocksBesidesTheHeldSetup(), settled) << "allocation " << ordinal << " failed";
      continue;
    }
    EngineFailAllocation(0);
    break;
  }
  EXPECT_GT(ordinal, 1);
  EXPECT_EQ(EngineRadix, 2);
  EXPECT_EQ(EnginePrecision, 65);
  EngineRadix = 10;
  EngineSetup(10, 32);
}

}  // namespace
