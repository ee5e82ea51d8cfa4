# Built-in data of InstallQuorlaxViewer: its pages and texts, the paths of
# its probe for a full program, its four registry tables, its shortcuts and
# the viewer's archive, in one block checked as a whole before anything is
# written. Symbols are declared for the program in
# setup/viewer_installer_data.h.

        .include "setup_data_macros.s"
        .include "quorlax_tables.s"

        .section .qlxdata, "dr"
        .globl _viewer_installer_data_begin
_viewer_installer_data_begin:
        .ascii "QLX{"

# Pages -------------------------------------------------------------------

        .globl _viewer_installer_frame_template
_viewer_installer_frame_template:
        frame_window "Install Quorlax Viewer", 159

        .globl _viewer_installer_question_page
_viewer_installer_question_page:
        page 4, 159
        item ITEM_STYLE_TEXT, 6, 6, 163, 128, ID_NONE, CLASS_STATIC
        .ascii "Thank you for using the viewer for Quorlax 3D Graphing Calculator (Quorlax) -- the world's "
        .ascii "most powerful 2D through 8D graphing program, optimized for the internet."
        .ascii "\n\n"
        web_site_paragraph
        .ascii "\n\n"
        .ascii "Installing Quorlax Viewer takes just a few seconds, and requires about 2MB of space "
        .ascii "on your hard disk drive."
        .ascii "\n\n"
        .ascii "                      OK to install now?"
        .ascii "\n\n"
        .byte 0
        no_creation_data
        button ITEM_STYLE_DEFAULT_BUTTON, 36, 140, 1, "&Yes"
        button ITEM_STYLE_BUTTON, 72, 140, 7, "&No"
        button ITEM_STYLE_BUTTON, 108, 140, 2, "&Cancel"

        .globl _viewer_installer_progress_page
_viewer_installer_progress_page:
        page 1, 159
        item ITEM_STYLE_CENTRED_TEXT, 6, 6, 163, 128, ID_NONE, CLASS_STATIC
        .asciz "\n\n\n\n\n\n\nInstalling ..."
        no_creation_data

        .globl _viewer_installer_done_page
_viewer_installer_done_page:
        page 2, 159
        item ITEM_STYLE_TEXT, 6, 6, 163, 128, ID_NONE, CLASS_STATIC
        .ascii "\n"
        .ascii "Done."
        .ascii "\n\n"
        .ascii "To use Quorlax Viewer, double click on the Quorlax Viewer icon on your desktop, "
        .ascii "or click on START - PROGRAMS - QUORLAX VIEWER - QUORLAX VIEWER."
        .ascii "\n\n"
        .ascii "To remove Quorlax Viewer from your hard disk drive, click on "
        .ascii "START - SETTINGS - CONTROL PANEL - ADD/REMOVE PROGRAMS.  "
        .ascii "Or, click on START - PROGRAMS - QUORLAX VIEWER - UNINSTALL."
        .byte 0
        no_creation_data
        button ITEM_STYLE_DEFAULT_BUTTON, 72, 140, 1, "&OK"

# Texts of the flow -------------------------------------------------------

        .globl _viewer_installer_caption
_viewer_installer_caption:
        .asciz "Install Quorlax Viewer"

        .globl _viewer_installer_failure_text
_viewer_installer_failure_text:
        .asciz "Unexpected Windows failure while installing Quorlax Viewer.  Unable to continue, error code = "

        .globl _viewer_installer_failure_help
_viewer_installer_failure_help:
        failure_help_text

        .globl _viewer_installer_mime_type
_viewer_installer_mime_type:
        mime_type_text

# The full program, below the program-files and the documents folder.
        .globl _viewer_installer_full_program_paths
_viewer_installer_full_program_paths:
        .asciz "Quorlax\\quorlax.exe"
        .asciz "Quorlax 2000\\quorlax.exe"

# Registry key tables (setup/quorlax_tables.s) ------------------------------

# No full program found: the installer's tables for the viewer.
        .globl _viewer_installer_registry_per_machine
_viewer_installer_registry_per_machine:
        registry_per_machine "Quorlax Viewer", "quorlaxv.exe"

        .globl _viewer_installer_registry_per_user
_viewer_installer_registry_per_user:
        registry_per_user "Quorlax Viewer", "quorlaxv.exe"

# A full program found: only the viewer's uninstall and App Paths entries.
        .globl _viewer_installer_registry_found_per_machine
_viewer_installer_registry_found_per_machine:
        root HKEY_LOCAL_MACHINE
          uninstall_records "Quorlax Viewer", "quorlaxv.exe"
        end_level
        end_table

        .globl _viewer_installer_registry_found_per_user
_viewer_installer_registry_found_per_user:
        root HKEY_CURRENT_USER
          uninstall_records "Quorlax Viewer", "quorlaxv.exe"
        end_level
        end_table

# Shortcuts ---------------------------------------------------------------

        .globl _viewer_installer_shortcuts
_viewer_installer_shortcuts:
        shortcut_records "Quorlax Viewer", "quorlaxv.exe", 1

# Archive: generated from setup/installer_manifest.txt for the viewer ------

        .globl _viewer_installer_archive
_viewer_installer_archive:
        .include "viewer_archive.s"

        .balign 4, 0
        .ascii "}QLX"
        .globl _viewer_installer_data_end
_viewer_installer_data_end:
