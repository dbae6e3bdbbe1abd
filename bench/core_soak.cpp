// core_soak.cpp: a long session of mixed keys through the command core, to show that resident
// memory stays flat. Every key runs through ExecuteCommand as a click would; the statistics box
// keeps its data (cleared every so often, as its CAD button does) and Paste types a clipboard
// text. The resident set size is sampled at regular intervals; the program reports the peak and
// the least-squares slope after the warm-up (the first fifth of the keys).
//
//   core_soak [--keys N] [--sample-every K] [--max-growth-kb G]
//
// With --max-growth-kb it exits with status 1 when, after the warm-up, the resident size rises
// more than G KB above its value at the end of the warm-up: the test suite runs a short
// session that way.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "calculator_keys.h"
#include "core.h"
#include "paste.h"
#include "windowless_port.h"

namespace {

// Resident set size of this process in KB, from /proc/self/statm.
int64_t ResidentKb() {
  FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return -1;
  long total = 0, resident = 0;
  const int fields = std::fscanf(statm, "%ld %ld", &total, &resident);
  std::fclose(statm);
  if (fields != 2) return -1;
  return static_cast<int64_t>(resident) * (sysconf(_SC_PAGESIZE) / 1024);
}

// The peak resident size (VmHWM) in KB.
int64_t PeakResidentKb() {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return -1;
  char line[256];
  int64_t peak = -1;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, "VmHWM:", 6) == 0) peak = std::strtoll(line + 6, nullptr, 10);
  }
  std::fclose(status);
  return peak;
}

// The window around the core: a statistics box with its list, and a clipboard. It records
// nothing that grows with the session.
class SoakPort : public WindowlessPort {
 public:
  void MenuCommand(int32_t commandId) override {
    if (commandId != CMD_PASTE || core.errorState) return;
    PasteText("12.5*(3-1)=", PasteSeparators{}, [] { return EngineRadix; }, [](int32_t id) {
      ExecuteCommand(id);
      return !core.errorState;
    });
  }
};

// The key groups the session draws from, in the notation of the keypad tests: characters for
// the keys on their faces, {NAME} for the others. Each ends where any other may follow.
const char* const kGroups[] = {
    "12.5{EXP}3{SIGN}+4=",
    "2+3*4-(6-1)/5=",
    "((1+2)*(3+4))=",
    "30{SIN}",
    "0.5{INV}{COS}",
    "2{LN}",
    "100{LOG}",
    "2{POWER}0.5=",
    "1.5{POWER}2.5=",
    "7{FACTORIAL}",
    "2.5{FACTORIAL}",
    "2{INV}{SQUARE}",
    "1.2{HYP}{SIN}",
    "7{MS}3{MPLUS}{MR}*2={MC}",
    "{STATS}2{DAT}4{DAT}9{DAT}{AVE}{STDDEV}{SUM}",
    "255{HEX}{BYTE}{NOT}{BIN}{WORD}{OCT}{QWORD}{DEC}",
    "{PASTE}",
    "3.75{INT}+7.25{INV}{INT}=",
    "1{LSH}40={MOD}1000=",
    "{RADIANS}1{TAN}{GRADS}50{SIN}{DEGREES}",
    "1/0={CLEAR}",
    "123456789*987654321=",
    "9{BACKSPACE}8{CLEAR_ENTRY}7=",
    "{FE}1234.5={FE}",
    "{CLEAR}",
};

// Presses one group; returns the keys pressed.
int64_t PressGroup(std::string_view keys) {
  int64_t pressed = 0;
  for (size_t i = 0; i < keys.size(); ++pressed) {
    const int32_t id = ReadKey(keys, i);
    if (id == CMD_NONE) {
      std::fprintf(stderr, "core_soak: no key in \"%.*s\"\n", static_cast<int>(keys.size()), keys.data());
      std::exit(2);
    }
    ExecuteCommand(id);
  }
  return pressed;
}

// Least-squares slope of y over x.
double Slope(const std::vector<double>& x, const std::vector<double>& y) {
  const double n = static_cast<double>(x.size());
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    sx += x[i];
    sy += y[i];
    sxx += x[i] * x[i];
    sxy += x[i] * y[i];
  }
  const double denominator = n * sxx - sx * sx;
  return denominator == 0 ? 0 : (n * sxy - sx * sy) / denominator;
}

}  // namespace

int main(int argc, char** argv) {
  int64_t keyCount = 1000000;
  int64_t sampleEvery = 50000;
  int64_t maxGrowthKb = -1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const int64_t value = std::strtoll(argv[i + 1], nullptr, 10);
    if (option == "--keys") keyCount = value;
    else if (option == "--sample-every") sampleEvery = value;
    else if (option == "--max-growth-kb") maxGrowthKb = value;
    else {
      std::fprintf(stderr, "usage: core_soak [--keys N] [--sample-every K] [--max-growth-kb G]\n");
      return 2;
    }
  }
  if (keyCount <= 0 || sampleEvery <= 0) return 2;

  SoakPort port;
  ShellPortBinding binding(port);
  StartCalculator();

  std::mt19937 random(20261214);  // fixed: every run types the same session
  std::uniform_int_distribution<size_t> pick(0, sizeof kGroups / sizeof kGroups[0] - 1);
  const int64_t warmUp = keyCount / 5;
  std::vector<double> sampleKeys, sampleKb;
  int64_t pressed = 0, nextSample = sampleEvery, warmUpKb = -1, maxAfterWarmUpKb = 0;
  int64_t statisticsClearedAt = 0;
  std::printf("%12s %12s\n", "keys", "resident_kb");
  while (pressed < keyCount) {
    pressed += PressGroup(kGroups[pick(random)]);
    if (core.errorState) pressed += PressGroup("{CLEAR}");
    // CAD every 5,000 keys: the list holds what the user adds, a few hundred values at most here.
    if (pressed - statisticsClearedAt >= 5000) {
      port.ClearStatistics();
      statisticsClearedAt = pressed;
    }
    if (pressed >= nextSample) {
      const int64_t kb = ResidentKb();
      std::printf("%12lld %12lld\n", static_cast<long long>(pressed), static_cast<long long>(kb));
      if (pressed >= warmUp) {
        if (warmUpKb < 0) warmUpKb = kb;
        sampleKeys.push_back(static_cast<double>(pressed));
        sampleKb.push_back(static_cast<double>(kb));
        if (kb > maxAfterWarmUpKb) maxAfterWarmUpKb = kb;
      }
      nextSample += sampleEvery;
    }
  }
  const double slopePer100k = Slope(sampleKeys, sampleKb) * 100000;
  const int64_t growthKb = warmUpKb < 0 ? 0 : maxAfterWarmUpKb - warmUpKb;
  std::printf("keys %lld, peak resident %lld KB, slope after warm-up %.1f KB per 100,000 keys, "
              "growth after warm-up %lld KB\n",
              static_cast<long long>(pressed), static_cast<long long>(PeakResidentKb()),
              slopePer100k, static_cast<long long>(growthKb));
  if (maxGrowthKb >= 0 && growthKb > maxGrowthKb) {
    std::printf("core_soak: resident memory grew by %lld KB after the warm-up (bound %lld KB)\n",
                static_cast<long long>(growthKb), static_cast<long long>(maxGrowthKb));
    return 1;
  }
  return 0;
}
