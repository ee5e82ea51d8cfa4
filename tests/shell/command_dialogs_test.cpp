// Color, Background and Animate in-process: what each way of leaving their
// dialogs does to the colour codes, the display settings, continuous
// rotation and the redraw bit. A thread timer plays the user.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "document/document_runner.h"
#include "document/text_lines.h"
#include "formula/variable_cells.h"
#include "render/plot_settings.h"
#include "shell/dialog_class.h"
#include "shell/menu_commands.h"
#include "shell/state_block.h"
#include "window_test_support.h"

namespace {

using DialogAction = std::function<void(HWND dialog)>;

// Shared with play_user, which runs as a timer callback and cannot take arguments; run sets all
// four before each command.
const char* g_title;
DialogAction g_action;
bool g_found;
UINT_PTR g_timer;

// Runs on each 20 ms tick while the command's modal loop pumps messages on this thread. Until a
// visible window with the title exists it returns and waits for the next tick; the first hit kills
// the timer so the action runs once.
void CALLBACK play_user(HWND, UINT, UINT_PTR, DWORD) {
  // Windows of class "b", which SetUp makes sure is registered, are tried first; message boxes use
  // the standard dialog class, which the refusal test needs.
  HWND dialog = FindWindowA("b", g_title);
  if (dialog == nullptr) dialog = FindWindowA("#32770", g_title);
  if (dialog == nullptr || !IsWindowVisible(dialog)) return;
  KillTimer(nullptr, g_timer);
  g_found = true;
  g_action(dialog);
}

void click(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
// Posted rather than sent, so the key reaches the dialog through its own message loop after the
// timer callback has returned.
void escape(HWND dialog) { PostMessageA(dialog, WM_KEYDOWN, VK_ESCAPE, 0); }

// Settings whose cells the commands must leave alone hold this.
constexpr double kUntouched = 0.25;

class CommandDialogs : public ::testing::Test {
 protected:
  StateBlock* state = make_windowed_state();

  void SetUp() override {
    state->instance = GetModuleHandleA(nullptr);
    // Other tests of this program may have registered "b" already.
    WNDCLASSEXA registered = {};
    registered.cbSize = sizeof registered;
    // Registering the class a second time would fail, so an existing registration is reused and
    // only its icon is taken into the state.
    if (GetClassInfoExA(state->instance, "b", &registered)) {
      state->icon = registered.hIcon;
    } else {
      register_dialog_class(state);
    }
  }
  void TearDown() override { DestroyWindow(state->main_window); }

  void show_graph() {
    ASSERT_EQ(split_text_into_lines(state, "graph3d( z = x )", &state->document), kSuccess);
    run_document_program(state);
    ASSERT_NE(state->scene->object_cell->object, nullptr);
    // Running the document leaves flags and cells as the plot set them; resetting them here lets
    // each test see only what the dialog command wrote.
    state->flags = 0;
    state->variable_cells[kCellColor].value = kUntouched;
    state->variable_cells[kCellVectorColor].value = kUntouched;
    state->variable_cells[kCellBackground].value = kUntouched;
  }

  // Runs a menu command while the timer acts on the dialog titled `title`.
  void run(MessageHandler command, const char* title, const DialogAction& action) {
    g_title = title;
    g_action = action;
    g_found = false;
    // The timer must exist before the command is called, because the command does not return until
    // its dialog or box has closed.
    g_timer = SetTimer(nullptr, 0, 20, play_user);
    command(state, state->main_window, WM_COMMAND, 0, 0);
    // Kills the timer again for the case where no matching window ever appeared, so a stale tick
    // cannot act during a later run.
    KillTimer(nullptr, g_timer);
    EXPECT_TRUE(g_found) << title;
  }

  bool redraw() const { return (state->flags & kFlagRedraw) != 0; }
  double cell(CellIndex index) const { return state->variable_cells[index].value; }
};

// Without show_graph there is no plotted object, so Color shows a message box instead and surface
// mode stays at 100.
TEST_F(CommandDialogs, ColorRefusesWithoutAGraph) {
  run(cmd_color, "Quorlax Color", [](HWND box) {
    EXPECT_NE(GetDlgItem(box, 0xFFFF), nullptr);  // a message box, not the dialog
    click(box, IDOK);
  });
  EXPECT_EQ(state->surface_colour_mode, 100);
  EXPECT_FALSE(redraw());
}

TEST_F(CommandDialogs, ColorStoresTheNumbersInTheSettings) {
  ASSERT_NO_FATAL_FAILURE(show_graph());
  // A new vector colour writes the unchanged surface code as well.
  run(cmd_color, "Quorlax Color", [](HWND dialog) {
    // Surface control 100 and vector control 116 are the checked choices of a fresh state.
    EXPECT_EQ(IsDlgButtonChecked(dialog, 100), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 116), BST_CHECKED);
    click(dialog, 122);
    click(dialog, IDOK);
  });
  EXPECT_EQ(state->vector_colour_mode, 122);
  EXPECT_EQ(cell(kCellVectorColor), 9.0);
  // The unchanged surface choice 100 is written as 0.0 here, and choice 109 as 9.0 further down.
  EXPECT_EQ(cell(kCellColor), 0.0);
  EXPECT_TRUE(redraw());

  // A new surface colour alone leaves the vector setting; 9 is green, not
  // colour by expression, when the next plot applies it.
  state->flags = 0;
  state->variable_cells[kCellVectorColor].value = kUntouched;
  run(cmd_color, "Quorlax Color", [](HWND dialog) {
    click(dialog, 109);
    click(dialog, IDOK);
  });
  EXPECT_EQ(cell(kCellColor), 9.0);
  EXPECT_EQ(cell(kCellVectorColor), kUntouched);
  EXPECT_TRUE(redraw());
  // apply_surface_color turns the stored 9 back into control 109, the choice made in the dialog.
  apply_surface_color(state, cell(kCellColor));
  EXPECT_EQ(state->surface_colour_mode, 109);
}

TEST_F(CommandDialogs, ColorAndBackgroundClosedWithoutOkChangeNothing) {
  ASSERT_NO_FATAL_FAILURE(show_graph());
  struct Case {
    MessageHandler command;
    const char* title;
    int other;
    DialogAction leave;
  };
  const Case cases[] = {
      {cmd_color, "Quorlax Color", 107, escape},
      {cmd_color, "Quorlax Color", 120, [](HWND dialog) { PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }},
      {cmd_background, "Quorlax Background", 111, escape},
      {cmd_background, "Quorlax Background", 103, [](HWND dialog) { PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  // The cases run one after another on one state, so each also checks that the cases before it
  // wrote nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    run(c.command, c.title, [&c](HWND dialog) {
      // Another choice is clicked first, so only the way of leaving, not an unchanged selection,
      // keeps the settings.
      click(dialog, c.other);
      c.leave(dialog);
    });
    EXPECT_EQ(state->surface_colour_mode, 100);
    EXPECT_EQ(state->vector_colour_mode, 116);
    EXPECT_EQ(state->background_colour, 105);
    EXPECT_EQ(cell(kCellColor), kUntouched);
    EXPECT_EQ(cell(kCellVectorColor), kUntouched);
    EXPECT_EQ(cell(kCellBackground), kUntouched);
    EXPECT_FALSE(redraw());
  }
}

TEST_F(CommandDialogs, BackgroundStoresTheNumber) {
  // Unlike Color, Background needs no graph: this test runs without show_graph.
  run(cmd_background, "Quorlax Background", [](HWND dialog) {
    EXPECT_EQ(IsDlgButtonChecked(dialog, 105), BST_CHECKED);
    click(dialog, 111);
    click(dialog, IDOK);
  });
  EXPECT_EQ(state->background_colour, 111);
  EXPECT_EQ(cell(kCellBackground), 11.0);
  EXPECT_TRUE(redraw());
}

TEST_F(CommandDialogs, AnimateSwitchesContinuousRotation) {
  struct Case {
    const char* name;
    std::uint32_t rotation_before;
    int button;  // 0: Esc
    std::uint32_t rotation_after;
    bool redraw_after;
  };
  const Case cases[] = {
      {"continuously", 0, 0x151, 1, true},
      {"don't: stops without a frame", 1, IDOK, 0, false},
      {"Esc while on: keeps turning", 1, 0, 1, true},
      {"Esc while off", 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rotation and flags are set directly, so each case starts from its own before-state whatever
    // the last case left.
    state->continuous_rotation = c.rotation_before;
    state->flags = 0;
    run(cmd_animate, "Quorlax Animate", [&c](HWND dialog) {
      if (c.button == 0) {
        escape(dialog);
      } else {
        click(dialog, c.button);
      }
    });
    EXPECT_EQ(state->continuous_rotation, c.rotation_after);
    EXPECT_EQ(redraw(), c.redraw_after);
  }
}

}  // namespace
