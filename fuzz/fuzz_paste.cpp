// fuzz_paste.cpp: the paste walker on arbitrary bytes, with either separator pair. Beyond not
// crashing: the walk ends where it says and for the reason it says; it counts every command it
// sent; it sends only commands that exist and sends nothing once told to stop; a radix command
// pasted changes how the rest is read; and a text walked in two pieces (tesmo-cli's {NAME}
// splits) sends exactly what the whole text sends. Copy's text is the display less at most a
// trailing point.
//
// Input: separators, the number of commands after which the receiver asks to stop (0: never),
// the split position, then the text.
#include <cstdint>
#include <string>
#include <vector>

#include "command_ids.h"
#include "fuzz_support.h"
#include "paste.h"

namespace {

constexpr char16_t kDecimalSeparators[4] = {u'.', u',', 0x00B7, u'\''};
constexpr char16_t kThousandSeparators[4] = {u',', u'.', u' ', 0};

// What the receiving window would do with the commands: it follows the radix commands, and it
// refuses the command numbered stopAt (counting from 1), as an error on the display does.
struct Receiver {
  explicit Receiver(int32_t stopAtCommand) : stopAt(stopAtCommand) {}

  int32_t stopAt = 0;
  int radix = 10;
  bool stopped = false;
  bool sentAfterStop = false;
  std::vector<int32_t> commands;

  bool Send(int32_t commandId) {
    if (stopped) sentAfterStop = true;
    commands.push_back(commandId);
    switch (commandId) {
      case CMD_HEX: radix = 16; break;
      case CMD_DEC: radix = 10; break;
      case CMD_OCT: radix = 8; break;
      case CMD_BIN: radix = 2; break;
      default: break;
    }
    if (stopAt != 0 && static_cast<int32_t>(commands.size()) == stopAt) stopped = true;
    return !stopped;
  }
};

void CheckEnd(const PasteResult& result, std::string_view text, const Receiver& receiver,
              const std::string& context) {
  FUZZ_CHECK(!receiver.sentAfterStop, context);
  FUZZ_CHECK(result.position <= text.size(), context);
  switch (result.end) {
    case PasteEnd::EndOfText:
      FUZZ_CHECK(result.position == text.size() && !receiver.stopped, context);
      break;
    case PasteEnd::Nul:
      FUZZ_CHECK(result.position < text.size() && text[result.position] == '\0', context);
      FUZZ_CHECK(text.substr(0, result.position).find('\0') == std::string_view::npos, context);
      break;
    case PasteEnd::UnknownCharacter:
      FUZZ_CHECK(result.position < text.size() && text[result.position] == result.character &&
                     result.character != '\0',
                 context);
      break;
    case PasteEnd::Stopped:
      FUZZ_CHECK(receiver.stopped && result.position < text.size(), context);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const uint8_t separatorChoice = input.Byte();
  const PasteSeparators separators{kDecimalSeparators[separatorChoice & 3],
                                   kThousandSeparators[(separatorChoice >> 2) & 3]};
  const int32_t stopAt = input.Byte() % 32;
  const uint8_t splitByte = input.Byte();
  const std::string_view text = input.Rest();
  const size_t split = text.empty() ? 0 : splitByte % (text.size() + 1);
  const std::string context = "separators '" + Printable(std::u16string(1, separators.decimalSeparator)) +
                              "' '" + Printable(std::u16string(1, separators.thousandSeparator)) +
                              "', stop at " + std::to_string(stopAt) + ", split " +
                              std::to_string(split) + ", text \"" + EscapedBytes(text) + "\"";

  // The whole text at once.
  Receiver whole{stopAt};
  const PasteResult wholeResult =
      PasteText(text, separators, [&] { return whole.radix; },
                [&](int32_t id) { return whole.Send(id); });
  CheckEnd(wholeResult, text, whole, context);
  FUZZ_CHECK(wholeResult.commandsSent == static_cast<int>(whole.commands.size()), context);
  for (int32_t id : whole.commands) FUZZ_CHECK(!CommandName(id).empty(), context);

  // The same text in two pieces, through one walker.
  Receiver pieces{stopAt};
  PasteWalker walker(separators, [&] { return pieces.radix; },
                     [&](int32_t id) { return pieces.Send(id); });
  const std::string_view first = text.substr(0, split);
  const std::string_view second = text.substr(split);
  PasteResult firstResult = walker.Walk(first);
  CheckEnd(firstResult, first, pieces, context);
  int sent = firstResult.commandsSent;
  PasteEnd end = firstResult.end;
  size_t position = firstResult.position;
  if (firstResult.end == PasteEnd::EndOfText) {
    const PasteResult secondResult = walker.Walk(second);
    CheckEnd(secondResult, second, pieces, context);
    sent += secondResult.commandsSent;
    end = secondResult.end;
    position = split + secondResult.position;
  }
  FUZZ_CHECK(sent == static_cast<int>(pieces.commands.size()), context);
  FUZZ_CHECK(pieces.commands == whole.commands, context);
  FUZZ_CHECK(end == wholeResult.end && position == wholeResult.position, context);

  // Copy: the display text, less a trailing point that was not typed.
  std::u16string display;
  for (char c : text.substr(0, 80)) display += static_cast<char16_t>(static_cast<unsigned char>(c));
  const bool typedPoint = (splitByte & 1) != 0;
  const std::u16string copy = CopyText(display, typedPoint, separators.decimalSeparator);
  FUZZ_CHECK(display.compare(0, copy.size(), copy) == 0, context);
  FUZZ_CHECK(copy.size() == display.size() ||
                 (copy.size() + 1 == display.size() && !typedPoint &&
                  display.back() == separators.decimalSeparator),
             context);
  return 0;
}
