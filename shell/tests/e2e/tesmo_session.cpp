// tesmo_session.cpp: starting, driving, reading and closing one tesmo.exe.
#include "tesmo_session.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "menu_probe.h"

// Runs the calculator as a child process and works it from outside, through window messages,
// injected input and a hook library attached to its main window's thread. Config must be filled
// before a session starts, since the program and probe paths are read from it. Keys, controls and
// menus are found from the current main window on each call, because a layout switch replaces that
// window and a kept handle would go stale. Menu state comes back through a shared memory block
// that the session polls. The clipboard and win.ini helpers need no session.
E2eConfig& Config() {
  static E2eConfig config;
  return config;
}

// Calls the API twice, first for the byte count and then for the bytes. The explicit length keeps
// the terminating NUL out of the result: "停止(&S)" is 6 UTF-16 units and gives 2 * 3 + 4 = 10
// bytes. Empty text returns early because the API rejects a length of 0.
std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string result(size, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr, nullptr);
  return result;
}

std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring result(size, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size);
  return result;
}

// The condition is tested before the clock, so it runs at least once even with a timeout of 0. A
// slow condition can stretch the wait past the timeout, since nothing interrupts it.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    if (condition()) return true;
    if (GetTickCount64() >= deadline) return false;
    Sleep(10);  // the polling interval, not a wait for anything in particular
  }
}

namespace {

// Travels through the LPARAM of EnumWindows. A null className or caption matches anything, and
// found stays null when no window fits.
struct WindowSearch {
  DWORD processId;
  const wchar_t* className;
  const wchar_t* caption;
  HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<WindowSearch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // TRUE means "go on to the next window". Hidden windows are passed over, so a main window hidden
  // during a layout switch counts as absent.
  if (owner != search->processId || !IsWindowVisible(window)) return TRUE;
  wchar_t text[256] = L"";
  if (search->className != nullptr) {
    GetClassNameW(window, text, 256);
    if (lstrcmpW(text, search->className) != 0) return TRUE;
  }
  if (search->caption != nullptr) {
    GetWindowTextW(window, text, 256);
    if (lstrcmpW(text, search->caption) != 0) return TRUE;
  }
  search->found = window;
  return FALSE;
}

HWND FindTopLevel(DWORD processId, const wchar_t* className, const wchar_t* caption) {
  WindowSearch search{processId, className, caption, nullptr};
  // EnumWindows also returns FALSE when the callback stops it at a match, so its result says
  // nothing here; found does.
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Created on the first call and kept mapped until the test process ends, so that sessions share
// one block. A failure is kept too: later calls return the same null.
ProbeBlock* SharedProbeBlock() {
  static ProbeBlock* block = [] {
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(ProbeBlock), kProbeBlockName);
    return mapping == nullptr ? nullptr
                              : static_cast<ProbeBlock*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(ProbeBlock)));
  }();
  return block;
}

// Loaded once from the path Config holds at the first call; a later change of the path has no
// effect.
HMODULE ProbeLibrary() {
  static HMODULE library = LoadLibraryW(Config().probePath.c_str());
  return library;
}

// The input of one key going down or up.
INPUT KeyInput(WORD virtualKey, wchar_t character, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  // A character takes precedence over the virtual key, and wVk then stays 0, as KEYEVENTF_UNICODE
  // requires.
  if (character != 0) {
    input.ki.wScan = character;
    input.ki.dwFlags = KEYEVENTF_UNICODE;
  } else {
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    // These keys share their scan codes with the numeric keypad; without the extended flag Insert
    // would look like the keypad's 0/Ins key.
    switch (virtualKey) {
      case VK_INSERT: case VK_DELETE: case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
      case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
        input.ki.dwFlags = KEYEVENTF_EXTENDEDKEY;
        break;
      default:
        break;
    }
  }
  // Added to the flags already set, so that the release describes the same key or character as its
  // press.
  if (up) input.ki.dwFlags |= KEYEVENTF_KEYUP;
  return input;
}

}  // namespace

TesmoSession::~TesmoSession() {
  // The orderly close comes first and can take up to 30 s: 10 for a main window, 20 for the
  // process to end. Only a program still alive after that is terminated.
  if (Running()) Close();
  if (Running()) TerminateProcess(process_.hProcess, 1);
  if (process_.hProcess != nullptr) {
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
  }
}

bool TesmoSession::Start(const std::wstring& arguments) { return StartProgram(Config().tesmoPath, arguments); }

