// cli_session.cpp: tesmo-cli's options, its window port (a recording port with a watchdog
// timer), and key text typed into the core.
#include "cli_session.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "core.h"
#include "deadline_watchdog.h"
#include "paste.h"
#include "windowless_port.h"

// The key that ends a terminal's input.
#ifdef _WIN32
#define TESMO_END_OF_INPUT_KEY "Ctrl+Z and Enter"
#else
#define TESMO_END_OF_INPUT_KEY "Ctrl+D"
#endif

const char* const kEndOfInputKey = TESMO_END_OF_INPUT_KEY;

const char* const kCliUsage =
    "usage: tesmo-cli [options] [KEYS...]\n"
    "\n"
    "Types KEYS into the calculator, one argument after the other, and prints the display.\n"
    "Without KEYS, reads standard input line by line and prints the display after each line;\n"
    "on a terminal, a line exit or quit (or " TESMO_END_OF_INPUT_KEY ") ends it. Each argument\n"
    "or line is typed as one paste, which starts a new number: '12' '-5' prints -5.\n"
    "\n"
    "KEYS are the characters a paste accepts (digits, . + - * / = ( ) ^ % and the like,\n"
    "e for an exponent, : codes, \\ for Dat) and {NAME} for any command by its name,\n"
    "case-insensitive: {CLEAR_ENTRY} {BACKSPACE} {HEX} {BYTE} {RADIANS} {STATS} {DAT}\n"
    "{SQRT} {PERCENT} {DMS} {INV} {STANDARD} ...\n"
    "A {NAME} is one more key of its argument or line, which reads on as one text: a\n"
    "leading - is the sign only at the start of an argument or line, so\n"
    "  tesmo-cli '5{SIGN}-3='     prints -8. (-5 minus 3)\n"
    "{SQRT} is the standard layout's square-root key; in the scientific layout (the\n"
    "default) the same key squares, as designed: '9{SQRT}' prints 81. There the square\n"
    "root is Inv x^2: '9i@' (or '9{INV}{SQUARE}') prints 3.\n"
    "\n"
    "options:\n"
    "  --precision N            significant decimal digits, 1 to 64 (default 32)\n"
    "  --word-bits N            word size in bits for hexadecimal, octal and binary, 1 to 64\n"
    "                           (default 64): 64, 32, 16 or 8 as the word-size keys choose\n"
    "                           it; another size limits the digits typed, as the Windows\n"
    "                           program's W option does, and values stay 64-bit words\n"
    "  --standard               the standard layout (default: the scientific layout);\n"
    "                           there % is per cent, as in the window, not Mod\n"
    "  --grouping               digit grouping on the display\n"
    "  --decimal-separator C    the decimal separator (default .); a decimal , makes the\n"
    "                           thousands separator . unless that is given too\n"
    "  --thousand-separator C   the thousands separator (default ,)\n"
    "                           A separator is one character: no digit, letter, blank or\n"
    "                           key character (+ - : { and the like), and the two differ.\n"
    "  --timeout SECONDS        stop a command that runs longer, as the Stop button does\n"
    "                           (more than 0, at most 1000000000)\n"
    "  --trace                  print each command, the display after it, and beep when refused\n"
    "  --help                   this text\n"
    "  --version                the program's name and version\n"
    "\n"
    "Exit status: 0, 1 when the calculator ends showing an error, 2 for a bad option,\n"
    "an unknown {NAME} or text that is not valid UTF-8 (from standard input: its line is\n"
    "skipped and the rest is read).\n";

std::string ToUtf8(std::u16string_view text) { return Utf16ToUtf8(text); }

namespace {

// One UTF-8 character of `text` (valid UTF-8) starting at `position`, for messages.
std::string CharacterAt(const std::string& text, size_t position) {
  size_t length = 1;
  const unsigned char lead = static_cast<unsigned char>(text[position]);
  if (lead >= 0xF0) length = 4;
  else if (lead >= 0xE0) length = 3;
  else if (lead >= 0xC0) length = 2;
  return text.substr(position, length);
}

// A single separator character given on the command line: one character of valid UTF-8 that
// fits one UTF-16 unit (the display holds the separator as one).
bool ReadSeparator(const std::string& text, char16_t& separator) {
  std::u16string decoded;
  if (!Utf8ToUtf16(text, decoded) || decoded.size() != 1) return false;
  separator = decoded[0];
  return true;
}

// Bounds of the numeric options. The precision and the word size stop at 64 because the entry
// holds at most 64 digits (in binary a word of w bits takes w digits); below, a precision of 0
// digits or a word of 0 bits computes nothing.
constexpr int32_t kMinPrecision = 1;
constexpr int32_t kMaxPrecision = 64;
constexpr int32_t kMinWordBits = 1;
constexpr int32_t kMaxWordBits = 64;
// About 31 years: a deadline this far from now is far within the range of the steady clock.
constexpr double kMaxTimeoutSeconds = 1e9;

// A run of decimal digits, nothing else, whose value lies in [lowest, highest]. A long run is
// not wrapped: reading stops being exact only above highest, which is refused anyway.
bool ReadWholeNumber(const std::string& text, int32_t lowest, int32_t highest, int32_t& value) {
  if (text.empty()) return false;
  int64_t read = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    read = read * 10 + (c - '0');
    if (read > highest) return false;
  }
  if (read < lowest) return false;
  value = static_cast<int32_t>(read);
  return true;
}

