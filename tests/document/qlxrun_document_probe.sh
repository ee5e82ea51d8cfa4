#!/bin/sh
# Runs qlxrun under Wine on document files: reads ASCII and binary forms,
# writes both forms and reads them back, prints the graph record, and refuses
# a file that cannot be read with its failure code.
# Usage: qlxrun_document_probe.sh WINE_RUN QLXRUN_EXE
set -u
wine_run="$1"
qlxrun="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

fail() {
  echo "$*"
  failed=1
}

run() { "$wine_run" "$qlxrun" "$@" </dev/null | tr -d '\r'; }

printf 'a := 2\r\n\r\ngraph3d.minimumz := -1.5\ngraph3d.maximumz := 1.5\ngraph3d( z = 1, z < x*a )\n\032' >"$work/doc.qlx"

expected_graph='graph3d( z = 1, z < x*a )
item 1: less region 127 vector 0 parametric 0
item 2: equation region 0 vector 0 parametric 0
axis x: samples 21 scale 1 range -3 3
axis y: samples 21 scale 1 range -3 3
axis z: samples 11 scale .5 range -1.5 1.5
u: steps 40 range -3 3
v: steps 40 range -3 3
flags: mesh box perspective
view: standard azimuth .5 elevation -.620000004768371582 camera 0 -.5 0'

actual=$(run "$work/doc.qlx" --graph --save-ascii "$work/copy.qlx" --save-binary "$work/copy.bin" --seed 9)
[ "$actual" = "$expected_graph" ] || fail "ASCII document: expected [$expected_graph], got [$actual]"

printf 'a := 2\r\ngraph3d.minimumz := -1.5\r\ngraph3d.maximumz := 1.5\r\ngraph3d( z = 1, z < x*a )\r\n' >"$work/expected.qlx"
cmp -s "$work/copy.qlx" "$work/expected.qlx" || fail "the ASCII copy differs from the document's lines"
[ "$(head -c 5 "$work/copy.bin" | od -An -tx1 | tr -d ' \n')" = "1a51580009" ] || fail "the binary copy has no header with seed 9"

actual=$(run "$work/copy.bin" --graph)
[ "$actual" = "$expected_graph" ] || fail "binary copy: expected [$expected_graph], got [$actual]"

printf '1+2\n' >"$work/sum.qlx"
[ "$(run "$work/sum.qlx")" = "3" ] || fail "1+2 did not show 3"

printf '\032QX\000' >"$work/cut.bin"
actual=$("$wine_run" "$qlxrun" "$work/cut.bin" 2>&1 </dev/null | tr -d '\r')
case "$actual" in
  *"failure 8400000D"*) ;;
  *) fail "a binary file cut before its seed: got [$actual]" ;;
esac
if "$wine_run" "$qlxrun" "$work/missing.qlx" >/dev/null 2>&1 </dev/null; then
  fail "a missing file was not refused"
fi
exit $failed
