// watchdog_e2e_test.cpp: a command that runs past 10 seconds brings up the prompt; Stop ends
// it and the calculator goes on working.
#include "e2e_fixture.h"

namespace {

TEST_F(E2eTest, LongComputationBringsThePromptAndStopCancelsIt) {
  Launch();
  app.ClickKeys("99999999");
  EXPECT_SHOWN("99999999.");
  const ULONGLONG started = GetTickCount64();
  // A hundred million factorial: minutes of work even for a fast product, and the memory it
  // holds after 10 seconds stays near a hundred megabytes.
  app.PostClick(kFactorial);

  HWND prompt = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (prompt = app.FindDialog(L"Tesmo")) != nullptr; }, 40000))
      << "no prompt within 40 s";
  const ULONGLONG shownAfter = GetTickCount64() - started;
  EXPECT_GE(shownAfter, 9500u) << "the prompt came before 10 s";
  wchar_t text[128] = L"";
  GetWindowTextW(GetDlgItem(prompt, kPromptStop), text, 128);
  EXPECT_EQ(Utf8(text), "停止(&S)");
  GetWindowTextW(GetDlgItem(prompt, kPromptContinue), text, 128);
  EXPECT_EQ(Utf8(text), "继续(&C)");
  // The prompt sits below the display, near the main window's left edge.
  RECT promptRect{}, mainRect{};
  GetWindowRect(prompt, &promptRect);
  GetWindowRect(app.Main(), &mainRect);
  EXPECT_EQ(promptRect.left, mainRect.left + 15);
  ASSERT_TRUE(app.Screenshot("prompt"));

  // The prompt belongs to the watchdog thread: it answers while the computation runs.
  DWORD_PTR result = 0;
  ASSERT_TRUE(SendMessageTimeoutW(GetDlgItem(prompt, kPromptStop), BM_CLICK, 0, 0, SMTO_NORMAL, 10000, &result));
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(prompt); }));
  ASSERT_TRUE(app.WaitShown("操作已取消。", 60000)) << "display shows \"" << app.Display() << "\"";

  // Only C, CE and Help are accepted now; afterwards everything works again.
  app.ClickKeys("7");
  EXPECT_SHOWN("操作已取消。");
  ASSERT_TRUE(app.PressKey(VK_ESCAPE));
  EXPECT_SHOWN("0.");
  app.ClickKeys("6*7=");
  EXPECT_SHOWN("42.");
  app.ClickKeys("5");
  app.Click(kFactorial);
  EXPECT_SHOWN("120.");
  EXPECT_EQ(app.FindDialog(L"Tesmo"), nullptr) << "a short command brings no prompt";
}

}  // namespace
