// keypad_fixture.cpp: the keypad test fixture.
#include "keypad_fixture.h"

namespace {

int32_t KeyOf(char c) {
  if (c >= '0' && c <= '9') return CMD_DIGIT_0 + (c - '0');
  if (c >= 'A' && c <= 'F') return CMD_DIGIT_A + (c - 'A');
  switch (c) {
    case '.': return CMD_POINT;
    case '+': return CMD_ADD;
    case '-': return CMD_SUB;
    case '*': return CMD_MUL;
    case '/': return CMD_DIV;
    case '=': return CMD_EQUALS;
    case '(': return CMD_OPEN_PAREN;
    case ')': return CMD_CLOSE_PAREN;
    case '%': return CMD_PERCENT;
    case '^': return CMD_POWER;
    case '~': return CMD_SIGN;
    case '!': return CMD_FACTORIAL;
    case 'q': return CMD_SQUARE;
    case 'r': return CMD_RECIPROCAL;
    default: return CMD_NONE;
  }
}

}  // namespace

void KeypadTest::SetUp() {
  SetDecimalSeparator(u".");
  coreSettings = CoreSettings{};
  coreSettings.layout = Layout::kScientific;
  CoreInitialize(10);
  CoreBuildLayout();
}

void KeypadTest::TearDown() {
  EngineAbort = 0;
  ConstantTableCapacity = 2880;
  EngineRadix = 10;
  EngineSetup(10, 32);
}

void KeypadTest::Press(std::string_view keys) {
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == ' ') continue;
    if (keys[i] == '{') {
      const size_t end = keys.find('}', i);
      ASSERT_NE(end, std::string_view::npos) << keys;
      const CommandId id = CommandFromName(keys.substr(i + 1, end - i - 1));
      ASSERT_NE(id, CMD_NONE) << keys.substr(i + 1, end - i - 1);
      ExecuteCommand(id);
      i = end;
      continue;
    }
    const int32_t id = KeyOf(keys[i]);
    ASSERT_NE(id, CMD_NONE) << "no key for '" << keys[i] << "'";
    ExecuteCommand(id);
  }
}

std::u16string KeypadTest::Display() { return port.controlTexts[kDisplay]; }

std::string KeypadTest::Shown() {
  std::u16string text = Display();
  if (!text.empty() && text.back() == u' ') text.pop_back();
  return Utf16ToUtf8(text);
}