// Why a character cannot be a separator, or null when it can. A paste reads digits and letters
// as keys, skips blanks, and gives every other character of its table (and the colon of its
// codes, and the braces of {NAME}) a meaning of its own; a separator among them would turn
// into a key or vanish, and the display's digits would read wrong.
const char* SeparatorRefusal(char16_t c) {
  const bool asciiDigit = c >= u'0' && c <= u'9';
  const bool otherDigit = (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9) ||
                          (c >= 0xFF10 && c <= 0xFF19);
  if (asciiDigit || otherDigit) return "a digit";
  const bool asciiLetter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
  const bool otherLetter = (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7) ||
                           (c >= 0x0370 && c <= 0x052F) || (c >= 0x3040 && c <= 0x30FF) ||
                           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7A3) ||
                           (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A);
  if (asciiLetter || otherLetter) return "a letter";
  const bool blank = c <= 0x20 || c == 0x7F || (c >= 0x80 && c <= 0xA0) || c == 0x1680 ||
                     (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 ||
                     c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
  if (blank) return "a blank or control character";
  if (c < 0x80 && (c == u':' || c == u'{' || c == u'}' ||
                   PasteCommandOfCode(static_cast<int32_t>(c)) != CMD_NONE)) {
    return "a key of the calculator";
  }
  return nullptr;
}

// The terminal's window: a windowless port whose watchdog stops a command that outlives the
// time limit, as the Stop button of the Windows program does.
class CliPort : public WindowlessPort {
 public:
  explicit CliPort(double timeoutSeconds) {
    if (timeoutSeconds <= 0) return;
    // The limit is at most kMaxTimeoutSeconds, far within the clock's range from now on.
    limit_ = std::chrono::duration_cast<DeadlineWatchdog::Clock::duration>(
        std::chrono::duration<double>(timeoutSeconds));
    watchdog_ = std::make_unique<DeadlineWatchdog>();
  }

  // Without a time limit nothing stops a command, and nothing raises the stop flag.
  void WatchdogBegin() override {
    if (watchdog_) watchdog_->Begin(DeadlineWatchdog::Clock::now() + limit_);
  }

  bool WatchdogEnd() override { return watchdog_ ? watchdog_->End() : false; }

 private:
  DeadlineWatchdog::Clock::duration limit_{};
  std::unique_ptr<DeadlineWatchdog> watchdog_;  // none without a time limit
};

