#!/bin/sh
# Runs qlxrun under Wine on a few documents and compares what it prints with
# what the status bar shows for them.
# Usage: qlxrun_probe.sh WINE_RUN QLXRUN_EXE
set -u
wine_run="$1"
qlxrun="$2"
failed=0

check() {
  expected="$1"
  shift
  actual=$("$wine_run" "$qlxrun" "$@" </dev/null | tr -d '\r')
  if [ "$actual" != "$expected" ]; then
    echo "qlxrun $*: expected [$expected], got [$actual]"
    failed=1
  fi
}

check ".333333333333333333" -e "1/3"
check "5" -e "a := 2" -e "a^2 + 1"
check "-9" -e "x := 3" -e "-x^2"
check "Syntax error" -e "2x"
check "indeterminate or overflow" -e "0/0"
check "graph3d( x^2 +" -e "graph3d( x^2 +" -e "y^2 = z )"
check "1.235e7" --digits 4 -e "12345678"
check "$(printf '.333333333333333333\t3FFDAAAAAAAAAAAAAAAB')" --hex -e "1/3"
check "" -e ""

actual=$(printf 'x := 1.5\r\n\n1 < x & x < 2\n' | "$wine_run" "$qlxrun" | tr -d '\r')
if [ "$actual" != ".25" ]; then
  echo "qlxrun on standard input: expected [.25], got [$actual]"
  failed=1
fi

if "$wine_run" "$qlxrun" --digits 0 >/dev/null 2>&1; then
  echo "qlxrun accepted --digits 0"
  failed=1
fi
exit $failed
