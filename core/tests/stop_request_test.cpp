// stop_request_test.cpp: a stop request is bound to the command it was made for and is never
// lost: whatever the key, a stop raised as it begins ends it with the cancellation, the engine
// does not lower the request meanwhile, and C brings the calculator back. One test runs the
// command on one thread (the user-interface thread of the Windows program) while another (the
// watchdog's) asks to stop it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "calculator_keys.h"
#include "core.h"
#include "paste.h"

namespace {

// The watchdog of the Windows program, without its window: the commands are watched by a
// CommandWatch, and the test plays the user who chooses Stop. Paste types the clipboard as
// the Windows program does, one command per key inside the paste's own.
class WatchedPort : public HeadlessPort {
 public:
  void WatchdogBegin() override {
    const CommandWatch::CommandNumber number = watch.Begin();
    if (number == 0) return;
    if (++commandsBegun == ordinalToRecord) recordedNumber = number;
    if (stopAsTheNextCommandBegins) {
      stopAsTheNextCommandBegins = false;
      EXPECT_TRUE(watch.RequestStop(number));
    }
  }
  bool WatchdogEnd() override {
    const bool stopStillRequested = StopRequested();
    const CommandWatch::Ending ending = watch.End();
    if (ending.outer) stopWasUpAtTheEnd = stopStillRequested;
    return ending.stopped;
  }
  void MenuCommand(int32_t commandId) override {
    if (commandId != CMD_PASTE) return;
    PasteText(clipboard, PasteSeparators{}, [] { return EngineRadix; }, [](int32_t id) {
      ExecuteCommand(id);
      return !core.errorState;
    });
  }

  CommandWatch watch;
  std::string clipboard;
  bool stopAsTheNextCommandBegins = false;
  bool stopWasUpAtTheEnd = false;
  // The number of the outer command begun as the `ordinalToRecord`-th, for another thread.
  std::atomic<int> commandsBegun{0};
  int ordinalToRecord = 0;
  std::atomic<CommandWatch::CommandNumber> recordedNumber{0};
};

void Press(std::string_view keys) {
  for (size_t i = 0; i < keys.size();) {
    const int32_t id = ReadKey(keys, i);
    ASSERT_NE(id, CMD_NONE) << "a key not known in \"" << keys << "\"";
    ExecuteCommand(id);
  }
}

std::string Shown(HeadlessPort& port) { return Utf16ToUtf8(port.controlTexts[kDisplay]); }

void StartWithPrecision(int32_t decimalPrecision) {
  StartCalculator();
  coreSettings.decimalPrecision = decimalPrecision;
  CoreInitialize(10);
  CoreBuildLayout();
}

class StopRequestTest : public ::testing::Test {
 protected:
  void TearDown() override {
    EngineAbort = 0;
    EngineForgetComputedConstants();
    EngineRadix = 10;
    EngineSetup(10, 32);
  }
};

struct StopCase {
  const char* kind;
  int32_t decimalPrecision;
  const char* before;     // typed first, not stopped
  const char* stopped;    // the key stopped as it begins
  std::string clipboard;  // for a paste
};

std::string PasteOf200Keys() {
  std::string text = ":5";  // Hex first: its set-up must not lower the request either
  while (text.size() < 200) text += "1+";
  return text;
}

TEST_F(StopRequestTest, AStopRaisedAsAKeyBeginsEndsItWithTheCancellationWhateverTheKey) {
  const StopCase cases[] = {
      {"a digit", 32, "12", "3", ""},
      {"an operator", 32, "12", "+", ""},
      {"Hex", 32, "255", "{HEX}", ""},
      {"Dec", 32, "{HEX}FF", "{DEC}", ""},
      {"Oct", 32, "255", "{OCT}", ""},
      {"Bin", 32, "255", "{BIN}", ""},
      {"Qword", 32, "{HEX}FF{BYTE}", "{QWORD}", ""},
      {"Dword", 32, "{HEX}FF", "{DWORD}", ""},
      {"Word", 32, "{HEX}FF", "{WORD}", ""},
      {"Byte", 32, "{HEX}FF", "{BYTE}", ""},
      {"a function", 32, "2", "{SIN}", ""},
      // Decimal at 64 digits computes its constants: a stopped computation must leave none.
      {"Dec computing its constants", 64, "{HEX}FF", "{DEC}", ""},
      {"a paste of 200 keys", 32, "", "{PASTE}", PasteOf200Keys()},
  };
  const std::string cancelled = Utf16ToUtf8(BuiltInText(76));
  for (const StopCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " at " << c.decimalPrecision << " digits");
    WatchedPort port;
    ShellPortBinding binding(port);
    // What pi shows at this precision when nothing was stopped; the stopped set-up must not
    // leave constants with other digits behind.
    StartWithPrecision(c.decimalPrecision);
    Press("{PI}");
    const std::string pi = Shown(port);

    StartWithPrecision(c.decimalPrecision);
    port.clipboard = c.clipboard;
    Press(c.before);
    // A set-up beyond the built-in table computes its constants afresh, not from a saved set.
    EngineForgetComputedConstants();
    port.stopAsTheNextCommandBegins = true;
    Press(c.stopped);
    EXPECT_EQ(Shown(port), cancelled);
    EXPECT_TRUE(core.errorState);
    EXPECT_TRUE(port.stopWasUpAtTheEnd) << "the stop request was lowered while the key ran";
    EXPECT_FALSE(StopRequested()) << "the request outlived its command";

    Press("{CLEAR}");
    EXPECT_EQ(Shown(port), EngineRadix == 10 ? "0. " : "0 ");
    EXPECT_FALSE(core.errorState);
    Press("{DEC}{PI}");
    EXPECT_EQ(Shown(port), pi);
  }
}

