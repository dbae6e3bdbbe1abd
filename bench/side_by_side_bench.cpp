// side_by_side_bench.cpp: Tesmo against the reference libraries (MPFR for the functions, GMP for
// fractions and exact integers) on the same inputs in the same run. Each benchmark iteration
// times one batch of Tesmo and one batch of the reference, alternating which goes first, so a
// busy machine slows both sides alike; the verdict is the ratio of the two medians.
//
// The reference libraries are linked into this program only; the product links nothing but
// the standard library.
//
//   side_by_side_bench [Google Benchmark flags] [--report=FILE]
// prints the table (operation, Tesmo median, reference median, ratio, target, met) after the
// run, and also writes it to FILE when asked (scripts/bench-report.sh keeps bench/README.md).
#include <benchmark/benchmark.h>
#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core.h"
#include "scientific.h"
#include "two_pi.h"

namespace {

using Clock = std::chrono::steady_clock;
using Action = std::function<void()>;

// How a row is judged: the ratio Tesmo / reference, or Tesmo's own median, against a bound.
struct Target {
  // The kind decides the unit of `bound`: a plain quotient for kRatio, seconds for kSeconds.
  enum Kind { kRatio, kSeconds } kind;
  double bound;
  std::string Text() const {
    std::ostringstream text;
    if (kind == kRatio) {
      text << "ratio ≤ " << bound;
    } else {
      text << "≤ " << FormatSeconds(bound);
    }
    return text.str();
  }
  // Picks the largest unit in which the value is at least one: 0.02 gives "20.00 ms" and 0.0000005
  // gives "500 ns". Nanoseconds are shown without decimals.
  static std::string FormatSeconds(double seconds) {
    char buffer[32];
    if (seconds >= 1) {
      std::snprintf(buffer, sizeof buffer, "%.2f s", seconds);
    } else if (seconds >= 1e-3) {
      std::snprintf(buffer, sizeof buffer, "%.2f ms", seconds * 1e3);
    } else if (seconds >= 1e-6) {
      std::snprintf(buffer, sizeof buffer, "%.2f µs", seconds * 1e6);
    } else {
      std::snprintf(buffer, sizeof buffer, "%.0f ns", seconds * 1e9);
    }
    return buffer;
  }
};

// Register creates the row with its order alone; RunComparison fills in the rest. An empty
// `operation` therefore means that the benchmark has not run.
struct Row {
  int order;  // registration order: the table keeps it
  std::string operation;
  double tesmo;      // median seconds per operation
  double reference;  // median seconds, negative when there is no reference
  Target target;
  // A ratio row without a positive reference counts as not met, which also keeps the -1 marker out
  // of the division. With 3 µs against 2 µs the ratio is 1.5: met for a bound of 10, not for a
  // bound of 1.
  bool Met() const {
    if (target.kind == Target::kSeconds) return tesmo <= target.bound;
    return reference > 0 && tesmo / reference <= target.bound;
  }
};

// Keyed by operation name, so names must be unique: two comparisons with the same name would share
// one row.
std::map<std::string, Row>& Rows() {
  static std::map<std::string, Row> rows;
  return rows;
}
// The order number the next registered row gets.
int registered = 0;

// Sorts its own copy, so the caller's samples keep their order. It needs at least one sample. For
// {3, 1, 2} it returns 2, and for {4, 1, 3, 2} the mean of the middle two, 2.5.
double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  const size_t middle = samples.size() / 2;
  return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

// Returns the seconds for the whole batch; the caller divides by `repeats` to get the time of one
// operation.
double TimeBatch(const Action& action, int repeats) {
  const auto start = Clock::now();
  for (int i = 0; i < repeats; ++i) action();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// One comparison. `setUp` runs once before the timing (engine set-up, operands); `tesmo` and
// `reference` are each one operation, every call on the same input.
struct Comparison {
  // Serves both as the key into Rows and, with its spaces replaced, as part of the benchmark's
  // name.
  std::string operation;
  Target target;
  // Has to fill the operands that the two actions share with it, since their holders are still
  // empty at registration.
  std::function<void()> setUp;
  Action tesmo;
  Action reference;  // empty: no reference for this row
};

// The library may call this several times with growing iteration counts. Each call sets up again
// and overwrites the row, so the table shows the medians of the last one.
void RunComparison(benchmark::State& state, const Comparison& comparison) {
  comparison.setUp();
  // Batches of at least 20 µs, so that the clock's own cost does not count.
  const double single = TimeBatch(comparison.tesmo, 1);
  // An operation of 3 µs gets ceil(20 / 3) = 7 repeats, and one of 50 µs gets a single one. The
  // floor of 1 ns prevents a division by zero when the clock shows no time passed, and limits a
  // batch to about 20,000 repeats.
  const int repeats = single >= 20e-6 ? 1 : static_cast<int>(std::ceil(20e-6 / std::max(single, 1e-9)));
  std::vector<double> tesmoSamples;
  std::vector<double> referenceSamples;
  bool referenceFirst = false;
  for (auto _ : state) {
    double tesmoTime = 0;
    double referenceTime = 0;
    // An empty std::function tests as false, so a row without a reference skips both of these
    // calls and its reference time stays 0.
    if (referenceFirst && comparison.reference) referenceTime = TimeBatch(comparison.reference, repeats);
    tesmoTime = TimeBatch(comparison.tesmo, repeats);
    if (!referenceFirst && comparison.reference) referenceTime = TimeBatch(comparison.reference, repeats);
    // Flipped only after both tests above have read it, so the reference runs exactly once per
    // iteration.
    referenceFirst = !referenceFirst;
    tesmoSamples.push_back(tesmoTime / repeats);
    if (comparison.reference) referenceSamples.push_back(referenceTime / repeats);
    // The library sees the time of both batches together and plans its iterations by it. Its own
    // time column is thus not the cost of one operation; the counters below give that.
    state.SetIterationTime(tesmoTime + referenceTime);
  }
  // Register has already made this entry. The assignments leave `order` alone, so the row keeps
  // its place in the table.
  Row& row = Rows()[comparison.operation];
  row.operation = comparison.operation;
  row.target = comparison.target;
  row.tesmo = Median(tesmoSamples);
  row.reference = referenceSamples.empty() ? -1 : Median(referenceSamples);
  state.counters["tesmo_us"] = row.tesmo * 1e6;
  if (row.reference > 0) {
    state.counters["reference_us"] = row.reference * 1e6;
    state.counters["ratio"] = row.tesmo / row.reference;
  }
}

// Takes the comparison by value and stores a copy in the lambda, because the benchmark runs long
// after the caller's temporaries are gone.
void Register(Comparison comparison) {
  // Only the order is set here. `operation` stays empty until the benchmark runs, which lets Table
  // leave out the rows a filter excluded.
  Rows()[comparison.operation].order = registered++;
  std::string name = "SideBySide/" + comparison.operation;
  // "sin deg @32" is registered as "SideBySide/sin_deg_@32", while the key in Rows keeps its
  // spaces.
  std::replace(name.begin(), name.end(), ' ', '_');
  benchmark::RegisterBenchmark(name.c_str(), [comparison](benchmark::State& state) {
    RunComparison(state, comparison);
  })->UseManualTime()->Unit(benchmark::kMicrosecond);
}

// ---- Operands -------------------------------------------------------------------------------

RationalPtr Decimal(const std::string& text) {
  // Widens byte by byte, which is correct for ASCII only; the arguments here are digits, a point
  // and perhaps a leading minus.
  std::u16string wide(text.begin(), text.end());
  const bool negative = !wide.empty() && wide[0] == u'-';
  return RatFromText(negative, negative ? wide.substr(1) : wide, false, u"");
}

// Bits of an MPFR number holding `digits` decimal digits.
mpfr_prec_t BitsFor(int digits) { return static_cast<mpfr_prec_t>(std::ceil(digits * std::log2(10.0))); }

// An MPFR variable that frees itself.
struct Float {
  mpfr_t value;
  // The variable holds NaN until something is assigned to it.
  explicit Float(mpfr_prec_t bits) { mpfr_init2(value, bits); }
  ~Float() { mpfr_clear(value); }
  // Copying is forbidden because two copies would point at the same digits and both would free
  // them.
  Float(const Float&) = delete;
  Float& operator=(const Float&) = delete;
};

// Imports the words least significant first, in native byte order, and skips one bit at the top of
// each, since a word carries 31 bits. Words {5, 1} give 5 + 2^31.
void ToMpz(mpz_t result, const Number& n) {
  mpz_import(result, static_cast<size_t>(n.count), -1, sizeof(uint32_t), 0, 1, n.digits);
  // The exponent counts whole words, so exponent 2 shifts left by 62 bits. It must not be
  // negative, because the cast to an unsigned count would make it huge.
  mpz_mul_2exp(result, result, static_cast<mp_bitcnt_t>(31) * static_cast<mp_bitcnt_t>(n.exponent));
  // The import yields a non-negative number, so the sign is applied last.
  if (n.sign < 0) mpz_neg(result, result);
}

void ToMpq(mpq_t result, const Rational& r) {
  ToMpz(mpq_numref(result), *r.numerator);
  ToMpz(mpq_denref(result), *r.denominator);
  // GMP's fraction functions require lowest terms and a positive denominator, which the engine's
  // parts need not have. The denominator must not be zero.
  mpq_canonicalize(result);
}

// The engine set up in radix 10 at `precision` digits, computing constants beyond the table.
void SetUpDecimal(int precision) {
  // Must come before EngineSetup, which needs it when the precision goes beyond the built-in
  // table.
  InstallComputedConstants();
  EngineSetup(10, precision);
}

// ---- Scientific functions against MPFR ------------------------------------------------------

using MpfrUnary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// Both sides read the same argument text. `tesmo` replaces its operand with the result, whereas
// `reference` writes to a separate output and leaves its input as it was.
struct FunctionRow {
  const char* name;
  const char* argument;
  std::function<void(Rational&)> tesmo;
  std::function<void(mpfr_ptr, mpfr_srcptr)> reference;
};

// Fixes the rounding to nearest and drops the returned rounding direction, so that functions of
// this shape fit the two-argument form of a row.
std::function<void(mpfr_ptr, mpfr_srcptr)> Mpfr(MpfrUnary function) {
  return [function](mpfr_ptr y, mpfr_srcptr x) { function(y, x, MPFR_RNDN); };
}

// `turn` is the number of units in a full circle: 360 for degrees, 400 for grads. With 360, the
// sine row computes sin(2π · 30.5 / 360).
std::function<void(mpfr_ptr, mpfr_srcptr)> MpfrUnit(int (*function)(mpfr_ptr, mpfr_srcptr, unsigned long, mpfr_rnd_t),
                                                    unsigned long turn) {
  return [function, turn](mpfr_ptr y, mpfr_srcptr x) { function(y, x, turn, MPFR_RNDN); };
}

// n! = Γ(n + 1).
void MpfrFactorial(mpfr_ptr y, mpfr_srcptr x) {
  // `y` holds n + 1 on the way to the result, so `x` stays the same for the next call. For 0.5
  // this is Γ(1.5).
  mpfr_add_ui(y, x, 1, MPFR_RNDN);
  mpfr_gamma(y, y, MPFR_RNDN);
}

void MpfrPower(mpfr_ptr y, mpfr_srcptr x) {
  // 2.5 is 10.1 in binary, so 64 bits hold it exactly. The variable is allocated once, but its
  // value is set again on each call.
  static Float exponent(64);
  mpfr_set_d(exponent.value, 2.5, MPFR_RNDN);
  mpfr_pow(y, x, exponent.value, MPFR_RNDN);
}

// The functions as the keys compute them: correctly rounded to the digits, as MPFR's are in
// binary.
std::vector<FunctionRow> FunctionRows() {
  return {
      {"e^x", "1.2345", [](Rational& x) { RoundedExp(x); }, Mpfr(mpfr_exp)},
      {"ln", "123.456", [](Rational& x) { RoundedLn(x); }, Mpfr(mpfr_log)},
      {"log", "123.456", [](Rational& x) { RoundedLog10(x); }, Mpfr(mpfr_log10)},
      {"x^y (3.7^2.5)", "3.7",
       [](Rational& x) {
         static RationalPtr exponent;
         if (!exponent) exponent = Decimal("2.5");
         RoundedPow(x, *exponent);
       },
       MpfrPower},
      {"√", "2", [](Rational& x) { RoundedRoot(x, *RAT_TWO); }, Mpfr(mpfr_sqrt)},
      {"sin deg", "30.5", [](Rational& x) { RoundedSin(x, ANGLE_DEGREES); }, MpfrUnit(mpfr_sinu, 360)},
      {"cos deg", "30.5", [](Rational& x) { RoundedCos(x, ANGLE_DEGREES); }, MpfrUnit(mpfr_cosu, 360)},
      {"tan deg", "30.5", [](Rational& x) { RoundedTan(x, ANGLE_DEGREES); }, MpfrUnit(mpfr_tanu, 360)},
      {"sin rad", "0.75", [](Rational& x) { RoundedSin(x, ANGLE_RADIANS); }, Mpfr(mpfr_sin)},
      {"cos rad", "0.75", [](Rational& x) { RoundedCos(x, ANGLE_RADIANS); }, Mpfr(mpfr_cos)},
      {"tan rad", "0.75", [](Rational& x) { RoundedTan(x, ANGLE_RADIANS); }, Mpfr(mpfr_tan)},
      {"sin grad", "33.5", [](Rational& x) { RoundedSin(x, ANGLE_GRADS); }, MpfrUnit(mpfr_sinu, 400)},
      {"cos grad", "33.5", [](Rational& x) { RoundedCos(x, ANGLE_GRADS); }, MpfrUnit(mpfr_cosu, 400)},
      {"tan grad", "33.5", [](Rational& x) { RoundedTan(x, ANGLE_GRADS); }, MpfrUnit(mpfr_tanu, 400)},
      {"asin", "0.6", [](Rational& x) { RoundedAsin(x, ANGLE_RADIANS); }, Mpfr(mpfr_asin)},
      {"acos", "0.6", [](Rational& x) { RoundedAcos(x, ANGLE_RADIANS); }, Mpfr(mpfr_acos)},
      {"atan", "1.5", [](Rational& x) { RoundedAtan(x, ANGLE_RADIANS); }, Mpfr(mpfr_atan)},
      {"sinh", "0.75", [](Rational& x) { RoundedSinh(x); }, Mpfr(mpfr_sinh)},
      {"cosh", "0.75", [](Rational& x) { RoundedCosh(x); }, Mpfr(mpfr_cosh)},
      {"tanh", "0.75", [](Rational& x) { RoundedTanh(x); }, Mpfr(mpfr_tanh)},
      {"asinh", "2.5", [](Rational& x) { RoundedAsinh(x); }, Mpfr(mpfr_asinh)},
      {"acosh", "2.5", [](Rational& x) { RoundedAcosh(x); }, Mpfr(mpfr_acosh)},
      {"atanh", "0.5", [](Rational& x) { RoundedAtanh(x); }, Mpfr(mpfr_atanh)},
      {"0.5!", "0.5", [](Rational& x) { RoundedFactorial(x); }, MpfrFactorial},
      {"170.5!", "170.5", [](Rational& x) { RoundedFactorial(x); }, MpfrFactorial},
  };
}

void RegisterFunctions() {
  for (const int precision : {32, 64}) {
    // The vector lives only as long as this loop. The lambdas below capture by value and so keep
    // their own copy of the row.
    for (const FunctionRow& function : FunctionRows()) {
      // Held through shared pointers, so that every copy of the three lambdas works on the same
      // operands: the set-up writes them, the actions read them.
      auto argument = std::make_shared<RationalPtr>();
      // 32 digits become ceil(106.3) = 107 bits, and 64 digits become 213.
      auto input = std::make_shared<Float>(BitsFor(precision));
      auto output = std::make_shared<Float>(BitsFor(precision));
      Register({std::string(function.name) + " @" + std::to_string(precision),
                {Target::kRatio, 10},
                [=] {
                  // The engine is set up first, so that the argument is parsed at the precision
                  // under test.
                  SetUpDecimal(precision);
                  *argument = Decimal(function.argument);
                  mpfr_set_str(input->value, function.argument, 10, MPFR_RNDN);
                },
                [=] {
                  // The function overwrites its operand, so each call starts from a copy, and the
                  // copy counts towards Tesmo's time.
                  RationalPtr x = RatCopy(**argument);
                  function.tesmo(*x);
                  benchmark::DoNotOptimize(x.get());
                },
                [=] { function.reference(output->value, input->value); }});
    }
  }
}

// ---- The factorial of non-integers against mpfr_gamma ----------------------------------------

// The factorial key's evaluation (RoundedFactorial: Gamma(x + 1) correctly rounded, or the
// refusal of a value beyond the largest number held) against mpfr_gamma at the same digits.
void RegisterGamma() {
  struct GammaRow {
    const char* argument;
    double ratio;
  };
  const GammaRow rows[] = {{"0.5", 3},        {"170.5", 3},       {"1000.5", 3},
                           {"99999.5", 3},    {"123456789.5", 3}, {"1000000000.5", 3}};
  for (const int precision : {32, 64}) {
    for (const GammaRow& row : rows) {
      auto argument = std::make_shared<RationalPtr>();
      auto input = std::make_shared<Float>(BitsFor(precision));
      auto output = std::make_shared<Float>(BitsFor(precision));
      const std::string text = row.argument;
      Register({text + "! rounded vs mpfr_gamma @" + std::to_string(precision),
                {Target::kRatio, row.ratio},
                [=] {
                  SetUpDecimal(precision);
                  *argument = Decimal(text);
                  mpfr_set_str(input->value, text.c_str(), 10, MPFR_RNDN);
                },
                [=] {
                  RationalPtr x = RatCopy(**argument);
                  try {
                    RoundedFactorial(*x);
                  } catch (const EngineError&) {
                    // beyond the largest number held: the refusal is the answer
                  }
                  benchmark::DoNotOptimize(x.get());
                },
                [=] { MpfrFactorial(output->value, input->value); }});
    }
  }
}

// ---- Fraction arithmetic against GMP's mpq --------------------------------------------------

// Two operands shaped like results of earlier arithmetic: trimmed fractions of full length.
struct FractionOperands {
  RationalPtr a;
  RationalPtr b;
  // Owned by this object and freed in its destructor, so it must not be copied; the rows share it
  // through a pointer.
  mpq_t qa, qb, result;
  FractionOperands() {
    mpq_init(qa);
    mpq_init(qb);
    mpq_init(result);
  }
  ~FractionOperands() {
    mpq_clear(qa);
    mpq_clear(qb);
    mpq_clear(result);
  }
  // Call it after the engine is set up, since it reads the constants of the current precision. It
  // computes a = π · e / ln 10, about 3.71, and b = (ln 2 + √e) / π, about 0.745.
  void Make() {
    a = RatCopy(*RAT_PI);
    RatMul(*a, *RAT_E);
    RatDiv(*a, *RAT_LN10);
    b = RatCopy(*RAT_LN2);
    RatAdd(*b, *RAT_SQRT_E);
    RatDiv(*b, *RAT_PI);
    // Converted only once both values are final, so that GMP works on the same two numbers. Its
    // copies are in lowest terms and may be shorter.
    ToMpq(qa, *a);
    ToMpq(qb, *b);
  }
};

void RegisterFractions() {
  struct FractionRow {
    const char* name;
    void (*tesmo)(Rational&, const Rational&);
    void (*reference)(mpq_ptr, mpq_srcptr, mpq_srcptr);
  };
  // The engine's functions store the result in their first operand; GMP's write to a separate one.
  // That is why only the Tesmo side below makes a copy, and the copy is timed.
  const FractionRow rows[] = {{"RatAdd", RatAdd, mpq_add}, {"RatMul", RatMul, mpq_mul}, {"RatDiv", RatDiv, mpq_div}};
  for (const int precision : {32, 64}) {
    for (const FractionRow& row : rows) {
      auto operands = std::make_shared<FractionOperands>();
      Register({std::string(row.name) + " @" + std::to_string(precision) + " vs mpq",
                {Target::kRatio, 1},
                [=] {
                  SetUpDecimal(precision);
                  operands->Make();
                },
                [=] {
                  RationalPtr result = RatCopy(*operands->a);
                  row.tesmo(*result, *operands->b);
                  benchmark::DoNotOptimize(result.get());
                },
                [=] { row.reference(operands->result, operands->qa, operands->qb); }});
    }
  }
}

// ---- Through the command core ---------------------------------------------------------------

// The recording port every core row talks to, bound for the whole run.
void BindPort() {
  // Created on the first call; later calls change nothing. The port is declared before the binding
  // that refers to it and is therefore destroyed after it.
  static HeadlessPort port;
  static const ShellPortBinding binding(port);
}

// A fresh calculator in the scientific layout at `precision` decimal digits, in `radixCommand`.
void SetUpCore(int precision, int32_t radixCommand) {
  BindPort();
  // Starts from default settings, so nothing carries over from the previous row. The settings are
  // complete before CoreInitialize and CoreBuildLayout run.
  coreSettings = CoreSettings{};
  coreSettings.layout = Layout::kScientific;
  coreSettings.decimalPrecision = precision;
  CoreInitialize(10);
  CoreBuildLayout();
  // Only a radix other than decimal needs a key press, because the core has just been initialised
  // with 10.
  if (radixCommand != CMD_DEC) ExecuteCommand(radixCommand);
}

// Relies on consecutive command ids: '7' gives CMD_DIGIT_0 + 7 and 'C' gives CMD_DIGIT_A + 2. Only
// 0-9 and A-F are valid; a decimal point has to be sent as CMD_POINT.
int32_t DigitCommand(char digit) {
  return digit <= '9' ? CMD_DIGIT_0 + (digit - '0') : CMD_DIGIT_A + (digit - 'A');
}

// Presses digit keys (0-9, A-F).
void Type(const std::string& digits) {
  for (char digit : digits) ExecuteCommand(DigitCommand(digit));
}

// What the user sees must be there: a run that failed shows an error text, and the row is then
// not a measurement of the operation.
void ExpectNoError() {
  // Aborting ends the whole program, so no table is printed after a failed operation.
  if (core.errorState) {
    std::fprintf(stderr, "side_by_side_bench: the calculator shows an error\n");
    std::abort();
  }
}

// A function key at precision 64: the argument is typed, then the key (with Inv, Hyp) pressed;
// only the key is timed in effect (typing a few digits costs microseconds at most).
void RegisterKeypresses() {
  struct KeyRow {
    const char* name;
    const char* argument;
    // Pressed once in the set-up of every row, including those whose function takes no angle.
    int32_t angleCommand;  // CMD_DEGREES, CMD_RADIANS, CMD_GRADS
    // Inv and Hyp select among the functions on one key: CMD_SIN stands for sin, asin, sinh or
    // asinh, depending on the two flags.
    bool inv;
    bool hyp;
    int32_t key;
  };
  const KeyRow rows[] = {
      {"e^x", "1.2345", CMD_DEGREES, true, false, CMD_LN},
      {"ln", "123.456", CMD_DEGREES, false, false, CMD_LN},
      {"log", "123.456", CMD_DEGREES, false, false, CMD_LOG},
      {"10^x", "1.2345", CMD_DEGREES, true, false, CMD_LOG},
      {"x²", "3.7", CMD_DEGREES, false, false, CMD_SQUARE},
      {"√", "2", CMD_DEGREES, true, false, CMD_SQUARE},
      {"x³", "3.7", CMD_DEGREES, false, false, CMD_CUBE},
      {"∛", "2", CMD_DEGREES, true, false, CMD_CUBE},
      {"1/x", "3.7", CMD_DEGREES, false, false, CMD_RECIPROCAL},
      {"sin deg", "30.5", CMD_DEGREES, false, false, CMD_SIN},
      {"cos deg", "30.5", CMD_DEGREES, false, false, CMD_COS},
      {"tan deg", "30.5", CMD_DEGREES, false, false, CMD_TAN},
      {"sin rad", "0.75", CMD_RADIANS, false, false, CMD_SIN},
      {"cos rad", "0.75", CMD_RADIANS, false, false, CMD_COS},
      {"tan rad", "0.75", CMD_RADIANS, false, false, CMD_TAN},
      {"sin grad", "33.5", CMD_GRADS, false, false, CMD_SIN},
      {"cos grad", "33.5", CMD_GRADS, false, false, CMD_COS},
      {"tan grad", "33.5", CMD_GRADS, false, false, CMD_TAN},
      {"asin", "0.6", CMD_DEGREES, true, false, CMD_SIN},
      {"acos", "0.6", CMD_DEGREES, true, false, CMD_COS},
      {"atan", "1.5", CMD_DEGREES, true, false, CMD_TAN},
      {"sinh", "0.75", CMD_DEGREES, false, true, CMD_SIN},
      {"cosh", "0.75", CMD_DEGREES, false, true, CMD_COS},
      {"tanh", "0.75", CMD_DEGREES, false, true, CMD_TAN},
      {"asinh", "2.5", CMD_DEGREES, true, true, CMD_SIN},
      {"acosh", "2.5", CMD_DEGREES, true, true, CMD_COS},
      {"atanh", "0.5", CMD_DEGREES, true, true, CMD_TAN},
      {"0.5!", "0.5", CMD_DEGREES, false, false, CMD_FACTORIAL},
      {"170.5!", "170.5", CMD_DEGREES, false, false, CMD_FACTORIAL},
      {"Int", "123.456", CMD_DEGREES, false, false, CMD_INT},
      {"dms", "30.5", CMD_DEGREES, false, false, CMD_DMS},
      {"%", "30.5", CMD_DEGREES, false, false, CMD_PERCENT},
  };
  for (const KeyRow& row : rows) {
    auto argument = std::make_shared<RationalPtr>();
    Register({std::string("key ") + row.name + " @64", {Target::kSeconds, 1e-3},
              [=] {
                // Comes before the argument is parsed, so that the parsing happens at precision
                // 64.
                SetUpCore(64, CMD_DEC);
                ExecuteCommand(row.angleCommand);
                *argument = Decimal(row.argument);
              },
              [=] {
                // Put back before every press, because the key leaves its result here and the next
                // call would otherwise work on that.
                core.currentValue = RatCopy(**argument);
                core.newOperand = true;
                EmptyDisplayCache();  // the result is the same each time: render it each time
                if (row.inv) ExecuteCommand(CMD_INV);
                if (row.hyp) ExecuteCommand(CMD_HYP);
                ExecuteCommand(row.key);
                ExpectNoError();
              },
              {}});
  }
  // Calls the engine directly, without the core. Only the set-up itself is timed; the constants
  // hook is installed beforehand.
  Register({"EngineSetup (2, 65)", {Target::kSeconds, 1e-3},
            [] { InstallComputedConstants(); },
            [] {
              ConstantTableCapacity = 2880;  // the built-in table serves (2, 65): it is loaded each time
              EngineSetup(2, 65);
            },
            {}});
}

// ---- Big numbers from key to display, against GMP ------------------------------------------

struct Integers {
  // Kept between calls, so GMP can reuse the memory it already has instead of allocating for each
  // result.
  mpz_t value, divisor, remainder;
  std::vector<char> text;
  Integers() {
    mpz_init(value);
    mpz_init(divisor);
    mpz_init(remainder);
  }
  ~Integers() {
    mpz_clear(value);
    mpz_clear(divisor);
    mpz_clear(remainder);
  }
  void Write(int base) {
    // The size counts digits only; the two extra characters are for a sign and the terminating
    // zero. 2^100000 has 100,001 binary digits and so gets 100,003 characters.
    text.resize(mpz_sizeinbase(value, base) + 2);
    mpz_get_str(text.data(), base, value);
    benchmark::DoNotOptimize(text.data());
  }
};

// The factorial key on `digits`, pressed in the core after C, its display rendered.
void PressFactorialOf(const std::string& digits) {
  ExecuteCommand(CMD_CLEAR);
  Type(digits);
  ExecuteCommand(CMD_FACTORIAL);
  ExpectNoError();
}

void RegisterBigNumbers() {
  auto integers = std::make_shared<Integers>();
  for (const unsigned long n : {100000ul, 30000ul}) {
    const std::string digits = std::to_string(n);
    Register({std::to_string(n) + "! key to display vs mpz_fac_ui + decimal text",
              {Target::kSeconds, n == 100000 ? 0.1 : 0.02},
              [] { SetUpCore(32, CMD_DEC); },
              [=] { PressFactorialOf(digits); },
              [=] {
                mpz_fac_ui(integers->value, n);
                integers->Write(10);
              }});
  }
  {
    auto input = std::make_shared<Float>(BitsFor(32));
    auto output = std::make_shared<Float>(BitsFor(32));
    Register({"99999.5! key to display vs mpfr_gamma", {Target::kSeconds, 1},
              [=] {
                SetUpCore(32, CMD_DEC);
                mpfr_set_str(input->value, "99999.5", 10, MPFR_RNDN);
              },
              [] {
                ExecuteCommand(CMD_CLEAR);
                Type("99999");
                ExecuteCommand(CMD_POINT);
                Type("5");
                ExecuteCommand(CMD_FACTORIAL);
                ExpectNoError();
              },
              [=] { MpfrFactorial(output->value, input->value); }});
  }
  struct PowerRow {
    const char* name;
    int32_t radixCommand;
    int base;
    bool shift;  // 1 Lsh 100000 instead of 2^100000
  };
  const PowerRow powers[] = {{"2^100000 in binary", CMD_BIN, 2, false},
                             {"2^100000 in decimal", CMD_DEC, 10, false},
                             {"1 Lsh 100000 in binary", CMD_BIN, 2, true},
                             {"1 Lsh 100000 in decimal", CMD_DEC, 10, true}};
  for (const PowerRow& row : powers) {
    const std::string exponent = row.base == 2 ? "11000011010100000" : "100000";
    Register({std::string(row.name) + " key to display vs mpz + text", {Target::kSeconds, 0.05},
              [=] { SetUpCore(32, row.radixCommand); },
              [=] {
                ExecuteCommand(CMD_CLEAR);
                Type(row.shift ? "1" : (row.base == 2 ? "10" : "2"));
                ExecuteCommand(row.shift ? CMD_LSH : CMD_POWER);
                Type(exponent);
                ExecuteCommand(CMD_EQUALS);
                ExpectNoError();
              },
              [=] {
                if (row.shift) {
                  mpz_set_ui(integers->value, 1);
                  mpz_mul_2exp(integers->value, integers->value, 100000);
                } else {
                  mpz_ui_pow_ui(integers->value, 2, 100000);
                }
                integers->Write(row.base);
              }});
  }
  {
    // A 30,000-digit integer: the digits 1234567890 repeated.
    std::string digits;
    for (int i = 0; i < 3000; ++i) digits += "1234567890";
    auto value = std::make_shared<RationalPtr>();
    auto remainder = std::make_shared<Integers>();
    Register({"30000-digit Mod 3 key to display vs mpz_tdiv_r", {Target::kSeconds, 5e-3},
              [=] {
                SetUpCore(32, CMD_DEC);
                *value = Decimal(digits);
                mpz_set_str(remainder->value, digits.c_str(), 10);
              },
              [=] {
                ExecuteCommand(CMD_CLEAR);
                EmptyDisplayCache();
                core.currentValue = RatCopy(**value);
                core.newOperand = true;
                ExecuteCommand(CMD_MOD);
                Type("3");
                ExecuteCommand(CMD_EQUALS);
                ExpectNoError();
              },
              [=] {
                mpz_set_ui(remainder->divisor, 3);
                mpz_tdiv_r(remainder->remainder, remainder->value, remainder->divisor);
                benchmark::DoNotOptimize(remainder->remainder);
              }});
  }
}

// ---- Exact factorials, pi and huge radian angles against GMP and MPFR ----------------------

void RegisterFactorialsAndPi() {
  auto integers = std::make_shared<Integers>();
  for (const unsigned long n : {100000ul, 1000000ul}) {
    Register({std::to_string(n) + "! compute vs mpz_fac_ui", {Target::kRatio, 2},
              [] { SetUpDecimal(32); },
              [=] {
                NumberPtr factorial = NumFactorial(static_cast<uint32_t>(n));
                benchmark::DoNotOptimize(factorial.get());
              },
              [=] {
                mpz_fac_ui(integers->value, n);
                benchmark::DoNotOptimize(integers->value);
              }});
  }
  // The whole key against GMP's value and its leading 32 digits: n!, then one quotient by the
  // power of ten that leaves 32 digits (the power made beforehand, outside GMP's time).
  for (const unsigned long n : {100000ul, 1000000ul}) {
    auto power = std::make_shared<Integers>();
    const std::string digits = std::to_string(n);
    Register({std::to_string(n) + "! key to display vs mpz_fac_ui + quotient by 10^k",
              {Target::kRatio, 1.5},
              [=] {
                SetUpCore(32, CMD_DEC);
                mpz_fac_ui(power->value, n);
                const size_t decimalDigits = mpz_sizeinbase(power->value, 10);  // or one more
                mpz_ui_pow_ui(power->divisor, 10, static_cast<unsigned long>(decimalDigits - 33));
              },
              [=] { PressFactorialOf(digits); },
              [=] {
                mpz_fac_ui(power->value, n);
                mpz_tdiv_q(power->remainder, power->value, power->divisor);
                benchmark::DoNotOptimize(power->remainder);
              }});
  }
  // 2 pi against pi at the same bits; MPFR keeps its pi in a cache, emptied before each call.
  for (const int digits : {100000, 1000000}) {
    auto pi = std::make_shared<Float>(BitsFor(digits));
    Register({"2π to " + std::to_string(digits) + " digits vs mpfr_const_pi", {Target::kRatio, 2},
              [] { SetUpDecimal(32); },
              [=] {
                RationalPtr twoPi = TwoPiToDigits(digits);
                benchmark::DoNotOptimize(twoPi.get());
              },
              [=] {
                mpfr_free_cache();
                mpfr_const_pi(pi->value, MPFR_RNDN);
              }});
  }
  // sin of n! radians at 64 digits: MPFR reduces by its own pi, its cache emptied before each
  // call, since the engine computes its 2 pi afresh for every reduction.
  for (const uint32_t n : {20000u, 40000u}) {
    auto angle = std::make_shared<RationalPtr>();
    auto input = std::make_shared<Float>(64);
    auto output = std::make_shared<Float>(BitsFor(64));
    Register({"sin of " + std::to_string(n) + "! radians @64 vs mpfr_sin", {Target::kRatio, 10},
              [=] {
                SetUpDecimal(64);
                *angle = RatFromParts(NumFactorial(n), NumFromInt(1, WORD_BASE));
                ToMpz(integers->value, *(*angle)->numerator);
                mpfr_set_prec(input->value, static_cast<mpfr_prec_t>(mpz_sizeinbase(integers->value, 2)));
                mpfr_set_z(input->value, integers->value, MPFR_RNDN);
              },
              [=] {
                RationalPtr x = RatCopy(**angle);
                RatSin(*x, ANGLE_RADIANS);
                benchmark::DoNotOptimize(x.get());
              },
              [=] {
                mpfr_free_cache();
                mpfr_sin(output->value, input->value, MPFR_RNDN);
              }});
  }
}

// ---- Integer parts of huge values against mpz_tdiv_q ----------------------------------------

// The integer part of n / d (RatInt, which also rounds to the working precision first) against
// GMP's truncated quotient of the same two integers.
struct Quotient {
  mpz_t numerator, denominator, quotient;
  // The fraction the engine works on; the set-up fills the first two GMP integers from its parts.
  RationalPtr value;
  Quotient() {
    mpz_init(numerator);
    mpz_init(denominator);
    mpz_init(quotient);
  }
  ~Quotient() {
    mpz_clear(numerator);
    mpz_clear(denominator);
    mpz_clear(quotient);
  }
};

// `words` words of 2^31 from a fixed linear congruential sequence, the top one non-zero.
NumberPtr PseudoRandomWords(int32_t words, uint64_t seed) {
  NumberPtr n = NumAlloc(words);
  for (int32_t i = 0; i < words; ++i) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    // Shifting by 33 keeps the upper 31 of 64 bits, so every word is below the base 2^31.
    n->digits[i] = static_cast<uint32_t>(seed >> 33);
  }
  n->digits[words - 1] |= 1;
  n->count = words;
  n->sign = 1;
  return n;
}

void RegisterIntegerParts() {
  struct IntegerPartRow {
    const char* name;
    double boundSeconds;
    // Functions rather than values, so the long numbers are built in the set-up, and only for rows
    // that actually run.
    std::function<NumberPtr()> numerator;
    std::function<NumberPtr()> denominator;
  };
  // 10^6 decimal digits are 107,149 words of 31 bits.
  constexpr int32_t kMillionDigitWords = 107149;
  const IntegerPartRow rows[] = {
      {"Int of 100000!/3 vs mpz_tdiv_q", 0.1, [] { return NumRangeProduct(2, 100000); },
       [] { return NumFromInt(3, WORD_BASE); }},
      {"Int of a 10^6-digit value / 3 vs mpz_tdiv_q", 1,
       [] { return PseudoRandomWords(kMillionDigitWords, 1); },
       [] { return NumFromInt(3, WORD_BASE); }},
      // A denominator as long as trimmed arithmetic leaves one at precision 64.
      {"Int of a 10^6-digit value / a 64-digit value vs mpz_tdiv_q", 1,
       [] { return PseudoRandomWords(kMillionDigitWords, 2); },
       [] { return PseudoRandomWords(8, 3); }},
  };
  for (const IntegerPartRow& row : rows) {
    auto quotient = std::make_shared<Quotient>();
    Register({row.name, {Target::kSeconds, row.boundSeconds},
              [=] {
                SetUpDecimal(32);
                quotient->value = RatFromParts(row.numerator(), row.denominator());
                // Taken from the finished fraction, not from a second call of the row's functions,
                // so both sides divide exactly the same integers.
                ToMpz(quotient->numerator, *quotient->value->numerator);
                ToMpz(quotient->denominator, *quotient->value->denominator);
              },
              [=] {
                // RatInt changes its operand, so each call works on a copy; for these lengths the
                // copy is a real part of the time.
                RationalPtr integer = RatCopy(*quotient->value);
                RatInt(*integer);
                benchmark::DoNotOptimize(integer.get());
              },
              [=] {
                mpz_tdiv_q(quotient->quotient, quotient->numerator, quotient->denominator);
                benchmark::DoNotOptimize(quotient->quotient);
              }});
  }
}

std::string Table() {
  std::vector<const Row*> rows;
  // The map is sorted by name, so pointers to its rows are collected and sorted back into
  // registration order. Nothing is inserted meanwhile, and the pointers stay valid.
  for (const auto& entry : Rows()) {
    if (entry.second.operation.empty()) continue;  // filtered out of this run
    rows.push_back(&entry.second);
  }
  std::sort(rows.begin(), rows.end(), [](const Row* a, const Row* b) { return a->order < b->order; });
  std::ostringstream table;
  table << "| Operation | Tesmo median | Reference median | Ratio | Target | Met |\n";
  table << "|---|---:|---:|---:|---|---|\n";
  for (const Row* row : rows) {
    // The dash remains when a row has no reference to divide by.
    char ratio[32] = "—";
    if (row->reference > 0) std::snprintf(ratio, sizeof ratio, "%.2f", row->tesmo / row->reference);
    table << "| " << row->operation << " | " << Target::FormatSeconds(row->tesmo) << " | "
          << (row->reference > 0 ? Target::FormatSeconds(row->reference) : "—") << " | " << ratio
          << " | " << row->target.Text() << " | " << (row->Met() ? "yes" : "**no**") << " |\n";
  }
  return table.str();
}

}  // namespace

int main(int argc, char** argv) {
  std::string reportPath;
  std::vector<char*> arguments;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--report=", 9) == 0) {
      reportPath = argv[i] + 9;
    } else {
      arguments.push_back(argv[i]);
    }
  }
  int count = static_cast<int>(arguments.size());
  RegisterFunctions();
  RegisterGamma();
  RegisterFractions();
  RegisterKeypresses();
  RegisterBigNumbers();
  RegisterFactorialsAndPi();
  RegisterIntegerParts();
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const std::string table = Table();
  std::printf("\n%s", table.c_str());
  if (!reportPath.empty()) {
    std::ofstream report(reportPath);
    report << table;
    if (!report) {
      std::fprintf(stderr, "side_by_side_bench: cannot write %s\n", reportPath.c_str());
      return 1;
    }
  }
  return 0;
}
