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
    // The arguments share one session, so "2+3" then "=" prints 5. once, after the last. Trace
    // lines join the result on standard output; warnings stay apart on standard error.
    for (const std::string& keys : options->keys) session.Type(keys, std::cerr, std::cout);
    std::cout << session.Display() << '\n';
    return session.InErrorState() ? 1 : 0;
  }
  // Descriptor 0 is standard input, so prompts depend on where keys come from, even when output is
  // redirected.
  return TypeLines(session, std::cin, std::cout, std::cerr, isatty(0) != 0);
}