// The binding of a request to its command: a request for a command that has ended, or for
// another, changes nothing; one made during a key of a paste stops the paste.
TEST_F(StopRequestTest, ARequestActsOnlyOnTheCommandItNames) {
  CommandWatch watch;
  const CommandWatch::CommandNumber first = watch.Begin();
  EXPECT_NE(first, 0u);
  EXPECT_EQ(watch.Running(), first);
  EXPECT_FALSE(watch.RequestStop(first + 1));
  EXPECT_FALSE(StopRequested());
  CommandWatch::Ending ending = watch.End();
  EXPECT_TRUE(ending.outer);
  EXPECT_FALSE(ending.stopped);
  EXPECT_EQ(watch.Running(), 0u);

  // A prompt raised for the first command and answered after it ended stops nothing.
  EXPECT_FALSE(watch.RequestStop(first));
  const CommandWatch::CommandNumber second = watch.Begin();
  EXPECT_GT(second, first);
  EXPECT_FALSE(watch.RequestStop(first));
  EXPECT_FALSE(StopRequested());

  // A key inside the second command (a pasted key) belongs to it.
  EXPECT_EQ(watch.Begin(), 0u);
  EXPECT_TRUE(watch.RequestStop(second));
  EXPECT_TRUE(StopRequested());
  ending = watch.End();
  EXPECT_FALSE(ending.outer);
  EXPECT_TRUE(ending.stopped);
  EXPECT_TRUE(StopRequested()) << "the end of a pasted key lowered the paste's request";
  ending = watch.End();
  EXPECT_TRUE(ending.outer);
  EXPECT_TRUE(ending.stopped);
  EXPECT_FALSE(StopRequested());

  // The next command starts unstopped.
  watch.Begin();
  EXPECT_FALSE(watch.End().stopped);
}

