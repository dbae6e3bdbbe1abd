// fuzz_options.cpp: the start-up option parser (P, R, W) and tesmo-cli's argument parser on
// arbitrary text. Start-up options: every result lies within its bounds (precision 1..64, radix
// 2..16, word 1..64); the byte and UTF-16 readers agree; a program path in front, quoted with
// blanks and the letters P, R and W in it, changes nothing; and the result is the one a plain
// reading of the rules gives (below). ReadDecimal stops at the first non-digit and saturates at
// INT32_MAX. tesmo-cli: the arguments (split at NUL bytes) either give options within their bounds,
// separators that differ and are no key of the calculator, and key texts whose {NAME}s exist,
// or a refusal with a message in valid UTF-8; the same arguments always give the same answer.
// The strict UTF-8 reading that guards them agrees with a plain reading of UTF-8's definition.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "cli_session.h"
#include "command_ids.h"
#include "command_line.h"
#include "fuzz_support.h"
#include "paste.h"
#include "utf8.h"

namespace {

std::u16string Widened(std::string_view text) {
  std::u16string wide;
  for (char c : text) wide += static_cast<char16_t>(static_cast<unsigned char>(c));
  return wide;
}

bool Same(const StartupOptions& a, const StartupOptions& b) {
  return a.decimalPrecision == b.decimalPrecision && a.radix == b.radix && a.wordBits == b.wordBits;
}

std::string Show(const StartupOptions& o) {
  return "P" + std::to_string(o.decimalPrecision) + " R" + std::to_string(o.radix) + " W" +
         std::to_string(o.wordBits);
}

int32_t Clamp(int32_t value, int32_t lowest, int32_t highest) {
  return value < lowest ? lowest : value > highest ? highest : value;
}

// The options read plainly from their description: after a letter P, R or W (either case),
// colons, blanks and tabs, then a run of digits (its value, at most INT32_MAX; 0 for none),
// brought within the bounds; the character after the run is passed over.
StartupOptions Reference(std::string_view text) {
  StartupOptions options;
  size_t i = 0;
  while (i < text.size()) {
    const char letter = static_cast<char>(text[i] | 0x20);
    ++i;
    if (letter != 'p' && letter != 'r' && letter != 'w') continue;
    while (i < text.size() && (text[i] == ':' || text[i] == ' ' || text[i] == '\t')) ++i;
    uint64_t value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      value = std::min<uint64_t>(value * 10 + static_cast<uint64_t>(text[i] - '0'), INT32_MAX);
      ++i;
    }
    const auto read = static_cast<int32_t>(value);
    if (letter == 'p') options.decimalPrecision = Clamp(read, 1, 64);
    if (letter == 'r') options.radix = Clamp(read, 2, 16);
    if (letter == 'w') options.wordBits = Clamp(read, 1, 64);
    ++i;  // the character that ended the digits
  }
  return options;
}

void CheckStartupOptions(std::string_view text) {
  const std::string context = "options \"" + EscapedBytes(text) + "\"";
  const StartupOptions read = ParseOptions(text);
  FUZZ_CHECK(read.decimalPrecision >= 1 && read.decimalPrecision <= 64, context + " -> " + Show(read));
  FUZZ_CHECK(read.radix >= 2 && read.radix <= 16, context + " -> " + Show(read));
  FUZZ_CHECK(read.wordBits >= 1 && read.wordBits <= 64, context + " -> " + Show(read));
  FUZZ_CHECK(Same(read, ParseOptions(Widened(text))), context);
  FUZZ_CHECK(Same(read, Reference(text)), context + " -> " + Show(read) + ", expected " + Show(Reference(text)));

  // A program path never sets anything: a quoted one with blanks and option letters, and a
  // plain one, with leading blanks.
  const std::string quoted = std::string("  \"C:\\Program Files\\P40 R16 W8\\tesmo.exe\" ") + std::string(text);
  FUZZ_CHECK(Same(read, ParseCommandLine(quoted)), context);
  FUZZ_CHECK(Same(read, ParseCommandLine(Widened(quoted))), context);
  const std::string plain = std::string("\tP99R1W0.exe ") + std::string(text);
  FUZZ_CHECK(Same(read, ParseCommandLine(plain)), context);
  // The text itself as a whole command line: its first word is the path.
  FUZZ_CHECK(Same(ParseCommandLine(text), ParseCommandLine(Widened(text))), context);

  // ReadDecimal from every position: it stops at the first non-digit and saturates.
  const std::u16string wideText = Widened(text);
  for (size_t position = 0; position <= text.size(); ++position) {
    const DecimalRead decimal = ReadDecimal(text, position);
    FUZZ_CHECK(decimal.next >= position && decimal.next <= text.size(), context);
    uint64_t value = 0;
    for (size_t i = position; i < decimal.next; ++i) {
      FUZZ_CHECK(text[i] >= '0' && text[i] <= '9', context);
      value = std::min<uint64_t>(value * 10 + static_cast<uint64_t>(text[i] - '0'), INT32_MAX);
    }
    FUZZ_CHECK(decimal.next == text.size() || text[decimal.next] < '0' || text[decimal.next] > '9', context);
    FUZZ_CHECK(decimal.value == static_cast<int32_t>(value), context);
    const DecimalRead wide = ReadDecimal(wideText, position);
    FUZZ_CHECK(wide.value == decimal.value && wide.next == decimal.next, context);
  }
}