bool TesmoSession::StartProgram(const std::wstring& program, const std::wstring& arguments) {
  // The quotes keep a path with blanks together as the first argument.
  std::wstring commandLine = L"\"" + program + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // Wine's process creation now and then fails once with an internal error (1359) under load;
  // a start is tried three times, a second apart, so that only a real failure fails the test.
  bool started = false;
  for (int attempt = 0; attempt < 3 && !started; ++attempt) {
    if (attempt > 0) Sleep(1000);
    // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
    // constant.
    started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &startup, &process_) != FALSE;
    if (!started) failure_ = "CreateProcess failed with error " + std::to_string(GetLastError());
  }
  if (!started) return false;
  // A first start in a fresh prefix loads fonts and can take a while.
  if (!WaitUntil([&] { return Main() != nullptr && !Display().empty(); }, 30000)) {
    // The process is checked only now, to tell a program that hangs from one that has ended.
    failure_ = Running() ? "no main window with a display within 30 s" : "the program ended at start-up";
    return false;
  }
  if (!InstallProbe(Main())) {
    failure_ = "cannot install the menu probe " + Utf8(Config().probePath) + " (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  return true;
}

bool TesmoSession::InstallProbe(HWND main) {
  DWORD thread = GetWindowThreadProcessId(main, nullptr);
  // A new main window on the same thread is covered by the hook already there, so repeated calls
  // cost little.
  if (probeHook_ != nullptr && hookedThread_ == thread) return true;
  HMODULE library = ProbeLibrary();
  if (library == nullptr || SharedProbeBlock() == nullptr) return false;
  auto hook = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(library, "MenuProbeHook")));
  if (hook == nullptr) return false;
  // A hook on another process's thread must live in a DLL, which the system loads into that
  // process. WH_GETMESSAGE sees messages taken from the queue, so MenuState has to post its
  // request; a sent message would bypass the hook.
  probeHook_ = SetWindowsHookExW(WH_GETMESSAGE, hook, library, thread);
  hookedThread_ = thread;
  return probeHook_ != nullptr;
}

