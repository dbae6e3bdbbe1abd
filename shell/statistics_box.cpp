// statistics_box.cpp: the statistics box: its list box and count answer the core's statistics
// list, its buttons load, delete and clear values, and its help (F1, "?", the right click)
// goes to WinHelp, or to our own popup without zarv.hlp.
#include "statistics_box.h"

#include <windows.h>

#include <memory>
#include <new>

#include "core.h"
#include "help_contexts.h"
#include "help_pick_mode.h"
#include "html_help.h"
#include "resource.h"
#include "shell_state.h"
#include "statistics_keys.h"

namespace {

// The box's list box (407, not sorted) and count (408).
class BoxListControl : public StatisticsListBox {
 public:
  int AddLine(std::u16string_view text) override {
    const std::wstring line = WideText(text);
    LRESULT index = SendDlgItemMessageW(box_, IDC_STAT_LIST, LB_ADDSTRING, 0,
                                        reinterpret_cast<LPARAM>(line.c_str()));
    if (index == LB_ERR || index == LB_ERRSPACE) {
      GlobalCompact(static_cast<DWORD>(-1));
      index = SendDlgItemMessageW(box_, IDC_STAT_LIST, LB_ADDSTRING, 0,
                                  reinterpret_cast<LPARAM>(line.c_str()));
    }
    return index == LB_ERR || index == LB_ERRSPACE ? -1 : static_cast<int>(index);
  }
  void RemoveLine(int index) override {
    SendDlgItemMessageW(box_, IDC_STAT_LIST, LB_DELETESTRING, index, 0);
  }
  void ClearLines() override { SendDlgItemMessageW(box_, IDC_STAT_LIST, LB_RESETCONTENT, 0, 0); }
  void SelectLine(int index) override {
    SendDlgItemMessageW(box_, IDC_STAT_LIST, LB_SETCURSEL, index, 0);
  }
  int SelectedLine() const override {
    const LRESULT index = SendDlgItemMessageW(box_, IDC_STAT_LIST, LB_GETCURSEL, 0, 0);
    return index == LB_ERR ? -1 : static_cast<int>(index);
  }
  void ShowCount(int count) override { SetDlgItemInt(box_, IDC_STAT_COUNT, count, FALSE); }

  void SetBox(HWND box) { box_ = box; }

 private:
  HWND box_ = nullptr;
};

BoxListControl listControl;
std::unique_ptr<StatisticsList> statisticsList;  // exists while the box is open

void EnableStatisticsKeys(bool enabled) {
  for (const KeyRow& row : kKeyRows) {
    if (!IsStatisticsKey(row.id)) continue;
    HWND key = GetDlgItem(shell.mainWindow, row.id);
    if (key != nullptr) EnableWindow(key, enabled);
  }
}

// "没有足够内存存储数据。" in a message box of the statistics box.
void StatisticsOutOfMemory() {
  MessageBeep(0);
  wchar_t caption[50] = {};
  GetWindowTextW(shell.statisticsBox, caption, 50);
  MessageBoxW(shell.statisticsBox, ShellText(IDS_NO_MEMORY_FOR_DATA), caption, MB_OK);
}

// Load: the selected value onto the display (a beep when there is none); number entry ends.
void LoadSelected() {
  try {
    RationalPtr value = statisticsList->Load();
    if (value) {
      core.currentValue = std::move(value);
    } else {
      MessageBeep(0);
    }
    core.entryActive = false;
    RefreshDisplay();
  } catch (const EngineError& error) {
    ShowError(error.code());
  } catch (const std::bad_alloc&) {
    ShowError(ENGINE_OUT_OF_MEMORY);
  }
  // The next operator is never taken as replacing an earlier one.
  core.lastCommand = CMD_NONE;
}

INT_PTR CALLBACK StatisticsBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      listControl.SetBox(box);
      return TRUE;
    case WM_CLOSE:
      CloseStatisticsBox();
      return TRUE;
    case WM_HELP: {
      const HELPINFO* info = reinterpret_cast<const HELPINFO*>(lParam);
      ContextHelp(GetDlgItem(box, info->iCtrlId), HELP_WM_HELP,
                  reinterpret_cast<ULONG_PTR>(&kStatisticsHelpTable[0]));
      return TRUE;
    }
    case WM_SYSCOMMAND:
      // The caption's "?": handled here, so that it works where the system leaves it alone.
      if ((wParam & 0xFFF0) != SC_CONTEXTHELP) return FALSE;
      PickControlForHelp(box);
      return TRUE;
    case WM_CONTEXTMENU:
      // The right click, or Shift+F10 and the menu key, which open the menu at the focus.
      ContextHelpMenu(PlaceContextMenu(box, reinterpret_cast<HWND>(wParam), lParam),
                      &kStatisticsHelpTable[0]);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDC_STAT_LOAD || (id == IDC_STAT_LIST && HIWORD(wParam) == LBN_DBLCLK)) {
        if (statisticsList) LoadSelected();
        return FALSE;
      }
      switch (id) {
        case IDC_STAT_CD:
          if (!statisticsList || statisticsList->DeleteSelected() == StatisticsStatus::kRefused) {
            MessageBeep(0);
            return FALSE;
          }
          return TRUE;
        case IDC_STAT_CAD:
          if (statisticsList) statisticsList->Clear();
          return TRUE;
        case IDC_STAT_RET:
          SetFocus(shell.mainWindow);
          return TRUE;
        default:
          return FALSE;
      }
    }
    default:
      return FALSE;
  }
}

}  // namespace

void OpenStatisticsBox() {
  if (shell.statisticsBox != nullptr) return;
  shell.statisticsBox = CreateDialogParamW(shell.instance, MAKEINTRESOURCEW(IDD_STATISTICS),
                                           nullptr, StatisticsBoxProc, 0);
  if (shell.statisticsBox == nullptr) return;
  try {
    statisticsList = std::make_unique<StatisticsList>(listControl);
  } catch (const std::bad_alloc&) {
    StatisticsOutOfMemory();
    return;  // the box stays hidden and the keys disabled
  }
  ShowWindow(shell.statisticsBox, SW_SHOWNORMAL);
  EnableStatisticsKeys(true);
}

void CloseStatisticsBox() {
  if (shell.statisticsBox != nullptr) {
    HWND box = shell.statisticsBox;
    shell.statisticsBox = nullptr;
    DestroyWindow(box);
    statisticsList.reset();
    listControl.SetBox(nullptr);
  }
  EnableStatisticsKeys(false);
}

void StatisticsBoxKey(int32_t commandId) {
  if (!statisticsList) return;
  if (commandId == CMD_DAT) {
    const int countBefore = statisticsList->Count();
    StatisticsCommand(*statisticsList, commandId);
    // The list refuses a value only when memory or the list box ran out.
    if (statisticsList->Count() == countBefore && !core.errorState) StatisticsOutOfMemory();
    return;
  }
  StatisticsCommand(*statisticsList, commandId);
}
