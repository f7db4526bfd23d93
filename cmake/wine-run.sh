#!/bin/sh
# Runs a Windows program of the cross build under Wine, with a prefix inside the build folder.
# The prefix is found from the program's path: <build>/wineprefix.
#
# Wine starts its own service processes from whichever program needs them first, and they
# inherit that program's output. Were that ctest's pipe, ctest would wait for them to exit, long
# after the test ended; so the program writes into a file that is printed once it has exited.
set -e
program=$1
dir=$(cd "$(dirname "$program")" && pwd)
while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do dir=$(dirname "$dir"); done
[ "$dir" = / ] && dir=$(pwd)
export WINEPREFIX="${WINEPREFIX:-$dir/wineprefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
output=$(mktemp)
run() {
  status=0
  /usr/lib/wine/wine64 "$@" >"$output" 2>&1 </dev/null || status=$?
}
run "$@"
# A failure without a word is taken for Wine failing to start the program (seen once, at the
# start of a run in a fresh prefix): a test program prints before any of its checks runs. It
# starts once more, with Wine's own errors shown; a program that fails silently fails again.
if [ $status -ne 0 ] && [ ! -s "$output" ]; then
  echo "wine-run: $(basename "$program") ended with status $status before it printed anything; starting it again"
  WINEDEBUG=err+all run "$@"
fi
cat "$output"
rm -f "$output"
exit $status
