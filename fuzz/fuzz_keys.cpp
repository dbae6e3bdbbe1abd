// fuzz_keys.cpp: key sequences through ExecuteCommand, over a recording port, in both layouts,
// every radix, word size 1..64 and precision 1..64. After every command: the display is never
// empty and never longer than its longest form; an entry stays within its limit; both stacks
// stay within their 25 levels; no command ends in the unknown-error message; the engine is left
// at the precision of the radix and word, with its stop flag down. A radix switch away and back
// shows the same text wherever no value can change on the way (below), and so does the value
// copied and pasted back; a command stopped by the watchdog shows the cancelled text; and C
// shows zero after any sequence.
//
// Input: flags (layout, grouping, separator), precision, word size, then one key per byte.
// Each input has a time budget, as a user has patience: a watchdog raises the engine's stop
// flag for the command running when the budget is spent, as the Stop button of the Windows
// program does, and no further key is pressed.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "core.h"
#include "deadline_watchdog.h"
#include "fuzz_support.h"
#include "paste.h"
#include "windowless_port.h"

namespace {

using Clock = DeadlineWatchdog::Clock;
// Long enough for every ordinary key sequence, short enough that the many inputs asking for a
// huge factorial or power do not dominate the run. TESMO_FUZZ_BUDGET_MS sets another, for long
// runs: those inputs then cost less, and a stop still comes at any point of a command.
std::chrono::milliseconds InputBudget() {
  static const std::chrono::milliseconds budget = [] {
    const char* text = std::getenv("TESMO_FUZZ_BUDGET_MS");
    const long milliseconds = text != nullptr ? std::strtol(text, nullptr, 10) : 0;
    const bool usable = milliseconds >= 1 && milliseconds <= 10000;
    return std::chrono::milliseconds(usable ? milliseconds : 60);
  }();
  return budget;
}

// One watchdog thread for the whole run; each command is watched against the deadline of its
// input (none for the C that ends it).
DeadlineWatchdog* watchdog = nullptr;
Clock::time_point inputDeadline = Clock::time_point::max();

// The window of a fuzz run: a windowless port (the statistics list, the View menu) whose
// watchdog stops each command at its input's deadline.
class FuzzPort : public WindowlessPort {
 public:
  void WatchdogBegin() override { watchdog->Begin(inputDeadline); }
  bool WatchdogEnd() override {
    lastStopped = watchdog->End();
    return lastStopped;
  }
  bool lastStopped = false;
};

// Every key and menu command, so that one byte picks one: the rows of the key table, in the
// order of their ids (make_corpus.py writes its seeds by that order).
constexpr uint32_t kCommandCount = static_cast<uint32_t>(kKeyRows.size());  // 80
static_assert(kCommandCount + 5 <= 96, "room for the round trips among the choices");
constexpr int32_t kRadixCommands[4] = {CMD_HEX, CMD_DEC, CMD_OCT, CMD_BIN};
constexpr char16_t kDecimalSeparators[4] = {u'.', u',', 0x00B7, 0x066B};

struct Run {
  FuzzPort& port;
  std::string keys;  // the commands so far, for the report

  std::u16string Display() { return port.controlTexts[kDisplay]; }

  std::string Context() {
    return "layout " + std::string(coreSettings.layout == Layout::kScientific ? "scientific" : "standard") +
           ", precision " + std::to_string(coreSettings.decimalPrecision) + ", word bits " +
           std::to_string(core.wordBits) + ", radix " + std::to_string(EngineRadix) +
           ", keys" + keys + ", display \"" + Printable(Display()) + "\"";
  }

  // Presses one key; false when the watchdog stopped it.
  bool Press(int32_t id) {
    keys += " " + std::string(CommandName(id));
    port.lastStopped = false;
    ExecuteCommand(id);
    Check();
    CheckIndicators(id);
    return !port.lastStopped || id == CMD_ABOUT;
  }

  void Check() {
    const std::u16string display = Display();
    FUZZ_CHECK(!display.empty(), Context());
    // The shown text is built in 256 units, its terminator included. Within that, a number is
    // at most: sign, "0" and the point, P + 2 places (or P digits, point, exponent marker and
    // sign, and an exponent of at most 36 digits in binary), a group separator every three
    // digits, and the trailing blank.
    const int32_t digits = EnginePrecision > core.maxEntryDigits ? EnginePrecision : core.maxEntryDigits;
    const size_t longest = static_cast<size_t>(digits + 41 + (digits + 4) / 3 + 1);
    FUZZ_CHECK(display.size() <= 255 && display.size() <= longest, Context());
    if (port.lastStopped) {
      FUZZ_CHECK(display == port.Text(ErrorTextId(ENGINE_CANCELLED)) && core.errorState, Context());
    }
    FUZZ_CHECK(port.unknownErrors == 0, Context());
    FUZZ_CHECK(core.precedenceDepth >= 0 && core.precedenceDepth <= kStackSlots, Context());
    FUZZ_CHECK(core.parenDepth >= 0 && core.parenDepth <= kStackSlots, Context());
    // A word of fewer bits than one digit needs (W2 in hexadecimal) takes no digit at all.
    FUZZ_CHECK(core.maxEntryDigits >= 0 && core.maxEntryDigits <= 64, Context());
    if (core.entryActive) {
      const EntryBuffer& entry = core.entry;
      const int32_t mantissaDigits = entry.mantissa.length - (entry.pointPos >= 0 ? 1 : 0);
      const int32_t octalExtra = EngineRadix == 8 ? 1 : 0;
      FUZZ_CHECK(mantissaDigits >= 1, Context());
      // The initial "0" stands even where the limit allows no digit.
      if (!entry.mantissa.pristine) {
        FUZZ_CHECK(mantissaDigits <= core.maxEntryDigits + octalExtra, Context());
      }
      FUZZ_CHECK(entry.mantissa.length < EntryDigits::kCapacity, Context());
      FUZZ_CHECK(entry.exponent.length >= 1 && entry.exponent.length <= 4, Context());
      FUZZ_CHECK(entry.pointPos < entry.mantissa.length, Context());
    }
    // A number on the display is displayText (what Copy takes) and the trailing blank.
    if (!core.errorState && !coreSettings.useSeparators && display[0] != u'(') {
      FUZZ_CHECK(display == core.displayText + u" ", Context() + ", displayText \"" +
                                                         Printable(core.displayText) + "\"");
    }
    if (EngineRadix != 10 && !core.entryActive && !core.errorState && display[0] != u'(' &&
        IsMenuWordSize()) {
      // A value outside radix 10 is shown as an unsigned integer of the word: digits of the
      // radix only (and the blanks of grouping), as many as 2^wordBits - 1 takes at most.
      int32_t shownDigits = 0;
      for (char16_t c : display) {
        if (c == u' ') continue;
        const bool digit = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
        FUZZ_CHECK(digit && (c <= u'9' ? c - u'0' : c - u'A' + 10) < EngineRadix, Context());
        ++shownDigits;
      }
      const int32_t bitsPerDigit = EngineRadix == 16 ? 4 : EngineRadix == 8 ? 3 : 1;
      FUZZ_CHECK(shownDigits <= (core.wordBits + bitsPerDigit - 1) / bitsPerDigit, Context());
    }
    const int32_t precision = EngineRadix == 10 ? core.maxEntryDigits : core.maxEntryDigits + 1;
    FUZZ_CHECK(EnginePrecision == precision, Context());
    FUZZ_CHECK(EngineAbort == 0, Context());
  }

  bool IsMenuWordSize() const {
    return core.wordBits == 64 || core.wordBits == 32 || core.wordBits == 16 || core.wordBits == 8;
  }

  // The indicators follow the state they show: the Inv and Hyp boxes always; the memory mark
  // after the memory keys; the parenthesis count after the parenthesis keys and C.
  void CheckIndicators(int32_t id) {
    FUZZ_CHECK(port.checks[CMD_INV] == core.invActive, Context() + ", Inv box");
    FUZZ_CHECK(port.checks[CMD_HYP] == core.hypActive, Context() + ", Hyp box");
    if ((id == CMD_MC || id == CMD_MS || id == CMD_MPLUS) && !core.errorState) {
      const std::u16string mark = RatIsZero(*core.memoryValue) ? u"" : u" M";
      FUZZ_CHECK(port.controlTexts[kMemoryIndicator] == mark, Context() + ", memory mark");
    }
    if (id == CMD_OPEN_PAREN || id == CMD_CLOSE_PAREN || id == CMD_CLEAR) {
      std::u16string count;
      if (core.parenDepth != 0) {
        count = u"(=";
        for (char c : std::to_string(core.parenDepth)) count += static_cast<char16_t>(c);
      }
      FUZZ_CHECK(port.controlTexts[kParenthesisIndicator] == count, Context() + ", parenthesis count");
    }
  }

  // Is currentValue an integer from 0 to the word's mask? Only such a value survives the
  // reduction to the word unchanged.
  bool ValueFitsTheWord() {
    RationalPtr fraction = RatCopy(*core.currentValue);
    RatFrac(*fraction);
    if (!RatIsZero(*fraction)) return false;
    RationalPtr zero = Zero();
    return !RatLess(*core.currentValue, *zero) &&
           !RatGreater(*core.currentValue, *core.wordMasks[core.wordSizeIndex]);
  }

  // Shows the value in radix `away` and back. Where the value cannot change, the text comes
  // back the same: outside radix 10 the value shown is already an integer of the word, and in
  // radix 10 it must be one. The word sizes of the menu only: another size leaves the 64-bit
  // mask on with a precision of fewer digits, and values are rounded to those by design.
  bool RadixRoundTrip(int32_t away) {
    const int32_t home = RadixCommand(EngineRadix);
    if (!Press(home)) return false;  // ends an entry; the display now shows the value
    const bool comparable = !core.errorState && coreSettings.layout == Layout::kScientific &&
                            IsMenuWordSize() &&
                            (EngineRadix != 10 || ValueFitsTheWord());
    const std::u16string before = Display();
    if (!Press(away)) return false;
    if (!Press(home)) return false;
    if (comparable && !core.errorState) {
      FUZZ_CHECK(Display() == before, Context() + ", before the switch \"" + Printable(before) + "\"");
    }
    return true;
  }

