// program_file_e2e_test.cpp: tesmo.exe as a file a user installs: the version resource that
// Explorer's properties and installers read, the icon at every size the shell asks for, and
// the program's folder (the build tree's or an unpacked package's) started as it is, with the
// help file beside the program.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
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

// The program's icon, as its resource script numbers it.
constexpr int kProgramIcon = 1;

// The program file opened for its resources only, closed at the end of the scope.
class ProgramResources {
 public:
  explicit ProgramResources(const std::wstring& path)
      : module_(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  ~ProgramResources() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  HMODULE Module() const { return module_; }
  // The bytes of a resource, empty when it is missing.
  std::vector<BYTE> Bytes(const wchar_t* type, int id) const {
    HRSRC resource = FindResourceW(module_, MAKEINTRESOURCEW(id), type);
    if (resource == nullptr) return {};
    const BYTE* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module_, resource)));
    return std::vector<BYTE>(bytes, bytes + SizeofResource(module_, resource));
  }
  // The image of the icon that the system picks for `size` pixels, as LoadImageW picks it.
  std::vector<BYTE> IconImage(int size) const {
    std::vector<BYTE> directory = Bytes(MAKEINTRESOURCEW(14), kProgramIcon);  // RT_GROUP_ICON
    if (directory.empty()) return {};
    const int id = LookupIconIdFromDirectoryEx(directory.data(), TRUE, size, size, LR_DEFAULTCOLOR);
    return id == 0 ? std::vector<BYTE>() : Bytes(MAKEINTRESOURCEW(3), id);  // RT_ICON
  }

 private:
  HMODULE module_;
};

// The colour pixels of an icon, 32-bit, top-down; empty when they cannot be read.
std::vector<DWORD> IconPixels(HICON icon, int size) {
  ICONINFO info{};
  if (icon == nullptr || !GetIconInfo(icon, &info)) return {};
  std::vector<DWORD> pixels(static_cast<size_t>(size) * size);
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof(format.bmiHeader);
  format.bmiHeader.biWidth = size;
  format.bmiHeader.biHeight = -size;
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(nullptr);
  BITMAP bitmap{};
  const bool read = info.hbmColor != nullptr && GetObjectW(info.hbmColor, sizeof bitmap, &bitmap) != 0 &&
                    bitmap.bmWidth == size && bitmap.bmHeight == size &&
                    GetDIBits(screen, info.hbmColor, 0, size, pixels.data(), &format, DIB_RGB_COLORS) == size;
  ReleaseDC(nullptr, screen);
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
  return read ? pixels : std::vector<DWORD>();
}

}  // namespace

// Every size the shell asks for at 100 to 200 percent has an image of its own: 32-bit with an
// alpha channel (antialiased edges, neither only opaque nor only clear), the 256-pixel one a
// PNG with alpha, as Explorer's largest view reads it.
TEST(ProgramFile, TheIconHasA32BitImageWithAlphaOfEachSize) {
  const ProgramResources program(Config().tesmoPath);
  ASSERT_NE(program.Module(), nullptr);
  for (const int size : {16, 20, 24, 32, 40, 48, 64, 256}) {
    SCOPED_TRACE(std::to_string(size) + " pixels");
    const std::vector<BYTE> image = program.IconImage(size);
    ASSERT_GT(image.size(), 40u) << "no icon image for this size";
    if (size == 256) {
      static constexpr BYTE kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
      ASSERT_EQ(std::memcmp(image.data(), kPngSignature, sizeof kPngSignature), 0) << "not a PNG image";
      // IHDR: width and height (big-endian) at 16 and 20, colour type at 25 (6: RGB with alpha).
      auto bigEndian = [&](size_t at) { return (image[at] << 24) | (image[at + 1] << 16) | (image[at + 2] << 8) | image[at + 3]; };
      EXPECT_EQ(bigEndian(16), 256);
      EXPECT_EQ(bigEndian(20), 256);
      EXPECT_EQ(image[25], 6);
      continue;
    }
    BITMAPINFOHEADER header{};
    std::memcpy(&header, image.data(), sizeof header);
    EXPECT_EQ(header.biWidth, size);
    EXPECT_EQ(header.biHeight, 2 * size);  // the colour image and its mask
    EXPECT_EQ(header.biBitCount, 32);
    ASSERT_GE(image.size(), sizeof header + 4u * size * size);
    int partial = 0, clear = 0, opaque = 0;
    for (int pixel = 0; pixel < size * size; ++pixel) {
      const BYTE alpha = image[sizeof header + 4 * pixel + 3];
      (alpha == 0 ? clear : alpha == 255 ? opaque : partial) += 1;
    }
    EXPECT_GT(partial, 0) << "no antialiased edge in the alpha channel";
    EXPECT_GT(clear, 0);
    EXPECT_GT(opaque, size * size / 2);
  }
}

// LoadImageW at 48 and 64 pixels (the large icon at 150 and 200 percent) gives the image made
// for that size, pixel for pixel, not another one scaled: the image the system picks for the
// size is of that size, and the loaded icon is that image unchanged.
TEST(ProgramFile, TheIconLoadsAt48And64PixelsFromTheImageOfThatSize) {
  const ProgramResources program(Config().tesmoPath);
  ASSERT_NE(program.Module(), nullptr);
  for (const int size : {48, 64}) {
    SCOPED_TRACE(std::to_string(size) + " pixels");
    std::vector<BYTE> image = program.IconImage(size);
    ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER header{};
    std::memcpy(&header, image.data(), sizeof header);
    EXPECT_EQ(header.biWidth, size) << "the image picked for this size is not of this size";
    HICON native = CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()), TRUE, 0x00030000,
                                            size, size, LR_DEFAULTCOLOR);
    HICON loaded = static_cast<HICON>(
        LoadImageW(program.Module(), MAKEINTRESOURCEW(kProgramIcon), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    const std::vector<DWORD> nativePixels = IconPixels(native, size);
    const std::vector<DWORD> loadedPixels = IconPixels(loaded, size);
    ASSERT_FALSE(nativePixels.empty());
    ASSERT_FALSE(loadedPixels.empty()) << "LoadImageW gave no icon of " << size << " pixels";
    EXPECT_TRUE(loadedPixels == nativePixels) << "the loaded icon is not the image of its size";
    DestroyIcon(native);
    DestroyIcon(loaded);
  }
}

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
