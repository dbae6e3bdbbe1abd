// keypad_fixture.cpp: the keypad test fixture.
#include "keypad_fixture.h"

#include "calculator_keys.h"

void KeypadTest::SetUp() { StartCalculator(); }

void KeypadTest::TearDown() {
  EngineAbort = 0;
  ConstantTableCapacity = 2880;
  EngineRadix = 10;
  EngineSetup(10, 32);
}

void PressKeys(std::string_view keys) {
  // The loop has no step of its own: ReadKey moves i past the key it reads, which may be several
  // characters, as in "{CLEAR}".
  for (size_t i = 0; i < keys.size();) {
    if (keys[i] == ' ') {
      ++i;
      continue;
    }
    const int32_t id = ReadKey(keys, i);
    // A failed ASSERT leaves only this function: the keys before the unknown one have already run,
    // and the calling test goes on.
    ASSERT_NE(id, CMD_NONE) << "a key not known in \"" << keys << "\"";
    ExecuteCommand(id);
  }
}

void KeypadTest::Press(std::string_view keys) { PressKeys(keys); }

std::u16string KeypadTest::Display() { return port.controlTexts[kDisplay]; }

std::string KeypadTest::Shown() {
  std::u16string text = Display();
  if (!text.empty() && text.back() == u' ') text.pop_back();
  return Utf16ToUtf8(text);
}
