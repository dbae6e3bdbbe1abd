// watchdog.h: the thread that offers to stop a command running longer than 10 seconds.
#pragma once

// Around every command but About. The thread and its two events are made by the first call.
// A command run inside another (a pasted key inside the paste) is watched as part of it.
void WatchdogBegin();
// Returns true when the user chose Stop while the command ran (the core then shows the
// cancellation). Closes a prompt still on the screen, as if Continue had been chosen.
bool WatchdogEnd();
// At program end: asks the thread to end and waits for it (at most 40 s).
void WatchdogShutdown();
