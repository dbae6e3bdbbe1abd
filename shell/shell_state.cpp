// shell_state.cpp: the shell's state, and the texts and paths every part of the shell asks for.
#include "shell_state.h"

#include <string>
#include <string_view>

ShellState shell;

const wchar_t* ShellText(int textId) {
  static wchar_t empty[1] = {L'\0'};
  if (textId < 0 || textId >= kTextCount || shell.texts[textId] == nullptr) return empty;
  return shell.texts[textId];
}

std::wstring WideText(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

std::wstring PathBesideProgram(const wchar_t* fileName) {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return fileName;  // cannot happen for a running program
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);  // a long path was cut: try again with more room
  }
  const size_t slash = path.find_last_of(L"\\/");
  path.resize(slash == std::wstring::npos ? 0 : slash + 1);
  return path + fileName;
}
