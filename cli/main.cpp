// main.cpp: tesmo-cli: the calculator in a terminal.
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#else
#include <unistd.h>
#endif

#include "cli_session.h"
#include "tesmo_version.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string error;
  const std::optional<CliOptions> options = ParseCliArguments(arguments, error);
  if (!options) {
    std::cerr << error << '\n';
    return 2;
  }
  if (options->help) {
    std::cout << kCliUsage;
    return 0;
  }
  if (options->version) {
    std::cout << "tesmo-cli " TESMO_VERSION_TEXT "\n";
    return 0;
  }
  CliSession session(*options);
  if (!options->keys.empty()) {
    for (const std::string& keys : options->keys) session.Type(keys, std::cerr, std::cout);
    std::cout << session.Display() << '\n';
    return session.InErrorState() ? 1 : 0;
  }
  const bool interactive = isatty(0) != 0;
  // A line that is not valid UTF-8, or that names an unknown {NAME}, is skipped whole (nothing
  // of it is typed); the session goes on, and ends with the status of bad input. One line is
  // held at a time, so a long input streams in constant memory.
  bool badLine = false;
  std::string line;
  int64_t lineNumber = 0;
  if (interactive) std::cout << "tesmo> " << std::flush;
  while (std::getline(std::cin, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!CheckUtf8(line, "line", lineNumber, error) || !CheckKeyNames(line, error)) {
      std::cerr << error << "; the line is skipped\n";
      badLine = true;
    } else {
      session.Type(line, std::cerr, std::cout);
      std::cout << session.Display() << '\n';
    }
    if (interactive) std::cout << "tesmo> " << std::flush;
  }
  if (interactive) std::cout << '\n';
  if (badLine) return 2;
  return session.InErrorState() ? 1 : 0;
}
