// command_watch.h: which command a stop request is for, shared by the thread that runs the
// commands and a watchdog thread that may ask to stop one.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>

// The owner of the engine's stop flag (EngineAbort) for one front end. A stop request names
// the command it was made for, by number, and raises the flag only while that command still
// runs; the flag goes down when a command begins and when it ends, and nowhere else. So a
// Stop chosen for one command never stops the next, and one chosen as a command begins is
// kept until that command ends. Whether a command was stopped is remembered here, not read
// back from the flag.
//
// A command run inside another (each key of a paste runs inside the paste) belongs to the
// outer command: it gets no number of its own, a stop of the outer command stops it too, and
// its end reports that stop, so that the paste ends at the key after a Stop.
//
// A front end that asks the user (the Windows program's prompt) registers its prompt here too,
// under the same lock as the command's end: either the prompt opens while its command still
// runs, and that command's end reports it, so that the prompt is closed, or the command has
// ended first, and the prompt knows it before it is shown. Never both, never neither.
class CommandWatch {
 public:
  // Command numbers count outer commands from 1; 0 names no command.
  using CommandNumber = uint64_t;
  using Clock = std::chrono::steady_clock;

  // Command thread, as a command begins. Returns the number of a new outer command, or 0 for
  // a command inside another.
  CommandNumber Begin();

  struct Ending {
    bool outer = false;       // the outer command ended (no command runs any more)
    bool stopped = false;     // a stop was requested for the outer command
    bool promptOpen = false;  // a prompt about the outer command is still open: close it
  };
  // Command thread, as a command ends.
  Ending End();

  // Any thread: asks to stop command `command`. Returns false, changing nothing, when that
  // command is no longer running.
  bool RequestStop(CommandNumber command);

  // Any thread: the outer command running now, 0 when none.
  CommandNumber Running() const;

  struct RunningCommand {
    CommandNumber number = 0;  // 0: none runs
    Clock::time_point began;   // as its Begin returned its number
  };
  // Any thread: the outer command running now and when it began, so that a watchdog busy
  // elsewhere as it began (with the previous command's prompt) still times it from its start.
  RunningCommand Current() const;

  // The watchdog's thread, as a prompt about `command` comes up, before it is shown: true when
  // that command still runs, and its End will report the prompt open; false, registering
  // nothing, when it has ended (the prompt then closes unseen and unheard). One prompt at a
  // time.
  bool OpenPrompt(CommandNumber command);
  // The watchdog's thread, as the prompt closes, however it closes: no End reports it since.
  void PromptClosed();

 private:
  mutable std::mutex mutex_;
  // Guarded by mutex_:
  CommandNumber lastNumber_ = 0;
  CommandNumber running_ = 0;
  Clock::time_point began_;
  bool stopRequested_ = false;
  CommandNumber promptFor_ = 0;  // the command whose prompt is open, 0 for none
  // Command thread only: commands running, the outer one included.
  int32_t depth_ = 0;
};