// The prompt that offers to stop a command, in each order its opening and the command's end
// can take (the watchdog's thread opens it, the command's thread ends the command): exactly
// one of the two sides sees the other, so that the prompt is either closed by the end or
// closes itself unseen, and a prompt late for its command never counts for the next.
TEST_F(StopRequestTest, APromptOpensOnlyWhileItsCommandRunsAndItsEndReportsItOpen) {
  {
    SCOPED_TRACE("the command ends while its prompt is open");
    CommandWatch watch;
    const CommandWatch::CommandNumber command = watch.Begin();
    EXPECT_TRUE(watch.OpenPrompt(command));
    EXPECT_TRUE(watch.End().promptOpen);
  }
  {
    SCOPED_TRACE("the command ends while its prompt is being made");
    CommandWatch watch;
    const CommandWatch::CommandNumber command = watch.Begin();
    EXPECT_FALSE(watch.End().promptOpen);
    EXPECT_FALSE(watch.OpenPrompt(command)) << "a prompt for an ended command would stay up";
    watch.Begin();
    EXPECT_FALSE(watch.End().promptOpen) << "the refused prompt was registered";
  }
  {
    SCOPED_TRACE("Continue closed the prompt before the command ended");
    CommandWatch watch;
    const CommandWatch::CommandNumber command = watch.Begin();
    EXPECT_TRUE(watch.OpenPrompt(command));
    watch.PromptClosed();
    EXPECT_FALSE(watch.End().promptOpen);
  }
  {
    SCOPED_TRACE("a key inside the command (a pasted key) ends");
    CommandWatch watch;
    const CommandWatch::CommandNumber command = watch.Begin();
    EXPECT_TRUE(watch.OpenPrompt(command));
    watch.Begin();
    EXPECT_FALSE(watch.End().promptOpen) << "the end of a pasted key closes the paste's prompt";
    EXPECT_TRUE(watch.End().promptOpen);
  }
  {
    SCOPED_TRACE("a second command queued behind the first");
    CommandWatch watch;
    const CommandWatch::CommandNumber first = watch.Begin();
    EXPECT_TRUE(watch.OpenPrompt(first));
    EXPECT_TRUE(watch.End().promptOpen);
    const CommandWatch::CommandNumber second = watch.Begin();
    // The first one's prompt, made again or answered late, is not the second's.
    EXPECT_FALSE(watch.OpenPrompt(first));
    EXPECT_FALSE(watch.End().promptOpen) << "a prompt for the first was taken for the second's";
    EXPECT_FALSE(watch.OpenPrompt(second));
  }
}

// A command that begins while the watchdog is still busy with the one before (its prompt
// closing) is timed from its own start, not from when the watchdog gets to it.
TEST_F(StopRequestTest, TheRunningCommandIsKnownWithItsStart) {
  CommandWatch watch;
  EXPECT_EQ(watch.Current().number, 0u);
  const CommandWatch::CommandNumber first = watch.Begin();
  const CommandWatch::RunningCommand firstRunning = watch.Current();
  EXPECT_EQ(firstRunning.number, first);
  watch.End();
  EXPECT_EQ(watch.Current().number, 0u);

  const CommandWatch::Clock::time_point beforeSecond = CommandWatch::Clock::now();
  const CommandWatch::CommandNumber second = watch.Begin();
  const CommandWatch::Clock::time_point afterSecond = CommandWatch::Clock::now();
  const CommandWatch::RunningCommand secondRunning = watch.Current();
  EXPECT_EQ(secondRunning.number, second);
  EXPECT_GE(secondRunning.began, beforeSecond);
  EXPECT_LE(secondRunning.began, afterSecond);
  EXPECT_GE(secondRunning.began, firstRunning.began);
  // A pasted key inside it changes neither.
  EXPECT_EQ(watch.Begin(), 0u);
  EXPECT_EQ(watch.Current().number, second);
  EXPECT_EQ(watch.Current().began, secondRunning.began);
  watch.End();
  watch.End();
}

TEST_F(StopRequestTest, AStopFromAnotherThreadEndsTheCommandAndShowsTheCancellation) {
  WatchedPort port;
  std::string afterStop, afterClear;
  std::atomic<bool> factorialDone{false};
  port.ordinalToRecord = 8;  // "3000000" is seven keys; the eighth is n!
  std::thread userInterface([&] {
    ShellPortBinding binding(port);
    StartCalculator();
    port.commandsBegun = 0;
    // An exact factorial of millions of digits: seconds (a non-integer's gamma no longer loops
    // over its argument and ends in microseconds).
    Press("3000000!");
    factorialDone = true;
    afterStop = Shown(port);
    Press("{CLEAR}6*7=");
    afterClear = Shown(port);
  });
  // The watchdog: once the factorial has begun, wait a little and ask to stop it.
  while (port.recordedNumber.load() == 0) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const bool stoppedInTime = port.watch.RequestStop(port.recordedNumber.load());
  userInterface.join();
  if (!stoppedInTime) GTEST_SKIP() << "the factorial ended within 20 ms; nothing was stopped";
  EXPECT_TRUE(factorialDone.load());
  EXPECT_EQ(afterStop, Utf16ToUtf8(BuiltInText(76)));
  EXPECT_EQ(afterClear, "42. ");
  EXPECT_FALSE(core.errorState);
  // What the core holds is read here, on another thread than the one that wrote it: join
  // orders the two.
  EXPECT_EQ(Utf16ToUtf8(core.displayText), "42.");
}

}  // namespace
