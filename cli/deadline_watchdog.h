// deadline_watchdog.h: one thread that stops a command still running at its deadline, as the
// Stop button of the Windows program does, through the same CommandWatch.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "command_watch.h"

// Each command arms the watchdog with a deadline and disarms it when done, which costs a lock
// and no thread start. The thread sleeps until the deadline it last read; a command that ended
// before it is recognised by the deadline having moved on (or by no command being armed), and
// the thread simply sleeps again, so a run of short commands wakes it about once per deadline.
class DeadlineWatchdog {
 public:
  using Clock = std::chrono::steady_clock;

  DeadlineWatchdog();
  ~DeadlineWatchdog();
  DeadlineWatchdog(const DeadlineWatchdog&) = delete;
  DeadlineWatchdog& operator=(const DeadlineWatchdog&) = delete;

  // A command begins: it is stopped (through the CommandWatch, which owns the engine's stop
  // flag) if it still runs at `deadline`.
  void Begin(Clock::time_point deadline);
  // The command ended: true when its deadline stopped it.
  bool End();

 private:
  void Watch();

  CommandWatch watch_;  // has its own lock; taken inside mutex_, never the other way round
  std::mutex mutex_;
  std::condition_variable wake_;
  // Guarded by mutex_:
  bool quit_ = false;
  bool armed_ = false;  // a command is running under a deadline
  bool idle_ = false;   // the thread waits for a command, not for a deadline
  CommandWatch::CommandNumber command_ = 0;  // the command the deadline is for
  Clock::time_point deadline_ = Clock::time_point::max();
  std::thread thread_;  // last: started once the members above exist
};
