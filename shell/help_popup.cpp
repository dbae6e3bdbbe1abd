// help_popup.cpp: the context-help popup: its text from the string table, its size from the
// text, its place next to the control inside the monitor's work area, and the small message
// loop that runs while it is open, as a menu's does, so that the closing click or key goes to
// the popup and nowhere else.
#include "help_popup.h"

#include <string>

#include "resource.h"
#include "shell_state.h"

namespace {

// Measures at 96 dots per inch, scaled to the display's.
constexpr int kMaxTextWidthAt96Dpi = 280;
constexpr int kMarginAt96Dpi = 6;
constexpr int kGapToControlAt96Dpi = 2;
constexpr UINT kTextFormat = DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;

// The text of a help context from the string table, or the "no topic" text.
std::wstring HelpText(DWORD contextId) {
  const wchar_t* text = nullptr;
  // With a zero buffer size LoadStringW gives a pointer into the resource and its length.
  int length = 0;
  if (contextId <= IDS_LAST_HELP_TEXT - IDS_FIRST_HELP_TEXT) {
    length = LoadStringW(shell.instance, IDS_FIRST_HELP_TEXT + static_cast<UINT>(contextId),
                         reinterpret_cast<wchar_t*>(&text), 0);
  }
  if (length <= 0) {
    length = LoadStringW(shell.instance, IDS_FIRST_HELP_TEXT, reinterpret_cast<wchar_t*>(&text), 0);
  }
  return length > 0 ? std::wstring(text, static_cast<size_t>(length)) : std::wstring();
}

HFONT PopupFont(HWND popup) {
  return reinterpret_cast<HFONT>(GetWindowLongPtrW(popup, GWLP_USERDATA));
}

void PaintPopup(HWND popup) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(popup, &paint);
  if (dc == nullptr) return;
  RECT rect{};
  GetClientRect(popup, &rect);
  FillRect(dc, &rect, GetSysColorBrush(COLOR_INFOBK));
  const int margin = MulDiv(kMarginAt96Dpi, GetDeviceCaps(dc, LOGPIXELSX), 96);
  InflateRect(&rect, -margin, -margin);
  HGDIOBJ oldFont = SelectObject(dc, PopupFont(popup));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  const int length = GetWindowTextLengthW(popup);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  GetWindowTextW(popup, text.data(), length + 1);
  DrawTextW(dc, text.c_str(), length, &rect, kTextFormat);
  SelectObject(dc, oldFont);
  EndPaint(popup, &paint);
}

LRESULT CALLBACK HelpPopupProc(HWND popup, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      PaintPopup(popup);
      return 0;
    case WM_ACTIVATE:
      // Losing the activation (another window clicked, Alt+Tab) closes it; posted, so that the
      // activation change completes first.
      if (LOWORD(wParam) == WA_INACTIVE) PostMessageW(popup, WM_CLOSE, 0, 0);
      break;
    case WM_CANCELMODE:
      PostMessageW(popup, WM_CLOSE, 0, 0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(popup, message, wParam, lParam);
}

bool RegisterPopupClass() {
  static bool registered = false;
  if (registered) return true;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_SAVEBITS | CS_DROPSHADOW;
  windowClass.lpfnWndProc = HelpPopupProc;
  windowClass.hInstance = shell.instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kHelpPopupClass;
  registered = RegisterClassExW(&windowClass) != 0;
  return registered;
}

// The popup's outer size for `text` in `font`, with the margins and the border.
SIZE PopupSize(const std::wstring& text, HFONT font, DWORD style, DWORD exStyle) {
  HDC dc = GetDC(nullptr);
  const int dpi = dc != nullptr ? GetDeviceCaps(dc, LOGPIXELSX) : 96;
  RECT rect{0, 0, MulDiv(kMaxTextWidthAt96Dpi, dpi, 96), 0};
  if (dc != nullptr) {
    HGDIOBJ oldFont = SelectObject(dc, font);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, kTextFormat | DT_CALCRECT);
    SelectObject(dc, oldFont);
    ReleaseDC(nullptr, dc);
  }
  const int margin = MulDiv(kMarginAt96Dpi, dpi, 96);
  InflateRect(&rect, margin, margin);
  AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

// Below the control, or above it where the work area ends, kept inside the work area.
POINT PopupPosition(HWND control, SIZE size) {
  RECT controlRect{};
  GetWindowRect(control, &controlRect);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(control, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& area = monitor.rcWork;
  HDC dc = GetDC(nullptr);
  const int gap = MulDiv(kGapToControlAt96Dpi, dc != nullptr ? GetDeviceCaps(dc, LOGPIXELSY) : 96, 96);
  if (dc != nullptr) ReleaseDC(nullptr, dc);
  POINT position{controlRect.left, controlRect.bottom + gap};
  if (position.y + size.cy > area.bottom) position.y = controlRect.top - gap - size.cy;
  if (position.x + size.cx > area.right) position.x = area.right - size.cx;
  if (position.x < area.left) position.x = area.left;
  if (position.y < area.top) position.y = area.top;
  return position;
}

bool IsClick(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN: case WM_NCRBUTTONDOWN: case WM_NCMBUTTONDOWN:
      return true;
    default:
      return false;
  }
}

bool IsKeyPress(UINT message) { return message == WM_KEYDOWN || message == WM_SYSKEYDOWN; }

// Runs until the popup is gone. A click or a key press closes it and goes no further; the
// key's release and its character are dropped too, so that Esc does not reach the calculator
// as C. A quit message ends the loop and is posted again for the program's own loop.
void RunPopupLoop(HWND popup) {
  bool closing = false;
  MSG message{};
  while (IsWindow(popup)) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (got == -1) break;
    if (IsClick(message.message) || IsKeyPress(message.message)) {
      closing = true;
      DestroyWindow(popup);
      continue;
    }
    if (message.message == WM_CHAR || message.message == WM_SYSCHAR ||
        message.message == WM_KEYUP || message.message == WM_SYSKEYUP) {
      continue;
    }
    DispatchMessageW(&message);
  }
  if (closing) {
    // The release of the closing key or button may still be on its way: drop it, so that the
    // window below sees neither half of the press.
    while (PeekMessageW(&message, nullptr, WM_KEYUP, WM_CHAR, PM_REMOVE) ||
           PeekMessageW(&message, nullptr, WM_SYSKEYUP, WM_SYSCHAR, PM_REMOVE)) {
    }
  }
}

}  // namespace

void ShowHelpPopup(HWND control, DWORD contextId) {
  if (control == nullptr || !RegisterPopupClass()) return;
  const std::wstring text = HelpText(contextId);
  if (text.empty()) return;
  // The dialogs' font, from the control; the system's when the control has none.
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  if (font == nullptr) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  constexpr DWORD kStyle = WS_POPUP | WS_BORDER;
  constexpr DWORD kExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  const SIZE size = PopupSize(text, font, kStyle, kExStyle);
  const POINT position = PopupPosition(control, size);
  HWND owner = GetAncestor(control, GA_ROOT);
  HWND popup = CreateWindowExW(kExStyle, kHelpPopupClass, text.c_str(), kStyle, position.x,
                               position.y, size.cx, size.cy, owner, nullptr, shell.instance,
                               nullptr);
  if (popup == nullptr) return;  // no window: nothing shown, nothing to release
  SetWindowLongPtrW(popup, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(font));
  ShowWindow(popup, SW_SHOW);
  SetForegroundWindow(popup);
  RunPopupLoop(popup);
  // The owner takes the activation back (it may be the statistics box, not the main window).
  if (owner != nullptr && IsWindow(owner)) SetActiveWindow(owner);
}
