// saved_settings.cpp: the layout and digit grouping, read from and written to win.ini.
#include "saved_settings.h"

#include <windows.h>

namespace {

constexpr wchar_t kSettingsSection[] = L"SciZarv";
constexpr wchar_t kLayoutKey[] = L"layout";
constexpr wchar_t kGroupingKey[] = L"UseSep";

}  // namespace

void ReadSavedSettings() {
  coreSettings.layout = LayoutFromSetting(GetProfileIntW(kSettingsSection, kLayoutKey, 1));
  coreSettings.useSeparators = GetProfileIntW(kSettingsSection, kGroupingKey, 0) != 0;
}

void SaveLayout(Layout layout) {
  WriteProfileStringW(kSettingsSection, kLayoutKey, layout == Layout::kScientific ? L"0" : L"1");
}

void SaveDigitGrouping(bool useSeparators) {
  WriteProfileStringW(kSettingsSection, kGroupingKey, useSeparators ? L"1" : L"0");
}
