// settings_e2e_test.cpp: the layout and digit grouping survive a restart where win.ini cannot be
// written, as in the Windows folder of current Windows for a standard user: they are kept under
// HKEY_CURRENT_USER\Software\Tesmo. Where win.ini can be written they go there and nowhere else.
#include <optional>
#include <string>

#include "e2e_fixture.h"

namespace {

constexpr wchar_t kKeptKey[] = L"Software\\Tesmo";

// A setting kept under the registry key, as text; none when absent.
std::optional<std::wstring> KeptValue(const wchar_t* name) {
  wchar_t text[32] = L"";
  DWORD size = sizeof(text);
  if (RegGetValueW(HKEY_CURRENT_USER, kKeptKey, name, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return std::wstring(text);
}

bool KeptKeyExists() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kKeptKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

std::wstring WinIniPath() {
  wchar_t directory[MAX_PATH] = L"";
  GetWindowsDirectoryW(directory, MAX_PATH);
  return std::wstring(directory) + L"\\win.ini";
}

// win.ini made unwritable for the programs of the prefix while this lives: read-only, which Wine
// makes by taking the write permission off the file, and held open without write sharing, since
// a test run as root writes through a missing permission. Writable again afterwards.
class UnwritableWinIni {
 public:
  UnwritableWinIni() : path_(WinIniPath()) {
    SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_READONLY);
    holder_ = CreateFileW(path_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  }
  ~UnwritableWinIni() {
    if (holder_ != INVALID_HANDLE_VALUE) CloseHandle(holder_);
    SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
  UnwritableWinIni(const UnwritableWinIni&) = delete;
  UnwritableWinIni& operator=(const UnwritableWinIni&) = delete;

  // True when no program can open win.ini for writing now.
  bool Unwritable() const {
    HANDLE file = CreateFileW(path_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return true;
    CloseHandle(file);
    return false;
  }

 private:
  std::wstring path_;
  HANDLE holder_ = INVALID_HANDLE_VALUE;
};

// Each test starts and ends with nothing under the registry key.
class SettingsTest : public E2eTest {
 protected:
  void SetUp() override {
    E2eTest::SetUp();
    RegDeleteKeyW(HKEY_CURRENT_USER, kKeptKey);
  }
  void TearDown() override {
    E2eTest::TearDown();
    RegDeleteKeyW(HKEY_CURRENT_USER, kKeptKey);
  }
};

// Switches `app` from the scientific to the standard layout and turns grouping on.
void SwitchToStandardWithGrouping(TesmoSession& app) {
  HWND scientific = app.Main();
  ASSERT_TRUE(app.ChooseMenu(kStandardMenu));
  ASSERT_NE(app.WaitNewMain(scientific), nullptr) << "no standard window";
  ASSERT_TRUE(app.ChooseMenu(kGrouping));
  ASSERT_TRUE(WaitUntil([&] { return app.MenuChecked(kGrouping); }));
}

// The standard layout with grouping, as a restart shows it.
void ExpectStandardWithGrouping(TesmoSession& app) {
  EXPECT_EQ(app.Control(kSta), nullptr) << "restarted in the scientific layout";
  EXPECT_TRUE(app.MenuChecked(kGrouping)) << "restarted without grouping";
  app.ClickKeys("1234567");
  EXPECT_TRUE(app.WaitShown("1,234,567.")) << app.Display();
}

TEST_F(SettingsTest, WhereWinIniCannotBeWrittenTheSettingsAreKeptInTheRegistry) {
  Launch();  // scientific, without grouping, as win.ini says
  {
    UnwritableWinIni unwritable;
    ASSERT_TRUE(unwritable.Unwritable()) << "win.ini can still be written";
    SwitchToStandardWithGrouping(app);
    EXPECT_TRUE(WaitUntil([] { return KeptValue(L"UseSep") == L"1"; })) << "the grouping is not in the registry";
    EXPECT_EQ(KeptValue(L"layout"), L"1");
    ASSERT_TRUE(app.Close());
    EXPECT_EQ(ReadProfileInt(L"SciZarv", L"layout", -1), 0);
    EXPECT_EQ(ReadProfileInt(L"SciZarv", L"UseSep", -1), 0);

    TesmoSession again;
    ASSERT_TRUE(again.Start()) << again.Failure();
    ExpectStandardWithGrouping(again);
    EXPECT_TRUE(again.Close());
  }

  // win.ini writable again: a change goes there, and the registry keeps no older value of it.
  TesmoSession writable;
  ASSERT_TRUE(writable.Start()) << writable.Failure();
  HWND standard = writable.Main();
  ASSERT_TRUE(writable.ChooseMenu(kScientificMenu));
  ASSERT_NE(writable.WaitNewMain(standard), nullptr) << "no scientific window";
  EXPECT_TRUE(WaitUntil([] { return ReadProfileInt(L"SciZarv", L"layout", -1) == 0; }));
  EXPECT_EQ(KeptValue(L"layout"), std::nullopt) << "an older layout stays in the registry";
  EXPECT_TRUE(writable.Close());
  TesmoSession third;
  ASSERT_TRUE(third.Start()) << third.Failure();
  EXPECT_NE(third.Control(kSta), nullptr) << "restarted in the standard layout";
  EXPECT_TRUE(third.MenuChecked(kGrouping)) << "the grouping kept in the registry was lost";
  EXPECT_TRUE(third.Close());
}

TEST_F(SettingsTest, WhereWinIniCanBeWrittenTheSettingsGoThereAndNotToTheRegistry) {
  Launch();
  SwitchToStandardWithGrouping(app);
  EXPECT_TRUE(WaitUntil([] { return ReadProfileInt(L"SciZarv", L"UseSep", -1) == 1; }));
  EXPECT_EQ(ReadProfileInt(L"SciZarv", L"layout", -1), 1);
  ASSERT_TRUE(app.Close());
  EXPECT_FALSE(KeptKeyExists()) << "the settings went to the registry as well";

  TesmoSession again;
  ASSERT_TRUE(again.Start()) << again.Failure();
  ExpectStandardWithGrouping(again);
  EXPECT_TRUE(again.Close());
  EXPECT_FALSE(KeptKeyExists());
}

}  // namespace
