// stop_request_test.cpp: a long command runs on one thread (the user-interface thread of the
// Windows program) while another (the watchdog's) raises the stop flag, as the only thing the
// two share; the command ends early, the display shows the cancellation, and the calculator
// works on after C.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "calculator_keys.h"
#include "core.h"

namespace {

// The watchdog's two calls as the Windows program makes them: the begin clears the flag, the
// end reports a stop when the flag was raised meanwhile. The begin of each command is counted,
// so that the stopping thread knows which command is running.
class WatchedPort : public HeadlessPort {
 public:
  void WatchdogBegin() override {
    EngineAbort = 0;
    commandsBegun.fetch_add(1);
  }
  bool WatchdogEnd() override {
    const bool stopped = EngineAbort.load() != 0;
    EngineAbort = 0;
    return stopped;
  }
  std::atomic<int> commandsBegun{0};
};

void Press(std::string_view keys) {
  for (char c : keys) {
    if (c >= '0' && c <= '9') ExecuteCommand(CMD_DIGIT_0 + (c - '0'));
    else if (c == '.') ExecuteCommand(CMD_POINT);
    else if (c == '*') ExecuteCommand(CMD_MUL);
    else if (c == '=') ExecuteCommand(CMD_EQUALS);
    else if (c == '!') ExecuteCommand(CMD_FACTORIAL);
    else if (c == 'C') ExecuteCommand(CMD_CLEAR);
  }
}

TEST(StopRequestTest, AStopFromAnotherThreadEndsTheCommandAndShowsTheCancellation) {
  WatchedPort port;
  std::string afterStop, afterClear;
  std::atomic<bool> factorialDone{false};
  constexpr int kFactorialCommand = 8;  // "99999.5" is seven keys; the eighth is n!
  std::thread userInterface([&] {
    ShellPortBinding binding(port);
    StartCalculator();
    port.commandsBegun = 0;
    Press("99999.5!");  // a gamma of a huge argument: hundreds of milliseconds
    factorialDone = true;
    afterStop = Utf16ToUtf8(port.controlTexts[kDisplay]);
    Press("C6*7=");
    afterClear = Utf16ToUtf8(port.controlTexts[kDisplay]);
  });
  // The watchdog: once the factorial has begun, wait a little and ask it to stop.
  while (port.commandsBegun.load() < kFactorialCommand) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const bool stoppedInTime = !factorialDone.load();
  EngineAbort = 1;
  userInterface.join();
  if (!stoppedInTime) GTEST_SKIP() << "the factorial ended within 20 ms; nothing was stopped";
  EXPECT_EQ(afterStop, Utf16ToUtf8(BuiltInText(76)));
  EXPECT_EQ(afterClear, "42. ");
  EXPECT_FALSE(core.errorState);
  // What the core holds is read here, on another thread than the one that wrote it: join
  // orders the two.
  EXPECT_EQ(Utf16ToUtf8(core.displayText), "42.");
}

}  // namespace
