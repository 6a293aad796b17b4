#!/usr/bin/env bash
# Builds everything and runs every test: the native core tests and fuzz replays under the
# sanitizers, then each Windows test executable in one Wine process on a virtual display.
# Ends with the line "N passed, N failed, N skipped" after the list of skipped cases with their
# reasons; exits non-zero when anything failed.
# Usage: scripts/test.sh [FILTER]   FILTER: a substring of the test executables to run.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}
FILTER=${1:-}
. "$ROOT/scripts/wine_env.sh"

"$ROOT/scripts/bootstrap.sh" || { echo "0 passed, 1 failed, 0 skipped"; exit 1; }

RESULTS=$BUILD/results
rm -rf "$RESULTS"; mkdir -p "$RESULTS"
passed=0; failed=0; skipped_total=0
failures=()
skips=()

# The prefix template is made (first run only) while the programs build.
make_prefix_template > "$RESULTS/prefix.log" 2>&1 &
prefix_job=$!

build_ok=1
"$ROOT/scripts/build.sh" all > "$RESULTS/build.log" 2>&1 || build_ok=0
if [ $build_ok = 0 ]; then
  grep -E 'error|FAILED' "$RESULTS/build.log" | head -40
  failures+=("build (see $RESULTS/build.log)")
  failed=$((failed + 1))
fi

# Prints what a failed case reported (its lines between RUN and FAILED, without Wine's own
# chatter), so that a failure on a machine whose files are gone can still be read.
print_failure() {
  local log=$1 test=$2
  echo "-- $test"
  awk -v t="$test" '
    index($0, "[ RUN      ] " t) == 1 && length($0) == length(t) + 13 { on = 1; next }
    on && index($0, "[  FAILED  ] " t) == 1 { exit }
    on && $0 !~ /^[0-9a-f]+:(fixme|err|warn|trace):/ { print }' "$log" | head -n 40
}

