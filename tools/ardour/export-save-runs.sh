#!/usr/bin/env bash
# Renders and saves a session that Ardour builds itself (export-save.lua) in Debian's Ardour 7,
# headless, many times per format, with an AddressSanitizer build of the Linux twins and the
# sanitizer runtime preloaded into ardour7-lua. Any sanitizer report is printed and judged ours
# when a frame of its stack is in the plug-in; a run that dies without a report is a host crash.
# Usage: tools/ardour/export-save-runs.sh [sanitizer build dir, default build/asan] [runs, default 10]
#        [folder to keep the sanitizer reports in, default none]
# Build first: cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZV_SANITIZE=ON
#              cmake --build build/asan -j3 --target Zarvotone Zarvotone_vst3
set -uo pipefail
cd "$(dirname "$0")/../.."

BUILD=$(realpath "${1:-build/asan}")
RUNS=${2:-10}
KEEP_REPORTS=${3:-}
ARDOUR_LIB=/usr/lib/ardour7
VST2_PLUGIN=$BUILD/plugin/Zarvotone.so
VST3_MODULE=$BUILD/vst3/Zarvotone.vst3
VST3_BINARY=$VST3_MODULE/Contents/x86_64-linux/Zarvotone.so
SCAN_TIMEOUT=60
RUN_TIMEOUT=300
GDB_TIMEOUT=120
CRASH_FRAMES=12
LUA_SCRIPT=$(realpath tools/ardour/export-save.lua)
SANITIZER_RUNTIME=$(gcc -print-file-name=libasan.so)

for needed in "$VST2_PLUGIN" "$VST3_BINARY" "$SANITIZER_RUNTIME" "$ARDOUR_LIB/ardour-vst-scanner" \
              "$ARDOUR_LIB/ardour-vst3-scanner"; do
  if [ ! -e "$needed" ]; then echo "FAIL  missing $needed"; exit 1; fi
done
for tool in ardour7-lua gdb cc; do
  if ! command -v $tool > /dev/null; then echo "FAIL  $tool not installed (apt-get install ardour gdb gcc)"; exit 1; fi
done
for binary in "$VST2_PLUGIN" "$VST3_BINARY"; do
  # grep reads to the end: with pipefail, -q would fail the pipe by stopping nm early
  if ! nm -D "$binary" | grep __asan_init > /dev/null; then echo "FAIL  $binary is not a sanitizer build"; exit 1; fi
done

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
if ! cc -shared -fPIC -o "$WORK/sanitizer-start-stub.so" tools/ardour/sanitizer-start-stub.c; then
  echo "FAIL  cannot build tools/ardour/sanitizer-start-stub.c"; exit 1
fi
PRELOAD="$SANITIZER_RUNTIME $WORK/sanitizer-start-stub.so"
export HOME=$WORK/home XDG_CACHE_HOME=$WORK/cache XDG_CONFIG_HOME=$WORK/config
mkdir -p "$HOME" "$WORK/reports"
export LD_LIBRARY_PATH=$ARDOUR_LIB LXVST_PATH=$(dirname "$VST2_PLUGIN") VST3_PATH=$(dirname "$VST3_MODULE")
# Ardour's own leaks at exit are not what is looked for; every report goes to a file per process,
# unsymbolized (module and offset). A crash is left to the kernel, which writes a core that gdb
# reads: the sanitizer's own report of a crash in Ardour's threads stops before its stack when
# the process exits meanwhile.
export ASAN_OPTIONS="detect_leaks=0:symbolize=0:handle_segv=0:disable_coredump=0:log_path=$WORK/reports/asan"
export UBSAN_OPTIONS="print_stacktrace=1:log_path=$WORK/reports/ubsan"

# With the runtime preloaded, a scanner now and then hangs at exit, after it saved its cache (in
# a library's finaliser, with the release build too): the cache is what counts.
for scan in "ardour-vst-scanner $VST2_PLUGIN vst2" "ardour-vst3-scanner $VST3_MODULE vst3"; do
  set -- $scan
  LD_PRELOAD=$PRELOAD timeout "$SCAN_TIMEOUT" "$ARDOUR_LIB/$1" "$2" > "$WORK/$3-scan.log" 2>&1
  status=$?
  if grep -q "Found Plugin" "$WORK/$3-scan.log" && grep -q "Saved .* cache" "$WORK/$3-scan.log"; then
    echo "PASS  $3: scanned$([ "$status" = 124 ] && echo " (the scanner hung at exit)")"
  else
    echo "FAIL  $3: scan, exit $status"; tail -5 "$WORK/$3-scan.log" | sed 's/^/      /'; exit 1
  fi
done
rm -f "$WORK"/reports/*

# The crashed thread's stack from a core (the run folder holds it: core_pattern "core"), judged
# ours when a frame is in the plug-in.
crash_stack() {
  timeout "$GDB_TIMEOUT" gdb -q -batch -ex "bt $CRASH_FRAMES" "$ARDOUR_LIB/luasession" "$1" 2> /dev/null \
    | grep '^#' | awk '!seen[$0]++'
}

ulimit -c unlimited
passed=0 failed=0 crashes=0 ours=0 theirs=0
for format in vst2 vst3; do
  for run in $(seq 1 "$RUNS"); do
    session=$WORK/session-$format-$run
    mkdir -p "$WORK/run"
    # (the shell's own line about a crashed job is left out)
    { (cd "$WORK/run" && ZV_FORMAT=$format ZV_SESSION_DIR=$session LD_PRELOAD=$PRELOAD \
        timeout "$RUN_TIMEOUT" ardour7-lua "$LUA_SCRIPT") > "$WORK/run.out" 2> "$WORK/run.log"; } 2> /dev/null
    status=$?
    steps=$(grep -c '^PASS' "$WORK/run.out")
    label="$format run $run"
    reports=$(ls "$WORK"/reports/ 2> /dev/null)
    if [ -n "$reports" ]; then
      if grep -q 'Zarvotone' "$WORK"/reports/*; then
        verdict=ours; ours=$((ours + 1))
      else
        verdict=host; theirs=$((theirs + 1))
      fi
      echo "FAIL  $label: sanitizer report ($verdict), exit $status after $steps steps"
      for report in "$WORK"/reports/*; do
        grep -m1 -E 'ERROR|runtime error' "$report" | sed 's/^/      /'
        grep -E '^ +#[0-9]+ ' "$report" | head -12 | sed 's/^/      /'
        if [ -n "$KEEP_REPORTS" ]; then
          mkdir -p "$KEEP_REPORTS" && cp "$report" "$KEEP_REPORTS/$format-$run-$(basename "$report")"
        fi
      done
      rm -f "$WORK"/reports/*
      failed=$((failed + 1))
    elif [ "$status" = 0 ]; then
      echo "PASS  $label: $steps steps, exports and save done"
      passed=$((passed + 1))
    elif [ -e "$WORK/run/core" ]; then
      stack=$(crash_stack "$WORK/run/core")
      if grep -q 'Zarvotone' <<< "$stack"; then
        verdict=ours; ours=$((ours + 1))
      else
        verdict=host; crashes=$((crashes + 1))
      fi
      echo "FAIL  $label: crashed ($verdict), exit $status after $steps steps, no sanitizer report"
      sed 's/^/      /' <<< "$stack"
      failed=$((failed + 1))
    else
      [ "$status" = 124 ] && echo "      did not finish within ${RUN_TIMEOUT}s"
      echo "FAIL  $label: exit $status after $steps steps, no sanitizer report"
      grep '^FAIL' "$WORK/run.out" | sed 's/^/      /'
      tail -3 "$WORK/run.log" | sed 's/^/      /'
      failed=$((failed + 1))
    fi
    rm -rf "$session" "$WORK/run"
  done
done
echo "crashes in the host's code alone: $crashes; sanitizer reports or crashes of ours: $ours;" \
  "sanitizer reports of the host alone: $theirs"
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
