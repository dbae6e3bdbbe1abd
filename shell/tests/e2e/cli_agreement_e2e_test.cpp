// cli_agreement_e2e_test.cpp: tesmo-cli and the window type the same keys alike. The same key
// texts go to tesmo-cli.exe on its standard input, one line each, and to tesmo.exe as pastes,
// one each; after every one the window shows what tesmo-cli printed, in both layouts.
#include <string>
#include <vector>

#include "e2e_fixture.h"

namespace {

// tesmo-cli.exe of the same build: the build tree's cli/ beside its shell/.
std::wstring CliPath() {
  std::wstring path = Config().tesmoPath;
  for (int level = 0; level < 2; ++level) {
    const size_t slash = path.find_last_of(L"\\/");
    path = slash == std::wstring::npos ? L"." : path.substr(0, slash);
  }
  return path + L"\\cli\\tesmo-cli.exe";
}

// Closes a handle when it leaves scope.
struct Handle {
  HANDLE value = nullptr;
  Handle() = default;
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { Close(); }
  void Close() {
    if (value != nullptr && value != INVALID_HANDLE_VALUE) CloseHandle(value);
    value = nullptr;
  }
};

// Runs tesmo-cli.exe with `options` and the `lines` on its standard input; its standard output
// split into lines, or a message in `failure`.
std::vector<std::string> RunCli(const std::wstring& options, const std::vector<std::string>& lines,
                                std::string& failure) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  Handle inputRead, inputWrite, outputRead, outputWrite;
  if (!CreatePipe(&inputRead.value, &inputWrite.value, &inherit, 0) ||
      !CreatePipe(&outputRead.value, &outputWrite.value, &inherit, 0) ||
      !SetHandleInformation(inputWrite.value, HANDLE_FLAG_INHERIT, 0) ||
      !SetHandleInformation(outputRead.value, HANDLE_FLAG_INHERIT, 0)) {
    failure = "cannot make the pipes";
    return {};
  }
  std::wstring commandLine = L"\"" + CliPath() + L"\" " + options;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inputRead.value;
  startup.hStdOutput = outputWrite.value;
  startup.hStdError = outputWrite.value;  // a warning then shows up as a line that differs
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                      nullptr, &startup, &process)) {
    failure = "cannot start " + Utf8(CliPath()) + " (error " + std::to_string(GetLastError()) + ")";
    return {};
  }
  Handle processHandle, threadHandle;
  processHandle.value = process.hProcess;
  threadHandle.value = process.hThread;
  inputRead.Close();
  outputWrite.Close();
  // The input is a few hundred bytes, far below a pipe's buffer: written whole before reading.
  std::string input;
  for (const std::string& line : lines) input += line + "\n";
  DWORD written = 0;
  if (!WriteFile(inputWrite.value, input.data(), static_cast<DWORD>(input.size()), &written, nullptr) ||
      written != input.size()) {
    failure = "cannot write to tesmo-cli";
    return {};
  }
  inputWrite.Close();
  std::string output;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(outputRead.value, buffer, sizeof buffer, &got, nullptr) && got > 0) output.append(buffer, got);
  if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 3);
    failure = "tesmo-cli did not end";
    return {};
  }
  std::vector<std::string> printed;
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    std::string line = output.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    printed.push_back(line);
    start = end + 1;
  }
  return printed;
}

// Each text begins with C ("q"), so that it does not depend on where the one before left the
// number being typed, and ends an error shown by the one before; memory, radix, word size and
// angle unit carry from one to the next, as they do in both programs.
const std::vector<std::string> kScientificTexts = {
    "q200-10%4=",       "q200+10%",       "q200+10%=",      "q17%5=",          "q2+17%5=",         "q2*(3+4)=",
    "q(1+2)*3==",       "q5:m+:r=",       "q:c5+:r=",        "q1/0=",            "q9i@",
    "q2y10=",           "q1hs",           "q30s",            "q:5FF~",           "q:5:2101i<11:9=",
    "q:5:25i<FFFFFFFF=", "q:5:35i<FFFF=", "q:5:45<FF=",      "q:5:<5i<FFFFFFFF=", "q:6:<5i<4294967295=",
    "q:610&12=",        "q123456789*987654321=",
};
const std::vector<std::string> kStandardTexts = {
    "q200+10%", "q200+10%=", "q50*4%=", "q8%", "q1+2*3=", "q5:m+:r=", "q:c9i@",
    "q1/0=",    "q7-3=",     "q:5FF",    "q1.5e3+1=", "q2r",       "q2*(3+4)=", "q1+(2+3)*4=",
};

// What tesmo-cli printed for the texts; the window must show the same after pasting each.
std::vector<std::string> ExpectWindowTypesAsTheCli(TesmoSession& app, bool standard,
                                                   const std::vector<std::string>& texts) {
  std::string failure;
  const std::vector<std::string> printed = RunCli(standard ? L"--standard" : L"", texts, failure);
  EXPECT_TRUE(failure.empty()) << failure;
  EXPECT_EQ(printed.size(), texts.size()) << "tesmo-cli prints one line per text";
  if (printed.size() != texts.size()) return printed;
  for (size_t i = 0; i < texts.size(); ++i) {
    // A paste is refused while an error is shown: a person clicks C first, and the text's own
    // C is then the second.
    app.Click(kClear);
    EXPECT_TRUE(SetClipboardText(Wide(texts[i])));
    // The menu's Paste, sent: it returns once every pasted key has run.
    DWORD_PTR result = 0;
    EXPECT_TRUE(SendMessageTimeoutW(app.WaitMain(), WM_COMMAND, MAKEWPARAM(kPaste, 0), 0, SMTO_NORMAL,
                                    60000, &result));
    EXPECT_TRUE(app.WaitShown(printed[i], 3000))
        << "pasting " << texts[i] << ": the window shows \"" << app.Shown() << "\", tesmo-cli printed \""
        << printed[i] << "\"";
  }
  return printed;
}

TEST_F(E2eTest, CliPrintsWhatTheWindowShowsForTheSameKeysInTheScientificLayout) {
  Launch(Layout::kScientific);
  ExpectWindowTypesAsTheCli(app, false, kScientificTexts);
}

TEST_F(E2eTest, CliPrintsWhatTheWindowShowsForTheSameKeysInTheStandardLayout) {
  Launch(Layout::kStandard);
  const std::vector<std::string> printed = ExpectWindowTypesAsTheCli(app, true, kStandardTexts);
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(printed[0], "20.") << "\"%\" is per cent in the standard layout, not Mod";
}

}  // namespace
