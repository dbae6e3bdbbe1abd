// program_file_e2e_test.cpp: tesmo.exe as a file a user installs: the version resource that
// Explorer's properties and installers read, and the program's folder (the build tree's or an
// unpacked package's) started as it is, with the help file beside the program.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "tesmo_version.h"

namespace {

std::wstring Folder(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

// The value at `subBlock` of a version resource, as text; empty when it is missing.
std::wstring VersionText(const std::vector<BYTE>& resource, const wchar_t* subBlock) {
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(resource.data(), subBlock, &value, &length) || length == 0) return L"";
  return std::wstring(static_cast<const wchar_t*>(value));
}

}  // namespace

TEST(ProgramFile, CarriesTheProjectVersionInChineseForExplorerAndInstallers) {
  const std::wstring& program = Config().tesmoPath;
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
  ASSERT_GT(size, 0u) << "tesmo.exe has no version resource";
  std::vector<BYTE> resource(size);
  ASSERT_TRUE(GetFileVersionInfoW(program.c_str(), 0, size, resource.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixedLength = 0;
  ASSERT_TRUE(VerQueryValueW(resource.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedLength));
  ASSERT_GE(fixedLength, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  const DWORD versionHigh = MAKELONG(TESMO_VERSION_MINOR, TESMO_VERSION_MAJOR);
  const DWORD versionLow = MAKELONG(0, TESMO_VERSION_PATCH);
  EXPECT_EQ(fixed->dwFileVersionMS, versionHigh);
  EXPECT_EQ(fixed->dwFileVersionLS, versionLow);
  EXPECT_EQ(fixed->dwProductVersionMS, versionHigh);
  EXPECT_EQ(fixed->dwProductVersionLS, versionLow);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  // One translation: Chinese (simplified, PRC) in UTF-16, under which the texts are found.
  WORD* translation = nullptr;
  UINT translationLength = 0;
  ASSERT_TRUE(VerQueryValueW(resource.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &translationLength));
  ASSERT_EQ(translationLength, 2 * sizeof(WORD));
  EXPECT_EQ(translation[0], 0x0804);
  EXPECT_EQ(translation[1], 1200);

  const std::wstring version = Wide(TESMO_VERSION_TEXT);
  EXPECT_EQ(VersionText(resource, L"\\StringFileInfo\\080404b0\\ProductName"), L"Tesmo");
  EXPECT_EQ(VersionText(resource, L"\\StringFileInfo\\080404b0\\FileVersion"), version);
  EXPECT_EQ(VersionText(resource, L"\\StringFileInfo\\080404b0\\ProductVersion"), version);
  EXPECT_EQ(VersionText(resource, L"\\StringFileInfo\\080404b0\\OriginalFilename"), L"tesmo.exe");
  // Read back as written: a resource compiled in the wrong code page garbles the Chinese.
  EXPECT_EQ(VersionText(resource, L"\\StringFileInfo\\080404b0\\FileDescription"), L"Tesmo 计算器");
}

// The folder as a user gets it: the help file beside the program, which starts with its
// caption, computes and ends cleanly.
TEST_F(E2eTest, ProgramFolderHasTheHelpFileAndTheProgramStartsComputesAndCloses) {
  const std::wstring helpFile = Folder(Config().tesmoPath) + L"\\zarv.chm";
  EXPECT_NE(GetFileAttributesW(helpFile.c_str()), INVALID_FILE_ATTRIBUTES)
      << Utf8(helpFile) << " is missing";
  Launch();
  wchar_t caption[64] = L"";
  GetWindowTextW(app.WaitMain(), caption, 64);
  EXPECT_STREQ(caption, L"Tesmo");
  ASSERT_TRUE(app.Type(L"2*3="));
  EXPECT_SHOWN("6.");
  EXPECT_TRUE(app.Close()) << "the program did not end cleanly with code 0";
}
