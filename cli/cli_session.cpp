// cli_session.cpp: tesmo-cli's options, its window port (a recording port with a watchdog
// timer), and key text typed into the core.
#include "cli_session.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "core.h"
#include "command_line.h"
#include "paste.h"
#include "statistics_keys.h"

const char* const kCliUsage =
    "usage: tesmo-cli [options] [KEYS...]\n"
    "\n"
    "Types KEYS into the calculator, one argument after the other, and prints the display.\n"
    "Without KEYS, reads standard input line by line and prints the display after each line.\n"
    "\n"
    "KEYS are the characters a paste accepts (digits, . + - * / = ( ) ^ % and the like,\n"
    "e for an exponent, : codes, \\ for Dat) and {NAME} for any command by its name,\n"
    "case-insensitive: {CLEAR_ENTRY} {BACKSPACE} {HEX} {BYTE} {RADIANS} {STATS} {DAT}\n"
    "{SQRT} {PERCENT} {DMS} {INV} {STANDARD} ...\n"
    "\n"
    "options:\n"
    "  --precision N            significant decimal digits (1 to 64, default 32)\n"
    "  --word-bits N            word size in bits for hexadecimal, octal and binary (default 64)\n"
    "  --standard               the standard layout (default: the scientific layout)\n"
    "  --grouping               digit grouping on the display\n"
    "  --decimal-separator C    the decimal separator (default .)\n"
    "  --thousand-separator C   the thousands separator (default ,)\n"
    "  --timeout SECONDS        stop a command that runs longer, as the Stop button does\n"
    "  --trace                  print each command, the display after it, and beep when refused\n"
    "  --help                   this text\n"
    "\n"
    "Exit status: 0, 1 when the calculator ends showing an error, 2 for a bad option or name.\n";

std::string ToUtf8(std::u16string_view text) { return Utf16ToUtf8(text); }

namespace {

// One UTF-8 character of `text` starting at `position`, for messages.
std::string CharacterAt(const std::string& text, size_t position) {
  size_t length = 1;
  const unsigned char lead = static_cast<unsigned char>(text[position]);
  if (lead >= 0xF0) length = 4;
  else if (lead >= 0xE0) length = 3;
  else if (lead >= 0xC0) length = 2;
  return text.substr(position, length);
}

// A single separator character given on the command line (ASCII or any one UTF-8 character).
bool ReadSeparator(const std::string& text, char16_t& separator) {
  if (text.size() == 1 && static_cast<unsigned char>(text[0]) < 0x80) {
    separator = static_cast<char16_t>(text[0]);
    return true;
  }
  if (text.size() == 2 && (static_cast<unsigned char>(text[0]) & 0xE0) == 0xC0) {
    separator = static_cast<char16_t>(((text[0] & 0x1F) << 6) | (text[1] & 0x3F));
    return true;
  }
  if (text.size() == 3 && (static_cast<unsigned char>(text[0]) & 0xF0) == 0xE0) {
    separator = static_cast<char16_t>(((text[0] & 0x0F) << 12) | ((text[1] & 0x3F) << 6) | (text[2] & 0x3F));
    return true;
  }
  return false;
}

bool AllDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A recording port whose watchdog stops a command that outlives the time limit, as the Stop
// button of the Windows program does.
class CliPort : public HeadlessPort {
 public:
  explicit CliPort(double timeoutSeconds) : timeoutSeconds_(timeoutSeconds) {}
  ~CliPort() override { StopTimer(); }

  void WatchdogBegin() override {
    EngineAbort = 0;
    fired_ = false;
    if (timeoutSeconds_ <= 0) return;
    StopTimer();
    running_ = true;
    timer_ = std::thread([this] {
      std::unique_lock<std::mutex> lock(mutex_);
      const auto deadline = std::chrono::steady_clock::now() +
                            std::chrono::duration<double>(timeoutSeconds_);
      if (!wake_.wait_until(lock, deadline, [this] { return !running_; })) {
        fired_ = true;
        EngineAbort = 1;
      }
    });
  }

  bool WatchdogEnd() override {
    StopTimer();
    const bool stopped = fired_.exchange(false);
    EngineAbort = 0;
    return stopped;
  }

  // The statistics box of a terminal: a list kept in memory, opened by Sta.
  void OpenStatisticsBox() override {
    HeadlessPort::OpenStatisticsBox();
    if (!statistics_) statistics_ = std::make_unique<StatisticsList>(listBox_);
  }

  void StatisticsKey(int32_t commandId) override {
    HeadlessPort::StatisticsKey(commandId);
    if (statistics_) StatisticsCommand(*statistics_, commandId);
  }

  void MenuCommand(int32_t commandId) override {
    HeadlessPort::MenuCommand(commandId);
    switch (commandId) {
      case CMD_DIGIT_GROUPING:
        coreSettings.useSeparators = !coreSettings.useSeparators;
        break;
      case CMD_SCIENTIFIC:
      case CMD_STANDARD:
        coreSettings.layout = commandId == CMD_SCIENTIFIC ? Layout::kScientific : Layout::kStandard;
        CoreBuildLayout();
        break;
      default:
        break;  // no clipboard, About box or help in a terminal
    }
  }

