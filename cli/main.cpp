// main.cpp: tesmo-cli: the calculator in a terminal.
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
  CliSession session(*options);
  if (!options->keys.empty()) {
    for (const std::string& keys : options->keys) session.Type(keys, std::cerr, std::cout);
    std::cout << session.Display() << '\n';
    return session.InErrorState() ? 1 : 0;
  }
  const bool interactive = isatty(0) != 0;
  // An unknown {NAME} skips its line; the session goes on, and ends with the status of a bad
  // name.
  bool unknownName = false;
  std::string line;
  if (interactive) std::cout << "tesmo> " << std::flush;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!CheckKeyNames(line, error)) {
      std::cerr << error << '\n';
      unknownName = true;
    } else {
      session.Type(line, std::cerr, std::cout);
      std::cout << session.Display() << '\n';
    }
    if (interactive) std::cout << "tesmo> " << std::flush;
  }
  if (interactive) std::cout << '\n';
  if (unknownName) return 2;
  return session.InErrorState() ? 1 : 0;
}
