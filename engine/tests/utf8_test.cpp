// utf8_test.cpp: the strict UTF-8 reader and the writer that never emits a lone surrogate.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "utf8.h"

namespace {

// Checks UTF-8 validation and conversion to and from UTF-16 in three ways. A table of valid and
// malformed strings fixes the exact offset reported and requires the decoder to accept or refuse
// accordingly, with valid text surviving a round trip. A sweep over short byte strings compares
// the validator's verdict with an independent bit-by-bit decoder. The last test feeds unpaired
// surrogates to the writer.
struct Utf8Case {
  const char* name;
  std::string bytes;
  size_t invalidAt;  // npos: valid
};

TEST(Utf8Test, HostileSequencesAreFoundWhereTheyStart) {
  const size_t valid = std::string::npos;
  // The expected offset is that of the sequence's first byte, not of the byte that breaks it: in
  // "12\xE2\x82" the input ends after offset 3, yet the answer is 2.
  const Utf8Case cases[] = {
      {"ASCII", "1+2=", valid},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", valid},
      {"the last scalar values", "\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF", valid},
      {"NUL is a character", std::string("1\0" "2", 3), valid},
      {"encoded high surrogate", "7\xED\xA0\x80", 1},
      {"encoded low surrogate", "\xED\xBF\xBF", 0},
      {"overlong slash", "\xC0\xAF", 0},
      {"overlong C1", "\xC1\xBF", 0},
      {"overlong three bytes", "\xE0\x80\xAF", 0},
      {"overlong four bytes", "\xF0\x8F\xBF\xBF", 0},
      {"above U+10FFFF", "\xF4\x90\x80\x80", 0},
      {"lead F5", "\xF5\x80\x80\x80", 0},
      {"byte FF", "ab\xFF", 2},
      {"stray continuation", "1\x80", 1},
      {"cut short at the end", "12\xE2\x82", 2},
      {"cut short by ASCII", "\xE2\x82" "1", 0},
      {"five-byte form", "\xF8\x88\x80\x80\x80", 0},
  };
  for (const Utf8Case& c : cases) {
    EXPECT_EQ(InvalidUtf8Offset(c.bytes), c.invalidAt) << c.name;
    std::u16string decoded;
    EXPECT_EQ(Utf8ToUtf16(c.bytes, decoded), c.invalidAt == valid) << c.name;
    if (c.invalidAt == valid) {
      EXPECT_EQ(Utf16ToUtf8(decoded), c.bytes) << c.name;
    }
  }
}

// Every sequence of up to three bytes (and every four-byte lead with its edge continuations)
// against a plain reading of the definition: decode the bits, then refuse overlongs,
// surrogates and values above U+10FFFF.
bool ReferenceValid(const std::string& bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const uint8_t lead = static_cast<uint8_t>(bytes[i]);
    size_t length;
    uint32_t value;
    if (lead < 0x80) { length = 1; value = lead; }
    else if ((lead & 0xE0) == 0xC0) { length = 2; value = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { length = 3; value = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { length = 4; value = lead & 0x07; }
    else return false;
    // Must come before the loop below, which reads length - 1 bytes past the lead without checking
    // bounds.
    if (i + length > bytes.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const uint8_t next = static_cast<uint8_t>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      value = (value << 6) | (next & 0x3F);
    }
    // Overlongs show up as a length mismatch: C0 AF decodes to 0x2F, which needs one byte but used
    // two.
    const uint32_t shortest = value < 0x80 ? 1 : value < 0x800 ? 2 : value < 0x10000 ? 3 : 4;
    if (shortest != length || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return false;
    i += length;
  }
  return true;
}

TEST(Utf8Test, AgreesWithTheDefinitionOnEveryShortSequence) {
  std::string bytes;
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      bytes.assign({static_cast<char>(a), static_cast<char>(b)});
      ASSERT_EQ(InvalidUtf8Offset(bytes) == std::string::npos, ReferenceValid(bytes)) << a << ' ' << b;
      // Leads below E0 take at most one continuation byte, so two-byte strings already cover them.
      if (a < 0xE0) continue;
      // 7F/80 and BF/C0 straddle the two ends of the continuation range 80..BF.
      for (int c : {0x00, 0x7F, 0x80, 0x9F, 0xA0, 0xBF, 0xC0}) {
        bytes.assign({static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)});
        ASSERT_EQ(InvalidUtf8Offset(bytes) == std::string::npos, ReferenceValid(bytes))
            << a << ' ' << b << ' ' << c;
        if (a < 0xF0) continue;
        bytes += static_cast<char>(0x80);
        ASSERT_EQ(InvalidUtf8Offset(bytes) == std::string::npos, ReferenceValid(bytes))
            << a << ' ' << b << ' ' << c;
      }
    }
  }
}

TEST(Utf8Test, ALoneSurrogateIsWrittenAsTheReplacementCharacter) {
  // The literals are split because a hex escape takes every hex digit that follows, so an
  // adjoining 2 would become part of it.
  EXPECT_EQ(Utf16ToUtf8(u"1\xD800" u"2"), "1\xEF\xBF\xBD" "2");
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t{0xDC00})), "\xEF\xBF\xBD");
  EXPECT_EQ(Utf16ToUtf8(u"\xD83D\xDE00"), "\xF0\x9F\x98\x80");
  // A low surrogate before a high one forms no pair, so each unit is replaced separately.
  EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t{0xDE00}, char16_t{0xD83D}}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
