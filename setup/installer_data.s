# Built-in data of InstallQuorlax: its pages, texts, registry and shortcut
# tables and the archive, in one block that the program reads in place and
# checks as a whole (setup/builtin_data_check.h) before it writes anything.
# The build stores the block's checksum outside it. Symbols are declared for
# the program in setup/installer_data.h.

        .include "setup_data_macros.s"
        .include "quorlax_tables.s"

        .section .qlxdata, "dr"
        .globl _installer_data_begin
_installer_data_begin:
        .ascii "QLX{"

# Pages -------------------------------------------------------------------

        .globl _installer_frame_template
_installer_frame_template:
        frame_window "Install Quorlax", 159

        .globl _installer_welcome_page
_installer_welcome_page:
        page 3, 159
        item ITEM_STYLE_TEXT, 6, 6, 163, 128, ID_NONE, CLASS_STATIC
        .ascii "\n\n"
        web_site_paragraph
        .ascii "\n\n\n"
        .ascii "Installing Quorlax takes just a few seconds, and requires about 2M of space "
        .ascii "on your hard disk drive."
        .ascii "\n\n\n"
        .ascii "                      OK to install now?"
        .byte 0
        no_creation_data
        button ITEM_STYLE_DEFAULT_BUTTON, 54, 140, 1, "&OK"
        button ITEM_STYLE_BUTTON, 90, 140, 2, "&Cancel"

        .globl _installer_progress_page
_installer_progress_page:
        page 1, 159
        item ITEM_STYLE_CENTRED_TEXT, 6, 6, 163, 128, ID_NONE, CLASS_STATIC
        .asciz "\n\n\n\n\n\n\nInstalling ..."
        no_creation_data

        .globl _installer_done_page
_installer_done_page:
        page 2, 159
        item ITEM_STYLE_TEXT, 6, 6, 163, 128, ID_NONE, CLASS_STATIC
        .ascii "Done."
        .ascii "\n\n"
        .ascii "You might want to save this Quorlax installation program somewhere, "
        .ascii "in case you ever want to reinstall Quorlax."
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

        .globl _installer_caption
_installer_caption:
        .asciz "Install Quorlax"

        .globl _installer_failure_text
_installer_failure_text:
        .asciz "Unexpected Windows failure while installing Quorlax.  Unable to continue, error code = "

        .globl _installer_failure_help
_installer_failure_help:
        failure_help_text

        .globl _installer_mime_type
_installer_mime_type:
        mime_type_text

        .globl _installer_opera_value
_installer_opera_value:
        opera_value_text

# Registry key tables (setup/quorlax_tables.s) ------------------------------

        .globl _installer_registry_per_machine
_installer_registry_per_machine:
        registry_per_machine "Quorlax", "quorlax.exe"

        .globl _installer_registry_per_user
_installer_registry_per_user:
        registry_per_user "Quorlax", "quorlax.exe"

# Shortcuts ---------------------------------------------------------------

        .globl _installer_shortcuts
_installer_shortcuts:
        shortcut_records "Quorlax", "quorlax.exe", 1

# Archive: generated from setup/installer_manifest.txt ---------------------

        .globl _installer_archive
_installer_archive:
        .include "installer_archive.s"

        .balign 4, 0
        .ascii "}QLX"
        .globl _installer_data_end
_installer_data_end:
