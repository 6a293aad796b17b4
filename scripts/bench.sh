#!/usr/bin/env bash
# Builds and runs one benchmark under Wine: scripts/bench.sh NAME [ARGS...]
# (bench/NAME.cpp). Each benchmark prints its result as a ratio against a baseline measured in
# the same run. Its scratch files go to drive T: (BUILD/wine/bench-tree).
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}
. "$ROOT/scripts/wine_env.sh"
name=$1; shift
"$ROOT/scripts/bootstrap.sh"
"$ROOT/scripts/build.sh" win > "$BUILD/bench-build.log" 2>&1 || { tail -40 "$BUILD/bench-build.log"; exit 1; }
make_prefix_template
# The display comes first: the first Wine program of the prefix (winepath below) starts its
# desktop, which must find the display, or no dialog can be made later.
start_display
trap 'wineserver -k >/dev/null 2>&1 || true; stop_display; rm -rf "$BUILD/wine/bench-tree"' EXIT
wine_env
export WINEPREFIX=$BUILD/wine/bench
fresh_prefix "$WINEPREFIX" "$BUILD/wine/bench-tree"
export TOVAK_TEST_DRIVE=T TOVAK_BUILD_DIR="$(winepath -w "$BUILD/win" 2>/dev/null)"
wine "$BUILD/win/bench/$name.exe" "$@"
