// display.cpp: rendering the value or the entry into the display line, with grouping, the
// reduction to the word size outside radix 10, and a cache of what was shown last.
#include "display.h"

#include "core_state.h"
#include "entry.h"

namespace {

bool waitCursorShown = false;

// The string-table text of each engine error. The two infinities are never raised but keep
// their texts.
constexpr int32_t kOutOfMemoryTextId = 77;
struct ErrorTextRow {
  uint32_t code;
  int32_t textId;
};
constexpr ErrorTextRow kErrorTexts[] = {
    {ENGINE_DIVIDE_BY_ZERO, 71},
    {ENGINE_INVALID_INPUT, 72},
    {ENGINE_UNDEFINED, 73},
    {ENGINE_POSITIVE_INFINITY, 74},
    {ENGINE_NEGATIVE_INFINITY, 75},
    {ENGINE_CANCELLED, 76},
    {ENGINE_OUT_OF_MEMORY, kOutOfMemoryTextId},
};

bool CacheMatches() {
  const DisplayCache& cache = core.displayCache;
  return !core.entryActive && cache.value && RatEqual(*cache.value, *core.currentValue) &&
         cache.precision == coreSettings.decimalPrecision && cache.radix == EngineRadix &&
         cache.fe == static_cast<int32_t>(core.feMode) && cache.layout == coreSettings.layout &&
         cache.wordSize == core.wordSizeIndex && cache.wordBits == core.wordBits &&
         cache.nonDecimal == static_cast<int32_t>(EngineRadix != 10) &&
         cache.typing == static_cast<int32_t>(core.entryActive) &&
         cache.grouping == static_cast<int32_t>(coreSettings.useSeparators);
}

void RecordCache() {
  DisplayCache& cache = core.displayCache;
  cache.value = RatCopy(*core.currentValue);
  cache.precision = coreSettings.decimalPrecision;
  cache.radix = EngineRadix;
  cache.fe = core.feMode;
  cache.layout = coreSettings.layout;
  cache.wordSize = core.wordSizeIndex;
  cache.wordBits = core.wordBits;
  cache.nonDecimal = EngineRadix != 10;
  cache.typing = core.entryActive;
  cache.grouping = coreSettings.useSeparators;
}

// currentValue becomes its integer part reduced to the word in two's complement.
void ReduceToWord() { RatToWord(*core.currentValue, WordSizeBits(core.wordSizeIndex)); }

// displayText on the display, grouped as the radix and the setting ask, with its trailing blank.
void ShowDisplayText() {
  const int32_t radix = EngineRadix;
  std::u16string shown;
  if (coreSettings.useSeparators) {
    if (radix == 2 || radix == 16) {
      shown = GroupDigits(u' ', 4, core.displayText);
    } else if (radix == 10) {
      shown = GroupDigits(coreSettings.thousandSeparator[0], 3, core.displayText);
    } else {
      shown = core.displayText;
    }
  } else {
    shown = core.displayText;
  }
  shown += u' ';
  Port().SetControlText(kDisplay, shown);
}

}  // namespace

void RefreshDisplay() {
  const bool cursorTurnedOn = SetWaitCursor(true);
  if (!CacheMatches()) {
    const int32_t radix = EngineRadix;
    // Outside radix 10 the value is first rewritten as the word it shows; the cache keeps that
    // reduced value, so that an immediate second refresh is skipped.
    if (!core.entryActive && radix != 10) ReduceToWord();
    if (core.entryActive) {
      EntryToText(radix);
    } else if (radix == 10) {
      FormatValue(*core.currentValue, 10, core.feMode ? FORMAT_SCIENTIFIC : FORMAT_AUTOMATIC);
    } else {
      FormatValue(*core.currentValue, static_cast<uint32_t>(radix), FORMAT_AUTOMATIC);
      if (!core.displayText.empty() && core.displayText.back() == DecimalSeparatorCharacter()) {
        core.displayText.pop_back();
      }
    }
    ShowDisplayText();
    // Recorded once the text is on the display: a rendering that failed is tried again.
    RecordCache();
  }
  if (cursorTurnedOn) SetWaitCursor(false);
}

void RegroupDisplay() {
  if (core.entryActive) {
    RefreshDisplay();
    return;
  }
  // Without a rendered value the display shows the parentheses just opened: nothing to group.
  if (!core.displayCache.value) return;
  // The display shows the value rendered last, which need not be currentValue: after an
  // operator it is the left operand, while currentValue is already the zero of the next one.
  ShowDisplayText();
  core.displayCache.grouping = coreSettings.useSeparators;
}

void FormatValue(Rational& value, int32_t radix, NumberFormat format) {
  RationalPtr copy = RatCopy(value);
  TextPtr text = RatToText(*copy, static_cast<uint32_t>(radix), format);
  // A text that could not be allocated is said, never left as the previous value's text: the
  // display would show a number that is not the value.
  if (!text) throw EngineError(ENGINE_OUT_OF_MEMORY);
  core.displayText = text.get();
}

std::u16string GroupDigits(char16_t separator, int32_t groupSize, std::u16string_view source) {
  if (separator == u'\0' || groupSize < 1) return std::u16string(source);
  const size_t point = source.find(DecimalSeparatorCharacter());
  const std::u16string_view integer = source.substr(0, point);
  const std::u16string_view rest = point == std::u16string_view::npos ? std::u16string_view() : source.substr(point);
  const bool negative = !integer.empty() && integer[0] == u'-';
  const std::u16string_view digits = negative ? integer.substr(1) : integer;
  std::u16string grouped;
  if (negative) grouped += u'-';
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % static_cast<size_t>(groupSize) == 0) grouped += separator;
    grouped += digits[i];
  }
  grouped += rest;
  return grouped;
}

int32_t ErrorTextId(uint32_t code) {
  for (const ErrorTextRow& row : kErrorTexts) {
    if (row.code == code) return row.textId;
  }
  return kOutOfMemoryTextId;  // the unused 0x80000006 and any other code
}

void ShowError(uint32_t code) {
  Port().SetControlText(kDisplay, Port().Text(ErrorTextId(code)));
  core.errorState = true;
}

void SetKeyCheck(int32_t controlId, bool checked) { Port().SetCheck(controlId, checked); }

bool SetWaitCursor(bool on) {
  if (on && !waitCursorShown) {
    waitCursorShown = true;
    Port().SetWaitCursor(true);
    return true;
  }
  if (!on && waitCursorShown) {
    waitCursorShown = false;
    Port().SetWaitCursor(false);
  }
  return false;
}

void EmptyDisplayCache() { core.displayCache.value.reset(); }
