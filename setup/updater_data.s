# Built-in data of UpdateQuorlax: its own pages and texts, and the
# installer's registry and shortcut tables and archive, byte for byte, in one
# block checked as a whole before anything is written. Symbols are declared
# for the program in setup/updater_data.h.

        .include "setup_data_macros.s"
        .include "quorlax_tables.s"

        .section .qlxdata, "dr"
        .globl _updater_data_begin
_updater_data_begin:
        .ascii "QLX{"

# Pages -------------------------------------------------------------------

        .globl _updater_frame_template
_updater_frame_template:
        frame_window "Update Quorlax", 159

        .globl _updater_question_page
_updater_question_page:
        page 3, 159
        item ITEM_STYLE_TEXT, 6, 6, 163, 128, ID_NONE, CLASS_STATIC
        .ascii "\n\n"
        .ascii "This program will update your copy of Quorlax to version 2016.12.19.  "
        .ascii "Please make sure that Quorlax is not running when you apply this update."
        .ascii "\n\n\n\n\n\n\n\n\n"
        .ascii "                         OK to update?"
        .byte 0
        no_creation_data
        button ITEM_STYLE_DEFAULT_BUTTON, 54, 140, 1, "&OK"
        button ITEM_STYLE_BUTTON, 90, 140, 2, "&Cancel"

        .globl _updater_progress_page
_updater_progress_page:
        page 1, 159
        item ITEM_STYLE_CENTRED_TEXT, 6, 6, 163, 128, ID_NONE, CLASS_STATIC
        .asciz "\n\n\n\n\n\n\nUpdating ..."
        no_creation_data

        .globl _updater_done_page
_updater_done_page:
        page 2, 159
        item ITEM_STYLE_TEXT, 6, 6, 163, 128, ID_NONE, CLASS_STATIC
        .ascii "\n\n"
        .ascii "Done."
        .ascii "\n\n"
        .ascii "To use Quorlax, double click on the Quorlax icon on your desktop, "
        .ascii "or click on START - PROGRAMS - QUORLAX - QUORLAX."
        .ascii "\n\n"
        .ascii "To remove Quorlax from your hard disk drive, click on "
        .ascii "START - SETTINGS - CONTROL PANEL - ADD/REMOVE PROGRAMS.  "
        .ascii "Or, click on START - PROGRAMS - QUORLAX - UNINSTALL."
        .byte 0
        no_creation_data
        button ITEM_STYLE_DEFAULT_BUTTON, 72, 140, 1, "&OK"

# Texts of the flow -------------------------------------------------------

        .globl _updater_caption
_updater_caption:
        .asciz "Update Quorlax"

        .globl _updater_failure_text
_updater_failure_text:
        .asciz "Unexpected Windows failure while updating Quorlax.  Unable to continue, error code = "

        .globl _updater_failure_help
_updater_failure_help:
        failure_help_text

        .globl _updater_mime_type
_updater_mime_type:
        mime_type_text

        .globl _updater_opera_value
_updater_opera_value:
        opera_value_text

# The installer's tables (setup/quorlax_tables.s) --------------------------

        .globl _updater_registry_per_machine
_updater_registry_per_machine:
        registry_per_machine "Quorlax", "quorlax.exe"

        .globl _updater_registry_per_user
_updater_registry_per_user:
        registry_per_user "Quorlax", "quorlax.exe"

        .globl _updater_shortcuts
_updater_shortcuts:
        shortcut_records "Quorlax", "quorlax.exe", 1

# The installer's archive, generated from setup/installer_manifest.txt -----

        .globl _updater_archive
_updater_archive:
        .include "installer_archive.s"

        .balign 4, 0
        .ascii "}QLX"
        .globl _updater_data_end
_updater_data_end:
