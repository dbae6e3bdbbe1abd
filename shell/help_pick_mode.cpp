// help_pick_mode.cpp: the "?" mode: mouse capture with the help cursor, a small message loop
// until the click that picks a control, then WM_HELP to the dialog for it.
#include "help_pick_mode.h"

#include <windowsx.h>

namespace {

// WM_HELP for `control`, as the dialog gets it from F1 on a control.
void SendHelpFor(HWND dialog, HWND control, POINT screenPoint) {
  HELPINFO info{};
  info.cbSize = sizeof(info);
  info.iContextType = HELPINFO_WINDOW;
  info.iCtrlId = GetDlgCtrlID(control);
  info.hItemHandle = control;
  info.dwContextId = GetWindowContextHelpId(control);
  info.MousePos = screenPoint;
  SendMessageW(dialog, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace

void PickControlForHelp(HWND dialog) {
  HCURSOR helpCursor = LoadCursorW(nullptr, IDC_HELP);  // a shared cursor: never destroyed
  SetCapture(dialog);
  SetCursor(helpCursor);
  MSG message{};
  while (GetCapture() == dialog) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(static_cast<int>(message.wParam));  // for the program's own loop
      break;
    }
    if (got == -1) break;
    switch (message.message) {
      case WM_LBUTTONDOWN: {
        // With the capture, the click comes to the dialog in its client coordinates, also
        // where it fell outside the dialog.
        ReleaseCapture();
        POINT point{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
        if (message.hwnd != dialog) MapWindowPoints(message.hwnd, dialog, &point, 1);
        RECT client{};
        GetClientRect(dialog, &client);
        if (!PtInRect(&client, point)) return;
        HWND control = ChildWindowFromPointEx(dialog, point, CWP_SKIPINVISIBLE);
        if (control == nullptr || control == dialog) return;
        ClientToScreen(dialog, &point);
        SendHelpFor(dialog, control, point);
        return;
      }
      case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
      case WM_NCLBUTTONDOWN: case WM_NCRBUTTONDOWN: case WM_NCMBUTTONDOWN:
        ReleaseCapture();
        return;
      case WM_KEYDOWN: case WM_SYSKEYDOWN:
        if (message.wParam == VK_ESCAPE) ReleaseCapture();
        break;  // other keys do nothing while a control is being picked
      case WM_MOUSEMOVE: case WM_SETCURSOR:
        SetCursor(helpCursor);
        break;
      case WM_KEYUP: case WM_SYSKEYUP: case WM_CHAR: case WM_SYSCHAR: case WM_LBUTTONUP:
        break;
      default:
        DispatchMessageW(&message);
        break;
    }
  }
}
