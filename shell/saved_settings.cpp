// saved_settings.cpp: the layout and digit grouping, read from and written to win.ini, or kept
// under HKEY_CURRENT_USER\Software\Tesmo where win.ini cannot be written.
//
// The profile calls reach the file win.ini in the Windows folder (its section "SciZarv" is not
// mapped to the registry). On current Windows a standard user cannot write there, nor an
// administrator without elevation, and a 64-bit program, or one with a manifest, gets no file
// virtualisation: the write fails. A setting whose write fails is kept under the registry key
// instead, with the same name and the same text, and at start-up a value found there counts
// before win.ini's. A write to win.ini that succeeds removes the setting from the key (which it
// never creates), so that the key never holds a value older than win.ini's.
#include "saved_settings.h"

#include <windows.h>

#include <cstring>
#include <cwchar>
#include <optional>

namespace {

constexpr wchar_t kSettingsSection[] = L"SciZarv";
constexpr wchar_t kLayoutKey[] = L"layout";
constexpr wchar_t kGroupingKey[] = L"UseSep";
constexpr wchar_t kRegistryKey[] = L"Software\\Tesmo";

// The setting `name` kept under the registry key, read as the profile reads a number: its text
// ("0" or "1" as written here) or a number value; none when absent or unreadable.
std::optional<int> KeptSetting(const wchar_t* name) {
  wchar_t text[32] = {};
  DWORD size = sizeof(text) - sizeof(wchar_t);  // room for the terminator the call adds
  DWORD type = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, kRegistryKey, name, RRF_RT_REG_SZ | RRF_RT_REG_DWORD, &type,
                   text, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  if (type == REG_DWORD) {
    DWORD number = 0;
    std::memcpy(&number, text, sizeof(number));
    return static_cast<int>(number);
  }
  return static_cast<int>(std::wcstol(text, nullptr, 10));
}

// Writes `value` to win.ini; where that fails, to the registry key. A registry write that fails
// as well leaves the setting unsaved: there is nowhere else to keep it, and the program goes on
// with the setting it has.
void SaveSetting(const wchar_t* name, const wchar_t* value) {
  if (WriteProfileStringW(kSettingsSection, name, value)) {
    // Absent (the usual case) or not, the value is gone afterwards; the key stays as it is.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kRegistryKey, name);
    return;
  }
  const DWORD bytes = static_cast<DWORD>((std::wcslen(value) + 1) * sizeof(wchar_t));
  RegSetKeyValueW(HKEY_CURRENT_USER, kRegistryKey, name, REG_SZ, value, bytes);
}

int ReadSetting(const wchar_t* name, int fallback) {
  const std::optional<int> kept = KeptSetting(name);
  return kept ? *kept : static_cast<int>(GetProfileIntW(kSettingsSection, name, fallback));
}

}  // namespace

void ReadSavedSettings() {
  coreSettings.layout = LayoutFromSetting(ReadSetting(kLayoutKey, 1));
  coreSettings.useSeparators = ReadSetting(kGroupingKey, 0) != 0;
}

void SaveLayout(Layout layout) {
  SaveSetting(kLayoutKey, layout == Layout::kScientific ? L"0" : L"1");
}

void SaveDigitGrouping(bool useSeparators) {
  SaveSetting(kGroupingKey, useSeparators ? L"1" : L"0");
}
