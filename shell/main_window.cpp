// main_window.cpp: the main window of both layouts: building it (menus, separators, position,
// mirroring) and its window procedure (commands, owner-drawn keys, display colours, the size
// marker, settings changes, context help, F1 and closing).
#include <windows.h>

#include <algorithm>
#include <string>

#include "core.h"
#include "help_contexts.h"
#include "html_help.h"
#include "main_window.h"
#include "resource.h"
#include "shell_state.h"
#include "statistics_box.h"
#include "watchdog.h"

namespace {

// The face colour of an owner-drawn key, from its row in the key table.
COLORREF KeyColour(int id) {
  switch (KeyFaceColour(id, coreSettings.layout)) {
    case FaceColour::kRed:
      return RGB(255, 0, 0);
    case FaceColour::kMagenta:
      return RGB(255, 0, 255);
    case FaceColour::kBlue:
    case FaceColour::kNone:  // not asked: only owner-drawn keys have a face to colour
      break;
  }
  return RGB(0, 0, 255);
}

// Whether `character` can stand between digits on the display without being read as
// something else: never a digit or a letter (the display's exponent "e" and the hexadecimal
// digits among them), a sign, a control character or half of a surrogate pair (the display
// keeps one UTF-16 unit of a separator). A blank may group thousands but is no decimal point,
// since a paste skips blanks.
bool UsableSeparator(wchar_t character, bool decimal) {
  if (character == L'\0' || character == L'+' || character == L'-' ||
      IS_HIGH_SURROGATE(character) || IS_LOW_SURROGATE(character)) {
    return false;
  }
  WORD type = 0;
  if (!GetStringTypeW(CT_CTYPE1, &character, 1, &type)) return false;
  if ((type & (C1_DIGIT | C1_ALPHA | C1_CNTRL)) != 0) return false;
  return !decimal || (type & C1_SPACE) == 0;
}

// Reads [intl] sDecimal and sThousand; returns true when the first character of either changed.
// An empty sDecimal or one the display cannot show is replaced by "."; an unusable sThousand, or
// one equal to the decimal separator, by "," (by "." beside a decimal ","). An empty sThousand
// means no grouping character, as the regional settings intend.
bool ReadSeparators() {
  const wchar_t oldDecimal = static_cast<wchar_t>(DecimalSeparatorCharacter());
  const wchar_t oldThousand = static_cast<wchar_t>(coreSettings.thousandSeparator[0]);
  wchar_t decimal[DecimalSeparatorCapacity] = {};
  wchar_t thousand[DecimalSeparatorCapacity] = {};
  GetProfileStringW(L"intl", L"sDecimal", L".", decimal, DecimalSeparatorCapacity);
  GetProfileStringW(L"intl", L"sThousand", L",", thousand, DecimalSeparatorCapacity);
  if (!UsableSeparator(decimal[0], true)) lstrcpynW(decimal, L".", DecimalSeparatorCapacity);
  if (thousand[0] != L'\0' && (!UsableSeparator(thousand[0], false) || thousand[0] == decimal[0])) {
    lstrcpynW(thousand, decimal[0] == L',' ? L"." : L",", DecimalSeparatorCapacity);
  }
  SetDecimalSeparator(reinterpret_cast<const char16_t*>(decimal));
  for (int i = 0; i < DecimalSeparatorCapacity; ++i) {
    coreSettings.thousandSeparator[i] = static_cast<char16_t>(thousand[i]);
  }
  coreSettings.thousandSeparator[DecimalSeparatorCapacity] = u'\0';
  bool changed = coreSettings.thousandSeparator[0] != oldThousand;
  const wchar_t newDecimal = static_cast<wchar_t>(DecimalSeparatorCharacter());
  if (newDecimal != oldDecimal) {
    EntryReplaceSeparator(static_cast<char16_t>(newDecimal));
    // The face of the point key: its one character is replaced, never its terminator (an
    // empty face, which the resources do not have, stays empty).
    wchar_t* face = shell.texts[IDS_POINT_FACE];
    if (face != nullptr && face[0] != L'\0') face[0] = newDecimal;
    changed = true;
  }
  return changed;
}

// Width in pixels of the widest line of `digitCount` significant decimal digits the display
// shows: a sign, the leading zero of a value below one, the digits, the point and the
// trailing blank, in the display's font.
int WidestLinePixels(HWND display, int digitCount) {
  HDC dc = GetDC(display);
  if (dc == nullptr) return 0;
  const HGDIOBJ oldFont =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(display, WM_GETFONT, 0, 0)));
  int widestPixels = 0;
  for (wchar_t digit = L'0'; digit <= L'9'; ++digit) {
    // Measured as a whole line, as the display draws it: the advances of a font sum in
    // fractions of a pixel.
    std::wstring line = L"-" + std::wstring(static_cast<size_t>(digitCount) + 1, digit) + L". ";
    SIZE size{};
    GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size);
    widestPixels = std::max(widestPixels, static_cast<int>(size.cx));
  }
  SelectObject(dc, oldFont);
  ReleaseDC(display, dc);
  return widestPixels;
}

