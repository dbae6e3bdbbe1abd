// text_table.h: the user-visible texts of the string table that the core shows, for shells
// without resources (the Win32 program loads the same texts from its string table).
#pragma once

#include <cstdint>
#include <string_view>

// Text `textId` (0..84), or empty for an id without text here.
std::u16string_view BuiltInText(int32_t textId);
