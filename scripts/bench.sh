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
wine_env
export WINEPREFIX=$BUILD/wine/bench
fresh_prefix "$WINEPREFIX" "$BUILD/wine/bench-tree"
# The display comes before the first Wine program (winepath too): that one starts the prefix's
# desktop, which without a display leaves every window of the run uncreated.
start_display || exit 1
export TOVAK_TEST_DRIVE=T TOVAK_BUILD_DIR="$(winepath -w "$BUILD/win" 2>/dev/null)"
trap 'wineserver -k >/dev/null 2>&1 || true; stop_display; rm -rf "$BUILD/wine/bench-tree"' EXIT
wine "$BUILD/win/bench/$name.exe" "$@"
