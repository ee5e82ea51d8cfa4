#include "document/document_dialog_templates.h"

#include <string_view>
#include <vector>

#include "shell/program_dialog_form.h"
#include "shell/web_address.h"

namespace {

constexpr std::vector<std::uint8_t> open_prompt_dialog() {
  return compact_template_bytes(
      program_dialog("Quorlax Open", 168, 58),
      {{kStaticCentredStyle, 6, 6, 156, 24, 0, kControlStatic,
        "You have edited this file.\r\n\r\nOK to open another file without saving it?"},
       default_button(1, 34, 38, 47, "&OK"), push_button(2, 87, 38, 47, "&Cancel")});
}

// Multi-line, keeps Enter, border, both scroll bars, tab stop.
constexpr std::uint32_t kDocumentEditStyle = 0x50B11004;

constexpr std::string_view kEditHelpStart =
    "For a simple example, type in the following line and then click on EXECUTE:\r\n"
    "        graph3d( 2*x^2 + 3*y^2 + z^2 = 9 )\r\n"
    "For examples of 3D inequalities, multiple graphs, intersecting regions, and other more sophisticated "
    "capabilities, see the examples at ";
constexpr std::string_view kEditHelpEnd =
    ", or OPEN a file and then EDIT it.  For an example of a file that contains all possible options, OPEN and "
    "then EDIT the file DEFAULTS.QLX.\r\n\r\n"
    "To copy text to the clipboard, highlight it and press Ctrl-C.  To copy text from the clipboard, press "
    "Ctrl-V.\r\n\r\n"
    "Each command or option must start on a separate line.  The GRAPH3D command must be the last command.  To "
    "create a new line, press the ENTER key.";

constexpr std::vector<std::uint8_t> edit_dialog() {
  return compact_template_bytes(
      program_dialog("Quorlax Edit", 230, 216),
      {{kDocumentEditStyle, 6, 6, 218, 54, kEditTextControl, kControlEdit, ""},
       static_text(6, 68, 218, 120, JoinedText<kEditHelpStart, kWebAddress, kEditHelpEnd>::text),
       default_button(1, 38, 196, 47, "&Execute"), push_button(2, 91, 196, 47, "&Cancel"),
       push_button(kEditHelpButton, 144, 196, 47, "&Help")});
}

constexpr std::vector<std::uint8_t> save_format_dialog() {
  return compact_template_bytes(
      program_dialog("Quorlax Save", 300, 74),
      {static_text(6, 6, 288, 112,
                   "Binary QLX files are viewable by both Quorlax and Quorlax Viewer.  They are smaller than ASCII "
                   "QLX files and contain error checking information for reliability.\r\n\r\n"
                   "ASCII QLX files are viewable by Quorlax, but not by Quorlax Viewer.  They contain plain ASCII "
                   "Quorlax commands, and can be pasted into most text editors."),
       default_button(1, 9, 54, 90, "&Save as binary QLX file"),
       push_button(kSaveAsciiButton, 105, 54, 90, "Save as &ASCII QLX file"), push_button(2, 201, 54, 90, "&Cancel")});
}

// Child, clip siblings, control, centred, 3D look, set font; no title.
constexpr std::uint32_t kFileDialogChildStyle = 0x44000C44;

constexpr std::vector<std::uint8_t> file_dialog_child(std::int16_t height, std::string_view text) {
  return exact_template_bytes({kFileDialogChildStyle, 240, height, "", "", 10, "Arial"},
                              {{kStaticLeftStyle, 6, 6, 228, static_cast<std::int16_t>(height - 12),
                                kFileDialogTextControl, kControlStatic, text}});
}

constexpr std::vector<std::uint8_t> open_file_child() {
  return file_dialog_child(
      76,
      "To open a graph, click on a .QLX file and then click on OPEN.  Windows sometimes doesn't display the .QLX "
      "part of the filename.\r\n\r\n"
      "To modify a graph, click on EDIT after opening.\r\n\r\n"
      "To see all of the possible options, and their default values, open DEFAULTS.QLX (which sometimes appears as "
      "just DEFAULTS) and then EDIT it.");
}

constexpr std::vector<std::uint8_t> save_file_child() {
  return file_dialog_child(
      84,
      "To save a graph in a new .QLX file: type the filename, then click on Save.  If you don't add .QLX, Quorlax "
      "will add it for you.  Windows sometimes doesn't display the .QLX at the end of filenames, but it's there.  "
      "To overwrite an existing .QLX file: click on the filename, then click on Save.\r\n\r\n"
      "Do not use * < > : \" / \\ | ? in filenames; these characters have special meaning to most versions of "
      "Windows.");
}

constexpr auto kOpenPromptDialog = frozen_template<open_prompt_dialog>();
constexpr auto kEditDialog = frozen_template<edit_dialog>();
constexpr auto kSaveFormatDialog = frozen_template<save_format_dialog>();
constexpr auto kOpenFileChild = frozen_template<open_file_child>();
constexpr auto kSaveFileChild = frozen_template<save_file_child>();

}  // namespace

const std::uint8_t* const OpenPromptDialog = kOpenPromptDialog.data();
const std::uint8_t* const EditDialog = kEditDialog.data();
const std::uint8_t* const SaveFormatDialog = kSaveFormatDialog.data();
const std::uint8_t* const OpenFileChildTemplate = kOpenFileChild.data();
const std::uint8_t* const SaveFileChildTemplate = kSaveFileChild.data();
