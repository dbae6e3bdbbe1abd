// tesmo_session.h: one running tesmo.exe, driven as a user would drive it: key clicks,
// keyboard input to the focused main window, menu commands, the clipboard. Every wait polls
// the window state until a deadline; nothing sleeps for a fixed time.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// Set by main from the command line: the program under test, where screenshots go, and the
// probe library.
struct E2eConfig {
  std::wstring tesmoPath;
  std::wstring screenshotDir;
  std::wstring probePath;
};
E2eConfig& Config();

// Control and command ids of the program, as its resources number them.
enum : int {
  kMemoryIndicator = 401,
  kParenIndicator = 402,
  kDisplay = 403,
  kStatsList = 407,
  kStatsCount = 408,
  kStatsLoad = 410,
  kStatsReturn = 411,
  kStatsClearOne = 404,
  kStatsClearAll = 405,
  kPromptContinue = 4,
  kPromptStop = 2,
};

std::string Utf8(const std::wstring& text);
std::wstring Wide(const std::string& text);

// Polls `condition` every 10 ms until it holds or `timeoutMs` passes; true when it held. The
// deadlines are generous: the machine may be busy, and only a failing test waits them out.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

class TesmoSession {
 public:
  TesmoSession() = default;
  TesmoSession(const TesmoSession&) = delete;
  TesmoSession& operator=(const TesmoSession&) = delete;
  ~TesmoSession();

  // Starts tesmo.exe with `arguments` and waits until its main window is shown with a display.
  bool Start(const std::wstring& arguments = L"");
  // The same with a copy of the program at `program`; the command line then begins with that
  // path in double quotes.
  bool StartProgram(const std::wstring& program, const std::wstring& arguments);
  // Why the last Start failed.
  const std::string& Failure() const { return failure_; }
  // Closes the main window like the close box and waits for the process to end; true when it
  // ended by itself with exit code 0.
  bool Close();
  bool Running() const;
  DWORD ProcessId() const { return process_.dwProcessId; }

  // The main window of the current layout (a layout switch creates a new one), or null while
  // there is none on the screen.
  HWND Main() const;
  // The main window, waiting for one to be on the screen (a layout switch hides the old window
  // for a moment before the new one appears).
  HWND WaitMain() const;
  // Waits for a main window other than `old` (after a layout switch); null when none came.
  HWND WaitNewMain(HWND old) const;
  HWND Control(int id) const;
  // Top-level dialog of this process with the given caption (statistics box, prompt).
  HWND FindDialog(const wchar_t* caption) const;

  // Window text of a control of the main window, in UTF-8.
  std::string Text(int id) const;
  std::string Display() const { return Text(kDisplay); }
  // The display without its trailing blanks ("5. " -> "5.").
  std::string Shown() const;
  bool WaitShown(const std::string& expected, int timeoutMs = 10000) const;
  bool WaitText(int id, const std::string& expected, int timeoutMs = 10000) const;

  // Clicks a key (BM_CLICK); returns once the command has run.
  void Click(int id) const;
  // Clicks keys by their faces: digits, A-F, + - * / = . ( ).
  void ClickKeys(const std::string& faces) const;
  // Posts a click and returns at once (for a command that runs long).
  void PostClick(int id) const;
  bool Checked(int id) const;
  bool Enabled(int id) const;
  bool Visible(int id) const;

  // Keyboard input to the main window through the system's input queue: characters (as
  // typed text) and virtual keys with modifiers.
  bool Type(const std::wstring& characters) const;
  bool PressKey(WORD virtualKey, bool ctrl = false, bool shift = false) const;

  // A menu choice: the item must exist and be enabled in the window's menu; then the window
  // gets the command the menu sends.
  bool ChooseMenu(int commandId) const;
  // State of a menu item of the main window's menu (MF_CHECKED, MF_GRAYED...), -1 if absent.
  int MenuState(int commandId) const;
  bool MenuChecked(int commandId) const { int s = MenuState(commandId); return s != -1 && (s & MF_CHECKED); }
  bool MenuHas(int commandId) const { return MenuState(commandId) != -1; }

  // Saves a screenshot of the whole virtual screen as <screenshotDir>/<name>.png.
  bool Screenshot(const std::string& name) const;

 private:
  PROCESS_INFORMATION process_{};
  std::string failure_;
  HHOOK probeHook_ = nullptr;
  DWORD hookedThread_ = 0;
  bool InstallProbe(HWND main);
};

// The clipboard, as another program sees it.
bool SetClipboardText(const std::wstring& text);
// Puts `bytes` as they are in one clipboard format (CF_TEXT, CF_UNICODETEXT), NULs included.
bool SetClipboardBytes(UINT format, const void* bytes, size_t size);
std::wstring ClipboardText();
bool EmptyTheClipboard();

// win.ini of the prefix, as the program reads it.
void WriteProfile(const wchar_t* section, const wchar_t* key, const wchar_t* value);
int ReadProfileInt(const wchar_t* section, const wchar_t* key, int fallback);
