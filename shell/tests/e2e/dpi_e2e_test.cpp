// dpi_e2e_test.cpp: at 96, 120, 144 and 192 DPI (the session's LogPixels, which Wine reads
// when a program starts) both layouts, the statistics box and the prompt come up with their
// keys scaled to the DPI, every control inside its window and every face inside its control,
// the display showing 32 digits (64 with /P64) without clipping.
#include <cstdio>
#include <string>
#include <vector>

#include "e2e_fixture.h"
#include "tesmo_version.h"

namespace {

constexpr int kDotsPerInch[] = {96, 120, 144, 192};
constexpr wchar_t kBoxCaption[] = L"统计框";
constexpr int kDigit7 = kDigit0 + 7;

// Sets the DPI of the session for the programs started from now on, and puts the previous
// values back when it goes. Wine 8 reads the user's value; the machine's is its fallback.
class SessionDpi {
 public:
  explicit SessionDpi(int dotsPerInch) {
    for (Value& value : values_) {
      DWORD size = sizeof(value.saved);
      value.hadValue = RegGetValueW(value.root, value.path, L"LogPixels", RRF_RT_REG_DWORD, nullptr,
                                    &value.saved, &size) == ERROR_SUCCESS;
      Write(value, static_cast<DWORD>(dotsPerInch));
    }
  }
  ~SessionDpi() {
    for (Value& value : values_) {
      if (value.hadValue) Write(value, value.saved);
      else RegDeleteKeyValueW(value.root, value.path, L"LogPixels");
    }
  }
  SessionDpi(const SessionDpi&) = delete;
  SessionDpi& operator=(const SessionDpi&) = delete;

