// The real quorlax.exe under Wine, started and driven from this process.
#include <gtest/gtest.h>

#include <string>

#include "program_driver.h"

namespace {

constexpr char kDefaultGraphLine[] = "graph3d(a*x^2+b*y^2+sin(c*time)=d*z^2)";
// Unlike the default graph, this one has no time term, so its picture can settle for
// settled_drawing_area.
constexpr char kStillGraph[] = "graph3d.view := textbook\r\ngraph3d( x^2 + 2*y^2 - z^2 = 1 )\r\n";
constexpr char kStillGraphLine[] = "graph3d( x^2 + 2*y^2 - z^2 = 1 )";

// Where the welcome screen writes on the default document's black
// background, clear of its graph: its first line at the top left, and
// "Quorlax" at the left halfway down.
bool shows_welcome_screen(const Screenshot& shot) {
  // Both rectangles must carry some drawing. The second is 120 pixels wide and the 60 rows just
  // above half height; for a drawing area 700 tall, that is rows 290 to 350.
  return !shot.is_plain(0, 0, 200, 14) && !shot.is_plain(0, shot.height / 2 - 60, 120, shot.height / 2);
}

// After dismissal, both text areas must be one plain colour while the graph elsewhere goes on
// moving.
bool welcome_area_is_plain(const Screenshot& shot) {
  return shot.is_plain(0, 0, 200, 14) && shot.is_plain(0, shot.height / 2 - 60, 120, shot.height / 2);
}

// Any pixel that differs between two shots taken 400 ms apart counts as animation.
bool animates(const RunningProgram& program) {
  const Screenshot before = program.drawing_area();
  Sleep(400);
  return !(program.drawing_area() == before);
}

TEST(Program, StartsMaximisedWithTheDefaultDocumentAndTheWelcomeScreen) {
  RunningProgram program("");
  ASSERT_TRUE(program.started());
  char title[64] = {};
  GetWindowTextA(program.window(), title, sizeof title);
  EXPECT_EQ(std::string(title), "Quorlax");
  EXPECT_TRUE(IsZoomed(program.window()));
  EXPECT_EQ(program.status_text(0), kDefaultGraphLine);
  EXPECT_EQ(program.status_text(1), "Click on Scrollbar above to activate the scrollbar");
  EXPECT_TRUE(shows_welcome_screen(program.drawing_area()));
  EXPECT_TRUE(animates(program));
  EXPECT_EQ(program.wait_for_exit(0), STILL_ACTIVE);
}

TEST(Program, AnyCommandDismissesTheWelcomeScreen) {
  RunningProgram program("");
  ASSERT_TRUE(program.started());
  // Whatever the command does, the test only requires that the welcome rectangles turn plain and
  // the animation goes on.
  program.post(WM_COMMAND, 13, 0);
  Sleep(300);
  EXPECT_TRUE(welcome_area_is_plain(program.drawing_area()));
  EXPECT_TRUE(animates(program));
}

TEST(Program, MissingDocumentLeavesOnlyTheBackground) {
  // With a document that cannot be found, status part 0 shows the hint, the drawing area stays one
  // colour, and no error dialog appears.
  RunningProgram program("\"C:\\no such folder\\missing.qlx\"");
  ASSERT_TRUE(program.started());
  EXPECT_EQ(program.status_text(0), "Click on Open or Edit above to begin");
  const Screenshot shot = program.settled_drawing_area();
  EXPECT_TRUE(shot.is_plain(0, 0, shot.width, shot.height));
  EXPECT_FALSE(program.shows_dialog());
}

TEST(Program, RelativePathIsFoundFromTheCurrentDirectory) {
  ScratchFolder folder("relative");
  folder.write("still.qlx", kStillGraph);
  // Only the bare name is passed, with the scratch folder as the working directory, so the file is
  // found only by looking in the current directory.
  RunningProgram program("still.qlx", folder.path());
  ASSERT_TRUE(program.started());
  EXPECT_EQ(program.status_text(0), kStillGraphLine);
  const Screenshot shot = program.settled_drawing_area();
  EXPECT_FALSE(shot.is_plain(0, 0, shot.width, shot.height)) << "the graph is drawn";
  EXPECT_TRUE(shot.is_plain(0, 0, 200, 14)) << "no welcome screen";
}

TEST(Program, KeysTurnAndZoomAndHomeGivesTheFirstPictureBack) {
  ScratchFolder folder("home");
  RunningProgram program(quoted(folder.write("still.qlx", kStillGraph)));
  ASSERT_TRUE(program.started());
  const Screenshot first = program.settled_drawing_area();
  // Each key is held for 250 ms so the turn or zoom is large enough to change the picture.
  for (const WPARAM key : {WPARAM{VK_LEFT}, WPARAM{VK_UP}, WPARAM{VK_PRIOR}}) program.press_key(key, 250);
  const Screenshot turned = program.settled_drawing_area();
  EXPECT_FALSE(turned == first);
  program.press_key(VK_HOME, 50);
  // Home must give back the exact pixels of the first settled picture.
  EXPECT_TRUE(program.settled_drawing_area() == first);
}

TEST(Program, HeldArrowKeepsTurning) {
  ScratchFolder folder("held");
  RunningProgram program(quoted(folder.write("still.qlx", kStillGraph)));
  ASSERT_TRUE(program.started());
  program.settled_drawing_area();
  // lParam 1 is a repeat count of one. No key-up follows until the loop ends, so the key counts as
  // held throughout.
  program.post(WM_KEYDOWN, VK_RIGHT, 1);
  Screenshot last = program.drawing_area();
  for (int i = 0; i < 3; ++i) {
    Sleep(300);
    const Screenshot now = program.drawing_area();
    EXPECT_FALSE(now == last) << "still turning after " << (i + 1) * 300 << " ms";
    last = now;
  }
  // Bits 30 and 31 mark a release of a key that was down, with a repeat count of one, as a real
  // key-up reports.
  program.post(WM_KEYUP, VK_RIGHT, 0xC0000001);
}

TEST(Program, EscF1AndHelpCloseWithoutAQuestion) {
  ScratchFolder folder("close");
  const std::string document = quoted(folder.write("still.qlx", kStillGraph));
  // Each key gets a fresh program, which must end with exit code 0 within 5 seconds without
  // showing a dialog.
  for (const WPARAM key : {WPARAM{VK_ESCAPE}, WPARAM{VK_F1}, WPARAM{VK_HELP}}) {
    SCOPED_TRACE(key);
    RunningProgram program(document);
    ASSERT_TRUE(program.started());
    program.post(WM_KEYDOWN, key, 1);
    EXPECT_EQ(program.wait_for_exit(5000), 0u);
  }
}

TEST(Program, AltF4DoesNotClose) {
  ScratchFolder folder("altf4");
  RunningProgram program(quoted(folder.write("still.qlx", kStillGraph)));
  ASSERT_TRUE(program.started());
  // Bit 29 of lParam is the context code, which says Alt is held.
  constexpr LPARAM kAltDown = 1 << 29;
  program.post(WM_SYSKEYDOWN, VK_F4, kAltDown | 1);
  program.post(WM_SYSKEYUP, VK_F4, kAltDown | 0xC0000001);
  Sleep(500);
  EXPECT_TRUE(program.running());
  EXPECT_TRUE(IsWindow(program.window()));
}

// Larger than the screen (and its back buffer), shorter than the status
// bar, minimised and restored.
TEST(Program, SurvivesEverySizeAndAnimatesAgain) {
  RunningProgram program("");
  ASSERT_TRUE(program.started());
  const HWND window = program.window();
  const struct {
    const char* name;
    int width, height;
  } sizes[] = {{"60 pixels tall", 800, 60}, {"1400 x 1000 on a 1024 x 768 screen", 1400, 1000}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.name);
    // The first size is shorter than the status bar; the second is larger than a 1024 x 768
    // screen.
    SetWindowPos(window, nullptr, 0, 0, size.width, size.height, SWP_NOZORDER | SWP_NOACTIVATE);
    Sleep(300);
    EXPECT_TRUE(program.running());
  }
  EXPECT_TRUE(animates(program));
  ShowWindow(window, SW_MINIMIZE);
  Sleep(300);
  EXPECT_TRUE(program.running());
  ShowWindow(window, SW_RESTORE);
  Sleep(300);
  EXPECT_TRUE(program.running());
  EXPECT_TRUE(animates(program));
  // The resizes above already count as a command that dismisses the welcome screen.
  EXPECT_TRUE(welcome_area_is_plain(program.drawing_area())) << "a resize dismisses the welcome screen";
}

TEST(Program, LongLastLineShowsItsFirst127Bytes) {
  ScratchFolder folder("long");
  std::string line = "graph3d( x^2 + y^2 = z ) ; ";
  while (line.size() < 200) line += static_cast<char>('a' + line.size() % 26);
  RunningProgram program(quoted(folder.write("long.qlx", line + "\r\n")));
  ASSERT_TRUE(program.started());
  // Status part 0 keeps only the first 127 bytes of the last line.
  EXPECT_EQ(program.status_text(0), line.substr(0, 127));
}

}  // namespace
