// big_number_bench.cpp: long integers through the command core, from the keys to the display
// text: factorials, powers and shifts shown in decimal and binary, the remainder of a long
// integer by a small one, and how soon a long command ends once the stop flag is set.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "core.h"
#include "paste.h"

namespace {

// A scientific-layout core in `radix` at precision 32 and word size 64, on a fresh port.
class Keypad {
 public:
  explicit Keypad(int32_t radix) : binding_(port_) {
    coreSettings = CoreSettings{};
    coreSettings.layout = Layout::kScientific;
    CoreInitialize(10);
    CoreBuildLayout();
    if (radix == 2) Press(":8");
  }
  ~Keypad() { EngineSetup(10, 32); }

  void Press(const std::string& keys) {
    PasteText(
        keys, PasteSeparators{}, [] { return EngineRadix; },
        [](int32_t id) {
          ExecuteCommand(id);
          return true;
        });
  }
  const std::u16string& Display() const { return core.displayText; }

 private:
  HeadlessPort port_;
  const ShellPortBinding binding_;
};

// Each iteration clears, types the keys and leaves the result on the display.
void RunKeys(benchmark::State& state, int32_t radix, const std::string& keys) {
  Keypad keypad(radix);
  for (auto _ : state) {
    keypad.Press("Q" + keys);
    benchmark::DoNotOptimize(keypad.Display().data());
  }
  state.SetLabel(std::string(keys) + " in radix " + std::to_string(radix));
}

// n! from key to display; targets: 30000! within 20 ms, 100000! within 100 ms, 99999.5! within
// 1 s.
void BM_Factorial(benchmark::State& state, const char* argument) {
  RunKeys(state, 10, std::string(argument) + "!");
}
BENCHMARK_CAPTURE(BM_Factorial, 1000, "1000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Factorial, 30000, "30000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Factorial, 100000, "100000")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Factorial, 99999_5, "99999.5")->Unit(benchmark::kMillisecond)->Iterations(1);

// 2^100000 and 1 Lsh 100000, computed and shown in decimal and in binary (where the display
// reduces the value to the 64-bit word); target 50 ms each.
void BM_PowerOfTwo(benchmark::State& state, int32_t radix, const char* keys) {
  RunKeys(state, radix, keys);
}
BENCHMARK_CAPTURE(BM_PowerOfTwo, power_decimal, 10, "2Y100000=")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PowerOfTwo, lsh_decimal, 10, "1<100000=")->Unit(benchmark::kMillisecond);
// 100000 = 11000011010100000 in binary.
BENCHMARK_CAPTURE(BM_PowerOfTwo, power_binary, 2, "10Y11000011010100000=")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PowerOfTwo, lsh_binary, 2, "1<11000011010100000=")->Unit(benchmark::kMillisecond);

// A 30,000-digit integer (10^29999 - 1, kept in memory) Mod 3 and shown; target 5 ms. Only the
// recall, the Mod and its display are timed.
void BM_ModOfLongInteger(benchmark::State& state) {
  Keypad keypad(10);
  keypad.Press("10Y29999=-1=:M");
  for (auto _ : state) {
    keypad.Press(":R%3=");
    benchmark::DoNotOptimize(keypad.Display().data());
  }
  if (keypad.Display() != u"0.") state.SkipWithError("wrong remainder");
}
BENCHMARK(BM_ModOfLongInteger)->Unit(benchmark::kMillisecond);

// How long a command keeps running after the stop flag is set, `delay` ms after its last key;
// target 200 ms. The timer thread stands in for the watchdog's Stop button.
void BM_StopLatency(benchmark::State& state, const char* keys) {
  Keypad keypad(10);
  const auto delay = std::chrono::milliseconds(state.range(0));
  double worst = 0;
  for (auto _ : state) {
    keypad.Press("Q");
    std::atomic<int64_t> setAt{0};
    std::thread stopper([&] {
      std::this_thread::sleep_for(delay);
      setAt = std::chrono::steady_clock::now().time_since_epoch().count();
      EngineAbort = 1;
    });
    keypad.Press(keys);
    const int64_t returnedAt = std::chrono::steady_clock::now().time_since_epoch().count();
    stopper.join();
    EngineAbort = 0;
    // A command that ended before the flag was set counts as stopping at once.
    const double latency = std::max(0.0, std::chrono::duration<double>(
        std::chrono::steady_clock::duration(returnedAt - setAt.load())).count());
    if (latency > worst) worst = latency;
    state.SetIterationTime(latency);
  }
  state.counters["worst_ms"] = worst * 1000;
  state.SetLabel(keys);
}
BENCHMARK_CAPTURE(BM_StopLatency, factorial, "3000000!")
    ->Arg(300)->Arg(1500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_StopLatency, half_factorial, "999999.5!")
    ->Arg(300)->Arg(1500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
// Late enough to find the product tree in its longest transforms.
BENCHMARK_CAPTURE(BM_StopLatency, long_factorial, "9000000!")
    ->Arg(8000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
