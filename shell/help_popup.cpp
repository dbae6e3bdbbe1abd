// help_popup.cpp: the context-help popup: its text from the string table, its size from the
// text, its place next to the control inside the monitor's work area, and the small message
// loop that runs while it is open, as a menu's does, so that the closing click or key goes to
// the popup and nowhere else.
#include "help_popup.h"

#include <algorithm>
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

// The popup's two fonts: the control's for the text, and a bold one made from it for the
// name. The bold font is ours and is deleted with this object; the popup lives only inside
// ShowHelpPopup, so a local object outlives it.
class PopupFonts {
 public:
  explicit PopupFonts(HFONT textFont) : text_(textFont) {
    LOGFONTW description{};
    if (GetObjectW(textFont, sizeof(description), &description) == sizeof(description)) {
      description.lfWeight = FW_BOLD;
      bold_ = CreateFontIndirectW(&description);
    }
  }
  PopupFonts(const PopupFonts&) = delete;
  PopupFonts& operator=(const PopupFonts&) = delete;
  ~PopupFonts() {
    if (bold_ != nullptr) DeleteObject(bold_);
  }
  HFONT Text() const { return text_; }
  HFONT Name() const { return bold_ != nullptr ? bold_ : text_; }

 private:
  HFONT text_;
  HFONT bold_ = nullptr;
};

// Draws (or with DT_CALCRECT measures) the name line in bold and the rest below it; `rect`
// gets the bounds of both when measuring.
void DrawHelpText(HDC dc, const std::wstring& text, const PopupFonts& fonts, RECT& rect, UINT format) {
  const size_t lineEnd = text.find(L'\n');
  const std::wstring name = text.substr(0, lineEnd);
  const std::wstring rest = lineEnd == std::wstring::npos ? std::wstring() : text.substr(lineEnd + 1);
  RECT nameRect = rect;
  HGDIOBJ oldFont = SelectObject(dc, fonts.Name());
  DrawTextW(dc, name.c_str(), static_cast<int>(name.size()), &nameRect, format | DT_CALCRECT);
  if ((format & DT_CALCRECT) == 0) {
    nameRect.right = rect.right;
    DrawTextW(dc, name.c_str(), static_cast<int>(name.size()), &nameRect, format);
  }
  SelectObject(dc, fonts.Text());
  RECT restRect{rect.left, nameRect.bottom, rect.right, rect.bottom};
  if (!rest.empty()) DrawTextW(dc, rest.c_str(), static_cast<int>(rest.size()), &restRect, format);
  SelectObject(dc, oldFont);
  if ((format & DT_CALCRECT) != 0) {
    rect.right = rect.left + std::max(nameRect.right - nameRect.left, rest.empty() ? 0L : restRect.right - restRect.left);
    rect.bottom = rest.empty() ? nameRect.bottom : restRect.bottom;
  }
}

void PaintPopup(HWND popup) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(popup, &paint);
  if (dc == nullptr) return;
  const auto* fonts = reinterpret_cast<const PopupFonts*>(GetWindowLongPtrW(popup, GWLP_USERDATA));
  RECT rect{};
  GetClientRect(popup, &rect);
  FillRect(dc, &rect, GetSysColorBrush(COLOR_INFOBK));
  if (fonts != nullptr) {
    const int margin = MulDiv(kMarginAt96Dpi, GetDeviceCaps(dc, LOGPIXELSX), 96);
    InflateRect(&rect, -margin, -margin);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    const int length = GetWindowTextLengthW(popup);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(popup, text.data(), length + 1)));
    DrawHelpText(dc, text, *fonts, rect, kTextFormat);
  }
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

// The popup's outer size for `text` in `fonts`, with the margins and the border.
SIZE PopupSize(const std::wstring& text, const PopupFonts& fonts, DWORD style, DWORD exStyle) {
  HDC dc = GetDC(nullptr);
  const int dpi = dc != nullptr ? GetDeviceCaps(dc, LOGPIXELSX) : 96;
  RECT rect{0, 0, MulDiv(kMaxTextWidthAt96Dpi, dpi, 96), 0};
  if (dc != nullptr) {
    DrawHelpText(dc, text, fonts, rect, kTextFormat | DT_CALCRECT);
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

// The virtual key that closed the popup while it is still held down; 0 for none. User-interface
// thread only.
WPARAM keyThatClosedPopup = 0;

// Runs until the popup is gone. A click or a key press closes it and goes no further; the
// key's repeats while it is held and its release are dropped too, in their turn in the queue
// (SwallowKeyThatClosedHelpPopup, in the program's loop), so that Esc does not reach the
// calculator as C. A quit message ends the loop and is posted again for the program's own loop.
void RunPopupLoop(HWND popup) {
  MSG message{};
  while (IsWindow(popup)) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (got == -1) break;
    if (IsClick(message.message) || IsKeyPress(message.message)) {
      if (IsKeyPress(message.message)) keyThatClosedPopup = message.wParam;
      DestroyWindow(popup);
      continue;
    }
    if (message.message == WM_CHAR || message.message == WM_SYSCHAR ||
        message.message == WM_KEYUP || message.message == WM_SYSKEYUP) {
      continue;
    }
    DispatchMessageW(&message);
  }
}

}  // namespace

bool SwallowKeyThatClosedHelpPopup(const MSG& message) {
  if (keyThatClosedPopup == 0 || message.wParam != keyThatClosedPopup) return false;
  constexpr LPARAM kWasDown = LPARAM{1} << 30;  // of a key press: the key was down before it
  switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if ((message.lParam & kWasDown) != 0) return true;  // a repeat of the held key
      keyThatClosedPopup = 0;  // pressed anew, its release having gone elsewhere
      return false;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      keyThatClosedPopup = 0;
      return true;
    default:
      return false;
  }
}

void ShowHelpPopup(HWND control, DWORD contextId) {
  if (control == nullptr || !RegisterPopupClass()) return;
  const std::wstring text = HelpText(contextId);
  if (text.empty()) return;
  // The dialogs' font, from the control; the system's when the control has none.
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  if (font == nullptr) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  const PopupFonts fonts(font);
  constexpr DWORD kStyle = WS_POPUP | WS_BORDER;
  constexpr DWORD kExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  const SIZE size = PopupSize(text, fonts, kStyle, kExStyle);
  const POINT position = PopupPosition(control, size);
  HWND owner = GetAncestor(control, GA_ROOT);
  HWND popup = CreateWindowExW(kExStyle, kHelpPopupClass, text.c_str(), kStyle, position.x,
                               position.y, size.cx, size.cy, owner, nullptr, shell.instance,
                               nullptr);
  if (popup == nullptr) return;  // no window: nothing shown, nothing to release
  SetWindowLongPtrW(popup, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&fonts));
  ShowWindow(popup, SW_SHOW);
  SetForegroundWindow(popup);
  RunPopupLoop(popup);
  // A quit message ends the loop with the popup still there: it must not outlive its fonts.
  if (IsWindow(popup)) DestroyWindow(popup);
  // The owner takes the activation back (it may be the statistics box, not the main window).
  if (owner != nullptr && IsWindow(owner)) SetActiveWindow(owner);
}