// With more than 32 digits the display line of the scientific layout reaches as far left as
// it reaches right. Where the font's pixel size rounds up at the session's DPI, so that the
// widest line would still lose its first pixels, it reaches further left by the shortfall.
void WidenDisplay() {
  HWND display = GetDlgItem(shell.mainWindow, IDC_DISPLAY);
  RECT displayRect{};
  RECT clientRect{};
  GetWindowRect(display, &displayRect);
  GetClientRect(shell.mainWindow, &clientRect);
  MapWindowPoints(shell.mainWindow, nullptr, reinterpret_cast<POINT*>(&clientRect), 2);
  RECT textRect{};
  GetClientRect(display, &textRect);
  const int edgePixels = (displayRect.right - displayRect.left) - (textRect.right - textRect.left);
  displayRect.left = clientRect.left + (clientRect.right - displayRect.right);
  const int shortfallPixels =
      WidestLinePixels(display, coreSettings.decimalPrecision) - (displayRect.right - displayRect.left - edgePixels);
  if (shortfallPixels > 0) displayRect.left = std::max(clientRect.left, displayRect.left - shortfallPixels);
  MapWindowPoints(nullptr, shell.mainWindow, reinterpret_cast<POINT*>(&displayRect), 2);
  SetWindowPos(display, nullptr, displayRect.left, displayRect.top,
               displayRect.right - displayRect.left, displayRect.bottom - displayRect.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void CheckLayoutItems(HMENU menu) {
  CheckMenuRadioItem(menu, CMD_SCIENTIFIC, CMD_STANDARD,
                     coreSettings.layout == Layout::kStandard ? CMD_STANDARD : CMD_SCIENTIFIC,
                     MF_BYCOMMAND);
  CheckMenuItem(menu, CMD_DIGIT_GROUPING,
                MF_BYCOMMAND | (coreSettings.useSeparators ? MF_CHECKED : MF_UNCHECKED));
}

void Mirror(HWND window) {
  const LONG style = GetWindowLongW(window, GWL_EXSTYLE);
  SetWindowLongW(window, GWL_EXSTYLE, style | WS_EX_LAYOUTRTL | WS_EX_NOINHERITLAYOUT);
}

// The key of an accelerator or a pasted character looks pressed for a moment.
void FlashKey(int id) {
  HWND key = GetDlgItem(shell.mainWindow, id);
  if (key != nullptr) SendMessageW(key, BM_SETSTATE, TRUE, 0);
  Sleep(20);
  if (key != nullptr) SendMessageW(key, BM_SETSTATE, FALSE, 0);
}

void DrawKey(const DRAWITEMSTRUCT& item) {
  const int id = static_cast<int>(item.CtlID);
  const KeyRow* key = KeyRowOf(id);
  if (key == nullptr || !key->OwnerDrawn()) return;
  SetTextColor(item.hDC, (item.itemState & ODS_DISABLED) ? GetSysColor(COLOR_GRAYTEXT)
                                                         : KeyColour(id));
  RECT rect = item.rcItem;
  DrawEdge(item.hDC, &rect, (item.itemState & ODS_SELECTED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  DrawTextW(item.hDC, ShellText(key->faceTextId), -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

// Keeps the bottom of the client area at the bottom of the size marker.
bool FitToSizeMarker(HWND window, int clientHeight) {
  HWND marker = GetDlgItem(window, IDC_SIZE_MARKER);
  if (marker == nullptr) return false;
  RECT markerRect{};
  GetClientRect(marker, &markerRect);
  MapWindowPoints(marker, window, reinterpret_cast<POINT*>(&markerRect), 2);
  const int difference = markerRect.bottom - clientHeight;
  if (difference == 0) return false;
  RECT windowRect{};
  GetWindowRect(window, &windowRect);
  SetWindowPos(window, nullptr, 0, 0, windowRect.right - windowRect.left,
               windowRect.bottom - windowRect.top + difference,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

// "这是什么?" on a control: the control under a right click on the window itself (a disabled
// key gets no mouse input of its own), or the window clicked; from the keyboard, the control
// with the focus.
bool ContextMenu(HWND window, HWND clicked, LPARAM lParam) {
  const ContextMenuPlace place = PlaceContextMenu(window, clicked, lParam);
  HWND target = place.window;
  if (target == window) {
    POINT client = place.point;
    ScreenToClient(window, &client);
    target = ChildWindowFromPoint(window, client);
    if (target == nullptr || target == window || GetDlgCtrlID(target) == -1 ||
        GetDlgCtrlID(target) == 0xFFFF) {
      return false;
    }
  }
  HMENU menu = LoadMenuW(shell.instance, MAKEINTRESOURCEW(IDM_CONTEXT_HELP));
  const int choice = TrackPopupMenuEx(GetSubMenu(menu, 0), TPM_RETURNCMD | TPM_RIGHTBUTTON,
                                      place.point.x, place.point.y, shell.mainWindow, nullptr);
  DestroyMenu(menu);
  if (choice == IDM_WHATS_THIS) {
    ContextHelp(target, HELP_CONTEXTPOPUP, HelpContextFor(GetDlgCtrlID(target)));
  }
  return true;
}

}  // namespace

void BuildLayout(bool rebuild) {
  CoreResetValues();
  core.entryActive = false;
  const bool separatorsChanged = ReadSeparators();

  if (!rebuild) {
    if (separatorsChanged) InvalidateRect(shell.mainWindow, nullptr, TRUE);
    // The values were reset: show the zero now, so that the display never shows a value that
    // the next operator would not use. An error stays on the display as long as the error
    // state does (until C or CE), which then shows the zero with the new separators.
    EmptyDisplayCache();
    if (!core.errorState) RefreshDisplay();
    return;
  }

  RECT previousRect{};
  const bool hadWindow = shell.mainWindow != nullptr;
  if (hadWindow) {
    SetMenu(shell.mainWindow, shell.layoutMenu);
    GetWindowRect(shell.mainWindow, &previousRect);
    DestroyWindow(shell.mainWindow);
    if (shell.wordSizeMenu != nullptr) DestroyMenu(shell.wordSizeMenu);
    shell.wordSizeMenu = nullptr;
  }

  const bool scientific = coreSettings.layout == Layout::kScientific;
  shell.mainWindow = CreateDialogParamW(
      shell.instance, MAKEINTRESOURCEW(scientific ? IDD_SCIENTIFIC : IDD_STANDARD), nullptr,
      nullptr, 0);
  if (shell.mainWindow == nullptr) {
    // Without a window there is nothing to use: end rather than run on unseen.
    PostQuitMessage(0);
    return;
  }
  shell.layoutMenu = GetMenu(shell.mainWindow);
  // The window's height follows its size marker from the start, not only after the first
  // WM_SIZE that happens to arrive once the marker exists.
  RECT clientRect{};
  GetClientRect(shell.mainWindow, &clientRect);
  FitToSizeMarker(shell.mainWindow, clientRect.bottom);
  if (shell.mirrored) Mirror(shell.mainWindow);
  if (scientific) {
    shell.wordSizeMenu = LoadMenuW(shell.instance, MAKEINTRESOURCEW(IDM_WORD_SIZES));
    for (const KeyRow& key : kKeyRows) {
      if (key.group != KeyGroup::kStatistics) continue;
      EnableWindow(GetDlgItem(shell.mainWindow, key.id), FALSE);
    }
    UpdateModeControls(10, core.angleUnit, core.wordSizeIndex);
    if (coreSettings.decimalPrecision > 32) WidenDisplay();
  }
  if (hadWindow) {
    SetWindowPos(shell.mainWindow, nullptr, previousRect.left, previousRect.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
  }
  CheckLayoutItems(shell.layoutMenu);
  if (shell.wordSizeMenu != nullptr) CheckLayoutItems(shell.wordSizeMenu);

  CoreBuildLayout();  // radix 10, its keys, and the display
  SetDlgItemTextW(shell.mainWindow, IDC_MEMORY, RatIsZero(*core.memoryValue) ? L"" : L" M");
  ShowWindow(shell.mainWindow, SW_SHOW);
  UpdateWindow(shell.mainWindow);
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      int id = LOWORD(wParam);
      id = CommandInLayout(id);  // the key a typed "%" stands for, which it flashes
      if (HIWORD(wParam) == 1) FlashKey(id);
      if (id == IDC_MEMORY || id == IDC_PARENTHESES || id == IDC_DISPLAY) return 0;
      ExecuteCommand(id);
      return 0;
    }
    case WM_DRAWITEM:
      DrawKey(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_CTLCOLORSTATIC:
      if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == IDC_DISPLAY) {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    case WM_SIZE:
      if (shell.statisticsBox != nullptr) {
        if (wParam == SIZE_MINIMIZED) ShowWindow(shell.statisticsBox, SW_HIDE);
        if (wParam == SIZE_RESTORED) ShowWindow(shell.statisticsBox, SW_SHOW);
      }
      // A minimised window has a client height of 0: fitted to it, the window would come back
      // from the minimised state with another height.
      if (wParam != SIZE_MINIMIZED && FitToSizeMarker(window, HIWORD(lParam))) return 0;
      break;
    case WM_WININICHANGE: {
      const wchar_t* section = reinterpret_cast<const wchar_t*>(lParam);
      if (section == nullptr || lstrcmpW(section, L"colors") == 0 || lstrcmpW(section, L"intl") == 0) {
        BuildLayout(false);
      }
      return 0;
    }
    case WM_INITMENUPOPUP:
      EnableMenuItem(GetMenu(window), CMD_PASTE,
                     MF_BYCOMMAND | (IsClipboardFormatAvailable(CF_TEXT) ? MF_ENABLED
                                                                         : MF_GRAYED | MF_DISABLED));
      return 0;
    case WM_CONTEXTMENU:
      if (ContextMenu(window, reinterpret_cast<HWND>(wParam), lParam)) return 0;
      break;
    case WM_HELP:
      ShowHelpTopics();
      return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == SC_CLOSE) PostQuitMessage(0);
      break;
    case WM_CLOSE:
      if (shell.statisticsBox != nullptr) {
        SendMessageW(shell.statisticsBox, WM_CLOSE, 0, 0);
        shell.statisticsBox = nullptr;
      }
      DestroyWindow(shell.mainWindow);
      shell.mainWindow = nullptr;
      WatchdogShutdown();
      ContextHelp(window, HELP_QUIT, 0);
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}
