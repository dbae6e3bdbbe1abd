// stop_latency_bench.cpp: how long the longest operations on huge values take, whole and once
// another thread sets EngineAbort during them (the stop request of the watchdog). Counters:
// whole_ms, the operation to its end; stop_latency_ms, from setting the flag to the return.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "scientific.h"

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

}  // namespace