 private:
  struct Value {
    HKEY root;
    const wchar_t* path;
    DWORD saved = 0;
    bool hadValue = false;
  };
  static void Write(const Value& value, DWORD dotsPerInch) {
    RegSetKeyValueW(value.root, value.path, L"LogPixels", REG_DWORD, &dotsPerInch, sizeof(dotsPerInch));
  }
  Value values_[2] = {
      {HKEY_CURRENT_USER, L"Control Panel\\Desktop"},
      {HKEY_LOCAL_MACHINE, L"System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts"},
  };
};

// The dialogs' font (宋体 9 pt, through the prefix's replacement) as the program gets it at
// `dotsPerInch`, selected into a memory device context for measuring texts.
class DialogFontAt {
 public:
  explicit DialogFontAt(int dotsPerInch)
      : dc_(CreateCompatibleDC(nullptr)),
        font_(CreateFontW(-MulDiv(9, dotsPerInch, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                          GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          DEFAULT_PITCH, L"宋体")),
        old_(SelectObject(dc_, font_)) {}
  ~DialogFontAt() {
    SelectObject(dc_, old_);
    DeleteObject(font_);
    DeleteDC(dc_);
  }
  DialogFontAt(const DialogFontAt&) = delete;
  DialogFontAt& operator=(const DialogFontAt&) = delete;
  SIZE Extent(const std::wstring& text) const {
    SIZE size{};
    GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
  }

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ old_;
};

std::wstring WindowText(HWND window) {
  wchar_t text[256] = L"";
  GetWindowTextW(window, text, 256);
  std::wstring face = text;
  // An ampersand marks the mnemonic and takes no room.
  for (size_t at = face.find(L'&'); at != std::wstring::npos; at = face.find(L'&', at)) face.erase(at, 1);
  return face;
}

RECT ScreenRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

RECT ClientScreenRect(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

std::string Describe(const RECT& rect) {
  char text[64] = "";
  std::snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld)", rect.left, rect.top, rect.right, rect.bottom);
  return text;
}

// Every visible control of `window` lies inside its client area, the window on the screen, and
// every face fits its control: a key's within its raised edges, a check box's or a radio
// button's beside its box, a button's within its frame.
void ExpectAllVisible(HWND window, int dotsPerInch) {
  const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  EXPECT_TRUE(Inside(ScreenRect(window), screen)) << "window " << Describe(ScreenRect(window)) << " leaves the screen";
  const RECT client = ClientScreenRect(window);
  const DialogFontAt font(dotsPerInch);
  const int edgePixels = 2 * GetSystemMetrics(SM_CXEDGE);
  const int checkBoxPixels = MulDiv(16, dotsPerInch, 96);  // the box and the gap after it
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    const int id = GetDlgCtrlID(child);
    const RECT rect = ScreenRect(child);
    EXPECT_TRUE(Inside(rect, client)) << "control " << id << " " << Describe(rect) << " outside the client area "
                                      << Describe(client);
    wchar_t className[32] = L"";
    GetClassNameW(child, className, 32);
    if (lstrcmpiW(className, L"Button") != 0) continue;
    const std::wstring face = WindowText(child);
    if (face.empty()) continue;
    const LONG style = GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK;
    if (style == BS_GROUPBOX) continue;
    const bool boxed = style == BS_AUTOCHECKBOX || style == BS_CHECKBOX || style == BS_RADIOBUTTON ||
                       style == BS_AUTORADIOBUTTON;
    const SIZE extent = font.Extent(face);
    const int room = (rect.right - rect.left) - (boxed ? checkBoxPixels : edgePixels);
    EXPECT_LE(extent.cx, room) << "the face \"" << Utf8(face) << "\" of control " << id << " is cut";
    EXPECT_LE(extent.cy, rect.bottom - rect.top) << "the face \"" << Utf8(face) << "\" of control " << id
                                                 << " is cut";
  }
}

// The digit whose runs are widest in the dialogs' font at `dotsPerInch`, among 1 to 8.
char WidestDigit(int dotsPerInch) {
  const DialogFontAt font(dotsPerInch);
  char widest = '1';
  LONG widestPixels = 0;
  for (char digit = '1'; digit <= '8'; ++digit) {
    const LONG pixels = font.Extent(std::wstring(64, static_cast<wchar_t>(digit))).cx;
    if (pixels > widestPixels) widestPixels = pixels, widest = digit;
  }
  return widest;
}

// The widest line of `digitCount` digits: -d/9 = -0.ddd...d, sign, leading zero and every
// digit shown, fits inside the display.
void ExpectWidestLineFits(const TesmoSession& app, int digitCount, int dotsPerInch) {
  const char digit = WidestDigit(dotsPerInch);
  app.ClickKeys(std::string(1, digit) + "/9=");
  app.Click(kSign);
  const std::string start = "-0." + std::string(static_cast<size_t>(digitCount) - 1, digit);
  ASSERT_TRUE(WaitUntil([&] {
    const std::string shown = app.Shown();
    return shown.size() == start.size() + 1 && shown.rfind(start, 0) == 0;
  })) << "display shows \"" << app.Display() << "\", expected " << start << "?";
  RECT client{};
  GetClientRect(app.Control(kDisplay), &client);
  const SIZE extent = DialogFontAt(dotsPerInch).Extent(Wide(app.Display()));
  EXPECT_LE(extent.cx, client.right) << "\"" << app.Display() << "\" is " << extent.cx
                                     << " pixels in a display of " << client.right;
  EXPECT_LE(extent.cy, client.bottom);
}

SIZE KeySize(const TesmoSession& app) {
  const RECT key = ScreenRect(app.Control(kDigit7));
  return {key.right - key.left, key.bottom - key.top};
}

class DpiTest : public E2eTest {
 protected:
  // Opens the statistics box and checks it; returns it.
  HWND CheckStatisticsBox(int dotsPerInch) {
    app.Click(kSta);
    HWND box = nullptr;
    EXPECT_TRUE(WaitUntil([&] { return (box = app.FindDialog(kBoxCaption)) != nullptr; })) << "no statistics box";
    if (box != nullptr) ExpectAllVisible(box, dotsPerInch);
    return box;
  }
};

// The manifest the loader reads from tesmo.exe declares the program system-aware. Wine draws
// even an unaware program at the session's DPI, so the sizes below cannot show it; Windows
// would stretch an unaware program's 96-DPI picture into a blur.
TEST(DpiManifestTest, ProgramDeclaresSystemDpiAwareness) {
  HMODULE program = LoadLibraryExW(Config().tesmoPath.c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(program, nullptr);
  HRSRC resource = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
  ASSERT_NE(resource, nullptr) << "no application manifest";
  const char* bytes = static_cast<const char*>(LockResource(LoadResource(program, resource)));
  const std::string manifest(bytes, SizeofResource(program, resource));
  FreeLibrary(program);
  const std::string version = std::string("version=\"") + TESMO_VERSION_TEXT + ".0\"";
  for (const std::string& declaration : std::vector<std::string>{
           "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true</dpiAware>",
           "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">system</dpiAwareness>",
           "<requestedExecutionLevel level=\"asInvoker\"",
           "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",  // Windows 10 and 11
           version}) {
    EXPECT_NE(manifest.find(declaration), std::string::npos) << "the manifest lacks " << declaration;
  }
}

// Key sizes at each DPI, which the 96-DPI size times DPI/96 predicts within the rounding of
// font sizes and dialog base units (a tenth), and every control and the widest display lines
// visible. Pictures of each window at each DPI: dpiNNN-*.png.
TEST_F(DpiTest, BothLayoutsAndTheStatisticsBoxScaleWithTheSessionDpi) {
  SIZE keyAt96{};
  for (const int dotsPerInch : kDotsPerInch) {
    SCOPED_TRACE(std::to_string(dotsPerInch) + " DPI");
    const SessionDpi session(dotsPerInch);
    const std::string prefix = "dpi" + std::to_string(dotsPerInch) + "-";

    Launch(Layout::kScientific);
    const SIZE key = KeySize(app);
    if (dotsPerInch == 96) keyAt96 = key;
    std::printf("[ MEASURED ] %d DPI: key %ldx%ld pixels\n", dotsPerInch, key.cx, key.cy);
    for (const auto& [measured, at96] : {std::pair{key.cx, keyAt96.cx}, std::pair{key.cy, keyAt96.cy}}) {
      const double expected = at96 * dotsPerInch / 96.0;
      EXPECT_NEAR(measured, expected, expected / 10) << "key side at " << dotsPerInch << " DPI";
    }
    ExpectAllVisible(app.Main(), dotsPerInch);
    ExpectWidestLineFits(app, 32, dotsPerInch);
    EXPECT_TRUE(app.Screenshot(prefix + "scientific"));
    CheckStatisticsBox(dotsPerInch);
    EXPECT_TRUE(app.Screenshot(prefix + "statistics"));
    ASSERT_TRUE(app.Close());

    // The widened display line of 64 digits.
    Launch(Layout::kScientific, L"/P64");
    ExpectAllVisible(app.Main(), dotsPerInch);
    ExpectWidestLineFits(app, 64, dotsPerInch);
    EXPECT_TRUE(app.Screenshot(prefix + "scientific-p64"));
    ASSERT_TRUE(app.Close());

    Launch(Layout::kStandard);
    const SIZE standardKey = KeySize(app);
    EXPECT_EQ(standardKey.cx, key.cx) << "the layouts' keys differ in width";
    ExpectAllVisible(app.Main(), dotsPerInch);
    ExpectWidestLineFits(app, 32, dotsPerInch);
    EXPECT_TRUE(app.Screenshot(prefix + "standard"));
    ASSERT_TRUE(app.Close());
  }
}

// The prompt, placed from the main window by offsets that scale with the DPI like the rest, and
// laid out in full, at each DPI (10 s each).
TEST_F(DpiTest, PromptIsPlacedAndLaidOutToScaleAtEachDpi) {
  for (const int dotsPerInch : kDotsPerInch) {
    SCOPED_TRACE(std::to_string(dotsPerInch) + " DPI");
    const SessionDpi session(dotsPerInch);
    Launch();
    PrepareLongComputation(app);
    app.PostClick(kLongComputation);
    HWND prompt = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (prompt = app.FindDialog(L"Tesmo")) != nullptr; }, 40000))
        << "no prompt within 40 s";
    const RECT promptRect = ScreenRect(prompt);
    const RECT mainRect = ScreenRect(app.Main());
    const RECT displayRect = ScreenRect(app.Control(kDisplay));
    EXPECT_EQ(promptRect.left, mainRect.left + MulDiv(15, dotsPerInch, 96));
    EXPECT_EQ(promptRect.top, displayRect.bottom + MulDiv(40, dotsPerInch, 96));
    ExpectAllVisible(prompt, dotsPerInch);
    EXPECT_TRUE(app.Screenshot("dpi" + std::to_string(dotsPerInch) + "-prompt"));
    PostMessageW(GetDlgItem(prompt, kPromptStop), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return app.Shown() == "操作已取消。"; }, 60000)) << app.Display();
    ASSERT_TRUE(app.Close());
  }
}

}  // namespace
