// keypad_fixture.h: a calculator over a recording port, driven like a person at the keypad.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core.h"

// Presses keys as ReadKey (calculator_keys.h) reads them, blanks skipped; a key not known fails
// the test.
void PressKeys(std::string_view keys);

class KeypadTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Presses keys: digits and A-F, ". + - * / = ( )", '%' percent, '^' x^y, '~' +/- , '!' n!,
  // 'q' square/sqrt, 'r' reciprocal, and any command by name in braces: "{INV}", "{HEX}".
  void Press(std::string_view keys);
  // The display line as shown, trailing blank included.
  std::u16string Display();
  // The display in UTF-8, without the trailing blank.
  std::string Shown();

  HeadlessPort port;
  ShellPortBinding binding{port};
};
