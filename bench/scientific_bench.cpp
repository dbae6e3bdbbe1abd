// scientific_bench.cpp: the cost of each scientific function at precision 32 and 64, of the
// exact factorial, and of the set-ups that compute the constants.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "scientific.h"

namespace {

// Times the functions of a table one by one, then the engine set-up itself. While statics are
// initialised, every table row is registered as its own benchmark with precisions 32 and 64. When
// one runs, the engine is set up for that precision first, the row's text is parsed into a value
// next, and the function then works in place on a fresh copy in each iteration. Engine settings
// are global, so each benchmark makes its own set-up and relies on nothing left by the one before.
void SetUpDecimal(int32_t precision) {
  InstallComputedConstants();
  EngineSetup(10, precision);
}

// The sign travels as a separate flag: "-20.25" is passed on as negative with the text "20.25".
// The empty check comes first because text[0] is read next.
RationalPtr Decimal(const std::u16string& text) {
  const bool negative = !text.empty() && text[0] == u'-';
  return RatFromText(negative, negative ? text.substr(1) : text, false, u"");
}

// The argument stays as text because the table is built before any engine set-up has run;
// RunFunction parses it later. The function pointer takes only lambdas without captures, which is
// why a second operand has to be a static inside the lambda.
struct FunctionCase {
  const char* name;
  const char16_t* argument;
  void (*apply)(Rational&);
};

// Names become benchmark names, so they should stay distinct for filtering. The large degree angle
// is 10^18 whole turns plus 30 degrees (360 * 10^18 + 30), which adds the reduction to the cost;
// the large radian angle is 10^20.
const FunctionCase kFunctions[] = {
    {"exp", u"1.2345", [](Rational& x) { RatExp(x); }},
    {"ln", u"123.456", [](Rational& x) { RatLn(x); }},
    {"log", u"123.456", [](Rational& x) { RatLog10(x); }},
    {"pow_x^2.5", u"3.7", [](Rational& x) {
       // Parsed on the first call, when RunFunction has already set up the engine, then reused by
       // later calls at either precision, so parsing does not weigh on every iteration.
       static RationalPtr y = Decimal(u"2.5");
       RatPow(x, *y);
     }},
    {"sqrt", u"2", [](Rational& x) { RatRoot(x, *RAT_TWO); }},
    {"sin_deg_small", u"30.5", [](Rational& x) { RatSin(x, ANGLE_DEGREES); }},
    {"sin_deg_large", u"360000000000000000030", [](Rational& x) { RatSin(x, ANGLE_DEGREES); }},
    {"cos_deg_small", u"30.5", [](Rational& x) { RatCos(x, ANGLE_DEGREES); }},
    {"tan_deg_small", u"30.5", [](Rational& x) { RatTan(x, ANGLE_DEGREES); }},
    {"sin_rad_small", u"0.75", [](Rational& x) { RatSin(x, ANGLE_RADIANS); }},
    {"sin_rad_large", u"100000000000000000000", [](Rational& x) { RatSin(x, ANGLE_RADIANS); }},
    {"cos_rad_small", u"0.75", [](Rational& x) { RatCos(x, ANGLE_RADIANS); }},
    {"tan_rad_small", u"0.75", [](Rational& x) { RatTan(x, ANGLE_RADIANS); }},
    {"asin", u"0.6", [](Rational& x) { RatAsin(x, ANGLE_RADIANS); }},
    {"atan", u"1.5", [](Rational& x) { RatAtan(x, ANGLE_RADIANS); }},
    {"sinh", u"0.75", [](Rational& x) { RatSinh(x); }},
    {"asinh", u"2.5", [](Rational& x) { RatAsinh(x); }},
    {"atanh", u"0.5", [](Rational& x) { RatAtanh(x); }},
    {"factorial_0.5", u"0.5", [](Rational& x) { RatFactorial(x); }},
    {"factorial_1000", u"1000", [](Rational& x) { RatFactorial(x); }},
    // The keys' correctly rounded forms of the rows above (what the keys run).
    {"rounded_exp", u"1.2345", [](Rational& x) { RoundedExp(x); }},
    {"rounded_ln", u"123.456", [](Rational& x) { RoundedLn(x); }},
    {"rounded_log", u"123.456", [](Rational& x) { RoundedLog10(x); }},
    {"rounded_pow_x^2.5", u"3.7", [](Rational& x) {
       static RationalPtr y = Decimal(u"2.5");
       RoundedPow(x, *y);
     }},
    {"rounded_sqrt", u"2", [](Rational& x) { RoundedRoot(x, *RAT_TWO); }},
    {"rounded_asin", u"0.6", [](Rational& x) { RoundedAsin(x, ANGLE_RADIANS); }},
    {"rounded_atan", u"1.5", [](Rational& x) { RoundedAtan(x, ANGLE_RADIANS); }},
    {"rounded_atanh", u"0.5", [](Rational& x) { RoundedAtanh(x); }},
    {"rounded_sinh", u"0.75", [](Rational& x) { RoundedSinh(x); }},
    {"rounded_asinh", u"2.5", [](Rational& x) { RoundedAsinh(x); }},
    {"rounded_sin_deg_small", u"30.5", [](Rational& x) { RoundedSin(x, ANGLE_DEGREES); }},
    {"rounded_sin_deg_large", u"360000000000000000030",
     [](Rational& x) { RoundedSin(x, ANGLE_DEGREES); }},
    {"rounded_cos_deg_small", u"30.5", [](Rational& x) { RoundedCos(x, ANGLE_DEGREES); }},
    {"rounded_tan_deg_small", u"30.5", [](Rational& x) { RoundedTan(x, ANGLE_DEGREES); }},
    {"rounded_sin_rad_small", u"0.75", [](Rational& x) { RoundedSin(x, ANGLE_RADIANS); }},
    {"rounded_sin_rad_large", u"100000000000000000000",
     [](Rational& x) { RoundedSin(x, ANGLE_RADIANS); }},
    {"rounded_cos_rad_small", u"0.75", [](Rational& x) { RoundedCos(x, ANGLE_RADIANS); }},
    {"rounded_tan_rad_small", u"0.75", [](Rational& x) { RoundedTan(x, ANGLE_RADIANS); }},
    {"pow_x^7", u"3.7", [](Rational& x) {
       // Each lambda owns its static y, so this 7 is separate from the 2.5 of the other power
       // rows.
       static RationalPtr y = Decimal(u"7");
       RatPow(x, *y);
     }},
    {"rounded_pow_x^7", u"3.7", [](Rational& x) {
       static RationalPtr y = Decimal(u"7");
       RoundedPow(x, *y);
     }},
    {"rounded_factorial_0.5", u"0.5", [](Rational& x) { RoundedFactorial(x); }},
    {"rounded_factorial_170.5", u"170.5", [](Rational& x) { RoundedFactorial(x); }},
    {"rounded_factorial_1000.5", u"1000.5", [](Rational& x) { RoundedFactorial(x); }},
    {"rounded_factorial_99999.5", u"99999.5", [](Rational& x) { RoundedFactorial(x); }},
    {"rounded_factorial_-20.25", u"-20.25", [](Rational& x) { RoundedFactorial(x); }},
    {"rounded_factorial_-1000.5", u"-1000.5", [](Rational& x) { RoundedFactorial(x); }},
    {"acos_near_1", u"0.9999999999", [](Rational& x) { RatAcos(x, ANGLE_RADIANS); }},
    {"rounded_acos_near_1", u"0.9999999999", [](Rational& x) { RoundedAcos(x, ANGLE_RADIANS); }},
    {"acosh", u"2.5", [](Rational& x) { RatAcosh(x); }},
    {"rounded_acosh", u"2.5", [](Rational& x) { RoundedAcosh(x); }},
};

void RunFunction(benchmark::State& state, const FunctionCase& function) {
  SetUpDecimal(static_cast<int32_t>(state.range(0)));
  // Must follow the set-up, and stays outside the timed loop.
  RationalPtr argument = Decimal(function.argument);
  for (auto _ : state) {
    // The function overwrites its operand; without a new copy the second iteration would start
    // from the first one's result. The copy is part of the measured time.
    RationalPtr x = RatCopy(*argument);
    function.apply(*x);
    benchmark::DoNotOptimize(x.get());
  }
}

// Set-ups beyond the built-in table: the computed set held is dropped before each, so each
// computes.
void BM_EngineSetupComputing(benchmark::State& state) {
  InstallComputedConstants();
  const int32_t radix = static_cast<int32_t>(state.range(0));
  const int32_t precision = static_cast<int32_t>(state.range(1));
  for (auto _ : state) {
    // Runs inside the timed loop, so its cost is included in the figure.
    EngineForgetComputedConstants();
    EngineSetup(radix, precision);
  }
}
BENCHMARK(BM_EngineSetupComputing)->Args({10, 40})->Args({10, 64})->Unit(benchmark::kMillisecond);

// The variable exists only so that its initialiser runs the registrations before the benchmarks
// are started; the returned value carries no information.
const bool registered = [] {
  for (const FunctionCase& function : kFunctions) {
    // The row named exp, for instance, yields BM_exp/32 and BM_exp/64, the suffix being what
    // RunFunction reads as range(0).
    benchmark::RegisterBenchmark((std::string("BM_") + function.name).c_str(), RunFunction, function)
        ->Arg(32)
        ->Arg(64)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