// Where strict UTF-8 stops, read plainly from its definition: each sequence's length by its
// lead byte, its continuation bytes 10xxxxxx, and its value neither overlong, a surrogate nor
// above U+10FFFF.
size_t ReferenceInvalidUtf8Offset(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    uint32_t value = 0;
    uint32_t lowest = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, value = lead & 0x1F, lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, value = lead & 0x0F, lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, value = lead & 0x07, lowest = 0x10000;
    } else {
      return i;
    }
    if (i + length > text.size()) return i;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return i;
      value = (value << 6) | (next & 0x3F);
    }
    if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return i;
    i += length;
  }
  return std::string_view::npos;
}

void CheckUtf8Reading(std::string_view text) {
  const std::string context = "text \"" + EscapedBytes(text) + "\"";
  const size_t invalidAt = InvalidUtf8Offset(text);
  FUZZ_CHECK(invalidAt == ReferenceInvalidUtf8Offset(text), context);
  std::u16string wide;
  const bool valid = Utf8ToUtf16(text, wide);
  FUZZ_CHECK(valid == (invalidAt == std::string_view::npos), context);
  // Valid text comes back byte for byte; whatever the engine writes is valid UTF-8.
  if (valid) FUZZ_CHECK(Utf16ToUtf8(wide) == text, context);
  FUZZ_CHECK(InvalidUtf8Offset(Utf16ToUtf8(Widened(text))) == std::string_view::npos, context);
}

bool IsKeyOrPlain(char16_t c) {
  if (c <= 0x20 || c == 0x7F) return true;
  if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return true;
  if (c < 0x80 && (c == u':' || c == u'{' || c == u'}' ||
                   PasteCommandOfCode(static_cast<int32_t>(c)) != CMD_NONE)) {
    return true;
  }
  return false;
}

void CheckCliArguments(std::string_view bytes) {
  std::vector<std::string> arguments;
  size_t start = 0;
  for (size_t i = 0; i <= bytes.size(); ++i) {
    if (i == bytes.size() || bytes[i] == '\0') {
      arguments.emplace_back(bytes.substr(start, i - start));
      start = i + 1;
    }
  }
  std::string context = "arguments";
  for (const std::string& argument : arguments) context += " [" + EscapedBytes(argument) + "]";

  std::string error;
  const std::optional<CliOptions> options = ParseCliArguments(arguments, error);
  std::string errorAgain;
  const std::optional<CliOptions> again = ParseCliArguments(arguments, errorAgain);
  FUZZ_CHECK(options.has_value() == again.has_value() && error == errorAgain, context);
  if (!options) {
    const std::string withError = context + ", error \"" + EscapedBytes(error) + "\"";
    FUZZ_CHECK(error.rfind("tesmo-cli: ", 0) == 0, withError);
    // What is printed is valid UTF-8, whatever the arguments held.
    FUZZ_CHECK(InvalidUtf8Offset(error) == std::string::npos, withError);
    return;
  }
  const std::string where = context + " -> accepted";
  FUZZ_CHECK(options->decimalPrecision >= 1 && options->decimalPrecision <= 64, where);
  FUZZ_CHECK(options->wordBits >= 1 && options->wordBits <= 64, where);
  FUZZ_CHECK(options->timeoutSeconds == 0 ||
                 (std::isfinite(options->timeoutSeconds) && options->timeoutSeconds > 0 &&
                  options->timeoutSeconds <= 1e9),
             where);
  FUZZ_CHECK(options->decimalSeparator != options->thousandSeparator, where);
  FUZZ_CHECK(!IsKeyOrPlain(options->decimalSeparator), where);
  FUZZ_CHECK(!IsKeyOrPlain(options->thousandSeparator), where);
  // A separator is one whole character: never half of a surrogate pair.
  FUZZ_CHECK(options->decimalSeparator < 0xD800 || options->decimalSeparator > 0xDFFF, where);
  FUZZ_CHECK(options->thousandSeparator < 0xD800 || options->thousandSeparator > 0xDFFF, where);
  FUZZ_CHECK(options->keys.size() <= arguments.size(), where);
  for (const std::string& keys : options->keys) {
    FUZZ_CHECK(InvalidUtf8Offset(keys) == std::string::npos, where);
    std::string keyError;
    FUZZ_CHECK(CheckKeyNames(keys, keyError), where);
    FUZZ_CHECK(keys.rfind("--", 0) != 0, where);
  }
  bool help = false;
  for (const std::string& argument : arguments) help = help || argument == "--help" || argument == "-h";
  FUZZ_CHECK(options->help == help, where);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckStartupOptions(text);
  CheckCliArguments(text);
  CheckUtf8Reading(text);
  return 0;
}
