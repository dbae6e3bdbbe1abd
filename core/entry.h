// entry.h: the number being typed, held as text until a command needs its value.
#pragma once

#include <cstdint>

#include "engine.h"
#include "entry_buffer.h"

void EntryDigitsReset(EntryDigits& digits);
void EntryReset();
// Accepted (true) or refused (false, nothing changed; the caller beeps).
bool EntryAddDigit(int32_t digit);
bool EntryAddPoint();
bool EntryStartExponent();
void EntryToggleSign();
void EntryBackspace();
// The value of the entry in the current radix.
RationalPtr EntryToValue();
// displayText becomes the text of the entry.
void EntryToText(int32_t radix);
// The separator already typed becomes `separator` (after a settings change).
void EntryReplaceSeparator(char16_t separator);
