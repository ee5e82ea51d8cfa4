# The uninstaller's pages and failure message, for either product: the
# frame, question, progress and done pages (175 x 151 dialog units, the text
# item 163 x 120, buttons at y = 132) and the message's caption and text.
# PREFIX names the symbols (_PREFIX_frame_template, ...); PRODUCT is
# "Quorlax" or "Quorlax Viewer"; INDENT is the number of blanks before the
# question. Needs setup_data_macros.s.

.macro uninstaller_page prefix, name, items
        .globl _\prefix\()_\name
_\prefix\()_\name:
        page \items, 151
.endm

.macro uninstaller_pages prefix, product, indent
        .globl _\prefix\()_frame_template
_\prefix\()_frame_template:
        frame_window "Uninstall \product", 151

        uninstaller_page \prefix, question_page, 3
        item ITEM_STYLE_TEXT, 6, 6, 163, 120, ID_NONE, CLASS_STATIC
        .ascii "\n\n\n"
        .ascii "Removing \product from your hard disk drive will take only a few seconds, "
        .ascii "and will free about 2M of of disk space.  "
        .ascii "After removing \product from your hard disk drive, you can reinstall it "
        .ascii "from the original installation program."
        .ascii "\n\n\n\n"
        .fill \indent, 1, 0x20
        .asciz "OK to remove \product?"
        no_creation_data
        button ITEM_STYLE_DEFAULT_BUTTON, 54, 132, 1, "&OK"
        button ITEM_STYLE_BUTTON, 90, 132, 2, "&Cancel"

        uninstaller_page \prefix, progress_page, 1
        item ITEM_STYLE_CENTRED_TEXT, 6, 6, 163, 120, ID_NONE, CLASS_STATIC
        .asciz "\n\n\n\n\n\n\nRemoving ..."
        no_creation_data

        uninstaller_page \prefix, done_page, 2
        item ITEM_STYLE_CENTRED_TEXT, 6, 6, 163, 120, ID_NONE, CLASS_STATIC
        .asciz "\n\n\n\n\n\n\nDone."
        no_creation_data
        button ITEM_STYLE_DEFAULT_BUTTON, 72, 132, 1, "&OK"

# Both builds keep the full product's caption.
        .globl _\prefix\()_failure_caption
_\prefix\()_failure_caption:
        .asciz "Uninstall Quorlax"

        .globl _\prefix\()_failure_text
_\prefix\()_failure_text:
        .ascii "Unexpected Windows failure while uninstalling \product; unable to continue."
        .ascii "\n\n"
        .asciz "Visit www.quorlax.com for more info or technical support."
.endm
