# The uninstaller's file list generated from the installer's manifest, under
# a symbol of its own for the tests.
        .section .rdata, "dr"
        .globl _installer_removal_list
_installer_removal_list:
        .include "uninstall_file_list.s"
