// watchdog.h: the thread that offers to stop a command running longer than 10 seconds.
#pragma once

// Around every command but About, on the user-interface thread. The events and the thread are
// made by the first call; without them the commands run unwatched. A command run inside
// another (a pasted key inside the paste) is watched as part of it.
void WatchdogBegin();
// Returns true when the user chose Stop for the command (for a command inside another: for the
// outer one), so that the core shows the cancellation. Closes a prompt still on the screen, as
// if Continue had been chosen, without waiting for it to close.
bool WatchdogEnd();
// At program end: closes a prompt still up, asks the thread to end and waits for it (at most
// 40 s, which a thread not held by a prompt never needs).
void WatchdogShutdown();
