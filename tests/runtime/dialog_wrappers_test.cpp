// Dialogs end to end under Wine: a modal dialog from a compact template, an
// item's text read back as UTF-8, the file dialogs and the message box.
#include "runtime/dialog_wrappers.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/user_wrappers.h"

namespace {

// Little-endian byte stream for templates.
struct TemplateBytes {
  std::vector<std::uint8_t> bytes;
  TemplateBytes& u16(std::uint16_t v) {
    bytes.push_back(static_cast<std::uint8_t>(v));
    bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    return *this;
  }
  TemplateBytes& u32(std::uint32_t v) {
    return u16(static_cast<std::uint16_t>(v)).u16(static_cast<std::uint16_t>(v >> 16));
  }
  TemplateBytes& text(const char* utf8) {
    for (const char* p = utf8; *p != 0; ++p) bytes.push_back(static_cast<std::uint8_t>(*p));
    bytes.push_back(0);
    return *this;
  }
  TemplateBytes& ordinal(std::uint16_t v) {
    bytes.push_back(0xFF);
    return u16(v);
  }
  TemplateBytes& align4() {
    while (bytes.size() % 4 != 0) bytes.push_back(0);
    return *this;
  }
};

constexpr std::uint32_t kDialogStyle = DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// A compact template: title "Prüfung €", Arial 10, one edit control (id 100)
// whose text is "ü", with the given creation-data size.
std::vector<std::uint8_t> compact_dialog(std::uint16_t creation_data_size) {
  TemplateBytes t;
  t.u32(kDialogStyle).u32(0).u16(1).u16(10).u16(10).u16(120).u16(60);
  t.text("").text("").text("Pr\xC3\xBC" "fung \xE2\x82\xAC").u16(10).text("Arial");
  t.u32(WS_CHILD | WS_VISIBLE | WS_BORDER).u32(0).u16(5).u16(5).u16(100).u16(12).u16(100);
  t.ordinal(0x0081).text("\xC3\xBC").u16(creation_data_size);
  return t.bytes;
}

struct DialogReport {
  std::wstring title;
  std::string item_text;
  FailureCode item_code = 1;
};

INT_PTR CALLBACK report_and_end(HWND dialog, UINT message, WPARAM, LPARAM lparam) {
  if (message != WM_INITDIALOG) return FALSE;
  auto* report = reinterpret_cast<DialogReport*>(lparam);
  wchar_t title[64] = {};
  GetWindowTextW(dialog, title, 64);
  report->title = title;
  char text[16] = {};
  std::uint32_t written = 0;
  report->item_code = get_dlg_item_text_utf8(dialog, 100, text, sizeof text, &written);
  report->item_text = text;
  EndDialog(dialog, 42);
  return TRUE;
}

TEST(DialogBoxWrapper, CompactTemplateOpensWithItsUtf8Texts) {
  const std::vector<std::uint8_t> compact = compact_dialog(0);
  DialogReport report;
  INT_PTR result = 0;
  ASSERT_EQ(try_dialog_box_indirect_param(GetModuleHandleW(nullptr), compact.data(), nullptr, report_and_end,
                                          reinterpret_cast<LPARAM>(&report), &result),
            kSuccess);
  EXPECT_EQ(result, 42);
  EXPECT_EQ(report.title, L"Pr\u00FCfung \u20AC");
  EXPECT_EQ(report.item_code, kSuccess);
  EXPECT_EQ(report.item_text, "\xC3\xBC");
}

TEST(DialogBoxWrapper, BadTemplateFailsBeforeAnyDialog) {
  const std::vector<std::uint8_t> compact = compact_dialog(1);
  DialogReport report;
  INT_PTR result = 0;
  EXPECT_EQ(try_dialog_box_indirect_param(GetModuleHandleW(nullptr), compact.data(), nullptr, report_and_end,
                                          reinterpret_cast<LPARAM>(&report), &result),
            kFailTemplateDataSizeOne);
  EXPECT_EQ(report.item_code, 1u);  // the procedure never ran
}

// A real edit control (id 100) in a top-level window.
class EditItem : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_ = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 300, 200, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(parent_, nullptr);
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_AUTOHSCROLL, 0, 0, 280, 20,
                                parent_, reinterpret_cast<HMENU>(100), GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(edit, nullptr);
    SendMessageW(edit, EM_SETLIMITTEXT, 0x20000, 0);
  }
  void TearDown() override { DestroyWindow(parent_); }
  HWND parent_ = nullptr;
};