// One byte as two hexadecimal digits.
std::string HexByte(unsigned char byte) {
  static const char kHex[] = "0123456789ABCDEF";
  return {kHex[byte >> 4], kHex[byte & 15]};
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  const size_t invalidAt = InvalidUtf8Offset(text);
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Control characters could move a terminal's cursor or clear its screen; bytes from the
    // first malformed sequence on are not text. Both are shown as \xHH.
    if (c < 0x20 || c == 0x7F || (invalidAt != std::string_view::npos && i >= invalidAt)) {
      out += "\\x" + HexByte(c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

bool CheckUtf8(std::string_view text, const char* kind, int64_t number, std::string& error) {
  const size_t invalidAt = InvalidUtf8Offset(text);
  if (invalidAt == std::string_view::npos) return true;
  const unsigned char byte = static_cast<unsigned char>(text[invalidAt]);
  error = "tesmo-cli: " + std::string(kind) + " " + std::to_string(number) +
          " is not valid UTF-8 text (byte 0x" + HexByte(byte) + " at offset " +
          std::to_string(invalidAt) + "): \"" + Printable(text) + "\"";
  return false;
}

bool CheckKeyNames(const std::string& keys, std::string& error) {
  for (size_t open = keys.find('{'); open != std::string::npos; open = keys.find('{', open + 1)) {
    const size_t close = keys.find('}', open);
    const std::string name = keys.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    if (close == std::string::npos || CommandFromName(name) == CMD_NONE) {
      error = "tesmo-cli: unknown command name {" + Printable(name) +
              (close == std::string::npos ? "" : "}") + " (see --help)";
      return false;
    }
    open = close;
  }
  return true;
}

std::optional<CliOptions> ParseCliArguments(const std::vector<std::string>& arguments,
                                            std::string& error) {
  CliOptions options;
  bool thousandSeparatorGiven = false;
  // Every argument is text: one that is not valid UTF-8 is refused before anything is read, so
  // that nothing of it reaches a separator, a key or what is printed.
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (!CheckUtf8(arguments[i], "argument", static_cast<int64_t>(i + 1), error)) return std::nullopt;
  }
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    auto value = [&](const char* name) -> const std::string* {
      if (i + 1 >= arguments.size()) {
        error = std::string("tesmo-cli: ") + name + " needs a value";
        return nullptr;
      }
      return &arguments[++i];
    };
    if (argument == "--help" || argument == "-h") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == "--precision") {
      const std::string* text = value("--precision");
      if (text == nullptr) return std::nullopt;
      if (!ReadWholeNumber(*text, kMinPrecision, kMaxPrecision, options.decimalPrecision)) {
        error = "tesmo-cli: --precision takes a whole number of digits from 1 to 64, not '" +
                Printable(*text) + "'";
        return std::nullopt;
      }
    } else if (argument == "--word-bits") {
      const std::string* text = value("--word-bits");
      if (text == nullptr) return std::nullopt;
      if (!ReadWholeNumber(*text, kMinWordBits, kMaxWordBits, options.wordBits)) {
        error = "tesmo-cli: --word-bits takes a whole number of bits from 1 to 64 (64, 32, 16 "
                "and 8 are the word-size keys), not '" + Printable(*text) + "'";
        return std::nullopt;
      }
    } else if (argument == "--standard") {
      options.standardLayout = true;
    } else if (argument == "--grouping") {
      options.grouping = true;
    } else if (argument == "--decimal-separator" || argument == "--thousand-separator") {
      const std::string* text = value(argument.c_str());
      if (text == nullptr) return std::nullopt;
      const bool decimal = argument == "--decimal-separator";
      char16_t& target = decimal ? options.decimalSeparator : options.thousandSeparator;
      if (!decimal) thousandSeparatorGiven = true;
      if (!ReadSeparator(*text, target)) {
        error = "tesmo-cli: " + argument + " takes one character, not '" + Printable(*text) + "'";
        return std::nullopt;
      }
      const char* refusal = SeparatorRefusal(target);
      if (refusal != nullptr) {
        error = "tesmo-cli: " + argument + " cannot be '" + Printable(*text) + "', " + refusal;
        return std::nullopt;
      }
    } else if (argument == "--timeout") {
      const std::string* text = value("--timeout");
      if (text == nullptr) return std::nullopt;
      char* end = nullptr;
      const double seconds = std::strtod(text->c_str(), &end);
      // Refused rather than taken as no limit: a value the clock cannot count to is a typo more
      // often than a wish, and NaN or infinity would make a deadline that never compares right.
      if (text->empty() || *end != '\0' || !std::isfinite(seconds) || !(seconds > 0) ||
          seconds > kMaxTimeoutSeconds) {
        error = "tesmo-cli: --timeout takes a number of seconds above 0 and at most "
                "1000000000, not '" + Printable(*text) + "'";
        return std::nullopt;
      }
      options.timeoutSeconds = seconds;
    } else if (argument == "--trace") {
      options.trace = true;
    } else if (argument.size() > 1 && argument[0] == '-' && argument[1] == '-') {
      error = "tesmo-cli: unknown option " + Printable(argument) + " (see --help)";
      return std::nullopt;
    } else {
      if (!CheckKeyNames(argument, error)) return std::nullopt;
      options.keys.push_back(argument);
    }
  }
  // A decimal comma takes the point for grouping, as regional settings pair them, unless the
  // thousands separator was given.
  if (options.decimalSeparator == u',' && !thousandSeparatorGiven) options.thousandSeparator = u'.';
  if (options.decimalSeparator == options.thousandSeparator) {
    error = "tesmo-cli: the decimal and the thousands separator cannot be the same character";
    return std::nullopt;
  }
  return options;
}

struct CliSession::Impl {
  explicit Impl(const CliOptions& options) : port(options.timeoutSeconds), options(options) {}
  CliPort port;
  ShellPortBinding binding{port};  // unbinds before the port goes
  CliOptions options;
};