 private:
  void StopTimer() {
    if (!timer_.joinable()) return;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      running_ = false;
    }
    wake_.notify_all();
    timer_.join();
  }

  HeadlessStatisticsListBox listBox_;
  std::unique_ptr<StatisticsList> statistics_;
  double timeoutSeconds_;
  std::thread timer_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool running_ = false;
  std::atomic<bool> fired_{false};
};

}  // namespace

bool CheckKeyNames(const std::string& keys, std::string& error) {
  for (size_t open = keys.find('{'); open != std::string::npos; open = keys.find('{', open + 1)) {
    const size_t close = keys.find('}', open);
    const std::string name = keys.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    if (close == std::string::npos || CommandFromName(name) == CMD_NONE) {
      error = "tesmo-cli: unknown command name {" + name + (close == std::string::npos ? "" : "}") +
              " (see --help)";
      return false;
    }
    open = close;
  }
  return true;
}

std::optional<CliOptions> ParseCliArguments(const std::vector<std::string>& arguments,
                                            std::string& error) {
  CliOptions options;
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
    } else if (argument == "--precision" || argument == "--word-bits") {
      const std::string* text = value(argument.c_str());
      if (text == nullptr) return std::nullopt;
      if (!AllDigits(*text)) {
        error = "tesmo-cli: " + argument + " takes a decimal number, not '" + *text + "'";
        return std::nullopt;
      }
      // The same bounds as the start-up options P and W.
      const StartupOptions parsed = ParseOptions(std::string(argument == "--precision" ? "P" : "W") + *text);
      if (argument == "--precision") {
        options.decimalPrecision = parsed.decimalPrecision;
      } else {
        options.wordBits = parsed.wordBits;
      }
    } else if (argument == "--standard") {
      options.standardLayout = true;
    } else if (argument == "--grouping") {
      options.grouping = true;
    } else if (argument == "--decimal-separator" || argument == "--thousand-separator") {
      const std::string* text = value(argument.c_str());
      if (text == nullptr) return std::nullopt;
      char16_t& target = argument == "--decimal-separator" ? options.decimalSeparator : options.thousandSeparator;
      if (!ReadSeparator(*text, target)) {
        error = "tesmo-cli: " + argument + " takes one character, not '" + *text + "'";
        return std::nullopt;
      }
    } else if (argument == "--timeout") {
      const std::string* text = value("--timeout");
      if (text == nullptr) return std::nullopt;
      char* end = nullptr;
      const double seconds = std::strtod(text->c_str(), &end);
      if (text->empty() || *end != '\0' || !(seconds > 0)) {
        error = "tesmo-cli: --timeout takes a positive number of seconds, not '" + *text + "'";
        return std::nullopt;
      }
      options.timeoutSeconds = seconds;
    } else if (argument == "--trace") {
      options.trace = true;
    } else if (argument.size() > 1 && argument[0] == '-' && argument[1] == '-') {
      error = "tesmo-cli: unknown option " + argument + " (see --help)";
      return std::nullopt;
    } else {
      if (!CheckKeyNames(argument, error)) return std::nullopt;
      options.keys.push_back(argument);
    }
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
  core.wordBits = options.wordBits;
  CoreBuildLayout();
}

CliSession::~CliSession() { delete impl_; }

void CliSession::Type(const std::string& keys, std::ostream& diagnostics, std::ostream& trace) {
  auto run = [&](int32_t id) {
    const int32_t beepsBefore = impl_->port.beeps;
    ExecuteCommand(id);
    if (impl_->options.trace) {
      trace << CommandName(id) << ' ' << Display();
      if (impl_->port.beeps != beepsBefore) trace << " beep";
      trace << '\n';
    }
    return true;  // a terminal session goes on past an error: C and CE must still get through
  };
  const PasteSeparators separators{impl_->options.decimalSeparator, impl_->options.thousandSeparator};
  size_t position = 0;
  while (position < keys.size()) {
    const size_t open = keys.find('{', position);
    const std::string text = keys.substr(position, open == std::string::npos ? std::string::npos : open - position);
    if (!text.empty()) {
      const PasteResult result = PasteText(text, separators, [] { return EngineRadix; }, run);
      if (result.end == PasteEnd::UnknownCharacter || result.end == PasteEnd::Nul) {
        diagnostics << "tesmo-cli: warning: unknown key '" << CharacterAt(text, result.position)
                    << "'; the rest of \"" << keys << "\" is ignored\n";
        return;
      }
    }
    if (open == std::string::npos) break;
    const size_t close = keys.find('}', open);
    if (close == std::string::npos) break;  // checked before typing
    run(CommandFromName(keys.substr(open + 1, close - open - 1)));
    position = close + 1;
  }
}

std::string CliSession::Display() const {
  std::u16string text = impl_->port.controlTexts[kDisplay];
  if (!text.empty() && text.back() == u' ') text.pop_back();
  return ToUtf8(text);
}

bool CliSession::InErrorState() const { return core.errorState; }
