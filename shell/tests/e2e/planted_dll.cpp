// planted_dll.cpp: a stranger's DLL for the DLL-planting test. Copied beside tesmo.exe under
// the name of a DLL that system libraries load, it records each load in planted-loads.log
// in its own folder (its file name and the program that loaded it), then refuses to load, so
// that the program carries on with the system's DLL where it can.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  wchar_t path[MAX_PATH] = L"";
  wchar_t program[MAX_PATH] = L"";
  const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return FALSE;
  wchar_t* name = path;
  for (wchar_t* c = path; *c != L'\0'; ++c) {
    if (*c == L'\\' || *c == L'/') name = c + 1;
  }
  wchar_t line[2 * MAX_PATH + 8] = L"";
  wsprintfW(line, L"%s loaded by %s\r\n", name, program);
  *name = L'\0';
  wchar_t log[MAX_PATH + 32] = L"";
  wsprintfW(log, L"%splanted-loads.log", path);
  // Unchecked: a log that cannot be written leaves the test without its evidence, and the
  // refusal below still shows as a failed load.
  HANDLE file = CreateFileW(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    char bytes[4 * MAX_PATH + 16];
    const int size = WideCharToMultiByte(CP_UTF8, 0, line, -1, bytes, sizeof bytes, nullptr, nullptr);
    DWORD written = 0;
    if (size > 1) WriteFile(file, bytes, static_cast<DWORD>(size - 1), &written, nullptr);
    CloseHandle(file);
  }
  return FALSE;
}