  // Copies the value shown and pastes the copy back as keys: the value shown again is the same,
  // wherever the entry can hold the copy (its digits within the entry's limit, an exponent of
  // at most four digits) and the paste can read it (an ASCII separator; outside radix 10 a
  // word size of the menu, where no value is shown in exponent form).
  bool CopyPasteRoundTrip() {
    const int32_t home = RadixCommand(EngineRadix);
    if (!Press(home)) return false;
    const char16_t separator = DecimalSeparatorCharacter();
    if (core.errorState || separator >= 0x80) return true;
    if (EngineRadix != 10 && !IsMenuWordSize()) return true;
    const std::u16string before = Display();
    const std::u16string copy = CopyText(core.displayText, false, separator);
    const size_t marker = copy.find(EngineRadix == 10 ? u'e' : u'^');
    int32_t mantissaDigits = 0;
    for (size_t i = 0; i < copy.size() && i < marker; ++i) {
      if (copy[i] != separator && copy[i] != u'-') ++mantissaDigits;
    }
    if (mantissaDigits > core.maxEntryDigits) return true;
    if (marker != std::u16string::npos && (EngineRadix != 10 || copy.size() - marker > 6)) return true;
    std::string bytes;
    for (char16_t c : copy) bytes += static_cast<char>(c);

    bool stopped = false;
    const PasteSeparators separators{separator, coreSettings.thousandSeparator[0]};
    PasteText(bytes, separators, [] { return EngineRadix; }, [&](int32_t id) {
      stopped = !Press(id);
      return !stopped && !core.errorState;
    });
    if (stopped || !Press(home)) return false;
    if (!core.errorState) {
      FUZZ_CHECK(Display() == before, Context() + ", copied \"" + Printable(copy) + "\" from \"" +
                                          Printable(before) + "\"");
    }
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  watchdog = new DeadlineWatchdog;  // lives for the whole run
  // Compute the constants of the most demanding set-up once, so that no input pays for it.
  FuzzPort port;
  ShellPortBinding binding{port};
  coreSettings = CoreSettings{};
  coreSettings.decimalPrecision = 64;
  CoreInitialize(10);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const uint8_t flags = input.Byte();
  const int32_t precision = input.Range(1, 64);
  const int32_t wordBits = input.Range(1, 64);

  FuzzPort port;
  ShellPortBinding binding{port};
  const char16_t separator[2] = {kDecimalSeparators[(flags >> 2) & 3], u'\0'};
  SetDecimalSeparator(separator);
  coreSettings = CoreSettings{};
  coreSettings.layout = (flags & 1) != 0 ? Layout::kStandard : Layout::kScientific;
  coreSettings.useSeparators = (flags & 2) != 0;
  coreSettings.decimalPrecision = precision;
  coreSettings.thousandSeparator[0] = separator[0] == u',' ? u'.' : u',';
  CoreInitialize(10);
  SetStartupWordBits(wordBits);
  CoreBuildLayout();

  Run run{port, ""};
  run.Check();
  const Clock::time_point deadline = Clock::now() + InputBudget();
  inputDeadline = deadline;
  bool stopped = false;
  while (input.Left() > 0 && !stopped && Clock::now() < deadline) {
    const uint8_t byte = input.Byte();
    const uint32_t choice = byte % 96;
    if (choice < kCommandCount) {
      stopped = !run.Press(kKeyRows[choice].id);
    } else if (choice < kCommandCount + 4) {
      stopped = !run.RadixRoundTrip(kRadixCommands[choice - kCommandCount]);
    } else if (choice == kCommandCount + 4) {
      stopped = !run.CopyPasteRoundTrip();
    } else {
      // More digits than one key in 96 gives them: numbers of a few digits are the usual case.
      stopped = !run.Press(CMD_DIGIT_0 + static_cast<int32_t>(byte % 16));
    }
  }
  inputDeadline = Clock::time_point::max();
  // TESMO_FUZZ_TRACE=1 prints each input's keys and last display, to read a reproducer.
  static const bool trace = std::getenv("TESMO_FUZZ_TRACE") != nullptr;
  if (trace) std::fprintf(stderr, "%s%s\n", run.Context().c_str(), stopped ? " (stopped)" : "");

  // Whatever came before, C brings back zero, with no pending level and no error.
  run.Press(CMD_CLEAR);
  const std::u16string zero = EngineRadix == 10 ? std::u16string(u"0") + separator[0] + u" " : u"0 ";
  FUZZ_CHECK(run.Display() == zero, run.Context());
  FUZZ_CHECK(!core.errorState && core.precedenceDepth == 0 && core.parenDepth == 0 &&
                 core.pendingOp == 0,
             run.Context());
  return 0;
}