// The Edit dialog's largest document text: 0x8FFF bytes and the terminator.
TEST_F(EditItem, ReadsBackTheLargestDocumentTextWhole) {
  std::string text;
  for (int i = 0; i < 0x800; ++i) text += "\xC3\xA9";  // é: two bytes in UTF-8, one in code page 1252
  text.append(0x8FFF - text.size(), 'x');
  ASSERT_EQ(try_set_dlg_item_text(parent_, 100, text.c_str()), kSuccess);
  std::vector<char> destination(0x9000, '?');
  std::uint32_t written = 0;
  ASSERT_EQ(get_dlg_item_text_utf8(parent_, 100, destination.data(), 0x9000, &written), kSuccess);
  EXPECT_EQ(written, 0x9000u);
  EXPECT_EQ(std::string(destination.data()), text);
}

TEST_F(EditItem, EmptyAndTooLongTextsFail) {
  struct Case {
    std::string text;
    FailureCode expected;
  };
  std::string wide_letters;
  for (int i = 0; i < 0x4800; ++i) wide_letters += "\xC3\xA9";  // 0x9000 bytes in UTF-8
  const Case cases[] = {
      {"", kTagGetDlgItemText},
      {std::string(0x9000, 'x'), kTagGetDlgItemText},
      {std::string(0x10000, 'x'), kTagGetDlgItemText},
      {wide_letters, kFailUtf8OutputFull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    ASSERT_EQ(try_set_dlg_item_text(parent_, 100, c.text.c_str()), kSuccess);
    std::vector<char> destination(0x9000);
    std::uint32_t written = 0;
    EXPECT_EQ(get_dlg_item_text_utf8(parent_, 100, destination.data(), 0x9000, &written), c.expected);
  }
}

// Drives a modal window from a timer of a hidden window, which keeps running
// inside the modal loop: when a "#32770" window of the given title is
// visible, it runs `act` on it once.
class ModalDriver {
 public:
  using Action = void (*)(HWND dialog, ModalDriver* driver);

  ModalDriver(const wchar_t* title, Action act) : title_(title), act_(act) {
    window_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                              nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetTimer(window_, 1, 50, on_timer);
  }
  ~ModalDriver() { DestroyWindow(window_); }

  bool acted = false;
  std::wstring seen_text;   // what the action read from the window
  std::wstring file_name;   // what a file-dialog action types

 private:
  static void CALLBACK on_timer(HWND window, UINT, UINT_PTR id, DWORD) {
    auto* driver = reinterpret_cast<ModalDriver*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    HWND dialog = FindWindowW(L"#32770", driver->title_);
    if (dialog == nullptr || !IsWindowVisible(dialog)) return;
    KillTimer(window, id);
    driver->acted = true;
    driver->act_(dialog, driver);
  }

  const wchar_t* title_;
  Action act_;
  HWND window_ = nullptr;
};

TEST(MessageBoxWrapper, TextAndCaptionReachTheWideFunction) {
  ModalDriver driver(L"Pr\u00FCfung \u4E2D", [](HWND box, ModalDriver* self) {
    wchar_t text[64] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 64);
    self->seen_text = text;
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  int button = 0;
  ASSERT_EQ(try_message_box(nullptr, "Text \xC3\xBC \xE4\xB8\xAD", "Pr\xC3\xBC" "fung \xE4\xB8\xAD", MB_OK, &button),
            kSuccess);
  EXPECT_TRUE(driver.acted);
  EXPECT_EQ(button, IDOK);
  EXPECT_EQ(driver.seen_text, L"Text \u00FC \u4E2D");  // no code page on the way: U+4E2D stays
}

// The file dialogs' settings as the program makes them, with an exact-layout
// child template holding one static text (id 291).
class FileDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dialog browses from the desktop; a prefix whose desktop folder is
    // missing shows a dialog that cannot open anything.
    wchar_t desktop[MAX_PATH];
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, 0, desktop))) {
      GTEST_SKIP() << "the Wine prefix has no desktop folder";
    }
    TemplateBytes t;
    t.u32(0x44000C44).u32(0).u16(1).u16(0).u16(0).u16(240).u16(40).u16(0).u16(0).text("").u16(10).text("Arial");
    t.align4();
    t.u32(WS_CHILD | WS_VISIBLE).u32(0).u16(6).u16(6).u16(228).u16(20).u16(291).u16(0xFFFF).u16(0x0082);
    t.text("Info \xC3\xBC").u16(0).align4();
    child_template_ = t.bytes;

    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder_ = temp;
    chosen_ = folder_ + "Z\xC3\xBCrich.qlx";
    std::wstring wide_path(MAX_PATH, L'\0');
    wide_path.resize(GetTempPathW(MAX_PATH, wide_path.data()));
    wide_chosen_ = wide_path + L"Z\u00FCrich.qlx";
    HANDLE file = CreateFileW(wide_chosen_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);

    file_.assign(0x600, 0);
    settings_ = {};
    settings_.lStructSize = sizeof settings_;
    settings_.hInstance = reinterpret_cast<HINSTANCE>(child_template_.data());
    settings_.lpstrFilter = "Quorlax Files (*.qlx)\0*.qlx\0All Files (*.*)\0*.*\0";
    settings_.nFilterIndex = 1;
    settings_.lpstrFile = file_.data();
    settings_.nMaxFile = 0x600;
    settings_.lpstrTitle = "Quorlax \xC3\x96" "ffnen";  // "Quorlax Öffnen"
    settings_.Flags = OFN_EXPLORER | OFN_ENABLETEMPLATEHANDLE | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST |
                      OFN_HIDEREADONLY;
    settings_.lpstrDefExt = "qlx";
  }
  void TearDown() override {
    if (!wide_chosen_.empty()) DeleteFileW(wide_chosen_.c_str());
  }

  static BOOL CALLBACK find_info_text(HWND child, LPARAM lparam) {
    if (GetDlgCtrlID(child) != 291) return TRUE;
    auto* driver = reinterpret_cast<ModalDriver*>(lparam);
    wchar_t text[32] = {};
    GetWindowTextW(child, text, 32);
    driver->seen_text = text;
    return FALSE;
  }

  std::vector<std::uint8_t> child_template_;  // heap data: aligned as the template needs
  std::string folder_;
  std::string chosen_;
  std::wstring wide_chosen_;
  std::vector<char> file_;
  OPENFILENAME_NT4A settings_;
};

