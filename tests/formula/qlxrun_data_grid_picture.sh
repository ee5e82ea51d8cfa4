#!/bin/sh
# Draws graphs of data grids with qlxrun --render and compares them with the
# same graphs of the formula the grids hold: a grid over the default box that
# holds 1 + (x+3)/6 + (y+3)/3 + 2*(z+3)/3 at its points must draw exactly
# what that formula draws at the grid's resolution, in both colour depths.
# Usage: qlxrun_data_grid_picture.sh WINE_RUN QLXRUN_EXE
set -u
wine_run="$1"
qlxrun="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failed=0

fail() {
  echo "$*"
  failed=1
}

render() { "$wine_run" "$qlxrun" --size 320x240 "$@" </dev/null >/dev/null 2>&1; }

formula='1 + (x+3)/6 + (y+3)/3 + 2*(z+3)/3'
printf '2 2 2 1 2 3 4 5 6 7 8\r\n' >g2.txt
# The same function on a 3 x 3 x 3 grid: steps of 3 along each axis.
awk 'BEGIN { printf "3,3,3"; for (k = 0; k < 3; k++) for (j = 0; j < 3; j++) for (i = 0; i < 3; i++)
             printf " %g", 1 + i/2 + j + 2*k; printf "\n" }' >g3.txt

for n in 2 3; do
  for depth in 8 32; do
    render --depth $depth --render grid.bmp -e "graph3d( read3dtextfile(\"g$n.txt\") < 4.5 )" ||
      fail "grid $n, depth $depth: qlxrun failed"
    render --depth $depth --render formula.bmp -e "graph3d.resolution := $n" -e "graph3d( $formula < 4.5 )" ||
      fail "formula $n, depth $depth: qlxrun failed"
    cmp -s grid.bmp formula.bmp || fail "grid $n, depth $depth: the picture differs from the formula's"
  done
done

# Something is drawn at all (the pictures are not both empty).
render --render empty.bmp -e "graph3d( 1 < 0 )"
cmp -s grid.bmp empty.bmp && fail "the grid's picture is empty"

# Parametric surfaces sample the grid with x, y and z undefined and u beyond
# the box: the program draws on.
render --render rect.bmp -e "graph3d.minimumu := -10" -e "graph3d.maximumu := 10" \
  -e "graph3d( rectangular(u, v, read3dtextfile(\"g2.txt\")) )" || fail "the parametric grid graph failed"
exit $failed
