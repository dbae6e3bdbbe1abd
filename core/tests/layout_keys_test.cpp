// layout_keys_test.cpp: keys pasted as text and the same keys pressed one by one leave the same
// calculator, in both layouts; "%" is per cent in the standard layout and Mod in the other.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "calculator_keys.h"
#include "core.h"
#include "keypad_fixture.h"
#include "paste.h"

namespace {

// What a user can see or will meet on the next key.
struct Snapshot {
  std::u16string display, memoryIndicator, parenthesisIndicator;
  bool errorState, entryActive, invActive, hypActive;
  int32_t pendingOp, parenDepth, precedenceDepth, radix, wordSizeIndex;
  RationalPtr currentValue, lastValue, memoryValue;
};

Snapshot Take(HeadlessPort& port) {
  return {port.controlTexts[kDisplay], port.controlTexts[kMemoryIndicator],
          port.controlTexts[kParenthesisIndicator], core.errorState, core.entryActive,
          core.invActive, core.hypActive, core.pendingOp, core.parenDepth, core.precedenceDepth,
          EngineRadix, core.wordSizeIndex, RatCopy(*core.currentValue), RatCopy(*core.lastValue),
          RatCopy(*core.memoryValue)};
}

void ExpectSame(const Snapshot& pasted, const Snapshot& pressed) {
  EXPECT_EQ(Utf16ToUtf8(pasted.display), Utf16ToUtf8(pressed.display));
  EXPECT_EQ(Utf16ToUtf8(pasted.memoryIndicator), Utf16ToUtf8(pressed.memoryIndicator));
  EXPECT_EQ(Utf16ToUtf8(pasted.parenthesisIndicator), Utf16ToUtf8(pressed.parenthesisIndicator));
  EXPECT_EQ(pasted.errorState, pressed.errorState);
  EXPECT_EQ(pasted.entryActive, pressed.entryActive);
  EXPECT_EQ(pasted.invActive, pressed.invActive);
  EXPECT_EQ(pasted.hypActive, pressed.hypActive);
  EXPECT_EQ(pasted.pendingOp, pressed.pendingOp);
  EXPECT_EQ(pasted.parenDepth, pressed.parenDepth);
  EXPECT_EQ(pasted.precedenceDepth, pressed.precedenceDepth);
  EXPECT_EQ(pasted.radix, pressed.radix);
  EXPECT_EQ(pasted.wordSizeIndex, pressed.wordSizeIndex);
  EXPECT_TRUE(RatEqual(*pasted.currentValue, *pressed.currentValue)) << "currentValue";
  EXPECT_TRUE(RatEqual(*pasted.lastValue, *pressed.lastValue)) << "lastValue";
  EXPECT_TRUE(RatEqual(*pasted.memoryValue, *pressed.memoryValue)) << "memoryValue";
}

class LayoutKeysTest : public ::testing::Test {
 protected:
  void TearDown() override {
    EngineRadix = 10;
    EngineSetup(10, 32);
  }

  void Start(Layout layout) {
    StartCalculator();
    coreSettings.layout = layout;
    CoreBuildLayout();
  }

  // The text as a paste types it: every command runs, errors included (C gets through).
  void Paste(std::string_view text) {
    const PasteResult result = PasteText(text, {}, [] { return EngineRadix; }, [](int32_t id) {
      ExecuteCommand(id);
      return true;
    });
    ASSERT_EQ(result.end, PasteEnd::EndOfText) << text;
  }

  HeadlessPort port;
  ShellPortBinding binding{port};
};

struct PasteVersusKeys {
  Layout layout;
  std::string_view pasted;
  std::string_view pressed;  // the keys clicked, as calculator_keys.h reads them
  std::string_view shown;    // what both show, from the design's examples or by hand
};

TEST_F(LayoutKeysTest, PastedTextLeavesWhatPressingTheSameKeysLeaves) {
  constexpr Layout kStd = Layout::kStandard;
  constexpr Layout kSci = Layout::kScientific;
  const PasteVersusKeys rows[] = {
      // "%" is per cent where the keypad has the per-cent key, Mod where it has Mod.
      {kStd, "200+10%", "200+10%", "20."},
      {kStd, "200+10%=", "200+10%=", "220."},
      {kStd, "50*4%", "50*4%", "2."},
      {kStd, "8%", "8%", "0."},
      {kStd, "200+10%q7-", "200+10%{CLEAR}7-", "7."},
      {kSci, "200+10%", "200+10{MOD}", "10."},
      {kSci, "17%5=", "17{MOD}5=", "2."},
      {kSci, "2+17%5*", "2+17{MOD}5*", "5."},  // a push: 17 Mod 5 is not shown
      // Left to right in the standard layout, precedence and parentheses in the other.
      {kStd, "1+2*3=", "1+2*3=", "9."},
      {kSci, "1+2*", "1+2*", "2."},
      {kSci, "1+2*3y", "1+2*3^", "3."},
      {kSci, "2*(3+4", "2*(3+4", "4."},
      {kSci, "2*(3+4)==", "2*(3+4)==", "98."},  // repeats * 7
      // Memory, an error and its C, Inv, radix and word size.
      {kStd, "5:m+:r=", "5{MS}+{MR}=", "10."},
      {kSci, "5+:c=", "5+{MC}=", "10."},
      {kStd, "1/0=q3+", "1/0={CLEAR}3+", "3."},
      {kSci, "1/0=2", "1/0=2", "除数不能为零。"},
      {kSci, "9i@", "9{INV}q", "3."},
      {kSci, ":5FF:2~", "{HEX}FF{DWORD}{NOT}", "FFFFFF00"},
      {kStd, ":5FF", "{HEX}FF", "0."},
  };
  for (const PasteVersusKeys& row : rows) {
    SCOPED_TRACE(std::string(row.layout == kStd ? "standard: " : "scientific: ") +
                 std::string(row.pasted));
    Start(row.layout);
    Paste(row.pasted);
    const Snapshot pasted = Take(port);
    Start(row.layout);
    PressKeys(row.pressed);
    const Snapshot pressed = Take(port);
    ExpectSame(pasted, pressed);
    std::u16string shown = pressed.display;
    if (!shown.empty() && shown.back() == u' ') shown.pop_back();
    EXPECT_EQ(Utf16ToUtf8(shown), row.shown);
  }
}

// The character "%" and the accelerator that sends Mod mean per cent only where no Mod key
// exists; every other command means itself in both layouts.
TEST_F(LayoutKeysTest, OnlyModChangesMeaningAndOnlyInTheStandardLayout) {
  for (const Layout layout : {Layout::kScientific, Layout::kStandard}) {
    Start(layout);
    for (int32_t id = 0; id < 400; ++id) {
      const int32_t expected = id == CMD_MOD && layout == Layout::kStandard ? CMD_PERCENT : id;
      EXPECT_EQ(CommandInLayout(id), expected) << CommandName(id);
    }
  }
}

}  // namespace
