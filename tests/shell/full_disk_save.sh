#!/bin/sh
# full_disk_save WINE_RUN TEST_EXE: runs the full-disk case of the program
# tests with every file of the test and of quorlax.exe limited to 4096 bytes
# (ulimit -f counts 512-byte blocks here), so that a save runs out of room as
# on a full disk. A write past the limit then fails instead of signalling.
set -eu
trap '' XFSZ
ulimit -f 8
QLX_FILE_SIZE_LIMIT=4096 exec "$1" "$2" --gtest_filter='*FullDisk*'
