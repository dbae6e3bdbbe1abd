// processor.h: the single entry of the command core.
#pragma once

#include <cstdint>

// Runs one command (a key, accelerator, menu choice or pasted character) with the watchdog
// armed around it. An engine error ends the command with its text on the display (the error
// state, until C or CE); any other exception with the unknown-error message.
void ExecuteCommand(int32_t id);
// The dispatcher: the command the key stands for in the layout, recording, error gate, entry
// boundary, then the command's group.
void ProcessCommand(int32_t commandId);
