// keypad_e2e_test.cpp: arithmetic, modes, memory and errors through clicked keys and typed
// accelerators.
#include "e2e_fixture.h"

namespace {

TEST_F(E2eTest, ClickedTwoPlusThreeShowsFiveThenEightOnAFurtherEquals) {
  Launch();
  // Display() gives the raw text with the blank after the number, so these expected strings end in
  // one; those passed to EXPECT_SHOWN do not.
  EXPECT_EQ(app.Display(), "0. ");
  app.ClickKeys("2");
  EXPECT_EQ(app.Display(), "2. ");
  app.ClickKeys("+3=");
  EXPECT_EQ(app.Display(), "5. ");
  // A further "=" repeats the last operation with its operand on the result: 5 + 3 = 8.
  app.ClickKeys("=");
  EXPECT_EQ(app.Display(), "8. ");
}

TEST_F(E2eTest, TypedPrecedenceTraceInTheScientificLayout) {
  Launch();
  // Typed through the accelerator table: characters, the Y key (x^y) and Enter.
  const std::pair<const wchar_t*, const char*> steps[] = {
      {L"1+", "1."}, {L"2*", "2."}, {L"3y", "3."}, {L"2", "2."}, {L"*4", "4."}};
  // Each operator is typed right after its operand. One that binds tighter than the pending one
  // leaves the operand shown: "2*" after "1+" shows 2, not 3. The "*" of the last step first
  // reduces 3^2 to 9 and 2*9 to 18, and then 4 is the new entry.
  for (const auto& [keys, shown] : steps) {
    ASSERT_TRUE(app.Type(keys));
    EXPECT_SHOWN(shown) << " after " << Utf8(keys);
  }
  ASSERT_TRUE(app.PressKey(VK_RETURN));
  EXPECT_SHOWN("73.");  // 1 + 2*3^2*4: powers before products before sums
  ASSERT_TRUE(app.Type(L"2*(3+4)="));
  EXPECT_SHOWN("14.");
}

TEST_F(E2eTest, StandardLayoutEvaluatesLeftToRightAndTypedPercentIsPerCent) {
  Launch(Layout::kStandard);
  EXPECT_EQ(app.Control(kSta), nullptr) << "the standard layout has no Sta key";
  EXPECT_NE(app.Control(kSqrt), nullptr);
  app.ClickKeys("2+3*4=");
  EXPECT_SHOWN("20.");
  ASSERT_TRUE(app.PressKey(VK_ESCAPE));
  EXPECT_SHOWN("0.");
  ASSERT_TRUE(app.Type(L"200+10%"));
  EXPECT_SHOWN("20.");
  ASSERT_TRUE(app.Type(L"="));
  EXPECT_SHOWN("220.");
  // The layout has no parenthesis keys, but takes "(" and ")" from the keyboard: the group is
  // worked out first, the rest still from left to right.
  ASSERT_TRUE(app.PressKey(VK_ESCAPE));
  ASSERT_TRUE(app.Type(L"2*(3+4)="));
  EXPECT_SHOWN("14.");
  ASSERT_TRUE(app.Type(L"1+(2+3)*4="));
  EXPECT_SHOWN("24.");
}

TEST_F(E2eTest, RadixAndWordSizeSwitchEnableTheirKeysAndMenus) {
  Launch();
  EXPECT_TRUE(app.Checked(kDec));
  EXPECT_TRUE(app.Checked(kDegrees));
  EXPECT_FALSE(app.Enabled(kDigitA)) << "hex digits are disabled in decimal";
  EXPECT_TRUE(app.MenuHas(kDegrees));
  EXPECT_FALSE(app.MenuHas(kQword));
  EXPECT_TRUE(app.MenuChecked(kDec));

  app.ClickKeys("255");
  ASSERT_TRUE(app.PressKey(VK_F5));  // hexadecimal
  EXPECT_SHOWN("FF");
  EXPECT_TRUE(app.Checked(kHex));
  // Digit control ids are consecutive, so an offset from kDigitA or kDigit0 selects a key: here A
  // + 5 is F.
  EXPECT_TRUE(WaitUntil([&] { return app.Enabled(kDigitA + 5); })) << "F is enabled in hex";
  EXPECT_TRUE(app.Visible(kQword) && !app.Visible(kDegrees)) << "word sizes replace the angle units";
  EXPECT_TRUE(app.Checked(kQword));
  EXPECT_TRUE(app.MenuHas(kQword));
  EXPECT_FALSE(app.MenuHas(kDegrees));
  EXPECT_TRUE(app.MenuChecked(kHex));

  ASSERT_TRUE(app.Type(L"~"));  // Not of FF in 64 bits
  EXPECT_SHOWN("FFFFFFFFFFFFFF00");
  // The value carries over from step to step. A smaller word keeps just the low bits: 32 of them
  // leave FFFFFF00, and the 8 of a byte leave 00, shown as 0.
  ASSERT_TRUE(app.PressKey(VK_F2));  // a double word outside decimal
  EXPECT_SHOWN("FFFFFF00");
  EXPECT_TRUE(app.Checked(kDword));
  EXPECT_TRUE(app.MenuChecked(kDword));
  app.Click(kByte);
  EXPECT_SHOWN("0");
  EXPECT_TRUE(app.Checked(kByte));

  ASSERT_TRUE(app.PressKey(VK_F8));  // binary
  EXPECT_TRUE(WaitUntil([&] { return !app.Enabled(kDigit0 + 2); })) << "2 is disabled in binary";
  EXPECT_TRUE(app.Enabled(kDigit0 + 1));
  EXPECT_FALSE(app.Enabled(kDigitA));
  // Binary 101 is 5, which the octal and decimal checks below see again, so no clear may come
  // between them.
  app.ClickKeys("101");
  EXPECT_SHOWN("101");
  ASSERT_TRUE(app.PressKey(VK_F7));  // octal
  EXPECT_SHOWN("5");
  EXPECT_FALSE(app.Enabled(kDigit0 + 8));
  EXPECT_TRUE(app.Enabled(kDigit0 + 7));

  // Digit grouping is checked in the word-size menu and in the angle menu alike.
  ASSERT_TRUE(app.ChooseMenu(kGrouping));
  EXPECT_TRUE(WaitUntil([&] { return app.MenuChecked(kGrouping); }));
  ASSERT_TRUE(app.ChooseMenu(kDec));
  // The point after the number is shown in decimal and not in the other radices.
  EXPECT_SHOWN("5.");
  EXPECT_TRUE(app.MenuChecked(kGrouping));
  EXPECT_TRUE(WaitUntil([&] { return app.Visible(kDegrees) && !app.Visible(kQword); }));
  EXPECT_TRUE(app.MenuHas(kDegrees));
  EXPECT_TRUE(app.Enabled(kDigit0 + 9));
  EXPECT_FALSE(app.Enabled(kDigitA));
}

TEST_F(E2eTest, InvAndHypApplyToOneFunctionThenClear) {
  Launch();
  app.Click(kInv);
  EXPECT_TRUE(app.Checked(kInv));
  app.ClickKeys("1");
  // Inv turns tan into arctan; in degrees, the unit at start-up, arctan 1 is 45.
  app.Click(kTan);
  EXPECT_SHOWN("45.");
  EXPECT_FALSE(app.Checked(kInv)) << "Inv clears after a function";

  // The same through the keyboard: H (Hyp), then S (sin).
  ASSERT_TRUE(app.Type(L"1h"));
  EXPECT_TRUE(WaitUntil([&] { return app.Checked(kHyp); }));
  ASSERT_TRUE(app.Type(L"s"));
  EXPECT_SHOWN("1.1752011936438014568823818505956");  // sinh 1
  EXPECT_FALSE(app.Checked(kHyp));

  // The argument is the sinh 1 still on display, so arsinh must bring back 1.
  ASSERT_TRUE(app.Type(L"ih"));  // Inv and Hyp together: arsinh
  EXPECT_TRUE(WaitUntil([&] { return app.Checked(kInv) && app.Checked(kHyp); }));
  ASSERT_TRUE(app.Type(L"s"));
  EXPECT_SHOWN("1.");
  EXPECT_FALSE(app.Checked(kInv) || app.Checked(kHyp));

  ASSERT_TRUE(app.PressKey(VK_F3));  // radians
  EXPECT_TRUE(WaitUntil([&] { return app.Checked(kRadians); }));
  EXPECT_TRUE(app.MenuChecked(kRadians));
  app.Click(kClear);
  ASSERT_TRUE(app.Type(L"pi"));  // pi, then Inv
  // The argument pi, about 3.14, lies outside the range -1 to 1 that acos accepts.
  ASSERT_TRUE(app.Type(L"o"));   // with Inv: acos of pi is invalid
  EXPECT_SHOWN("函数输入无效。");
}

TEST_F(E2eTest, MemoryKeysAndTheIndicator) {
  Launch();
  EXPECT_EQ(app.Text(kMemoryIndicator), "");
  app.ClickKeys("5");
  app.Click(kMS);
  EXPECT_TEXT(kMemoryIndicator, " M");
  app.ClickKeys("3");
  app.Click(kMPlus);
  // C clears the display but not the memory, so the 8 recalled next is the stored 5 plus 3.
  app.Click(kClear);
  EXPECT_SHOWN("0.");
  app.Click(kMR);
  EXPECT_SHOWN("8.");
  // Ctrl+L is MC, Ctrl+R MR, Ctrl+M MS, Ctrl+P M+.
  ASSERT_TRUE(app.PressKey('L', true));
  EXPECT_TEXT(kMemoryIndicator, "");
  ASSERT_TRUE(app.Type(L"42"));
  ASSERT_TRUE(app.PressKey('M', true));
  EXPECT_TEXT(kMemoryIndicator, " M");
  ASSERT_TRUE(app.PressKey(VK_ESCAPE));
  EXPECT_SHOWN("0.");
  // The display was cleared to 0 just before, so 42 can come from the memory alone.
  ASSERT_TRUE(app.PressKey('R', true));
  EXPECT_SHOWN("42.");
}

TEST_F(E2eTest, ParenthesisIndicatorCountsOpenParentheses) {
  Launch();
  app.ClickKeys("2*((");
  EXPECT_TEXT(kParenIndicator, "(=2");
  app.ClickKeys("3+4)");
  EXPECT_TEXT(kParenIndicator, "(=1");
  app.ClickKeys("*2)");
  // With no parenthesis open the indicator is empty rather than showing a zero count.
  EXPECT_TEXT(kParenIndicator, "");
  app.ClickKeys("=");
  EXPECT_SHOWN("28.");
}

TEST_F(E2eTest, AnErrorRefusesKeysUntilClearAndTheProgramRecovers) {
  Launch();
  app.ClickKeys("1/0=");
  EXPECT_SHOWN("除数不能为零。");
  app.ClickKeys("5+");
  EXPECT_SHOWN("除数不能为零。") << "keys are refused while an error is shown";
  ASSERT_TRUE(app.PressKey(VK_ESCAPE));  // C
  EXPECT_SHOWN("0.");
  app.ClickKeys("2+2=");
  EXPECT_SHOWN("4.");

  // CE also ends an error; Backspace and Delete edit the entry.
  app.ClickKeys("0");
  // The reciprocal of 0 raises the same error as 1/0=, this time from a single-operand key.
  app.Click(kReciprocal);
  EXPECT_SHOWN("除数不能为零。");
  ASSERT_TRUE(app.PressKey(VK_DELETE));  // CE
  EXPECT_SHOWN("0.");
  ASSERT_TRUE(app.Type(L"1234"));
  EXPECT_SHOWN("1234.");
  ASSERT_TRUE(app.PressKey(VK_BACK));
  EXPECT_SHOWN("123.");
  // The left arrow removes the last digit as Backspace does: 123 becomes 12.
  ASSERT_TRUE(app.PressKey(VK_LEFT));
  EXPECT_SHOWN("12.");
  ASSERT_TRUE(app.PressKey(VK_F9));  // +/-
  EXPECT_SHOWN("-12.");
}

}  // namespace
