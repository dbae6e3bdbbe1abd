// deadline_watchdog.cpp: the watchdog thread of tesmo-cli's time limit.
#include "deadline_watchdog.h"

#include "engine.h"

DeadlineWatchdog::DeadlineWatchdog() : thread_([this] { Watch(); }) {}

DeadlineWatchdog::~DeadlineWatchdog() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void DeadlineWatchdog::Begin(Clock::time_point deadline) {
  bool wakeWatcher = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    EngineAbort = 0;
    fired_ = false;
    armed_ = true;
    // A thread sleeping until a later deadline wakes by itself in time for this one only when
    // this one is not earlier.
    wakeWatcher = idle_ || deadline < deadline_;
    deadline_ = deadline;
  }
  if (wakeWatcher) wake_.notify_one();
}

bool DeadlineWatchdog::End() {
  std::lock_guard<std::mutex> lock(mutex_);
  armed_ = false;
  const bool stopped = fired_;
  fired_ = false;
  EngineAbort = 0;
  return stopped;
}

void DeadlineWatchdog::Watch() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!quit_) {
    if (!armed_) {
      idle_ = true;
      wake_.wait(lock);
      idle_ = false;
      continue;
    }
    const Clock::time_point deadline = deadline_;
    wake_.wait_until(lock, deadline);
    // Fire only for the command that set this deadline, and only once it has passed.
    if (!quit_ && armed_ && deadline_ == deadline && Clock::now() >= deadline) {
      fired_ = true;
      armed_ = false;
      EngineAbort = 1;
    }
  }
}
