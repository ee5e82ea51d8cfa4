/*
 * Builds every command dialog's template at compile time. Each builder lists its controls as
 * DialogControl values, through static_text, default_button, push_button or a raw entry, and
 * passes them with a program_dialog header to compact_template_bytes; frozen_template turns each
 * result into constant storage, and the exported pointers hand the start of those bytes to the
 * dialog code. Button ids must match what the dialog procedures test: 1 is IDOK, 2 IDCANCEL, and
 * each colour group's ids run on from its first id.
 */
#include "shell/command_dialog_templates.h"

#include <string_view>
#include <vector>

#include "shell/help_text.h"
#include "shell/program_dialog_form.h"
#include "shell/web_address.h"

namespace {

// Index i labels the button first_id + i, and that id is the stored colour code, so this order
// must follow the codes.
constexpr std::string_view kColourLabels[13] = {
    "  ByHeight (z coordinate)", "  BySteepness (gradient)", "  By expression in QLX file",
    "  Black", "  Gray", "  White", "  Brown", "  Red", "  Yellow", "  Green", "  Cyan", "  Blue", "  Magenta"};

// One group of thirteen colour buttons: seven in the left column of
// width 110, six in the right column of width 48, ten units apart.
constexpr void add_colour_group(std::vector<DialogControl>& controls, std::uint16_t first_id, std::int16_t x) {
  // i 0..6 go to rows 0..6 of the left column at x; i 7..12 go to rows 0..5 at x + 110, e.g. i = 9
  // sits at x + 110, y 16 + 20 = 36, width 48.
  for (std::uint16_t i = 0; i < 13; ++i) {
    const bool left = i < 7;
    const std::int16_t row = static_cast<std::int16_t>(left ? i : i - 7);
    // Only the first of the thirteen takes kRadioGroupStyle, so each group starts at its own first
    // button.
    controls.push_back({i == 0 ? kRadioGroupStyle : kRadioStyle, static_cast<std::int16_t>(left ? x : x + 110),
                        static_cast<std::int16_t>(16 + 10 * row), static_cast<std::int16_t>(left ? 110 : 48), 8,
                        static_cast<std::uint16_t>(first_id + i), kControlButton, kColourLabels[i]});
  }
}

constexpr std::vector<std::uint8_t> color_dialog() {
  std::vector<DialogControl> controls;
  controls.push_back(static_text(6, 6, 110, 8, "Surface colors:", 126));
  // Surface columns sit at x 6 and 116, vector columns at 184 and 294; the right vector column
  // ends at 294 + 48 = 342, leaving 6 units of the 348-wide dialog.
  add_colour_group(controls, kFirstSurfaceColourButton, 6);
  controls.push_back(static_text(184, 6, 110, 8, "Vector colors:", 126));
  add_colour_group(controls, kFirstVectorColourButton, 184);
  // Placed at y 92, below the tallest column, whose seventh row ends at 16 + 60 + 8 = 84.
  controls.push_back(static_text(
      6, 92, 336, 56,
      "Select a color and then click on OK.  This doesn't affect the color of inequalities, which are always "
      "bluest on the true side (\"true blue\") and reddest on the false side.\r\n\r\n"
      "The solid colors are especially useful when used with the Transparency, Shading, and Highlight options "
      "on the SCROLLBAR menu.\r\n\r\n"
      "For an example of how to save the color of the graph, OPEN and EDIT the file DEFAULTS.QLX.",
      126));
  // x 150 centres the 47-wide button in the 348-wide dialog: 150 + 23.5 = 173.5, about 174.
  controls.push_back(default_button(1, 150, 156, 47, "&OK"));
  return compact_template_bytes(program_dialog("Quorlax Color", 348, 176), controls);
}

constexpr std::vector<std::uint8_t> background_dialog() {
  // The ten solid colours without the three computed modes; button i gets id
  // kFirstBackgroundButton + i, which is also its stored code.
  constexpr std::string_view kLabels[10] = {"  Black", "  Gray",  "  White", "  Brown", "  Red",
                                            "  Yellow", "  Green", "  Cyan", "  Blue", "  Magenta"};
  std::vector<DialogControl> controls;
  for (std::uint16_t i = 0; i < 10; ++i) {
    const bool left = i < 5;
    // Two columns of five: i 0..4 at x 6 width 100, i 5..9 at x 106 width 68, with i % 5 as the
    // row, e.g. i = 7 lands at y 6 + 20 = 26.
    controls.push_back({kRadioStyle, static_cast<std::int16_t>(left ? 6 : 106),
                        static_cast<std::int16_t>(6 + 10 * (i % 5)), static_cast<std::int16_t>(left ? 100 : 68), 8,
                        static_cast<std::uint16_t>(kFirstBackgroundButton + i), kControlButton, kLabels[i]});
  }
  // At y 62, below the fifth row, which ends at 6 + 40 + 8 = 54.
  controls.push_back(static_text(
      6, 62, 176, 48,
      "Select a background color and then click on OK.\r\n\r\n"
      "To save the background color with the graph, set the GRAPH3D.BACKGROUND variable to the desired color.  "
      "For an example, OPEN and EDIT the file DEFAULTS.QLX.",
      113));
  controls.push_back(default_button(1, 70, 118, 47, "&OK"));
  return compact_template_bytes(program_dialog("Quorlax Background", 188, 138), controls);
}

constexpr std::vector<std::uint8_t> animate_dialog() {
  // Id 1 is the Don't button: animate_dialog_proc treats it like any non-Cancel id and clears
  // rotation, and only kContinuouslyRotateButton turns rotation on.
  return compact_template_bytes(
      program_dialog("Quorlax Animate", 335, 162),
      {static_text(6, 6, 323, 128,
                   "There are five ways to animate graphs in Quorlax:\r\n\r\n"
                   "1.  To rotate and zoom a graph after it's on the screen, use the PAGEUP, PAGEDOWN, HOME, and "
                   "ARROW keys.\r\n\r\n"
                   "2.  To slice through a graph after it's on the screen, click on SCROLLBAR and select X, Y, or "
                   "Z.\r\n\r\n"
                   "3.  To generate a time-dependent graph, use TIME as a variable when creating a graph.  For "
                   "example: GRAPH3D( X^2 + Y^2 + SIN(TIME) = Z^2 ).  Usually TIME is used as the argument to a "
                   "periodic function such as SIN or COS.\r\n\r\n"
                   "4.  To generate a graph that moves based on user-controlled variables, use A, B, C, or D when "
                   "creating the graph.  For example: GRAPH3D( A*X^2 + B*Y^2 + C*Z^2 = 9*D^2 ).  Then click on "
                   "SCROLLBAR and select A, B, C, or D as the variable to change with the scrollbar.\r\n\r\n"
                   "5.  To turn continuous rotation off or on, click on one of the buttons below."),
       default_button(1, 64, 142, 100, "&Don't continuously rotate"),
       default_button(kContinuouslyRotateButton, 170, 142, 100, "&Continuously rotate")});
}

constexpr std::vector<std::uint8_t> video_mode_dialog() {
  return compact_template_bytes(
      program_dialog("Quorlax Video Mode", 280, 122),
      {static_text(6, 6, 268, 88,
                   "The more colors your computer can display, the better the pictures generated by Quorlax will "
                   "look.  The photorealistic effects, such as shading, highlight, transparency, and contrast, are "
                   "unavailable in video modes with 256 or fewer colors.  If the high resolution graphs that come "
                   "with Quorlax are solid colored, it means that you are in a video mode that has at most 256 "
                   "colors.  However, 256 color display modes are sometimes faster for rotating graphs or for "
                   "other forms of animation.\r\n\r\n"
                   "To put your computer into a different video mode, first exit from Quorlax.  Then click on "
                   "Start, then Settings, then Control Panel, then Display, then Settings.  Then change the number "
                   "of colors.  True Color (if available) looks best."),
       default_button(1, 116, 102, 47, "&OK")});
}

constexpr std::vector<std::uint8_t> print_dialog() {
  return compact_template_bytes(
      program_dialog("Quorlax Print", 280, 74),
      {static_text(6, 6, 268, 40,
                   "To print a graph, first copy a picture of the graph to the clipboard (click on the CLIPBOARD "
                   "option on the menu bar).  Then paste the graph into another program, such as Paint, Word, or "
                   "WordPad, that supports printing, and print from the other program.  You can add explanatory "
                   "information around the graph or annotate the graph using the tools available in the other "
                   "program."),
       default_button(1, 116, 54, 47, "&OK")});
}

constexpr std::vector<std::uint8_t> clipboard_dialog() {
  // OK is id 1 and Cancel id 2; cmd_clipboard copies only when the dialog's result is nonzero.
  return compact_template_bytes(
      program_dialog("Quorlax Clipboard", 280, 144),
      {static_text(6, 6, 268, 112,
                   "Quorlax can copy a picture of a graph to the clipboard as a Device Independent Bitmap (DIB) "
                   "embedded in a Metafile, which can be pasted into many other programs.  For example, to print "
                   "a graph first copy it to the clipboard, then paste it into Paint or Word (for examples), and "
                   "then print from Paint or Word.\r\n\r\n"
                   "In addition, Windows has two built-in methods for copying either the whole active window or "
                   "the whole screen to the clipboard.  To copy the whole active window, simultaneously press ALT "
                   "and PRINTSCREEN.  To copy the whole screen, press PRINTSCREEN.\r\n\r\n"
                   "The text of the commands used to generate the graph can also be copied to (and from) the "
                   "clipboard.  Click on EDIT for more information.\r\n\r\n"
                   "OK to copy a picture of the graph to the clipboard?"),
       default_button(1, 90, 124, 47, "&OK"), push_button(2, 143, 124, 47, "&Cancel")});
}

constexpr std::string_view kInternetStart =
    "Quorlax works together with your web browser.  When you click on a link to a graph (a QLX file) on a web "
    "page, the browser downloads the file and starts Quorlax, which shows the graph.  Click on EDIT to see the "
    "commands in the raw file.\r\n\r\n"
    "For graphs to look at and the latest news about Quorlax, visit ";
// Begins with the full stop that closes the sentence ending in kWebAddress.
constexpr std::string_view kInternetEnd =
    ".\r\n\r\n"
    "To put a graph on a web page, save it as a QLX file, copy the file to the web site and link to it with an "
    "ordinary link, for example:\r\n"
    "<a href=\"mygraph.qlx\">This is a great graph!</a>\r\n\r\n"
    "For Netscape users to see the graph, the administrator of the web site must associate the following MIME "
    "type and file extensions on the web server:\r\n"
    "application/vnd.quorlax    qlx zvk quorlax";

constexpr std::vector<std::uint8_t> internet_dialog() {
  // JoinedText joins the first part, kWebAddress and the second part into one text at compile
  // time.
  return compact_template_bytes(
      program_dialog("Quorlax Internet", 310, 200),
      {static_text(6, 6, 298, 168, JoinedText<kInternetStart, kWebAddress, kInternetEnd>::text),
       default_button(1, 131, 180, 47, "&OK")});
}

constexpr std::vector<std::uint8_t> help_dialog() {
  // The help text goes into an edit control styled kTextViewStyle with id kHelpTextControl rather
  // than into a static text.
  return compact_template_bytes(
      program_dialog("Quorlax Help", 280, 196),
      {{kTextViewStyle, 6, 6, 268, 164, kHelpTextControl, kControlEdit, kHelpText},
       default_button(1, 116, 176, 47, "&OK")});
}

// Each builder's vector exists only during constant evaluation, so frozen_template keeps its bytes
// in a constant that outlives it.
constexpr auto kColorDialog = frozen_template<color_dialog>();
constexpr auto kBackgroundDialog = frozen_template<background_dialog>();
constexpr auto kAnimateDialog = frozen_template<animate_dialog>();
constexpr auto kVideoModeDialog = frozen_template<video_mode_dialog>();
constexpr auto kPrintDialog = frozen_template<print_dialog>();
constexpr auto kClipboardDialog = frozen_template<clipboard_dialog>();
constexpr auto kInternetDialog = frozen_template<internet_dialog>();
constexpr auto kHelpDialog = frozen_template<help_dialog>();

}  // namespace

// The pointers address namespace-scope constants with static storage, so they stay valid for the
// whole run.
const std::uint8_t* const ColorDialog = kColorDialog.data();
const std::uint8_t* const BackgroundDialog = kBackgroundDialog.data();
const std::uint8_t* const AnimateDialog = kAnimateDialog.data();
const std::uint8_t* const VideoModeDialog = kVideoModeDialog.data();
const std::uint8_t* const PrintDialog = kPrintDialog.data();
const std::uint8_t* const ClipboardDialog = kClipboardDialog.data();
const std::uint8_t* const InternetDialog = kInternetDialog.data();
const std::uint8_t* const HelpDialog = kHelpDialog.data();
