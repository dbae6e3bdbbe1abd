// deadline_watchdog.cpp: the watchdog thread of tesmo-cli's time limit.
#include "deadline_watchdog.h"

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
  const CommandWatch::CommandNumber command = watch_.Begin();
  if (command == 0) return;  // inside another command, which keeps its deadline
  bool wakeWatcher = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    command_ = command;
    armed_ = true;
    // A thread sleeping until a later deadline wakes by itself in time for this one only when
    // this one is not earlier.
    wakeWatcher = idle_ || deadline < deadline_;
    deadline_ = deadline;
  }
  if (wakeWatcher) wake_.notify_one();
}

bool DeadlineWatchdog::End() {
  const CommandWatch::Ending ending = watch_.End();
  if (ending.outer) {
    std::lock_guard<std::mutex> lock(mutex_);
    armed_ = false;
  }
  return ending.stopped;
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
      armed_ = false;
      watch_.RequestStop(command_);  // refused if that command ended meanwhile
    }
  }
}
