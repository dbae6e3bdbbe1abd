// stop_latency_bench.cpp: how long the longest operations on huge values take, whole and once
// another thread sets EngineAbort during them (the stop request of the watchdog). Counters:
// whole_ms, the operation to its end; stop_latency_ms, from setting the flag to the return.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "calculator_keys.h"
#include "core.h"
#include "scientific.h"
#include "two_pi.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

RationalPtr PowerOf(int32_t base, int32_t exponent) {
  RationalPtr value = RatFromInt(base);
  RatPowInt(*value, exponent);
  return value;
}

RationalPtr TenTo(int32_t exponent) { return PowerOf(10, exponent); }

// Runs `operation` on a fresh copy of `argument` twice: whole, then with the flag set after a
// quarter of that time, and reports both.
void MeasureStop(benchmark::State& state, const std::function<RationalPtr()>& argument,
                 const std::function<void(Rational&)>& operation) {
  InstallComputedConstants();
  EngineSetup(10, 32);
  double whole = 0, latency = 0;
  for (auto _ : state) {
    RationalPtr x = argument();
    EngineAbort = 0;
    const Clock::time_point start = Clock::now();
    operation(*x);
    whole = Milliseconds(Clock::now() - start);

    x = argument();
    std::atomic<int64_t> stoppedAt{0};
    const auto delay = std::chrono::duration<double, std::milli>(whole / 4);
    const Clock::time_point second = Clock::now();
    std::thread stopper([&] {
      std::this_thread::sleep_for(delay);
      stoppedAt = (Clock::now() - second).count();
      EngineAbort = 1;
    });
    try {
      operation(*x);
    } catch (const EngineError&) {
      // A stopped computation may end in an error of its incomplete values; the command core
      // shows the cancellation instead.
    }
    const Clock::duration ended = Clock::now() - second;
    stopper.join();
    latency = Milliseconds(ended - Clock::duration(stoppedAt.load()));
    if (latency < 0) latency = 0;  // ended before the flag was set
    EngineAbort = 0;
  }
  state.counters["whole_ms"] = whole;
  state.counters["stop_latency_ms"] = latency;
}

