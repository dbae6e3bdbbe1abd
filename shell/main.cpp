// main.cpp: the program's entry: the DLL search path, process layout, the options P, R and W,
// the window class, the string table, the hidden clipboard window, the core and engine, the
// saved settings, the main window and the message loop.
#include <windows.h>

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

#include "command_line.h"
#include "core.h"
#include "help_popup.h"
#include "main_window.h"
#include "resource.h"
#include "saved_settings.h"
#include "shell_state.h"
#include "win32_port.h"

namespace {

constexpr wchar_t kClassName[] = L"SciZarv";

bool RegisterMainWindowClass() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = MainWindowProc;
  windowClass.cbWndExtra = DLGWINDOWEXTRA;  // every main window is a dialog of this class
  windowClass.hInstance = shell.instance;
  windowClass.hIcon = LoadIconW(shell.instance, MAKEINTRESOURCEW(IDI_TESMO));
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszMenuName = MAKEINTRESOURCEW(IDM_STANDARD);
  windowClass.lpszClassName = kClassName;
  return RegisterClassExW(&windowClass) != 0;
}

// All 85 texts into one block, each NUL-terminated; a missing text is empty. The block is sized
// from the texts themselves, so every text has its place in it and no entry of the table is
// null once the texts are loaded (the point key's face is written through its entry).
bool LoadTexts() {
  std::array<std::wstring_view, kTextCount> resources{};
  size_t characters = 0;
  for (int id = 0; id < kTextCount; ++id) {
    // With no room given, LoadStringW hands out a read-only pointer to the text in the
    // resources and its length; the text there is not NUL-terminated.
    const wchar_t* resource = nullptr;
    const int length = LoadStringW(shell.instance, id, reinterpret_cast<wchar_t*>(&resource), 0);
    if (length > 0 && resource != nullptr) {
      resources[id] = std::wstring_view(resource, static_cast<size_t>(length));
    }
    characters += resources[id].size() + 1;
  }
  auto* block = static_cast<wchar_t*>(LocalAlloc(LPTR, characters * sizeof(wchar_t)));
  if (block == nullptr) return false;
  wchar_t* place = block;
  for (int id = 0; id < kTextCount; ++id) {
    const std::wstring_view text = resources[id];
    text.copy(place, text.size());
    place[text.size()] = L'\0';
    shell.texts[id] = place;
    place += text.size() + 1;
  }
  shell.textBlock = block;
  return true;
}

void ShowOutOfMemory() {
  wchar_t text[100] = {};
  if (LoadStringW(shell.instance, IDS_NO_MEMORY, text, 100) == 0) {
    lstrcpynW(text, L"<Main> Not enough memory.", 100);
  }
  MessageBoxW(nullptr, text, nullptr, MB_ICONERROR);
}

// Runs until WM_QUIT and returns its exit code.
int RunMessageLoop() {
  MSG message{};
  for (;;) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(message.wParam);
    // -1 comes only with an invalid window filter or message pointer, neither of which this
    // call passes; should it come, the message holds nothing, and the program ends with a
    // failure code of its own rather than whatever the message held.
    if (got == -1) return EXIT_FAILURE;
    if (SwallowKeyThatClosedHelpPopup(message)) continue;
    if (shell.statisticsBox != nullptr && IsDialogMessageW(shell.statisticsBox, &message)) continue;
    if (shell.mainWindow != nullptr &&
        (message.hwnd == shell.mainWindow || IsChild(shell.mainWindow, message.hwnd)) &&
        TranslateAcceleratorW(shell.mainWindow, shell.accelerators, &message)) {
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  // Every DLL loaded from here on by name, by the program or by the system's DLLs on its behalf
  // (the help control's imports, the theme and input libraries the window classes load), comes
  // from the system folder: never from the program's folder, where an unpacked download may
  // lie beside whatever else was downloaded, nor from the current folder or the PATH. The help
  // control itself is loaded by its full path. The call exists since Windows 8, and in Windows
  // 7 with its loader update; the program declares Windows 10 and later in its manifest, and
  // should the call fail the standard search order stays, as before.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  // Only the main window is mirrored on a right-to-left system; the boxes stay left-to-right.
  DWORD processLayout = 0;
  if (GetProcessDefaultLayout(&processLayout) && (processLayout & LAYOUT_RTL) != 0) {
    SetProcessDefaultLayout(processLayout & ~static_cast<DWORD>(LAYOUT_RTL));
    shell.mirrored = true;
  }
  const StartupOptions options =
      ParseCommandLine(std::u16string_view(reinterpret_cast<const char16_t*>(GetCommandLineW())));
  shell.instance = instance;
  if (!RegisterMainWindowClass()) return 0;
  if (!LoadTexts()) {
    ShowOutOfMemory();
    return 0;
  }
  // Placed at x = CW_USEDEFAULT, y = 0 with WS_VISIBLE, the system shows it with SW_HIDE: it
  // exists but is never seen.
  shell.clipboardEdit = CreateWindowExW(0, L"EDIT", L"ZarvMsgPumpWnd", WS_VISIBLE, CW_USEDEFAULT,
                                        0, CW_USEDEFAULT, 0, nullptr, nullptr, instance, nullptr);

  Win32Port port;
  const ShellPortBinding binding(port);
  coreSettings = CoreSettings{};
  coreSettings.decimalPrecision = options.decimalPrecision;
  CoreInitialize(options.radix);
  // W8, W16, W32 and W64 select the word as its menu item does, mask included; any other size
  // limits the entry and stays on the 64-bit item.
  SetStartupWordBits(options.wordBits);
  ReadSavedSettings();

  BuildLayout(true);
  shell.accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDA_KEYS));
  const int exitCode = RunMessageLoop();
  shell.mainWindow = nullptr;
  LocalFree(shell.textBlock);
  shell.textBlock = nullptr;
  return exitCode;
}
