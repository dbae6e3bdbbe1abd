// core_bench.cpp: keys per second through the command core for a long pasted session, and the
// cost of a display refresh with and without the cache of what was shown last.
#include <benchmark/benchmark.h>

#include <string>

#include "calculator_keys.h"
#include "core.h"
#include "paste.h"

namespace {

// About 10,000 keys of digits, operators, parentheses and functions.
std::string Session(bool hexadecimal) {
  const std::string decimalPiece = "12.5+3*(4-1.25)/7=@r2y3=n:m5.5s-:r=(9+8)*7/6-5=q";
  const std::string hexPiece = "FF*3+(A0-5)/2=C<2=1F&7|8^3=~;(12+EF)*3=q";
  const std::string& piece = hexadecimal ? hexPiece : decimalPiece;
  std::string keys = hexadecimal ? ":5" : "";
  while (keys.size() < 10000) keys += piece;
  return keys;
}

void BM_PasteSession(benchmark::State& state) {
  const bool hexadecimal = state.range(0) == 16;
  const std::string keys = Session(hexadecimal);
  HeadlessPort port;
  const ShellPortBinding binding(port);
  StartCalculator();
  int64_t sent = 0;
  for (auto _ : state) {
    const PasteResult result = PasteText(
        keys, PasteSeparators{}, [] { return EngineRadix; },
        [](int32_t id) {
          ExecuteCommand(id);
          return true;
        });
    sent += result.commandsSent;
  }
  state.counters["keys_per_second"] = benchmark::Counter(static_cast<double>(sent), benchmark::Counter::kIsRate);
  EngineSetup(10, 32);
}
BENCHMARK(BM_PasteSession)->Arg(10)->Arg(16)->Unit(benchmark::kMillisecond);

// One refresh of a 32-digit value: skipped by the cache, or rendered when the cache is emptied.
void BM_RefreshDisplay(benchmark::State& state) {
  const bool cached = state.range(0) == 1;
  HeadlessPort port;
  const ShellPortBinding binding(port);
  StartCalculator();
  ExecuteCommand(CMD_PI);
  for (auto _ : state) {
    if (!cached) EmptyDisplayCache();
    RefreshDisplay();
  }
}
BENCHMARK(BM_RefreshDisplay)->ArgName("cached")->Arg(1)->Arg(0);

}  // namespace
