// control_texts.cpp: the main window's control texts, and the hold that keeps only the last one
// of each control.
#include "control_texts.h"

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "shell_state.h"

namespace {

bool holdingTexts = false;
std::vector<std::pair<int32_t, std::wstring>> heldTexts;  // control id, its last text

}  // namespace

void HoldControlTexts() { holdingTexts = true; }

void ReleaseControlTexts() {
  holdingTexts = false;
  for (const auto& [controlId, text] : heldTexts) {
    SetDlgItemTextW(shell.mainWindow, controlId, text.c_str());
  }
  heldTexts.clear();
}

void SetControlTextOfMainWindow(int32_t controlId, std::u16string_view text) {
  if (holdingTexts) {
    for (auto& [heldId, heldText] : heldTexts) {
      if (heldId == controlId) {
        heldText = WideText(text);
        return;
      }
    }
    heldTexts.emplace_back(controlId, WideText(text));
    return;
  }
  SetDlgItemTextW(shell.mainWindow, controlId, WideText(text).c_str());
}
