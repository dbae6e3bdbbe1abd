// utf8.cpp: UTF-16 to UTF-8, and strict UTF-8 decoding.
#include "utf8.h"

#include <cstdint>

namespace {

constexpr uint32_t kReplacementCharacter = 0xFFFD;

// Decodes the sequence at `offset`: its code point and its length, or length 0 when it is not
// valid UTF-8. The second byte's range excludes overlongs (E0, F0), surrogates (ED) and values
// above U+10FFFF (F4) in one comparison, as the standard's table of well-formed sequences does.
struct Decoded {
  uint32_t codePoint = 0;
  size_t length = 0;
};

Decoded DecodeAt(std::string_view text, size_t offset) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[offset + i]); };
  const uint8_t lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  size_t length = 0;
  uint8_t secondLow = 0x80, secondHigh = 0xBF;
  uint32_t codePoint = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0F;
    if (lead == 0xE0) secondLow = 0xA0;   // below: overlong
    if (lead == 0xED) secondHigh = 0x9F;  // above: U+D800..U+DFFF
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07;
    if (lead == 0xF0) secondLow = 0x90;   // below: overlong
    if (lead == 0xF4) secondHigh = 0x8F;  // above: beyond U+10FFFF
  } else {
    return {};  // a continuation byte, C0, C1 or F5..FF
  }
  if (offset + length > text.size()) return {};
  for (size_t i = 1; i < length; ++i) {
    const uint8_t next = byte(i);
    const uint8_t low = i == 1 ? secondLow : 0x80;
    const uint8_t high = i == 1 ? secondHigh : 0xBF;
    if (next < low || next > high) return {};
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  return {codePoint, length};
}

void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (c >= 0xD800 && c < 0xE000) {
      c = kReplacementCharacter;
    }
    AppendUtf8(out, c);
  }
  return out;
}

size_t InvalidUtf8Offset(std::string_view text) {
  for (size_t offset = 0; offset < text.size();) {
    const Decoded decoded = DecodeAt(text, offset);
    if (decoded.length == 0) return offset;
    offset += decoded.length;
  }
  return std::string_view::npos;
}

bool Utf8ToUtf16(std::string_view text, std::u16string& out) {
  out.clear();
  for (size_t offset = 0; offset < text.size();) {
    const Decoded decoded = DecodeAt(text, offset);
    if (decoded.length == 0) return false;
    offset += decoded.length;
    if (decoded.codePoint < 0x10000) {
      out += static_cast<char16_t>(decoded.codePoint);
    } else {
      const uint32_t above = decoded.codePoint - 0x10000;
      out += static_cast<char16_t>(0xD800 + (above >> 10));
      out += static_cast<char16_t>(0xDC00 + (above & 0x3FF));
    }
  }
  return true;
}