bool TesmoSession::Running() const {
  // A wait of 0 ms only asks: WAIT_TIMEOUT means the process handle is not signalled, so the
  // process is alive.
  return process_.hProcess != nullptr && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

bool TesmoSession::Close() {
  HWND main = WaitMain();
  // Posted, so that a busy calculator cannot block the test here; the wait below sets the limit.
  if (main != nullptr) PostMessageW(main, WM_SYSCOMMAND, SC_CLOSE, 0);
  bool ended = WaitForSingleObject(process_.hProcess, 20000) == WAIT_OBJECT_0;
  if (probeHook_ != nullptr) {
    UnhookWindowsHookEx(probeHook_);
    probeHook_ = nullptr;
  }
  DWORD exitCode = 1;
  // The exit code counts only once the process has ended. The handles stay open until the
  // destructor, so Running can still be asked afterwards.
  return ended && GetExitCodeProcess(process_.hProcess, &exitCode) && exitCode == 0;
}

HWND TesmoSession::Main() const {
  if (process_.hProcess == nullptr) return nullptr;
  return FindTopLevel(process_.dwProcessId, L"SciZarv", nullptr);
}

HWND TesmoSession::WaitMain() const {
  HWND main = nullptr;
  WaitUntil([&] { return (main = Main()) != nullptr; }, 10000);
  return main;
}

HWND TesmoSession::WaitNewMain(HWND old) const {
  HWND main = nullptr;
  WaitUntil([&] { main = Main(); return main != nullptr && main != old; }, 10000);
  // After a timeout main may still hold the old window, which must not pass for a new one.
  return main != old ? main : nullptr;
}

HWND TesmoSession::Control(int id) const {
  HWND main = Main();
  return main == nullptr ? nullptr : GetDlgItem(main, id);
}

HWND TesmoSession::FindDialog(const wchar_t* caption) const {
  // #32770 is the system's class for dialogs. Message boxes have it too, so a caption they share
  // with another dialog does not tell the two apart.
  return FindTopLevel(process_.dwProcessId, L"#32770", caption);
}

std::string TesmoSession::Text(int id) const {
  HWND control = Control(id);
  // The marker shows up in a failed comparison, where an empty string would look like an empty
  // control.
  if (control == nullptr) return "<no control " + std::to_string(id) + ">";
  // The text a static keeps with the window manager: readable without a message to the
  // calculator, so it works while a command is running.
  wchar_t text[512] = L"";
  GetWindowTextW(control, text, 512);
  return Utf8(text);
}

std::string TesmoSession::Shown() const {
  std::string text = Display();
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool TesmoSession::WaitShown(const std::string& expected, int timeoutMs) const {
  return WaitUntil([&] { return Shown() == expected; }, timeoutMs);
}

bool TesmoSession::WaitText(int id, const std::string& expected, int timeoutMs) const {
  return WaitUntil([&] { return Text(id) == expected; }, timeoutMs);
}

void TesmoSession::Click(int id) const {
  HWND main = WaitMain();
  HWND key = main == nullptr ? nullptr : GetDlgItem(main, id);
  DWORD_PTR result = 0;
  // The button notifies its parent within BM_CLICK, so the command has run when this returns.
  // After 60 s it gives up without telling the caller; the effect has to be checked on the
  // display.
  if (key != nullptr) SendMessageTimeoutW(key, BM_CLICK, 0, 0, SMTO_NORMAL, 60000, &result);
}

void TesmoSession::PostClick(int id) const {
  HWND main = WaitMain();
  HWND key = main == nullptr ? nullptr : GetDlgItem(main, id);
  // The click takes its place in the calculator's queue behind messages posted earlier, an order
  // that tests queueing several commands rely on.
  if (key != nullptr) PostMessageW(key, BM_CLICK, 0, 0);
}

void TesmoSession::ClickKeys(const std::string& faces) const {
  for (char face : faces) {
    // 0 marks a character without a key, such as a blank or a lower-case letter; it is skipped.
    int id = 0;
    // Digits and hex letters have consecutive ids: '7' gives 124 + 7 = 131, and 'C' gives 134 + 2
    // = 136.
    if (face >= '0' && face <= '9') id = 124 + (face - '0');
    else if (face >= 'A' && face <= 'F') id = 134 + (face - 'A');
    else switch (face) {
      case '+': id = 92; break;
      case '-': id = 93; break;
      case '*': id = 91; break;
      case '/': id = 90; break;
      case '=': id = 112; break;
      case '.': id = 85; break;
      case '(': id = 122; break;
      case ')': id = 123; break;
      default: break;
    }
    if (id != 0) Click(id);
  }
}

bool TesmoSession::Checked(int id) const {
  HWND control = Control(id);
  DWORD_PTR state = 0;
  // The check state is asked of the control by message, so a calculator busy for more than 5 s
  // reads as unchecked.
  return control != nullptr && SendMessageTimeoutW(control, BM_GETCHECK, 0, 0, SMTO_NORMAL, 5000, &state) &&
         state == BST_CHECKED;
}

bool TesmoSession::Enabled(int id) const {
  HWND control = Control(id);
  // Asked of the window manager without a message, so it answers during a computation. A missing
  // control reads as disabled.
  return control != nullptr && IsWindowEnabled(control);
}

bool TesmoSession::Visible(int id) const {
  HWND control = Control(id);
  return control != nullptr && IsWindowVisible(control);
}

namespace {

// Makes the main window the one that receives keyboard input.
bool FocusMain(HWND main) {
  if (main == nullptr) return false;
  if (GetForegroundWindow() != main) SetForegroundWindow(main);
  // SetForegroundWindow can be refused or take effect late, so the outcome is polled. Injected
  // keys go to whatever window is in front, and typing before this holds would reach the wrong
  // one.
  return WaitUntil([&] { return GetForegroundWindow() == main; }, 3000);
}

bool Send(std::vector<INPUT>& inputs) {
  // One call keeps other input from slipping in between the events. Success means they were
  // queued, not handled, so callers still have to wait for the effect.
  return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

}  // namespace

bool TesmoSession::Type(const std::wstring& characters) const {
  if (!FocusMain(WaitMain())) return false;
  std::vector<INPUT> inputs;
  for (wchar_t character : characters) {
    // Letters are key rows of the accelerator table: typed as their keys. Everything else
    // arrives as the character a keyboard produces.
    if ((character >= L'a' && character <= L'z') || (character >= L'A' && character <= L'Z')) {
      // Case is lost, since no Shift is sent: "a" and "A" both press the A key. "1e5" becomes six
      // events: the character 1, the E key and the character 5, each down and up.
      WORD key = static_cast<WORD>(towupper(character));
      inputs.push_back(KeyInput(key, 0, false));
      inputs.push_back(KeyInput(key, 0, true));
    } else {
      inputs.push_back(KeyInput(0, character, false));
      inputs.push_back(KeyInput(0, character, true));
    }
  }
  return Send(inputs);
}

bool TesmoSession::PressKey(WORD virtualKey, bool ctrl, bool shift) const {
  if (!FocusMain(WaitMain())) return false;
  std::vector<INPUT> inputs;
  if (ctrl) inputs.push_back(KeyInput(VK_CONTROL, 0, false));
  if (shift) inputs.push_back(KeyInput(VK_SHIFT, 0, false));
  inputs.push_back(KeyInput(virtualKey, 0, false));
  inputs.push_back(KeyInput(virtualKey, 0, true));
  // Modifiers go up after the key and in reverse order. Ctrl+S is Ctrl down, S down, S up, Ctrl
  // up; a Ctrl left down would alter the keys of later calls.
  if (shift) inputs.push_back(KeyInput(VK_SHIFT, 0, true));
  if (ctrl) inputs.push_back(KeyInput(VK_CONTROL, 0, true));
  return Send(inputs);
}

int TesmoSession::MenuState(int commandId) const {
  HWND main = WaitMain();
  ProbeBlock* block = SharedProbeBlock();
  // Checked on each call because the main window may have changed since Start. The cast is needed
  // as InstallProbe updates the hook fields. -2 means that no answer could be had, as distinct
  // from an absent item.
  if (main == nullptr || block == nullptr || !const_cast<TesmoSession*>(this)->InstallProbe(main)) return -2;
  // Registering the same name yields the same message number in each process.
  static const UINT requestMessage = RegisterWindowMessageW(kProbeMessageName);
  static LONG requestNumber = 0;
  // Numbers start at 1 and are shared by all sessions, as the block is. Waiting for this very
  // number keeps an answer to an earlier request from being taken for this one.
  const LONG request = ++requestNumber;
  block->commandId = commandId;
  // Published after commandId, with a full memory barrier, so that a reader who sees the new
  // number also sees its command.
  InterlockedExchange(&block->request, request);
  PostMessageW(main, requestMessage, static_cast<WPARAM>(request), 0);
  if (!WaitUntil([&] { return block->answered == request; }, 10000)) return -2;
  return block->itemState;
}

bool TesmoSession::ChooseMenu(int commandId) const {
  int state = MenuState(commandId);
  // The sign is tested first: -1 and -2 are no sets of flags, and their bits would be misread as
  // such.
  if (state < 0 || (state & (MF_GRAYED | MF_DISABLED)) != 0) return false;
  // Posted, so this returns before the command has run; a zero high word marks the command as
  // coming from a menu.
  return PostMessageW(WaitMain(), WM_COMMAND, MAKEWPARAM(commandId, 0), 0);
}

namespace {

BOOL CALLBACK AddWindowRect(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<std::pair<DWORD, RECT>*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  RECT rect{};
  if (owner == search->first && IsWindowVisible(window) && GetWindowRect(window, &rect) && rect.right > rect.left) {
    // UnionRect ignores an empty rectangle, so the zero start value does not pull the screen's
    // origin into the area.
    UnionRect(&search->second, &search->second, &rect);
  }
  return TRUE;
}

BOOL CALLBACK FindPendingPaint(HWND window, LPARAM parameter) {
  // With no rectangle and FALSE this only asks whether an update region exists; it neither
  // validates nor erases anything.
  if (IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE)) {
    *reinterpret_cast<bool*>(parameter) = true;
    return FALSE;
  }
  return TRUE;
}

// True while a visible window of the process, or one of its controls, still has to paint.
bool PaintPending(DWORD processId) {
  bool pending = false;
  std::pair<DWORD, bool*> search{processId, &pending};
  EnumWindows(
      [](HWND window, LPARAM parameter) -> BOOL {
        auto* search = reinterpret_cast<std::pair<DWORD, bool*>*>(parameter);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != search->first || !IsWindowVisible(window)) return TRUE;
        // The top-level window is asked by itself, because EnumChildWindows visits only its
        // descendants.
        FindPendingPaint(window, reinterpret_cast<LPARAM>(search->second));
        if (!*search->second) EnumChildWindows(window, FindPendingPaint, reinterpret_cast<LPARAM>(search->second));
        return !*search->second;
      },
      reinterpret_cast<LPARAM>(&search));
  return pending;
}

}  // namespace

bool TesmoSession::Screenshot(const std::string& name) const {
  if (Config().screenshotDir.empty()) return false;
  // Everything painted first; then Wine copies its window surfaces to the X server within
  // about 50 ms, which the short pause covers (a picture, not a result, depends on it).
  WaitUntil([&] { return !PaintPending(process_.dwProcessId); }, 5000);
  Sleep(150);
  // The picture shows every visible window of the program, with a small margin.
  std::pair<DWORD, RECT> search{process_.dwProcessId, RECT{}};
  EnumWindows(AddWindowRect, reinterpret_cast<LPARAM>(&search));
  RECT& area = search.second;
  const int margin = 8;
  area.left = std::max(0L, area.left - margin);
  area.top = std::max(0L, area.top - margin);
  area.right = std::min<LONG>(GetSystemMetrics(SM_CXSCREEN), area.right + margin);
  area.bottom = std::min<LONG>(GetSystemMetrics(SM_CYSCREEN), area.bottom + margin);
  // Width x height + left + top: windows covering (100,50)-(400,300) grow by the margin to
  // (92,42)-(408,308) and give "316x266+92+42".
  std::string geometry = std::to_string(area.right - area.left) + "x" + std::to_string(area.bottom - area.top) + "+" +
                         std::to_string(area.left) + "+" + std::to_string(area.top);
  // Clamping can turn the area inside out when the windows lie wholly beside the screen; the
  // request then holds no geometry.
  if (area.right <= area.left) geometry = "";

  const std::wstring base = Config().screenshotDir + L"\\" + Wide(name);
  // An old picture of the same name would satisfy the final wait at once.
  DeleteFileW((base + L".png").c_str());
  // The test script watches for requests and captures the X screen with imagemagick,
  // cropped to the geometry the request holds.
  const std::wstring partial = base + L".partial";
  HANDLE request = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (request == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  WriteFile(request, geometry.data(), static_cast<DWORD>(geometry.size()), &written, nullptr);
  // The file was opened without sharing, so it must be closed before it can be renamed. The rename
  // makes the request appear under its final name only when complete.
  CloseHandle(request);
  if (!MoveFileExW(partial.c_str(), (base + L".request").c_str(), MOVEFILE_REPLACE_EXISTING)) return false;
  return WaitUntil([&] { return GetFileAttributesW((base + L".png").c_str()) != INVALID_FILE_ATTRIBUTES; }, 20000);
}

bool SetClipboardBytes(UINT format, const void* bytes, size_t size) {
  // Only one window or task can have the clipboard open at a time, so a busy one is retried for up
  // to 5 s.
  if (!WaitUntil([] { return OpenClipboard(nullptr) != FALSE; }, 5000)) return false;
  EmptyClipboard();
  // SetClipboardData requires movable memory.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  bool ok = false;
  if (memory != nullptr) {
    memcpy(GlobalLock(memory), bytes, size);
    GlobalUnlock(memory);
    ok = SetClipboardData(format, memory) != nullptr;
    // On success the system owns the memory and it must not be freed here; after a failure it is
    // still ours.
    if (!ok) GlobalFree(memory);
  }
  CloseClipboard();
  return ok;
}

bool SetClipboardText(const std::wstring& text) {
  // The terminating NUL is part of the data: "42" is stored as 3 units, 6 bytes.
  return SetClipboardBytes(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

std::wstring ClipboardText() {
  if (!WaitUntil([] { return OpenClipboard(nullptr) != FALSE; }, 5000)) return L"<clipboard busy>";
  std::wstring text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    // The handle belongs to the clipboard: it is locked and copied before CloseClipboard, and not
    // freed. Without text in the clipboard the result is empty.
    if (auto* characters = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = characters;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

bool EmptyTheClipboard() {
  if (!WaitUntil([] { return OpenClipboard(nullptr) != FALSE; }, 5000)) return false;
  bool ok = EmptyClipboard();
  CloseClipboard();
  return ok;
}

void WriteProfile(const wchar_t* section, const wchar_t* key, const wchar_t* value) {
  // A null value deletes the key, and a null key the whole section.
  WriteProfileStringW(section, key, value);
}

int ReadProfileInt(const wchar_t* section, const wchar_t* key, int fallback) {
  // The fallback applies only when the key is missing; a value that does not begin with a number
  // reads as 0.
  return static_cast<int>(GetProfileIntW(section, key, fallback));
}
