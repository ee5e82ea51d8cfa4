// The Clipboard command of the real quorlax.exe: the metafile picture read
// back and played in this process against the drawing area on the screen,
// and a window without a drawing area, which leaves the clipboard alone.
#include <gtest/gtest.h>

#include <string>

#include "program_driver.h"

namespace {

constexpr int kMenuClipboard = 9;
constexpr char kStillGraph[] = "graph3d.view := textbook\r\ngraph3d( x^2 + 2*y^2 - z^2 = 1 )\r\n";

struct ClipboardPicture {
  bool present = false;
  METAFILEPICT header{};
  Screenshot played;  // at the size asked for
};

// The clipboard's CF_METAFILEPICT, played at width x height into a 32-bit
// bitmap as a program that pastes it at that size would.
ClipboardPicture read_clipboard_picture(int width, int height) {
  ClipboardPicture picture;
  if (!OpenClipboard(nullptr)) return picture;
  const HANDLE data = GetClipboardData(CF_METAFILEPICT);
  const auto* locked = data == nullptr ? nullptr : static_cast<const METAFILEPICT*>(GlobalLock(data));
  if (locked != nullptr) {
    picture.present = true;
    picture.header = *locked;
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetViewportExtEx(dc, width, height, nullptr);
    PlayMetaFile(dc, locked->hMF);
    GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    picture.played.width = width;
    picture.played.height = height;
    picture.played.pixels.assign(first, first + static_cast<std::size_t>(width) * height);
    for (std::uint32_t& pixel : picture.played.pixels) pixel &= 0xFFFFFF;
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
    GlobalUnlock(data);
  }
  CloseClipboard();
  return picture;
}

// Clipboard, then OK.
void copy_picture(const RunningProgram& program) {
  program.command(kMenuClipboard);
  const HWND dialog = program.wait_for_dialog("Quorlax Clipboard", IDCANCEL);
  ASSERT_NE(dialog, nullptr);
  click(dialog, IDOK);
  ASSERT_TRUE(wait_until_closed(dialog));
}

TEST(ClipboardProgram, OkPutsTheDrawingAreaOnTheClipboardAsAMetafilePicture) {
  ScratchFolder folder("clipboard");
  RunningProgram program(quoted(folder.write("still.qlx", kStillGraph)));
  ASSERT_TRUE(program.started());
  const Screenshot screen = program.settled_drawing_area();
  set_clipboard_text("replaced");
  ASSERT_NO_FATAL_FAILURE(copy_picture(program));

  // The drawing area's bottom row is the row below the last one shown: the
  // status bar covers it on the screen.
  const int width = screen.width;
  const int height = screen.height + 1;
  ClipboardPicture picture;
  for (int tries = 0; tries < 100 && !picture.present; ++tries, Sleep(50)) {
    picture = read_clipboard_picture(width, height);
  }
  ASSERT_TRUE(picture.present);
  EXPECT_EQ(picture.header.mm, MM_ANISOTROPIC);
  // The drawing area's size in 0.01 mm, as the screen's MM_HIMETRIC gives it.
  const HDC screen_dc = GetDC(nullptr);
  SetMapMode(screen_dc, MM_HIMETRIC);
  POINT size = {width, height};
  DPtoLP(screen_dc, &size, 1);
  SetMapMode(screen_dc, MM_TEXT);
  ReleaseDC(nullptr, screen_dc);
  EXPECT_EQ(picture.header.xExt, size.x);
  EXPECT_EQ(picture.header.yExt, -size.y);
  // Played at that size, the picture is the drawing area, pixel for pixel.
  picture.played.height = screen.height;
  picture.played.pixels.resize(static_cast<std::size_t>(width) * screen.height);
  EXPECT_TRUE(picture.played == screen);
  EXPECT_EQ(clipboard_text(), "");
}

// A window shorter than its status bar has no drawing area: Clipboard then
// leaves the clipboard as it was, and the program goes on.
TEST(ClipboardProgram, WithoutADrawingAreaTheClipboardStaysAsItWas) {
  ScratchFolder folder("no-area");
  RunningProgram program(quoted(folder.write("still.qlx", kStillGraph)));
  ASSERT_TRUE(program.started());
  ShowWindow(program.window(), SW_RESTORE);
  RECT frame, client;
  GetWindowRect(program.window(), &frame);
  GetClientRect(program.window(), &client);
  // Room for the caption and menu, and a client area of 4 pixels.
  const int outside = (frame.bottom - frame.top) - client.bottom;
  SetWindowPos(program.window(), nullptr, 0, 0, 400, outside + 4, SWP_NOZORDER | SWP_NOMOVE);
  set_clipboard_text("kept");
  ASSERT_NO_FATAL_FAILURE(copy_picture(program));
  Sleep(300);
  EXPECT_TRUE(program.running());
  EXPECT_EQ(clipboard_text(), "kept");
}

}  // namespace
