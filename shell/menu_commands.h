// menu_commands.h: the menu commands that the window answers itself.
#pragma once

#include <cstdint>

// Menu commands 300..305 and 317: Copy, Paste, About, digit grouping, layouts, help topics.
void MenuCommand(int32_t commandId);
