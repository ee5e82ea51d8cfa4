// The scroll bar of the real quorlax.exe, driven from this process as a user
// drives it: the Scrollbar command's dialog, WM_VSCROLL requests, and what
// status part 1 and the picture then show.
#include <gtest/gtest.h>

#include <string>

#include "program_driver.h"

namespace {

constexpr int kScrollbarCommand = 2;
constexpr char kScrollbarTitle[] = "Quorlax Scrollbar";
constexpr char kHint[] = "Click on Scrollbar above to activate the scrollbar";
constexpr char kStillGraph[] = "graph3d.view := textbook\r\ngraph3d( x^2 + 2*y^2 - z^2 = 1 )\r\n";

// The Scrollbar dialog has the fields, its message box the text 0xFFFF.
constexpr int kFirstField = 114;
constexpr int kMessageBoxText = 0xFFFF;

// Runs the Scrollbar command and gives its dialog.
HWND open_scrollbar_dialog(const RunningProgram& program) {
  program.command(kScrollbarCommand);
  return program.wait_for_dialog(kScrollbarTitle, kFirstField);
}

// Chooses an option in the dialog and presses OK.
void choose(const RunningProgram& program, int option) {
  const HWND dialog = open_scrollbar_dialog(program);
  ASSERT_NE(dialog, nullptr);
  click(dialog, option);
  click(dialog, IDOK);
  // Waiting for the close keeps the next command or scroll from reaching the program while the
  // dialog is still up.
  ASSERT_TRUE(wait_until_closed(dialog));
}

// The thumb position goes in the high word of wParam. The last status read is returned, so a
// failure shows what the program wrote.
std::string scroll(const RunningProgram& program, int code, const std::string& expected, int position = 0) {
  program.post(WM_VSCROLL, MAKEWPARAM(code, position), 0);
  return program.wait_for_status(1, expected);
}

TEST(ScrollbarProgram, VariableAFollowsTheBar) {
  RunningProgram program("");
  ASSERT_TRUE(program.started());
  const HWND dialog = open_scrollbar_dialog(program);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(item_text(dialog, 114), "1");
  EXPECT_EQ(item_text(dialog, 115), "-2");
  EXPECT_EQ(item_text(dialog, 116), "2");
  EXPECT_EQ(item_text(dialog, 126), ".5");
  // The dialog opens with Off (100) checked, and choosing a (104) starts the bar at a's value: 1
  // in -2 .. 2.
  EXPECT_TRUE(is_checked(dialog, 100));
  click(dialog, 104);
  click(dialog, IDOK);
  EXPECT_EQ(program.wait_for_status(1, "a := 1"), "a := 1");

  // Top gives the maximum; one line down moves by 0x3FE of 0x7FC0, taking 4 * 1/32 off 2, which
  // gives 1.875.
  EXPECT_EQ(scroll(program, SB_TOP, "a := 2"), "a := 2");
  EXPECT_EQ(scroll(program, SB_LINEDOWN, "a := 1.875"), "a := 1.875");
  EXPECT_EQ(scroll(program, SB_BOTTOM, "a := -2"), "a := -2");
  EXPECT_EQ(scroll(program, SB_LINEDOWN, "a := -2"), "a := -2") << "stops at the bottom";
  // Page up from the bottom goes to 0x7FC0 - 0x1FF0 = 0x5FD0, three quarters down: 2 - 3 = -1.
  EXPECT_EQ(scroll(program, SB_PAGEUP, "a := -1"), "a := -1");
  // 0x3FE0 is half of 0x7FC0, so a is midway between 2 and -2.
  EXPECT_EQ(scroll(program, SB_THUMBPOSITION, "a := 0", 0x3FE0), "a := 0");
  // 0x2FE8 is 3/8 of 0x7FC0, so a = 2 - 4 * 0.375 = .5.
  EXPECT_EQ(scroll(program, SB_THUMBTRACK, "a := .5", 0x2FE8), "a := .5");
}

TEST(ScrollbarProgram, ASliceMovesThroughTheBoxAndOffGivesTheWholeGraphBack) {
  ScratchFolder folder("slice");
  RunningProgram program(quoted(folder.write("still.qlx", kStillGraph)));
  ASSERT_TRUE(program.started());
  const Screenshot whole = program.settled_drawing_area();

  choose(program, 101);
  // The x slice (101) starts in the middle of x's range, which is -3 .. 3 as the ends below show.
  EXPECT_EQ(program.wait_for_status(1, "x := 0"), "x := 0");
  const Screenshot middle = program.settled_drawing_area();
  EXPECT_FALSE(middle == whole) << "the slab is drawn";
  EXPECT_EQ(scroll(program, SB_TOP, "x := 3"), "x := 3");
  EXPECT_FALSE(program.settled_drawing_area() == middle) << "the slab moved";
  EXPECT_EQ(scroll(program, SB_BOTTOM, "x := -3"), "x := -3");

  choose(program, 100);
  EXPECT_EQ(program.wait_for_status(1, kHint), kHint);
  // Off must restore the exact pixels of the unsliced picture.
  EXPECT_EQ(program.settled_drawing_area(), whole);
  const std::string before = program.status_text(1);
  // While Off, a scroll request must leave status part 1 unchanged after 300 ms.
  program.post(WM_VSCROLL, SB_TOP, 0);
  Sleep(300);
  EXPECT_EQ(program.status_text(1), before) << "the bar does nothing while Off";
}

// A new graph from Edit keeps the chosen slice: the slab is set up again at
// the bar's position, and the bar goes on moving it.
TEST(ScrollbarProgram, ASliceStaysChosenAcrossExecute) {
  ScratchFolder folder("execute");
  RunningProgram program(quoted(folder.write("still.qlx", kStillGraph)));
  ASSERT_TRUE(program.started());
  choose(program, 101);
  ASSERT_EQ(program.wait_for_status(1, "x := 0"), "x := 0");
  const Screenshot sliced = program.settled_drawing_area();

  program.command(1);  // Edit
  const HWND edit = program.wait_for_dialog("Quorlax Edit", 100);
  ASSERT_NE(edit, nullptr);
  const char* text = "graph3d.view := textbook\r\ngraph3d( x^2 + 2*y^2 - z^2 = 2 )";
  // The text of control 100 is replaced by an edited graph, and OK executes it.
  SendMessageA(GetDlgItem(edit, 100), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  click(edit, IDOK);  // Execute
  ASSERT_TRUE(wait_until_closed(edit));
  EXPECT_EQ(program.wait_for_status(0, "graph3d( x^2 + 2*y^2 - z^2 = 2 )"), "graph3d( x^2 + 2*y^2 - z^2 = 2 )");
  // The new graph gets its slab at the same bar position, so x still reads 0.
  EXPECT_EQ(program.status_text(1), "x := 0");
  const Screenshot new_slab = program.settled_drawing_area();
  EXPECT_FALSE(new_slab == sliced) << "the new graph's slab";
  EXPECT_EQ(scroll(program, SB_BOTTOM, "x := -3"), "x := -3");
  EXPECT_FALSE(program.settled_drawing_area() == new_slab) << "the slab moved";
}

// A value outside its range starts at the nearest end of the bar.
TEST(ScrollbarProgram, AValueOutsideItsRangeStartsAtTheNearestEnd) {
  ScratchFolder folder("outside");
  // a is 5, above its maximum of 2, so the bar starts at the top end and a reads 2.
  RunningProgram program(quoted(folder.write("a5.qlx", "a := 5\r\ngraph3d( z = a*x/3 )\r\n")));
  ASSERT_TRUE(program.started());
  choose(program, 104);
  EXPECT_EQ(program.wait_for_status(1, "a := 2"), "a := 2");
}

// A radio button chooses at once: Esc still applies it.
TEST(ScrollbarProgram, EscAfterAChoiceStillAppliesIt) {
  RunningProgram program("");
  ASSERT_TRUE(program.started());
  const HWND dialog = open_scrollbar_dialog(program);
  ASSERT_NE(dialog, nullptr);
  click(dialog, 105);
  // The key is posted to the OK button; choosing b (105) has already applied it, so Esc does not
  // undo it.
  PostMessageA(GetDlgItem(dialog, IDOK), WM_KEYDOWN, VK_ESCAPE, 0);
  ASSERT_TRUE(wait_until_closed(dialog));
  EXPECT_EQ(program.wait_for_status(1, "b := 1"), "b := 1");
}

TEST(ScrollbarProgram, WithoutAGraphTheCommandOnlyExplains) {
  RunningProgram program("\"C:\\no such folder\\missing.qlx\"");
  ASSERT_TRUE(program.started());
  program.command(kScrollbarCommand);
  // With no graph, the command shows a message box under the Scrollbar title, found by its text
  // control 0xFFFF.
  const HWND box = program.wait_for_dialog(kScrollbarTitle, kMessageBoxText);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(item_text(box, kMessageBoxText),
            "You can't use the scrollbar until you have a graph displayed on the screen.  Click on OPEN or EDIT to "
            "begin.");
  click(box, IDOK);
  ASSERT_TRUE(wait_until_closed(box));
  Sleep(300);
  // Closing the message box must not lead on to the Scrollbar dialog itself.
  EXPECT_EQ(program.find_dialog(kScrollbarTitle), nullptr);
  EXPECT_EQ(program.status_text(1), kHint);
}

// Only on a display of 256 colours: the display settings are refused, the
// other options work.
TEST(ScrollbarProgramEightBit, DisplaySettingsAreRefusedTheRestWorks) {
  RunningProgram program("");
  ASSERT_TRUE(program.started());
  choose(program, 104);
  ASSERT_EQ(program.wait_for_status(1, "a := 1"), "a := 1");
  // Options 108 to 113 are the six display settings, from contrast to vector highlight, in the
  // dialog's field order.
  for (int option = 108; option <= 113; ++option) {
    SCOPED_TRACE(option);
    choose(program, option);
    const HWND box = program.wait_for_dialog("Quorlax Video Mode", kMessageBoxText);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(item_text(box, kMessageBoxText),
              "Your computer is currently using a 256 color display mode, which isn't enough colors for Quorlax to "
              "do transparency, shading, highlight, or contrast.\r\n\r\nTo put your computer into a higher color "
              "display mode, first exit from Quorlax.  Then click on Start, then Settings, then Control Panel, then "
              "Display, then Settings.  Then change the number of colors to something more than 256; True Color "
              "looks best.");
    click(box, IDOK);
    ASSERT_TRUE(wait_until_closed(box));
    const HWND dialog = open_scrollbar_dialog(program);
    ASSERT_NE(dialog, nullptr);
    // A refused option leaves the previous choice, a (104), checked.
    EXPECT_TRUE(is_checked(dialog, 104)) << "the option is the one before";
    click(dialog, IDOK);
    ASSERT_TRUE(wait_until_closed(dialog));
  }
  // The x slice is not a display setting, so it still applies.
  choose(program, 101);
  EXPECT_EQ(program.wait_for_status(1, "x := 0"), "x := 0");
}

}  // namespace
