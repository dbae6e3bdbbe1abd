// html_help.cpp: the HTML Help loader, and context help: WinHelp calls when zarv.hlp is beside
// the program, our own popup otherwise. The HTML Help control is loaded only from a
// full path: the path registered for its class when that value is a string, else hhctrl.ocx
// in the system directory; never by bare name through the DLL search path. Help files are
// looked for beside the program, not in the current directory.
#include "html_help.h"

#include <windowsx.h>

#include <string>

#include "help_popup.h"
#include "resource.h"
#include "shell_state.h"

namespace {

using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);

HMODULE helpModule = nullptr;
HtmlHelpFunction helpFunction = nullptr;
bool helpFailed = false;

constexpr DWORD kPathCapacity = MAX_PATH;

// A path that names a drive or a share, so that loading it never searches.
bool IsFullPath(const std::wstring& path) {
  const bool drive = path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
  const bool share = path.size() >= 2 && path[0] == L'\\' && path[1] == L'\\';
  return drive || share;
}

// The registered location of the HTML Help control, expanded; empty when the value is missing,
// not a string, or not a full path.
std::wstring RegisteredHelpControlPath() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT,
                    L"CLSID\\{ADB880A6-D8FF-11CF-9377-00AA003B7A11}\\InprocServer32", 0,
                    KEY_READ, &key) != ERROR_SUCCESS) {
    return {};
  }
  // One character more than the value may fill, so that the text always ends inside it.
  wchar_t value[kPathCapacity + 1] = {};
  DWORD type = 0;
  DWORD size = kPathCapacity * sizeof(wchar_t);
  const LSTATUS status =
      RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
  value[size / sizeof(wchar_t)] = L'\0';
  wchar_t expanded[kPathCapacity] = {};
  const DWORD length = ExpandEnvironmentStringsW(value, expanded, kPathCapacity);
  if (length == 0 || length > kPathCapacity) return {};
  std::wstring path(expanded);
  return IsFullPath(path) ? path : std::wstring();
}

std::wstring SystemHelpControlPath() {
  wchar_t directory[kPathCapacity] = {};
  const UINT length = GetSystemDirectoryW(directory, kPathCapacity);
  if (length == 0 || length >= kPathCapacity) return {};
  return std::wstring(directory) + L"\\hhctrl.ocx";
}

bool LoadHelpControl() {
  const std::wstring registered = RegisteredHelpControlPath();
  if (!registered.empty()) helpModule = LoadLibraryW(registered.c_str());
  if (helpModule == nullptr) {
    const std::wstring system = SystemHelpControlPath();
    if (!system.empty()) helpModule = LoadLibraryW(system.c_str());
  }
  return helpModule != nullptr;
}

}  // namespace

HWND HtmlHelpThroughLoader(HWND owner, const wchar_t* file, UINT command, DWORD_PTR data) {
  if (helpFailed) return nullptr;
  if (helpModule == nullptr && !LoadHelpControl()) {
    helpFailed = true;
    return nullptr;
  }
  if (helpFunction == nullptr) {
    // Ordinal 15 is the control's HtmlHelpW.
    helpFunction = reinterpret_cast<HtmlHelpFunction>(
        reinterpret_cast<void*>(GetProcAddress(helpModule, MAKEINTRESOURCEA(15))));
    if (helpFunction == nullptr) {
      helpFailed = true;
      return nullptr;
    }
  }
  return helpFunction(owner, file, command, data);
}

void ShowHelpTopics() {
  constexpr UINT kDisplayTopic = 0;  // HH_DISPLAY_TOPIC
  const std::wstring file = PathBesideProgram(ShellText(IDS_HTMLHELP_FILE));
  HtmlHelpThroughLoader(GetDesktopWindow(), file.c_str(), kDisplayTopic, 0);
}

namespace {

std::wstring WinHelpFile() { return PathBesideProgram(ShellText(IDS_WINHELP_FILE)); }

bool WinHelpFileThere(const std::wstring& file) {
  const DWORD attributes = GetFileAttributesW(file.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// What WinHelp does for HELP_CONTEXTMENU: the "这是什么?" menu at `point` for `window`, then that
// control's popup. A dialog itself stands for the control under the point (static texts let a
// right click through to it).
void WhatsThisMenu(HWND window, POINT point, const HelpContextRow* table) {
  HWND target = window;
  if (GetAncestor(window, GA_ROOT) == window) {
    POINT client = point;
    ScreenToClient(window, &client);
    target = ChildWindowFromPointEx(window, client, CWP_SKIPINVISIBLE);
    if (target == nullptr || target == window) return;
  }
  HMENU menu = LoadMenuW(shell.instance, MAKEINTRESOURCEW(IDM_CONTEXT_HELP));
  if (menu == nullptr) return;
  const int choice = TrackPopupMenuEx(GetSubMenu(menu, 0), TPM_RETURNCMD | TPM_RIGHTBUTTON,
                                      point.x, point.y, GetAncestor(window, GA_ROOT), nullptr);
  DestroyMenu(menu);
  if (choice == IDM_WHATS_THIS) ShowHelpPopup(target, HelpContextIn(table, GetDlgCtrlID(target)));
}

}  // namespace

void ContextHelp(HWND window, UINT command, ULONG_PTR data) {
  const std::wstring file = WinHelpFile();
  if (WinHelpFileThere(file) || command == HELP_QUIT) {
    WinHelpW(window, file.c_str(), command, data);
    return;
  }
  const auto* table = reinterpret_cast<const HelpContextRow*>(data);
  switch (command) {
    case HELP_CONTEXTPOPUP:
      ShowHelpPopup(window, static_cast<DWORD>(data));
      break;
    case HELP_WM_HELP:
      if (window != nullptr) ShowHelpPopup(window, HelpContextIn(table, GetDlgCtrlID(window)));
      break;
    default:
      break;
  }
}

ContextMenuPlace PlaceContextMenu(HWND root, HWND clicked, LPARAM lParam) {
  if (lParam != -1) return {clicked, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}};
  HWND focus = GetFocus();
  const bool focusInRoot = focus != nullptr && IsChild(root, focus);
  RECT rect{};
  GetWindowRect(focusInRoot ? focus : root, &rect);
  return {focusInRoot ? focus : root, {rect.left + 4, rect.top + 4}};
}

void ContextHelpMenu(const ContextMenuPlace& place, const HelpContextRow* table) {
  if (place.window == nullptr) return;
  const std::wstring file = WinHelpFile();
  if (WinHelpFileThere(file)) {
    WinHelpW(place.window, file.c_str(), HELP_CONTEXTMENU, reinterpret_cast<ULONG_PTR>(table));
    return;
  }
  WhatsThisMenu(place.window, place.point, table);
}
