// command_line.h: the start-up options P (precision), R (radix) and W (word size).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The settings the options give, each with its value when the option is absent.
struct StartupOptions {
  int decimalPrecision = 32;  // significant digits in radix 10: 1..64
  int radix = 10;             // the engine's radix at start-up: 2..16
  int wordBits = 64;          // word size in bits: 1..64; any size, not only the menu's four
};

// The value of a run of decimal digits starting at position, and the position after it. The
// value is 0 when no digit is there; a run whose value passes INT32_MAX reads as INT32_MAX (the
// option bounds then bring it down to the upper bound).
struct DecimalRead {
  int32_t value;
  size_t next;
};
DecimalRead ReadDecimal(std::u16string_view text, size_t position);
DecimalRead ReadDecimal(std::string_view text, size_t position);

// Reads the options from a whole command line, program path first. The path ends at the first
// blank or tab outside double quotes and is never read for options. After it, each of the
// letters P, R, W (either case) is an option; any other character is ignored, so "/p40",
// "-P40" and "p40" agree. The letter may be followed by colons, blanks and tabs before its
// digits; no digits read as 0. The character right after the digits is consumed unexamined:
// "P40 R16" sets both, "P40R16" only the precision. A later option overrides an earlier one.
StartupOptions ParseCommandLine(std::u16string_view commandLine);
StartupOptions ParseCommandLine(std::string_view commandLine);

// The same walk over option text alone, with no program path in front.
StartupOptions ParseOptions(std::u16string_view optionText);
StartupOptions ParseOptions(std::string_view optionText);
