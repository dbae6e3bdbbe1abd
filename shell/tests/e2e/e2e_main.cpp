// e2e_main.cpp: the end-to-end test driver. Runs under Wine (or on Windows) beside tesmo.exe:
//   tesmo-e2e.exe [--tesmo=PATH] [--shots=DIR] [--probe=PATH] [GoogleTest flags]
// By default tesmo.exe is two directories up (the build tree's shell/) and the probe library
// sits beside this program.
#include <gtest/gtest.h>

#include <string>

#include "tesmo_session.h"

namespace {

std::wstring Directory(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? L"." : path.substr(0, slash);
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
    else if (argument.rfind(L"--shots=", 0) == 0) config.screenshotDir = argument.substr(8);
    else if (argument.rfind(L"--probe=", 0) == 0) config.probePath = argument.substr(8);
    else argv[kept++] = argv[i];
  }
  argc = kept;
  ::testing::InitGoogleTest(&argc, argv);
  if (GetFileAttributesW(config.tesmoPath.c_str()) == INVALID_FILE_ATTRIBUTES) {
    fprintf(stderr, "tesmo-e2e: %s not found\n", Utf8(config.tesmoPath).c_str());
    return 2;
  }
  return RUN_ALL_TESTS();
}
