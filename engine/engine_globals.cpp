// engine_globals.cpp: the engine's process-wide settings.
#include "engine_globals.h"

// Gives the shared settings their start-up values, decimal with a point as separator, and rewrites
// the separator text in place.
int32_t EngineRadix = 10;
int32_t EnginePrecision = 0;
int32_t DigitsPerWord = 0;
std::atomic<uint32_t> EngineAbort{0};
int32_t ConstantTableCapacity = 2880;
char16_t decimalSeparator[DecimalSeparatorCapacity + 1] = u".";

void SetDecimalSeparator(std::u16string_view separator) {
  if (separator.empty()) separator = u".";
  size_t length = separator.size() < DecimalSeparatorCapacity ? separator.size()
                                                               : DecimalSeparatorCapacity;
  for (size_t i = 0; i < length; ++i) decimalSeparator[i] = separator[i];
  // Runs through index 5, the terminator's slot: when "," replaces "abc", indexes 1 to 5 become
  // zero, so no old units trail it.
  for (size_t i = length; i <= DecimalSeparatorCapacity; ++i) decimalSeparator[i] = u'\0';
}
