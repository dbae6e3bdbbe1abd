// key_faces_e2e_test.cpp: the program's resources show the faces of the core's key table: the
// string table holds each owner-drawn key's face under the row's text id (the text the window
// draws), and every key of either layout is a control of its row's kind with the row's face.
#include <string>

#include "e2e_fixture.h"
#include "key_table.h"

namespace {

std::wstring WideFace(std::u16string_view face) { return std::wstring(face.begin(), face.end()); }

// tesmo.exe loaded as data, for its resources: nothing of it runs.
class ProgramResources {
 public:
  explicit ProgramResources(const std::wstring& path)
      : module_(LoadLibraryExW(path.c_str(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  ~ProgramResources() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  ProgramResources(const ProgramResources&) = delete;
  ProgramResources& operator=(const ProgramResources&) = delete;
  HMODULE Module() const { return module_; }
  // String-table text `id`, empty when there is none.
  std::wstring Text(int id) const {
    wchar_t text[256] = L"";
    const int length = LoadStringW(module_, static_cast<UINT>(id), text, 256);
    return std::wstring(text, static_cast<size_t>(length > 0 ? length : 0));
  }

 private:
  HMODULE module_;
};

class KeyFacesTest : public E2eTest {};

TEST_F(KeyFacesTest, TheStringTableHoldsTheFaceOfEveryDrawnKey) {
  const ProgramResources program(Config().tesmoPath);
  ASSERT_NE(program.Module(), nullptr) << "tesmo.exe cannot be read: " << GetLastError();
  int drawnKeys = 0;
  for (const KeyRow& row : kKeyRows) {
    if (!row.OwnerDrawn()) continue;
    ++drawnKeys;
    EXPECT_EQ(Utf8(program.Text(row.faceTextId)), Utf8(WideFace(row.face)))
        << row.name << ", text " << row.faceTextId;
  }
  EXPECT_EQ(drawnKeys, 60);
}

bool IsOwnerDrawnButton(HWND control) {
  wchar_t className[16] = L"";
  GetClassNameW(control, className, 16);
  const LONG style = GetWindowLongW(control, GWL_STYLE);
  return lstrcmpiW(className, L"Button") == 0 && (style & BS_TYPEMASK) == BS_OWNERDRAW;
}

bool IsCheckBox(HWND control) {
  const LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
  return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX;
}

std::wstring WindowText(HWND window) {
  wchar_t text[64] = L"";
  const int length = GetWindowTextW(window, text, 64);
  return std::wstring(text, static_cast<size_t>(length > 0 ? length : 0));
}

// Every owner-drawn button of the main window is a key the table draws, captioned with the
// row's face; the Inv and Hyp check boxes have rows as well, without a drawn face. Returns how
// many owner-drawn keys there were.
int ExpectKeysOfTheTable(HWND main) {
  int drawnKeys = 0;
  for (HWND control = GetWindow(main, GW_CHILD); control != nullptr;
       control = GetWindow(control, GW_HWNDNEXT)) {
    const int id = GetDlgCtrlID(control);
    const KeyRow* row = KeyRowOf(id);
    if (IsOwnerDrawnButton(control)) {
      ++drawnKeys;
      if (row == nullptr) {
        ADD_FAILURE() << "an owner-drawn key without a row: control " << id;
        continue;
      }
      EXPECT_TRUE(row->OwnerDrawn()) << row->name << " is drawn but its row has no face text";
      EXPECT_EQ(Utf8(WindowText(control)), Utf8(WideFace(row->face))) << row->name;
    } else if (row != nullptr && row->group == KeyGroup::kModifier) {
      EXPECT_TRUE(IsCheckBox(control)) << row->name;
      EXPECT_EQ(Utf8(WindowText(control)), Utf8(WideFace(row->face))) << row->name;
    }
  }
  return drawnKeys;
}

TEST_F(KeyFacesTest, EveryKeyOfTheScientificLayoutIsARowOfTheKeyTable) {
  Launch(Layout::kScientific);
  const HWND main = app.WaitMain();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(ExpectKeysOfTheTable(main), 58);  // all but sqrt and %
}

TEST_F(KeyFacesTest, EveryKeyOfTheStandardLayoutIsARowOfTheKeyTable) {
  Launch(Layout::kStandard);
  const HWND main = app.WaitMain();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(ExpectKeysOfTheTable(main), 27);
}

}  // namespace
