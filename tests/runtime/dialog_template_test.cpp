/*
 * Tests the conversion of compact dialog templates into the UTF-16 layout that Windows takes; in
 * the compact form strings are UTF-8 and an ordinal is a 0xFF byte plus a 16-bit value.
 * measure_compact_template reports the widened size first, and widen_compact_template then fills a
 * buffer of that size. widen_exact_template_fixed converts a template that is already aligned into
 * a fixed buffer of kDialogTemplateBufferSize bytes. Bytes writes input and expected streams
 * alike, and the last test opens a widened template with CreateDialogIndirectParamW.
 */
#include "runtime/dialog_template.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Builds byte streams for templates in a readable way.
struct Bytes {
  std::vector<std::uint8_t> b;
  Bytes& u8(std::uint8_t v) {
    b.push_back(v);
    return *this;
  }
  // Little-endian: 0x1234 is written as 0x34 then 0x12.
  Bytes& u16(std::uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
  Bytes& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  Bytes& text(const std::string& s) {
    for (char c : s) u8(static_cast<std::uint8_t>(c));
    return u8(0);
  }
  Bytes& wtext(const std::u16string& s) {
    for (char16_t c : s) u16(c);
    return u16(0);
  }
  Bytes& ordinal(std::uint16_t v) { return u8(0xFF).u16(v); }
  // An 18-byte header: style, extended style 0, item count, then x, y, cx and cy.
  Bytes& header(std::uint32_t style, std::uint16_t items) {
    return u32(style).u32(0).u16(items).u16(1).u16(2).u16(100).u16(50);
  }
  Bytes& item(std::uint16_t id) { return u32(0x50000000).u32(0).u16(5).u16(6).u16(40).u16(12).u16(id); }
  // Widened blocks start on 4-byte boundaries, so the expected streams pad after each one.
  Bytes& pad() {
    while (b.size() % 4) u8(0);
    return *this;
  }
};

INT_PTR CALLBACK ignore_messages(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Widens into 32-bit words, one word more than measured, all filled with 0xCDCDCDCD; that extra
// word must survive, which proves the widener stays within the size it reported. On a measure
// failure this returns an empty vector and puts the code in *code.
std::vector<std::uint8_t> widen(const Bytes& compact, FailureCode* code = nullptr) {
  std::uint32_t size = 0;
  const FailureCode measured = measure_compact_template(compact.b.data(), &size);
  if (code) *code = measured;
  if (is_failure(measured)) return {};
  std::vector<std::uint32_t> aligned(size / 4 + 1, 0xCDCDCDCD);
  widen_compact_template(compact.b.data(), aligned.data());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(aligned.data());
  EXPECT_EQ(aligned[size / 4], 0xCDCDCDCDu) << "wrote past the measured size";
  return std::vector<std::uint8_t>(bytes, bytes + size);
}

// Compact: 18 header bytes and three 1-byte empty strings, 21 in all. Widened, each empty string
// becomes a 2-byte zero: 18 + 6 = 24, already aligned.
TEST(CompactTemplate, EmptyHeaderWidensTo24Bytes) {
  Bytes compact;
  compact.header(0, 0).text("").text("").text("");
  Bytes expected;
  expected.header(0, 0).u16(0).u16(0).u16(0).pad();
  EXPECT_EQ(widen(compact), expected.b);
  EXPECT_EQ(expected.b.size(), 24u);
}

TEST(CompactTemplate, OrdinalsFontAndItemsWidenByteForByte) {
  Bytes compact;
  // DS_SETFONT puts a point size and a face name after the title; the two UTF-8 bytes of é become
  // the single unit U+00E9.
  compact.header(DS_SETFONT, 3).ordinal(0x65).text("b").text("T\xC3\xA9").u16(10).text("Arial");
  // Each item ends with a creation-data word that counts itself: 0 and 2 carry no data, and item
  // 3's 6 is the word plus its 4 bytes.
  compact.item(1).ordinal(0x80).text("OK").u16(0);               // button, no data
  compact.item(2).text("Edit").ordinal(7).u16(2);                // named class, resource title, empty data
  compact.item(3).ordinal(0x82).text("").u16(6).u32(0x04030201); // static with 4 data bytes

  Bytes expected;
  expected.header(DS_SETFONT, 3).u16(0xFFFF).u16(0x65).wtext(u"b").wtext(u"T\u00E9").u16(10).wtext(u"Arial").pad();
  expected.item(1).u16(0xFFFF).u16(0x80).wtext(u"OK").u16(0).pad();
  expected.item(2).wtext(u"Edit").u16(0xFFFF).u16(7).u16(2).pad();
  expected.item(3).u16(0xFFFF).u16(0x82).wtext(u"").u16(6).u32(0x04030201).pad();
  EXPECT_EQ(widen(compact), expected.b);
}

// A lone 0xC0 0x80 is an overlong encoding and a lone 0x80 a stray continuation byte; a null
// template measures as success with size 0.
TEST(CompactTemplate, MeasureRefusals) {
  struct Case {
    const char* name;
    Bytes compact;
    FailureCode expected;
  };
  Case cases[] = {
      {"creation-data size 1", Bytes().header(0, 1).text("").text("").text("").item(1).ordinal(0x80).text("").u16(1),
       kFailTemplateDataSizeOne},
      {"invalid UTF-8 title", Bytes().header(0, 0).text("").text("").text("\xC0\x80"), kFailMeasureInvalidUtf8},
      {"invalid UTF-8 item text", Bytes().header(0, 1).text("").text("").text("").item(1).ordinal(0x80).text("\x80").u16(0),
       kFailMeasureInvalidUtf8},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint32_t size = 7;
    EXPECT_EQ(measure_compact_template(c.compact.b.data(), &size), c.expected);
  }
  std::uint32_t size = 7;
  EXPECT_EQ(measure_compact_template(nullptr, &size), kSuccess);
  EXPECT_EQ(size, 0u);
}

// An exact-layout template: header, menu and class words, UTF-8 title,
// aligned items with 16-bit class words.
Bytes exact_template(const std::string& title, const std::string& item_text) {
  Bytes t;
  // Menu and class are already 16-bit zero words and the item class a 0xFFFF ordinal, but the
  // title and the item text stay UTF-8.
  t.header(0, 1).u16(0).u16(0).text(title).pad();
  t.item(9).u16(0xFFFF).u16(0x82).text(item_text).u16(0x1234).pad();
  return t;
}

TEST(ExactTemplate, WidensWithZeroCreationData) {
  Bytes source = exact_template("Ab", "x\xC3\xA9");
  Bytes expected;
  expected.header(0, 1).u16(0).u16(0).wtext(u"Ab").pad();
  // The source's data word 0x1234 comes out as 0: the widened item carries no creation data.
  expected.item(9).u16(0xFFFF).u16(0x82).wtext(u"x\u00E9").u16(0).pad();
  std::vector<std::uint32_t> buffer(kDialogTemplateBufferSize / 4);
  const void* argument = source.b.data();
  ASSERT_EQ(widen_exact_template_fixed(&argument, buffer.data()), kSuccess);
  // On success the caller's pointer is redirected to the filled buffer.
  EXPECT_EQ(argument, buffer.data());
  EXPECT_EQ(std::memcmp(buffer.data(), expected.b.data(), expected.b.size()), 0);
}

TEST(ExactTemplate, ExactFitWidensAndOneMoreFails) {
  // Widened: 22 header bytes and a 2-character title make 28; the item takes
  // 22 bytes, its text, and the 2-byte data word. The text gets
  // 0x6000 - 28 - 24 = 0x5FCC bytes: 0x2FE6 units with its terminator.
  const std::string fits(0x2FE5, 'a');
  std::vector<std::uint32_t> buffer(kDialogTemplateBufferSize / 4);
  Bytes ok = exact_template("Ab", fits);
  const void* argument = ok.b.data();
  EXPECT_EQ(widen_exact_template_fixed(&argument, buffer.data()), kSuccess);
  Bytes too_big = exact_template("Ab", fits + "a");
  argument = too_big.b.data();
  EXPECT_EQ(widen_exact_template_fixed(&argument, buffer.data()), kFailUtf16OutputFull);
  // A lead byte of 0xE0 needs a second byte of at least 0xA0, so this title is refused even though
  // the item text would fit.
  Bytes bad = exact_template("\xE0\x9F\xBF", "x");
  argument = bad.b.data();
  EXPECT_EQ(widen_exact_template_fixed(&argument, buffer.data()), kFailInvalidUtf8);
  const void* null_argument = nullptr;
  EXPECT_EQ(widen_exact_template_fixed(&null_argument, buffer.data()), kSuccess);
  EXPECT_EQ(null_argument, nullptr);
}

TEST(CompactTemplate, OpensAsARealDialogWithItsUtf8Title) {
  Bytes compact;
  compact.header(WS_POPUP | WS_CAPTION | DS_SETFONT, 1).text("").text("").text("Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC").u16(10).text("Arial");
  compact.item(100).ordinal(0x82).text("Hello").u16(0);
  std::uint32_t size = 0;
  ASSERT_EQ(measure_compact_template(compact.b.data(), &size), kSuccess);
  // Exactly the measured words; the 32-bit element type keeps the template 4-byte aligned for
  // CreateDialogIndirectParamW.
  std::vector<std::uint32_t> widened(size / 4);
  widen_compact_template(compact.b.data(), widened.data());
  HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                           reinterpret_cast<LPCDLGTEMPLATEW>(widened.data()), nullptr,
                                           ignore_messages, 0);
  ASSERT_NE(dialog, nullptr);
  wchar_t title[32] = {};
  GetWindowTextW(dialog, title, 32);
  EXPECT_EQ(std::wstring(title), std::wstring(L"Gr\u00F6\u00DFe \u20AC"));
  wchar_t label[16] = {};
  GetDlgItemTextW(dialog, 100, label, 16);
  EXPECT_EQ(std::wstring(label), L"Hello");
  DestroyWindow(dialog);
}

}  // namespace
