// utf8.h: UTF-16 text of the engine as UTF-8, for terminals and test messages.
#pragma once

#include <string>
#include <string_view>

// Surrogate pairs become one 4-byte sequence; a lone surrogate is written as it is.
std::string Utf16ToUtf8(std::u16string_view text);
