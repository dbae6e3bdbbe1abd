// fuzz_support.cpp: the failure report of the fuzz targets.
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "utf8.h"

void FuzzFail(const char* file, int line, const char* condition, const std::string& context) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s\n  %s\n", file, line, condition,
               context.c_str());
  // The function is declared [[noreturn]], so control must end here; returning would be undefined
  // behaviour.
  std::abort();
}

std::string Printable(std::u16string_view text) {
  std::string out;
  std::u16string plain;  // the text since the last escape
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    const bool high = c >= 0xD800 && c <= 0xDBFF;
    // Takes both halves of a surrogate pair in one step; otherwise the next pass would meet the
    // low half alone and escape it.
    if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      plain += c;
      plain += text[++i];
    } else if ((c >= 0xD800 && c <= 0xDFFF) || c < 0x20) {
      char escaped[16];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c));
      out += Utf16ToUtf8(plain) + escaped;
      plain.clear();
    } else {
      plain += c;
    }
  }
  return out + Utf16ToUtf8(plain);
}

std::string EscapedBytes(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Where char is signed, 0xE9 would be negative and widen to more than two hex digits without
    // this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    }
  }
  return out;
}
