// cli_session.h: the calculator of tesmo-cli: options, key text typed into the core, and what
// is printed.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct CliOptions {
  int32_t decimalPrecision = 32;
  int32_t wordBits = 64;
  bool standardLayout = false;
  bool grouping = false;
  char16_t decimalSeparator = u'.';
  char16_t thousandSeparator = u',';
  double timeoutSeconds = 0;  // 0: no limit
  bool trace = false;
  bool help = false;
  bool version = false;
  std::vector<std::string> keys;  // the KEYS arguments, in order
};

// Reads the arguments (without the program name). On a bad option or an unknown {NAME} it
// returns nothing and puts a message in `error`.
std::optional<CliOptions> ParseCliArguments(const std::vector<std::string>& arguments,
                                            std::string& error);
// Checks that every {NAME} of a key text names a command; the message names the first that
// does not.
bool CheckKeyNames(const std::string& keys, std::string& error);

// Checks that `text` is valid UTF-8; else the message names it (`kind` and `number`: "argument
// 2", "line 7") and gives the first bad byte and the text with its bad bytes escaped.
bool CheckUtf8(std::string_view text, const char* kind, int64_t number, std::string& error);
// `text` fit for a message: control characters and the bytes from the first malformed UTF-8
// sequence on are written as \xHH, so the message is valid UTF-8 and moves no cursor.
std::string Printable(std::string_view text);

extern const char* const kCliUsage;
// The key that ends a terminal's input: Ctrl+D, or on Windows Ctrl+Z and Enter.
extern const char* const kEndOfInputKey;

// One calculator: set up by the options, typed into key text by key text.
class CliSession {
 public:
  explicit CliSession(const CliOptions& options);
  ~CliSession();
  CliSession(const CliSession&) = delete;
  CliSession& operator=(const CliSession&) = delete;

  // Types one key text. Warnings (an unknown character) and trace lines go to `diagnostics`
  // and `trace` respectively.
  void Type(const std::string& keys, std::ostream& diagnostics, std::ostream& trace);
  // The display as shown, without its trailing blank, in UTF-8.
  std::string Display() const;
  bool InErrorState() const;

 private:
  struct Impl;
  Impl* impl_;
};

// Reads key texts from `in`, one a line, types each into `session` and prints the display after
// it to `out`; messages go to `diagnostics`. A line that is not valid UTF-8 or names an unknown
// {NAME} is skipped whole, and the status is then 2. On a terminal a prompt comes before each
// line, the first one says how to leave, and a line that is exactly "exit" or "quit" ends the
// reading; from a pipe every line is keys. Returns the exit status: 2 after a skipped line,
// else 1 when the calculator shows an error, else 0.
int TypeLines(CliSession& session, std::istream& in, std::ostream& out, std::ostream& diagnostics,
              bool terminal);

// Text in UTF-8.
std::string ToUtf8(std::u16string_view text);