CliSession::CliSession(const CliOptions& options) : impl_(new Impl(options)) {
  const char16_t separator[2] = {options.decimalSeparator, u'\0'};
  SetDecimalSeparator(separator);
  coreSettings = CoreSettings{};
  coreSettings.layout = options.standardLayout ? Layout::kStandard : Layout::kScientific;
  coreSettings.useSeparators = options.grouping;
  coreSettings.decimalPrecision = options.decimalPrecision;
  coreSettings.thousandSeparator[0] = options.thousandSeparator;
  coreSettings.thousandSeparator[1] = u'\0';
  CoreInitialize(10);
  SetStartupWordBits(options.wordBits);
  CoreBuildLayout();
}

CliSession::~CliSession() { delete impl_; }

void CliSession::Type(const std::string& keys, std::ostream& diagnostics, std::ostream& trace) {
  auto run = [&](int32_t id) {
    const int32_t beepsBefore = impl_->port.beeps;
    const int32_t command = CommandInLayout(id);  // "%" is per cent in the standard layout
    ExecuteCommand(command);
    if (impl_->options.trace) {
      trace << CommandName(command) << ' ' << Display();
      if (impl_->port.beeps != beepsBefore) trace << " beep";
      trace << '\n';
    }
    return true;  // a terminal session goes on past an error: C and CE must still get through
  };
  // A key text is one paste, and a paste starts a new number: the number typed by the text
  // before ends here, so that a leading "-" is the sign of the number this text types
  // ("12" then "-5" shows -5). While an error is shown the window refuses a paste; here the
  // keys still run, refused until C or CE, and there is no number to end. The paste itself is
  // no key and is not traced.
  if (!core.errorState) ExecuteCommand(CMD_PASTE);
  // One walk per key text: a {NAME} is one more key of it, so the text around it reads as
  // one ("5{SIGN}-3=" subtracts 3 from -5).
  PasteWalker walker({impl_->options.decimalSeparator, impl_->options.thousandSeparator},
                     [] { return EngineRadix; }, run);
  size_t position = 0;
  while (position < keys.size()) {
    const size_t open = keys.find('{', position);
    const std::string text = keys.substr(position, open == std::string::npos ? std::string::npos : open - position);
    if (!text.empty()) {
      const PasteResult result = walker.Walk(text);
      if (result.end == PasteEnd::UnknownCharacter || result.end == PasteEnd::Nul) {
        diagnostics << "tesmo-cli: warning: unknown key '"
                    << Printable(CharacterAt(text, result.position)) << "'; the rest of \""
                    << Printable(keys) << "\" is ignored\n";
        return;
      }
    }
    if (open == std::string::npos) break;
    const size_t close = keys.find('}', open);
    if (close == std::string::npos) break;  // checked before typing
    walker.SendKey(CommandFromName(keys.substr(open + 1, close - open - 1)));
    position = close + 1;
  }
}

int TypeLines(CliSession& session, std::istream& in, std::ostream& out, std::ostream& diagnostics,
              bool terminal) {
  constexpr const char* kPrompt = "tesmo> ";
  // A line that is not valid UTF-8, or that names an unknown {NAME}, is skipped whole (nothing
  // of it is typed); the session goes on, and ends with the status of bad input. One line is
  // held at a time, so a long input streams in constant memory.
  bool badLine = false;
  std::string line;
  std::string error;
  int64_t lineNumber = 0;
  if (terminal) {
    out << "Type keys and Enter; " << kEndOfInputKey << ", exit or quit leaves.\n"
        << kPrompt << std::flush;
  }
  bool left = false;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only a person at a terminal leaves by a word; from a pipe, "exit" is keys like any text.
    if (terminal && (line == "exit" || line == "quit")) {
      left = true;
      break;
    }
    if (!CheckUtf8(line, "line", lineNumber, error) || !CheckKeyNames(line, error)) {
      diagnostics << error << "; the line is skipped\n";
      badLine = true;
    } else {
      session.Type(line, diagnostics, out);
      out << session.Display() << '\n';
    }
    if (terminal) out << kPrompt << std::flush;
  }
  if (terminal && !left) out << '\n';  // the end of input came at the prompt
  if (badLine) return 2;
  return session.InErrorState() ? 1 : 0;
}

std::string CliSession::Display() const {
  std::u16string text = impl_->port.controlTexts[kDisplay];
  if (!text.empty() && text.back() == u' ') text.pop_back();
  return ToUtf8(text);
}

bool CliSession::InErrorState() const { return core.errorState; }
