// display.h: the display line, error texts, the Inv and Hyp boxes and the wait cursor.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine.h"

// Shows the entry while a number is typed, else currentValue in the current radix (outside
// radix 10 reduced to the word size in two's complement, and stored back); skipped when
// nothing that it shows has changed since the last time.
void RefreshDisplay();
// Shows the number on the display again, grouped or not as the setting now says: the entry while
// a number is typed, else the value rendered last; the parenthesis text stays as it is.
void RegroupDisplay();
// displayText becomes the text of `value`; raises ENGINE_OUT_OF_MEMORY (displayText kept) when
// the text cannot be made.
void FormatValue(Rational& value, int32_t radix, NumberFormat format);
// `source` with `separator` between groups of `groupSize` integer digits.
std::u16string GroupDigits(char16_t separator, int32_t groupSize, std::u16string_view source);
// The text of an engine error on the display; the core enters the error state.
void ShowError(uint32_t code);
// Runs `step`; an engine error it raises is shown and goes no further, so that the key that ran
// the step decides what follows (the step that failed has left its value as it stopped).
template <typename Step>
void ShowEngineErrorOf(const Step& step) {
  try {
    step();
  } catch (const EngineError& error) {
    ShowError(error.code());
  }
}
// The string-table id of an engine error's text.
int32_t ErrorTextId(uint32_t code);
void SetKeyCheck(int32_t controlId, bool checked);
// Returns true when it turned the wait cursor on now (nested calls keep the first).
bool SetWaitCursor(bool on);
// Forgets what was rendered, so that the next refresh redraws.
void EmptyDisplayCache();
