// The Edit dialog's text: the document joined for the edit control (over-long
// documents refused, bytes that are not UTF-8 shown as "_"), and typed text
// read back from a real edit control.
#include "document/edit_text.h"

#include <gtest/gtest.h>

#include <string>

#include "document/document_failures.h"
#include "document_test_support.h"
#include "runtime/dialog_wrappers.h"
#include "runtime/pool_allocator.h"

namespace {

class EditText : public ::testing::Test {
 protected:
  StateBlock* state = create_state_block();
  // The one byte past kEditTextSize holds a '#' guard. It is checked after each call to show that
  // make_edit_text never writes beyond kEditTextSize bytes.
  char buffer[kEditTextSize + 1];

  void SetUp() override { buffer[kEditTextSize] = '#'; }
};

TEST_F(EditText, JoinsTheLinesAndMasksWhatIsNotUtf8) {
  const LineNode* head = list_of(state, {"a := 1 ; \xC3\xA9 \xFF\xC3", Bytes("b\0c", 3), "graph3d( z = a )"});
  ASSERT_EQ(make_edit_text(head, buffer), kSuccess);
  // Trace: \xFF and the lone \xC3 at the end of the first line each become '_', while the
  // well-formed two-byte sequence stays as it is. The NUL inside the second line also becomes '_',
  // so it can't end the string early.
  EXPECT_STREQ(buffer, "a := 1 ; \xC3\xA9 __\r\nb_c\r\ngraph3d( z = a )");
}

TEST_F(EditText, OverLongDocumentIsRefusedBeforeJoining) {
  struct Case {
    Lines lines;
    bool fits;
  };
  const std::string line(0x1000, 'x');
  // Traced limit: 0x8FFF bytes plus the NUL fit, so the joined text with its NUL may take 0x9000
  // bytes. 0x8FFD + 2 for CR LF + 1 for "y" is already 0x9000, and the NUL no longer fits.
  const Case cases[] = {
      {{}, true},
      {{std::string(0x8FFF, 'x')}, true},                    // 0x8FFF bytes and the NUL
      {{std::string(0x8FFE, 'x'), ""}, true},               // empty lines take no CR LF
      {{std::string(0x8FFD, 'x'), "y"}, false},             // the CR LF between does not fit
      {Lines(10, line), false},                              // 40 KB
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.size());
    const LineNode* head = list_of(state, c.lines);
    EXPECT_EQ(document_fits_edit_text(head), c.fits);
    // Set to '?' so the check below proves that a refused document still leaves an empty string in
    // the buffer.
    buffer[0] = '?';
    EXPECT_EQ(make_edit_text(head, buffer), c.fits ? kSuccess : kFailJoinedTextTooLong);
    if (!c.fits) {
      EXPECT_EQ(buffer[0], 0);
    }
    EXPECT_EQ(buffer[kEditTextSize], '#');
  }
}

// A real multi-line edit control (id 100) in a top-level window.
class TypedTextRead : public ::testing::Test {
 protected:
  StateBlock* state = create_state_block();
  HWND parent = nullptr;

  void SetUp() override {
    parent = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 300, 200, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(parent, nullptr);
    // Id 100 is the control id passed to try_set_dlg_item_text and read_typed_text below.
    // ES_MULTILINE lets the control hold CR LF.
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_MULTILINE, 0, 0, 280, 100, parent,
                                reinterpret_cast<HMENU>(100), GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(edit, nullptr);
  }
  void TearDown() override { DestroyWindow(parent); }
};

TEST_F(TypedTextRead, ClassifiesWhatWasTyped) {
  struct Case {
    const char* name;
    std::string text;
    TypedText result;
    Lines lines;
  };
  std::string accented;
  for (int i = 0; i < 0x4800; ++i) accented += "\xC3\xA9";  // 0x9000 bytes in UTF-8
  // Empty lines are dropped, so text made only of line ends counts as kEmpty. kTooLong is judged
  // on the UTF-8 length: 0x4800 two-byte letters are refused, while kEditTextLimit single-byte
  // letters still fit. A CR without LF, or text after 0x1A, makes the text kUnusable.
  const Case cases[] = {
      {"nothing", "", TypedText::kEmpty, {}},
      {"line ends only", "\r\n\r\n", TypedText::kEmpty, {}},
      {"a document", "a := 1\r\n\r\ngraph3d( z = a )", TypedText::kLines, {"a := 1", "graph3d( z = a )"}},
      {"20 KB", std::string(20000, 'x'), TypedText::kLines, {std::string(20000, 'x')}},
      {"the largest", std::string(kEditTextLimit, 'x'), TypedText::kLines, {std::string(kEditTextLimit, 'x')}},
      {"40 KB", std::string(40000, 'x'), TypedText::kTooLong, {}},
      {"too long in UTF-8", accented, TypedText::kTooLong, {}},
      {"text after Ctrl-Z", "a := 1\x1A" "b", TypedText::kUnusable, {}},
      {"a CR without LF", "a := 1\rb", TypedText::kUnusable, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The control's whole text is replaced for every case, so each read sees only that case's
    // text.
    ASSERT_EQ(try_set_dlg_item_text(parent, 100, c.text.c_str()), kSuccess);
    LineNode* head = nullptr;
    EXPECT_EQ(read_typed_text(state, parent, 100, &head), c.result);
    // Only kLines yields lines; the other results must leave head empty.
    EXPECT_EQ(lines_of(head), c.lines);
  }
}

}  // namespace
