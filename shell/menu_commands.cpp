// menu_commands.cpp: Copy and Paste through the real clipboard, About, digit grouping, the
// layout switch and help topics; the layout and digit grouping are saved as they change.
#include <windows.h>
#include <shellapi.h>

#include <cstring>
#include <string>
#include <string_view>

#include "control_texts.h"
#include "core.h"
#include "html_help.h"
#include "main_window.h"
#include "menu_commands.h"
#include "paste.h"
#include "resource.h"
#include "saved_settings.h"
#include "shell_state.h"
#include "statistics_box.h"

namespace {

// The first keys of a paste look typed: each flashes its key for 20 ms, as an accelerator does,
// and the display line follows every key. The keys after them run at full speed: no flash, and
// the display line and indicators show their last texts when the paste ends. Flashing every key
// would hold the window for half an hour on a text of 100,000 keys. The first 25 keys cover any
// number a user pastes.
constexpr int kTypedPasteKeys = 25;

class PastePace {
 public:
  PastePace() = default;
  PastePace(const PastePace&) = delete;
  PastePace& operator=(const PastePace&) = delete;
  ~PastePace() {
    if (holding_) ReleaseControlTexts();
  }
  // The high word of the next key's WM_COMMAND: 1, an accelerator's, flashes the key; 0, a
  // menu's, does not.
  WORD NextKey() {
    if (keysSent_++ < kTypedPasteKeys) return 1;
    if (!holding_) {
      HoldControlTexts();
      holding_ = true;
    }
    return 0;
  }

 private:
  int keysSent_ = 0;
  bool holding_ = false;
};

// The display text (without grouping) through the hidden EDIT window onto the clipboard.
void Copy() {
  if (core.entryActive) EntryToText(EngineRadix);
  const bool typedPoint = core.entryActive && core.entry.pointPos != -1;
  const std::u16string text = CopyText(core.displayText, typedPoint, DecimalSeparatorCharacter());
  SetWindowTextW(shell.clipboardEdit, WideText(text).c_str());
  SendMessageW(shell.clipboardEdit, EM_SETSEL, 0, -1);
  SendMessageW(shell.clipboardEdit, WM_CUT, 0, 0);
}

// The clipboard's text (CF_TEXT), copied out, up to its first NUL (where a paste ends anyway);
// empty when the clipboard holds no text. The clipboard is open only for the copy, so that the
// paste that follows, with its long computations and message boxes, never keeps it from other
// programs. False when the clipboard cannot be opened.
bool CopyClipboardText(std::string& text) {
  if (!OpenClipboard(shell.mainWindow)) return false;
  // Closed on every path, an allocation failure of the copy included.
  struct ClipboardCloser {
    ClipboardCloser() = default;
    ClipboardCloser(const ClipboardCloser&) = delete;
    ClipboardCloser& operator=(const ClipboardCloser&) = delete;
    ~ClipboardCloser() { CloseClipboard(); }
  } closer;
  HANDLE data = GetClipboardData(CF_TEXT);
  const char* bytes = data != nullptr ? static_cast<const char*>(GlobalLock(data)) : nullptr;
  if (bytes == nullptr) return true;
  struct DataUnlocker {
    explicit DataUnlocker(HANDLE locked) : data(locked) {}
    DataUnlocker(const DataUnlocker&) = delete;
    DataUnlocker& operator=(const DataUnlocker&) = delete;
    ~DataUnlocker() { GlobalUnlock(data); }
    HANDLE data;
  } unlocker(data);
  text.assign(bytes, strnlen(bytes, GlobalSize(data)));
  return true;
}

// Clipboard text becomes key commands, each sent to the main window as an accelerator would
// be, so that it runs to completion before the next character is read.
void Paste() {
  std::string text;
  if (!CopyClipboardText(text)) {
    MessageBoxW(shell.mainWindow, ShellText(IDS_NO_CLIPBOARD), ShellText(IDS_APP_NAME),
                MB_ICONEXCLAMATION);
    return;
  }
  if (text.empty() || core.errorState) return;
  const PasteSeparators separators{DecimalSeparatorCharacter(), coreSettings.thousandSeparator[0]};
  PastePace pace;
  PasteText(text, separators, [] { return EngineRadix; }, [&pace](int32_t commandId) {
    SendMessageW(shell.mainWindow, WM_COMMAND, MAKEWPARAM(commandId, pace.NextKey()), 0);
    return !core.errorState;
  });
}

void About() {
  HICON icon = LoadIconW(shell.instance, MAKEINTRESOURCEW(IDI_TESMO));
  if (ShellAboutW(shell.mainWindow, ShellText(IDS_APP_NAME), nullptr, icon) == -1) {
    MessageBeep(0);
    MessageBoxW(shell.mainWindow, ShellText(IDS_NO_MEMORY_FOR_DATA), nullptr, MB_ICONERROR);
  }
}

void ToggleDigitGrouping() {
  coreSettings.useSeparators = !coreSettings.useSeparators;
  const UINT check = MF_BYCOMMAND | (coreSettings.useSeparators ? MF_CHECKED : MF_UNCHECKED);
  CheckMenuItem(shell.layoutMenu, CMD_DIGIT_GROUPING, check);
  if (shell.wordSizeMenu != nullptr) CheckMenuItem(shell.wordSizeMenu, CMD_DIGIT_GROUPING, check);
  SaveDigitGrouping(coreSettings.useSeparators);
}

void SwitchLayout(int32_t commandId) {
  const Layout wanted = LayoutOfCommand(commandId);
  if (wanted == coreSettings.layout) return;
  SaveLayout(wanted);
  if (shell.statisticsBox != nullptr && wanted == Layout::kStandard) CloseStatisticsBox();
  coreSettings.layout = wanted;
  BuildLayout(true);
}

}  // namespace

void MenuCommand(int32_t commandId) {
  switch (commandId) {
    case CMD_COPY:
      Copy();
      break;
    case CMD_PASTE:
      Paste();
      break;
    case CMD_ABOUT:
      About();
      break;
    case CMD_DIGIT_GROUPING:
      ToggleDigitGrouping();
      break;
    case CMD_SCIENTIFIC:
    case CMD_STANDARD:
      SwitchLayout(commandId);
      break;
    case CMD_HELP_TOPICS:
      ShowHelpTopics();
      break;
    default:
      break;
  }
}