# Adds the counts of one GoogleTest run from its XML report. A run that left no report, or
# that exited non-zero without a failed case (a crash or a sanitizer report at exit), counts
# as one failure of its own.
count_gtest() {
  local name=$1 xml=$2 status=$3 tests fails errs
  if [ ! -s "$xml" ]; then
    failed=$((failed + 1)); failures+=("$name: no report (exit $status)"); return
  fi
  tests=$(grep -m1 -o '<testsuites tests="[0-9]*"' "$xml" | grep -o '[0-9]*')
  fails=$(grep -m1 -o '<testsuites [^>]*failures="[0-9]*"' "$xml" | grep -o 'failures="[0-9]*"' | grep -o '[0-9]*')
  errs=$(grep -m1 -o '<testsuites [^>]*errors="[0-9]*"' "$xml" | grep -o 'errors="[0-9]*"' | grep -o '[0-9]*')
  local disabled skipped
  disabled=$(grep -m1 -o '<testsuites [^>]*disabled="[0-9]*"' "$xml" | grep -o 'disabled="[0-9]*"' | grep -o '[0-9]*')
  skipped=$(grep -c '<skipped' "$xml")
  fails=$((${fails:-0} + ${errs:-0}))
  passed=$((passed + ${tests:-0} - fails - ${disabled:-0} - skipped))
  skipped_total=$((skipped_total + skipped))
  # Each skipped case with the reason it gave (the message's first line is where it skipped).
  if [ "$skipped" -gt 0 ]; then
    while IFS= read -r line; do skips+=("$name: $line"); done < <(awk '
      /<testcase / {
        n = $0; sub(/.* name="/, "", n); sub(/".*/, "", n)
        c = $0; sub(/.* classname="/, "", c); sub(/".*/, "", c)
      }
      /<skipped message="/ {
        m = $0; sub(/.*<skipped message="/, "", m); sub(/".*/, "", m)
        gsub(/&#x0A;/, " | ", m); gsub(/&quot;/, "\"", m); gsub(/&lt;/, "<", m); gsub(/&gt;/, ">", m); gsub(/&amp;/, "\\&", m)
        sub(/^[^|]*\| /, "", m)
        print c "." n ": " m
      }' "$xml")
  fi
  failed=$((failed + fails))
  if [ "$fails" -gt 0 ]; then
    # The names of the failed cases, from the summary at the end of the log.
    while read -r t; do
      failures+=("$name: $t")
      print_failure "${xml%.xml}.log" "$t"
    done < <(
      grep -a -o '^\[  FAILED  \] [A-Za-z0-9_/]*\.[A-Za-z0-9_/.]*' "${xml%.xml}.log" | sed 's/^\[  FAILED  \] //' | sort -u)
  elif [ "$status" != 0 ]; then
    failed=$((failed + 1)); failures+=("$name: exit status $status")
  fi
}

# The layers: no operation reaches the file list window.
if [[ check_layers == *$FILTER* ]]; then
  if "$ROOT/scripts/check_layers.sh" > "$RESULTS/check_layers.log" 2>&1; then
    passed=$((passed + 1)); echo "== check_layers: $(tail -n1 "$RESULTS/check_layers.log")"
  else
    failed=$((failed + 1)); failures+=("check_layers (see $RESULTS/check_layers.log)")
    cat "$RESULTS/check_layers.log"
  fi
fi

# Native: core tests and fuzz replays.
if [ -x "$BUILD/native/core_tests" ] && [[ core_tests == *$FILTER* ]]; then
  echo "== core_tests (native, ASan/UBSan)"
  ( cd "$RESULTS" && timeout 600 "$BUILD/native/core_tests" --gtest_output=xml:core_tests.xml ) \
    > "$RESULTS/core_tests.log" 2>&1
  st=$?
  tail -n 3 "$RESULTS/core_tests.log"
  count_gtest core_tests "$RESULTS/core_tests.xml" $st
fi
for fz in "$BUILD"/native/fuzz_*; do
  [ -x "$fz" ] || continue
  name=$(basename "$fz"); [[ $name == *$FILTER* ]] || continue
  seeds=$ROOT/tests/fuzz/${name#fuzz_}
  if timeout 600 "$fz" "$seeds" 20000 > "$RESULTS/$name.log" 2>&1; then
    passed=$((passed + 1)); echo "== $name: $(tail -n1 "$RESULTS/$name.log")"
  else
    failed=$((failed + 1)); failures+=("$name (see $RESULTS/$name.log)")
    tail -n 20 "$RESULTS/$name.log"
  fi
done

# Windows: each test executable in one Wine process.
wait $prefix_job || true
win_tests=()
for t in "$BUILD"/win/tests/*_tests.exe; do
  [ -f "$t" ] || continue
  [[ $(basename "$t") == *$FILTER* ]] && win_tests+=("$t")
done
if [ ${#win_tests[@]} -gt 0 ]; then
  if [ ! -f "$BUILD/wine/template/.tovak-stamp" ]; then
    cat "$RESULTS/prefix.log"
    failed=$((failed + 1)); failures+=("wine prefix could not be made")
  else
    # The display comes first: the first Wine program starts the prefix's desktop, which
    # must find the display, or every later window creation fails.
    start_display || { failed=$((failed + 1)); failures+=("Xvfb"); }
    wine_env
    export WINEPREFIX=$BUILD/wine/run
    fresh_prefix "$WINEPREFIX" "$BUILD/wine/tree"
    mount_small_drive "$WINEPREFIX"
    mount_fault_drive "$WINEPREFIX"
    trap 'unmount_small_drive; unmount_fault_drive' EXIT
    export TOVAK_TEST_DRIVE=T TOVAK_BUILD_DIR="$(winepath -w "$BUILD/win" 2>/dev/null)"
    wineserver -p 60 >/dev/null 2>&1 &   # one server for all runs
    for t in "${win_tests[@]}"; do
      name=$(basename "$t" .exe)
      echo "== $name (Wine)"
      ( cd "$RESULTS" && timeout 900 wine "$t" --gtest_output=xml:$name.xml ) > "$RESULTS/$name.log" 2>&1
      st=$?
      tail -n 3 "$RESULTS/$name.log"
      count_gtest "$name" "$RESULTS/$name.xml" $st
    done
    wineserver -k >/dev/null 2>&1
    unmount_small_drive
    unmount_fault_drive
    stop_display
  fi
fi

if [ ${#failures[@]} -gt 0 ]; then
  echo "Failed:"
  printf '  %s\n' "${failures[@]}"
fi
if [ ${#skips[@]} -gt 0 ]; then
  echo "Skipped:"
  printf '  %s\n' "${skips[@]}"
fi
echo "$passed passed, $failed failed, $skipped_total skipped"
[ "$failed" -eq 0 ]
