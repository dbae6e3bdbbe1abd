// utf8.h: UTF-16 text of the engine as UTF-8 for terminals and test messages, and UTF-8 read
// strictly from outside (command lines, standard input).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Surrogate pairs become one 4-byte sequence; a lone surrogate, which no UTF-8 text may hold,
// becomes U+FFFD, so that the result is always valid UTF-8.
std::string Utf16ToUtf8(std::u16string_view text);

// Where `text` stops being valid UTF-8: the offset of the first byte of the first sequence that
// is malformed (a stray continuation byte, a lead byte 0xC0, 0xC1 or 0xF5..0xFF, an overlong
// form, an encoded surrogate U+D800..U+DFFF, a value above U+10FFFF, or a sequence cut short by
// the end of the text); npos when all of it is valid.
size_t InvalidUtf8Offset(std::string_view text);

// `text` as UTF-16 when it is valid UTF-8 (see above); false, `out` unspecified, when not.
bool Utf8ToUtf16(std::string_view text, std::u16string& out);
