// command_watch.cpp: the stop requests of a front end, each bound to the command it was made
// for, and the engine's stop flag that carries them to the long loops.
#include "command_watch.h"

#include "engine_globals.h"

CommandWatch::CommandNumber CommandWatch::Begin() {
  if (depth_++ > 0) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  // Down before the command runs: a request for an earlier command has no business here.
  EngineAbort.store(0);
  stopRequested_ = false;
  running_ = ++lastNumber_;
  began_ = Clock::now();
  return running_;
}

CommandWatch::Ending CommandWatch::End() {
  Ending ending;
  if (depth_ > 0) --depth_;
  std::lock_guard<std::mutex> lock(mutex_);
  ending.stopped = stopRequested_;
  if (depth_ > 0) return ending;
  ending.outer = true;
  ending.promptOpen = promptFor_ != 0;
  promptFor_ = 0;
  // The command is over: a later request for it is refused, and the flag goes down, so that
  // engine work between commands (a repaint of the display) runs to its end.
  running_ = 0;
  stopRequested_ = false;
  EngineAbort.store(0);
  return ending;
}

bool CommandWatch::RequestStop(CommandNumber command) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (command == 0 || command != running_) return false;
  stopRequested_ = true;
  EngineAbort.store(1);
  return true;
}

CommandWatch::CommandNumber CommandWatch::Running() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return running_;
}

CommandWatch::RunningCommand CommandWatch::Current() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return {running_, began_};
}

bool CommandWatch::OpenPrompt(CommandNumber command) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (command == 0 || command != running_) return false;
  promptFor_ = command;
  return true;
}

void CommandWatch::PromptClosed() {
  std::lock_guard<std::mutex> lock(mutex_);
  promptFor_ = 0;
}
