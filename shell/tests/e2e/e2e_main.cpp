// e2e_main.cpp: the end-to-end test driver. Runs under Wine (or on Windows) beside tesmo.exe:
//   tesmo-e2e.exe [--tesmo=PATH | --shortcut=LINK] [--shots=DIR] [--probe=PATH] [GoogleTest flags]
// By default tesmo.exe is two directories up (the build tree's shell/) and the probe library
// sits beside this program; --shortcut takes the program a shell link (.lnk) leads to, as a
// click on the installer's Start-menu entry starts it, and prints that path. With TESMO_E2E_BARE_DISPLAY=1 in the environment it runs the
// tests of BareDisplayTest that the filter selects, and only those; otherwise all others.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "e2e_fixture.h"
#include "tesmo_session.h"

namespace {

// GoogleTest's glob: "*" any text, "?" any one character.
bool GlobMatches(std::string_view pattern, std::string_view text) {
  if (pattern.empty()) return text.empty();
  if (pattern[0] == '*') {
    for (size_t skip = 0; skip <= text.size(); ++skip) {
      if (GlobMatches(pattern.substr(1), text.substr(skip))) return true;
    }
    return false;
  }
  return !text.empty() && (pattern[0] == '?' || pattern[0] == text[0]) &&
         GlobMatches(pattern.substr(1), text.substr(1));
}

bool AnyGlobMatches(std::string_view patterns, std::string_view text) {
  for (;;) {
    const size_t colon = patterns.find(':');
    if (GlobMatches(patterns.substr(0, colon), text)) return true;
    if (colon == std::string_view::npos) return false;
    patterns.remove_prefix(colon + 1);
  }
}

// Whether GoogleTest's `filter` ("POSITIVE[-NEGATIVE]", each a ":"-list of globs, an empty
// POSITIVE meaning all) selects the test `fullName`.
bool FilterSelects(std::string_view filter, std::string_view fullName) {
  const size_t dash = filter.find('-');
  const std::string_view positive = filter.substr(0, dash);
  const bool selected = positive.empty() || AnyGlobMatches(positive, fullName);
  return selected && (dash == std::string_view::npos || !AnyGlobMatches(filter.substr(dash + 1), fullName));
}

// Narrows the filter to the tests of this pass: in the bare-display pass the tests of
// BareDisplayTest it selects, named one by one; in the desktop pass it excludes them. Returns
// false when the pass has no test to run.
bool KeepToThisPass() {
  const std::string filter = GTEST_FLAG_GET(filter);
  const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
  wchar_t value[8] = L"";
  const bool barePass = GetEnvironmentVariableW(L"TESMO_E2E_BARE_DISPLAY", value, 8) > 0 && value == std::wstring(L"1");
  if (!barePass) {
    GTEST_FLAG_SET(filter, filter + (filter.find('-') == std::string::npos ? "-" : ":") + kBareDisplaySuite + ".*");
    return true;
  }
  std::string names;
  for (int i = 0; i < tests.total_test_suite_count(); ++i) {
    const ::testing::TestSuite& suite = *tests.GetTestSuite(i);
    if (std::string_view(suite.name()) != kBareDisplaySuite) continue;
    for (int j = 0; j < suite.total_test_count(); ++j) {
      const std::string fullName = std::string(suite.name()) + "." + suite.GetTestInfo(j)->name();
      if (FilterSelects(filter, fullName)) names += (names.empty() ? "" : ":") + fullName;
    }
  }
  GTEST_FLAG_SET(filter, names);
  return !names.empty();
}

std::wstring Directory(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

// The file a shell link leads to, read as Explorer reads it; empty when the link cannot be read.
std::wstring LinkTarget(const std::wstring& link) {
  std::wstring target;
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return target;
  IShellLinkW* shellLink = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                 reinterpret_cast<void**>(&shellLink)))) {
    IPersistFile* file = nullptr;
    if (SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
      wchar_t path[MAX_PATH] = L"";
      if (SUCCEEDED(file->Load(link.c_str(), STGM_READ)) &&
          shellLink->GetPath(path, MAX_PATH, nullptr, SLGP_RAWPATH) == S_OK) {
        target = path;
      }
      file->Release();
    }
    shellLink->Release();
  }
  CoUninitialize();
  return target;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // The driver reads and crops in the screen's own pixels, whatever DPI the program under test
  // runs at: unaware, it would get rectangles scaled to 96 DPI.
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
  wchar_t self[MAX_PATH] = L"";
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  const std::wstring here = Directory(self);
  E2eConfig& config = Config();
  config.tesmoPath = Directory(Directory(here)) + L"\\tesmo.exe";
  config.probePath = here + L"\\tesmo-e2e-probe.dll";

  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::wstring argument = argv[i];
    if (argument.rfind(L"--tesmo=", 0) == 0) config.tesmoPath = argument.substr(8);
    else if (argument.rfind(L"--shortcut=", 0) == 0) {
      config.tesmoPath = LinkTarget(argument.substr(11));
      if (config.tesmoPath.empty()) {
        fprintf(stderr, "tesmo-e2e: the shell link %s cannot be read\n", Utf8(argument.substr(11)).c_str());
        return 2;
      }
      printf("tesmo-e2e: the shortcut leads to %s\n", Utf8(config.tesmoPath).c_str());
    } else if (argument.rfind(L"--shots=", 0) == 0) config.screenshotDir = argument.substr(8);
    else if (argument.rfind(L"--probe=", 0) == 0) config.probePath = argument.substr(8);
    else argv[kept++] = argv[i];
  }
  argc = kept;
  ::testing::InitGoogleTest(&argc, argv);
  if (GetFileAttributesW(config.tesmoPath.c_str()) == INVALID_FILE_ATTRIBUTES) {
    fprintf(stderr, "tesmo-e2e: %s not found\n", Utf8(config.tesmoPath).c_str());
    return 2;
  }
  if (!KeepToThisPass()) {
    printf("tesmo-e2e: no test of this pass is selected\n");
    return 0;
  }
  return RUN_ALL_TESTS();
}
