/*
 * Checks the menu bar built from MenuItemList and the WM_COMMAND handler, each on its own state.
 * The bar must hold thirteen plain items whose ids equal their positions. on_command must dismiss
 * the welcome screen and free its font for any id, and only id 11 posts WM_CLOSE.
 */
#include "shell/menu_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/state_block.h"
#include "window_test_support.h"

namespace {

TEST(MenuBar, ThirteenItemsWithIdsInListOrder) {
  const char* const texts[] = {"&Open",  "&Edit",      "Sc&rollbar", "&Color", "&Background",
                               "&Animate", "&VideoMode", "&Save",      "&Print", "C&lipboard",
                               "&Internet", "E&xit",     "&Help"};
  const HMENU menu = build_menu_bar(MenuItemList);
  ASSERT_EQ(GetMenuItemCount(menu), 13);
  for (int i = 0; i < 13; ++i) {
    SCOPED_TRACE(texts[i]);
    char text[64] = {};
    // Ids equal positions, from 0 for Open to 12 for Help.
    EXPECT_EQ(GetMenuItemID(menu, i), static_cast<UINT>(i));
    GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
    EXPECT_EQ(std::string(text), texts[i]);
    // No submenus, and no item grayed or disabled.
    EXPECT_EQ(GetMenuState(menu, i, MF_BYPOSITION) & (MF_POPUP | MF_GRAYED | MF_DISABLED), 0u);
  }
  DestroyMenu(menu);
}

// Every command, whatever its id, first dismisses the welcome screen.
TEST(OnCommand, DismissesTheWelcomeScreenForAnyId) {
  // Ids past the last item, 0xFFFF, and 13 with a high word of 1, the notification code that
  // accelerators send.
  for (const WPARAM id : {WPARAM{13}, WPARAM{14}, WPARAM{0xFFFF}, WPARAM{0x10000 | 13}}) {
    SCOPED_TRACE(id);
    StateBlock* state = make_windowed_state();
    state->welcome_font = CreateFontA(40, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    EXPECT_EQ(on_command(state, state->main_window, WM_COMMAND, id, 0), 0);
    EXPECT_NE(state->extra_flags & kExtraWelcomeDismissed, 0);
    EXPECT_EQ(state->welcome_font, nullptr);
    MSG message;
    EXPECT_FALSE(take_posted_message(state->main_window, WM_CLOSE, &message));
    DestroyWindow(state->main_window);
  }
}

TEST(OnCommand, ExitPostsCloseToTheMainWindow) {
  StateBlock* state = make_windowed_state();
  // Id 11 is Exit.
  on_command(state, state->main_window, WM_COMMAND, 11, 0);
  MSG message;
  ASSERT_TRUE(take_posted_message(state->main_window, WM_CLOSE, &message));
  EXPECT_EQ(message.wParam, 0u);
  EXPECT_EQ(message.lParam, 0);
  DestroyWindow(state->main_window);
}

}  // namespace
