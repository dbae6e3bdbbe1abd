// e2e_fixture.h: each test starts its own tesmo.exe with known settings in win.ini.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tesmo_session.h"

enum class Layout { kScientific, kStandard };

// Key and menu ids used by the tests, as the program's resources number them.
enum : int {
  kSign = 80, kClear = 81, kClearEntry = 82, kBackspace = 83, kSta = 84, kPoint = 85,
  kDiv = 90, kMul = 91, kAdd = 92, kSub = 93, kTan = 100, kSin = 98, kSqrt = 103,
  kFactorial = 106, kReciprocal = 107, kPercent = 109, kEquals = 112,
  kMC = 113, kMR = 114, kMS = 115, kMPlus = 116, kAve = 118, kSum = 119, kStdDev = 120, kDat = 121,
  kOpenParen = 122, kCloseParen = 123, kDigit0 = 124, kDigitA = 134, kInv = 140, kHyp = 141,
  kCopy = 300, kPaste = 301, kGrouping = 303, kScientificMenu = 304, kStandardMenu = 305,
  kHex = 306, kDec = 307, kOct = 308, kBin = 309, kQword = 310, kDword = 311, kWord = 312, kByte = 313,
  kDegrees = 314, kRadians = 315, kGrads = 316,
};

// A command of about a minute (50 s here, far beyond the prompt's 10 s and its second 20 s),
// whose stop lands within milliseconds: the sine of the largest radian angle the engine holds,
// 11794112! (78 million digits), which this works out and shows first (in about two seconds).
// The caller posts kLongComputation; the display keeps what this returns while it runs.
constexpr int kLongComputation = kSin;
inline std::string PrepareLongComputation(const TesmoSession& app) {
  app.Click(kRadians);
  app.ClickKeys("11794112");
  app.Click(kFactorial);
  return app.Shown();
}

class E2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteProfile(L"SciZarv", L"UseSep", L"0");
    WriteProfile(L"intl", L"sDecimal", nullptr);
    WriteProfile(L"intl", L"sThousand", nullptr);
  }
  void TearDown() override {
    if (app.Running()) {
      EXPECT_TRUE(app.Close()) << "the program did not end cleanly with code 0";
    }
    WriteProfile(L"intl", L"sDecimal", nullptr);
    WriteProfile(L"intl", L"sThousand", nullptr);
  }
  // Starts the program in `layout` with the command-line `arguments`.
  void Launch(Layout layout = Layout::kScientific, const std::wstring& arguments = L"") {
    WriteProfile(L"SciZarv", L"layout", layout == Layout::kScientific ? L"0" : L"1");
    ASSERT_TRUE(app.Start(arguments)) << "tesmo.exe did not start: " << app.Failure();
  }
  TesmoSession app;
};

// Tests that need Wine without its desktop: each window an X window of its own on a display
// with no window manager, as in a bare X session, where Wine's desktop would hide what the
// program leaves to the window system. scripts/test-e2e.sh runs them in a pass of their own,
// and e2e_main.cpp keeps each pass to its own tests; the suite's name marks them.
class BareDisplayTest : public E2eTest {};
inline constexpr char kBareDisplaySuite[] = "BareDisplayTest";

// Waits for the display to show `expected` (trailing blanks aside) and reports what it showed.
#define EXPECT_SHOWN(expected) \
  EXPECT_TRUE(app.WaitShown(expected)) << "display shows \"" << app.Display() << "\", expected \"" << (expected) << "\""
#define ASSERT_SHOWN(expected) \
  ASSERT_TRUE(app.WaitShown(expected)) << "display shows \"" << app.Display() << "\", expected \"" << (expected) << "\""
#define EXPECT_TEXT(id, expected) \
  EXPECT_TRUE(app.WaitText(id, expected)) << "control " << (id) << " shows \"" << app.Text(id) << "\", expected \"" << (expected) << "\""