TEST_F(FileDialog, CancelFailsWithTheTagAndLeavesTheFileName) {
  std::strcpy(file_.data(), "before.qlx");
  ModalDriver driver(L"Quorlax \u00D6ffnen", [](HWND dialog, ModalDriver* self) {
    EnumChildWindows(dialog, find_info_text, reinterpret_cast<LPARAM>(self));
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(choose_file_to_open(&settings_), kTagFileDialog);
  EXPECT_TRUE(driver.acted);
  EXPECT_EQ(driver.seen_text, L"Info \u00FC");
  EXPECT_STREQ(file_.data(), "before.qlx");
}

// Types the driver's file name into the name field and presses OK. The name
// field is edt1 or the combo box cmb13, depending on the system.
void type_file_name_and_open(HWND dialog, ModalDriver* self) {
  SetDlgItemTextW(dialog, 0x480, self->file_name.c_str());
  SetDlgItemTextW(dialog, 0x47C, self->file_name.c_str());
  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
}

TEST_F(FileDialog, ChosenNameComesBackAsUtf8) {
  ModalDriver driver(L"Quorlax \u00D6ffnen", type_file_name_and_open);
  driver.file_name = wide_chosen_;
  ASSERT_EQ(choose_file_to_open(&settings_), kSuccess);
  EXPECT_EQ(std::string(file_.data()), chosen_);
}

TEST_F(FileDialog, NameTooLongForTheCallersBufferFails) {
  ModalDriver driver(L"Quorlax \u00D6ffnen", type_file_name_and_open);
  driver.file_name = wide_chosen_;
  settings_.nMaxFile = static_cast<DWORD>(chosen_.size());  // one byte short of the terminator
  EXPECT_EQ(choose_file_to_open(&settings_), kFailUtf8OutputFull);
}

}  // namespace