void BM_Stop_Sine3To90000(benchmark::State& state) {
  const AngleUnit unit = static_cast<AngleUnit>(state.range(0));
  MeasureStop(state, [] { return PowerOf(3, 90000); }, [unit](Rational& x) { RatSin(x, unit); });
}
BENCHMARK(BM_Stop_Sine3To90000)->Arg(ANGLE_DEGREES)->Arg(ANGLE_RADIANS)->Arg(ANGLE_GRADS)
    ->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Stop_Cosine10To9999(benchmark::State& state) {
  const AngleUnit unit = static_cast<AngleUnit>(state.range(0));
  MeasureStop(state, [] { return TenTo(9999); }, [unit](Rational& x) { RatCos(x, unit); });
}
BENCHMARK(BM_Stop_Cosine10To9999)->Arg(ANGLE_DEGREES)->Arg(ANGLE_RADIANS)->Arg(ANGLE_GRADS)
    ->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Stop_Display3To90000(benchmark::State& state) {
  MeasureStop(state, [] { return PowerOf(3, 90000); }, [](Rational& x) {
    TextPtr text = RatToText(x, 10, FORMAT_SCIENTIFIC);
    benchmark::DoNotOptimize(text.get());
  });
}
BENCHMARK(BM_Stop_Display3To90000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Stop_IntegerPart3To90000Over7(benchmark::State& state) {
  MeasureStop(state, [] {
    RationalPtr x = PowerOf(3, 90000);
    RatDiv(*x, *RatFromInt(7));
    return x;
  }, [](Rational& x) { RatInt(x); });
}
BENCHMARK(BM_Stop_IntegerPart3To90000Over7)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Stop_Factorial(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  MeasureStop(state, [n] { return RatFromInt(n); }, [](Rational& x) { RatFactorial(x); });
}
BENCHMARK(BM_Stop_Factorial)->Arg(1000000)->Arg(3000000)->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_Stop_TwoPi(benchmark::State& state) {
  const int64_t digits = state.range(0);
  MeasureStop(state, [] { return RatFromInt(0); }, [digits](Rational&) {
    RationalPtr twoPi = TwoPiToDigits(digits);
    benchmark::DoNotOptimize(twoPi.get());
  });
}
BENCHMARK(BM_Stop_TwoPi)->Arg(1000000)->Arg(3000000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Stop_SineOfRadianFactorial(benchmark::State& state) {
  const auto n = static_cast<uint32_t>(state.range(0));
  MeasureStop(state, [n] { return RatFromParts(NumFactorial(n), NumFromInt(1, WORD_BASE)); },
              [](Rational& x) { RatSin(x, ANGLE_RADIANS); });
}
// Up to 2000000!, 11.7 million digits (about 22 s whole).
BENCHMARK(BM_Stop_SineOfRadianFactorial)->Arg(40000)->Arg(100000)->Arg(2000000)
    ->Unit(benchmark::kMillisecond)->Iterations(1);

// An angle of `words` words of 2^31 (all ones, plus 7), held over 1.
RationalPtr LongRadianAngle(int32_t words) {
  NumberPtr n = NumAlloc(words);
  for (int32_t i = 0; i < words; ++i) n->digits[i] = WORD_MASK;
  n->digits[0] = 7;
  n->count = words;
  n->sign = 1;
  return RatFromParts(std::move(n), NumFromInt(1, WORD_BASE));
}

// The largest radian angle held (2^23 words, 78 million digits; about 50 s and 1 GB whole, its
// 2 pi and their products beyond the largest value held): whole (argument 0), and stopped after
// the argument's milliseconds (in its 2 pi, its quotient, its series).
// Counters: whole_ms, or stop_latency_ms (from the flag to the return).
void BM_Stop_SineOfTheLongestRadianAngle(benchmark::State& state) {
  const auto delay = std::chrono::milliseconds(state.range(0));
  InstallComputedConstants();
  EngineSetup(10, 32);
  double latency = 0, whole = 0;
  for (auto _ : state) {
    RationalPtr largest = LongRadianAngle(MaxNumberWords);
    EngineAbort = 0;
    std::atomic<int64_t> stoppedAt{0};
    const Clock::time_point start = Clock::now();
    std::thread stopper([&] {
      if (delay.count() == 0) return;
      std::this_thread::sleep_for(delay);
      stoppedAt = (Clock::now() - start).count();
      EngineAbort = 1;
    });
    try {
      RatSin(*largest, ANGLE_RADIANS);
    } catch (const EngineError&) {
      // as in MeasureStop
    }
    const Clock::duration ended = Clock::now() - start;
    stopper.join();
    whole = Milliseconds(ended);
    latency = std::max(0.0, Milliseconds(ended - Clock::duration(stoppedAt.load())));
    EngineAbort = 0;
  }
  if (delay.count() == 0) {
    state.counters["whole_ms"] = whole;
  } else {
    state.counters["stop_latency_ms"] = latency;
  }
}
BENCHMARK(BM_Stop_SineOfTheLongestRadianAngle)->Arg(0)->Arg(500)->Arg(5000)->Arg(20000)->Arg(40000)
    ->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// Through the command core, as the Windows program runs it: keys on this thread (the
// user-interface thread), the stop request from another one (the watchdog's), and the time from
// the request to the display showing the cancellation text. Each row types its set-up keys,
// then times its last keys whole, then again with the stop raised 5, 20 and 50 ms after their
// start and at a quarter, half and three quarters of their time (those that come before the
// end); stop_latency_ms is the largest of those.
namespace core_rows {

// Records when the display last changed; the watchdog's end reports a stop, as the Windows
// program's does, when the flag was raised during the command.
class TimingPort : public HeadlessPort {
 public:
  void SetControlText(int32_t controlId, std::u16string_view text) override {
    HeadlessPort::SetControlText(controlId, text);
    if (controlId == kDisplay) shownAt = Clock::now();
  }
  // The watchdog clears the flag as a command begins: a stop is timed from the begin of the
  // first timed command, never raised before it.
  void WatchdogBegin() override {
    EngineAbort = 0;
    if (timing && !begun.load()) {
      begunAt = Clock::now();
      begun = true;
    }
  }
  bool WatchdogEnd() override {
    const bool stopped = EngineAbort.load() != 0;
    EngineAbort = 0;
    return stopped;
  }
  Clock::time_point shownAt;
  bool timing = false;  // set on this thread before the timed keys
  std::atomic<bool> begun{false};
  Clock::time_point begunAt;  // written before begun is set, read after it is seen
};

void Press(std::string_view keys) {
  for (size_t i = 0; i < keys.size();) ExecuteCommand(ReadKey(keys, i));
}

void Start(TimingPort& port, std::string_view setUp) {
  (void)port;
  StartCalculator();
  Press(setUp);
}

void MeasureKeys(benchmark::State& state, std::string_view setUp, std::string_view timed) {
  InstallComputedConstants();
  const std::u16string cancelled(BuiltInText(76));
  double whole = 0, latency = 0;
  int missed = 0;
  std::string outcome;
  for (auto _ : state) {
    {
      TimingPort port;
      ShellPortBinding binding(port);
      Start(port, setUp);
      const Clock::time_point start = Clock::now();
      Press(timed);
      whole = Milliseconds(Clock::now() - start);
      outcome = Utf16ToUtf8(port.controlTexts[kDisplay]).substr(0, 40);
    }
    latency = 0;
    missed = 0;
    for (const double delayMs : {5.0, 20.0, 50.0, whole / 4, whole / 2, whole * 3 / 4}) {
      if (delayMs >= whole) continue;
      TimingPort port;
      ShellPortBinding binding(port);
      Start(port, setUp);
      std::atomic<int64_t> stoppedAt{0};  // after the begin
      port.timing = true;
      std::thread stopper([&] {
        while (!port.begun.load()) std::this_thread::yield();
        std::this_thread::sleep_until(port.begunAt + std::chrono::duration<double, std::milli>(delayMs));
        stoppedAt = (Clock::now() - port.begunAt).count();
        EngineAbort = 1;
      });
      Press(timed);
      const Clock::time_point endedAt = Clock::now();
      stopper.join();
      const Clock::time_point start = port.begunAt;
      if (endedAt - start < Clock::duration(stoppedAt.load())) continue;  // done before the stop
      // A stop that comes as the command ends may find it past its end step (or, with two
      // timed keys, between them): not shown, and counted as missed.
      if (port.controlTexts[kDisplay] != cancelled) {
        ++missed;
        continue;
      }
      const double ms = Milliseconds(port.shownAt - start - Clock::duration(stoppedAt.load()));
      if (ms > latency) latency = ms;
    }
    EngineAbort = 0;
  }
  state.SetLabel(outcome);
  state.counters["whole_ms"] = whole;
  state.counters["stop_latency_ms"] = latency;
  state.counters["stops_missed"] = missed;
}

struct KeyRow {
  const char* name;
  const char* setUp;
  const char* timed;
};

const KeyRow kKeyRows[] = {
    {"100000!", "100000", "{FACTORIAL}"},
    {"1000000!", "1000000", "{FACTORIAL}"},
    {"sin 40000!, radians", "{RADIANS}40000{FACTORIAL}", "{SIN}"},
    {"99999.5!", "99999.5", "{FACTORIAL}"},
    {"sinh 200000", "200000{HYP}", "{SIN}"},
    {"cosh 200000", "200000{HYP}", "{COS}"},
    {"sinh 10^9999", "1{EXP}9999{HYP}", "{SIN}"},
    {"cosh 10^9999", "1{EXP}9999{HYP}", "{COS}"},
    {"sinh 99999 (at the limit)", "99999{HYP}", "{SIN}"},
    {"cosh 99999 (at the limit)", "99999{HYP}", "{COS}"},
    {"1 Lsh 100000, shown in binary", "1{LSH}100000", "={BIN}"},
    {"599 Lsh -99999999 (a shift that divides)", "599{LSH}99999999{SIGN}", "="},
    {"599 Rsh 2147483647", "599{INV}{LSH}2147483647", "="},
    {"Mod of 3^62877 (30,000 digits)", "3{POWER}62877={MOD}7", "="},
    {"3^62877 Mod 7^30000", "3{POWER}62877={MOD}7{POWER}30000", "="},
    {"3^(10^9)", "3{POWER}1000000000", "="},
    {"2.5^(10^7)", "2.5{POWER}10000000", "="},
    {"2^144000 (near the limit)", "2{POWER}144000", "="},
    {"2.5^109000 (near the limit)", "2.5{POWER}109000", "="},
    {"sin 10^9999, degrees", "1{EXP}9999", "{SIN}"},
    {"sin 10^9999, radians", "{RADIANS}1{EXP}9999", "{SIN}"},
    {"sin 10^9999, grads", "{GRADS}1{EXP}9999", "{SIN}"},
};

void BM_Stop_ThroughTheCore(benchmark::State& state) {
  const KeyRow& row = kKeyRows[state.range(0)];
  MeasureKeys(state, row.setUp, row.timed);
}

void RegisterCoreRows() {
  for (size_t i = 0; i < sizeof kKeyRows / sizeof kKeyRows[0]; ++i) {
    benchmark::RegisterBenchmark((std::string("BM_Stop_ThroughTheCore/") + kKeyRows[i].name).c_str(),
                                 BM_Stop_ThroughTheCore)
        ->Arg(static_cast<int64_t>(i))
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
}

const bool registered = (RegisterCoreRows(), true);

}  // namespace core_rows
