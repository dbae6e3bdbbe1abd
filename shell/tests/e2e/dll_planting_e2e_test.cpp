// dll_planting_e2e_test.cpp: tesmo.exe started from a folder where a stranger's DLLs lie beside
// it, as in a Downloads folder, under the names of DLLs that the system's libraries load (for
// the windows, the theme, input methods, the help control, the shell). None of them is ever
// loaded, through start-up, the help topics (F1), the statistics box and the long-operation
// prompt: each would write its name into planted-loads.log in the folder (planted_dll.cpp).
// Without the program's choice of the system folder for the DLLs loaded by name, uxtheme.dll
// comes from its folder at start-up and comctl32.dll with the help control.
#include <windows.h>

#include <iterator>
#include <string>
#include <vector>

#include "e2e_fixture.h"

namespace {

// Names under which programs have been made to load a planted DLL from their folder, and
// which the system's DLLs load by name after the program has begun: the test has Wine prefer
// a planted one (see StartPlanted).
constexpr const wchar_t* kPlantedNames[] = {
    L"uxtheme.dll",  L"dwmapi.dll",   L"msctf.dll",     L"comctl32.dll", L"comdlg32.dll",
    L"oleaut32.dll", L"propsys.dll",  L"winmm.dll",     L"cryptbase.dll", L"dbghelp.dll",
    L"wininet.dll",  L"urlmon.dll",   L"itss.dll",      L"hhctrl.ocx",   L"riched20.dll",
    L"windowscodecs.dll", L"uiautomationcore.dll", L"textinputframework.dll",
    L"profapi.dll",  L"userenv.dll",  L"wtsapi32.dll",  L"netapi32.dll",
};
// Names that Wine's own user32 and shell32 load as they start, in the start of every process
// and before the program's first instruction, so that no call of the program can choose their
// folder (on Windows they are known system DLLs, which the loader takes from the system folder
// alone, or not loaded at all). They are planted too, but Wine's built-in DLLs are kept for
// them, as Wine does by default.
// msimg32.dll is one more: Wine's theme library loads it as a delay-loaded import when the
// prompt's buttons are drawn, and Wine resolves delay-loaded imports through the old search
// order, the program's folder first, whatever the program set (Windows's loader takes the
// program's default DLL directories there too).
constexpr const wchar_t* kPlantedKeptBuiltIn[] = {L"version.dll", L"shlwapi.dll", L"imm32.dll",
                                                  L"msimg32.dll"};

constexpr wchar_t kWineOverrides[] = L"Software\\Wine\\AppDefaults\\tesmo.exe\\DllOverrides";

std::wstring Directory(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

class DllPlantingTest : public E2eTest {
 protected:
  void SetUp() override {
    E2eTest::SetUp();
    CreateDirectoryW(Directory(folder_).c_str(), nullptr);
    CreateDirectoryW(folder_.c_str(), nullptr);
    DeleteFileW(log_.c_str());
    const std::wstring source = Directory(Config().tesmoPath);
    ASSERT_TRUE(CopyFileW(Config().tesmoPath.c_str(), (folder_ + L"\\tesmo.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW((source + L"\\zarv.chm").c_str(), (folder_ + L"\\zarv.chm").c_str(), FALSE))
        << "zarv.chm is not beside tesmo.exe";
    const std::wstring planted = Directory(Config().probePath) + L"\\tesmo-e2e-planted.dll";
    for (const auto& names : {std::vector<const wchar_t*>(std::begin(kPlantedNames), std::end(kPlantedNames)),
                              std::vector<const wchar_t*>(std::begin(kPlantedKeptBuiltIn),
                                                          std::end(kPlantedKeptBuiltIn))}) {
      for (const wchar_t* name : names) {
        ASSERT_TRUE(CopyFileW(planted.c_str(), (folder_ + L"\\" + name).c_str(), FALSE))
            << "cannot plant " << Utf8(name) << " from " << Utf8(planted);
      }
    }
  }
  void TearDown() override {
    E2eTest::TearDown();
    RegDeleteTreeW(HKEY_CURRENT_USER, kWineOverrides);
  }
  // Under Wine the program is started with its loader told to prefer a DLL found on the search
  // path over its own built-in one, for the planted names, as Windows's loader does for any
  // DLL that is not one of its known system DLLs; without that, Wine would take its built-in
  // DLL even from the program's folder, and no planted one would ever run. (Wine reads these
  // per-program overrides from the registry; Windows has no such key and ignores it.)
  bool StartPlanted() {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kWineOverrides, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
      return false;
    }
    for (const wchar_t* name : kPlantedNames) {
      std::wstring base = name;
      if (base.size() > 4 && base.compare(base.size() - 4, 4, L".dll") == 0) base.resize(base.size() - 4);
      static constexpr wchar_t kNativeFirst[] = L"native,builtin";
      RegSetValueExW(key, base.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(kNativeFirst),
                     sizeof kNativeFirst);
    }
    RegCloseKey(key);
    return app.StartProgram(folder_ + L"\\tesmo.exe", L"");
  }
  // What the planted DLLs wrote: one line for each load, empty while none was loaded.
  std::string Loads() const {
    HANDLE log = CreateFileW(log_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE) return "";
    std::string loads;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(log, buffer, sizeof buffer, &got, nullptr) && got > 0) loads.append(buffer, got);
    CloseHandle(log);
    return loads;
  }
  const std::wstring folder_ = L"C:\\Downloads\\planted";
  const std::wstring log_ = folder_ + L"\\planted-loads.log";
};

int CountHelpWindows(DWORD processId) {
  int count = 0;
  for (HWND window = FindWindowExW(nullptr, nullptr, L"HH Parent", nullptr); window != nullptr;
       window = FindWindowExW(nullptr, window, L"HH Parent", nullptr)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == processId && IsWindowVisible(window)) ++count;
  }
  return count;
}

}  // namespace

TEST_F(DllPlantingTest, NoDllBesideTheProgramIsLoadedThroughStartHelpStatisticsAndThePrompt) {
  WriteProfile(L"SciZarv", L"layout", L"0");
  ASSERT_TRUE(StartPlanted()) << app.Failure() << "\n" << Loads();
  ASSERT_TRUE(app.Type(L"2*3="));
  EXPECT_SHOWN("6.");
  EXPECT_EQ(Loads(), "") << "loaded through start-up";

  ASSERT_TRUE(app.PressKey(VK_F1));
  EXPECT_TRUE(WaitUntil([&] { return CountHelpWindows(app.ProcessId()) == 1; })) << "no help window";
  EXPECT_EQ(Loads(), "") << "loaded through the help topics";

  app.Click(kSta);
  EXPECT_TRUE(WaitUntil([&] { return app.FindDialog(L"统计框") != nullptr; })) << "no statistics box";
  EXPECT_EQ(Loads(), "") << "loaded through the statistics box";

  // The prompt of a command past 10 seconds, stopped.
  SetForegroundWindow(app.Main());
  PrepareLongComputation(app);
  app.PostClick(kLongComputation);
  HWND prompt = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (prompt = app.FindDialog(L"Tesmo")) != nullptr; }, 40000)) << "no prompt";
  PostMessageW(GetDlgItem(prompt, kPromptStop), BM_CLICK, 0, 0);
  EXPECT_TRUE(app.WaitShown("操作已取消。", 60000)) << "display shows \"" << app.Display() << "\"";
  EXPECT_EQ(Loads(), "") << "loaded through the prompt";
}
