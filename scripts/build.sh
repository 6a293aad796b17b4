#!/usr/bin/env bash
# Builds the Windows programs and tests (BUILD/win) and the native core tests (BUILD/native).
# Usage: scripts/build.sh [win|native|all]   (BUILD defaults to ./build)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}
what=${1:-all}

configure_and_build() {
  local dir=$1; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  fi
  cmake --build "$dir" -- -k 0
}

if [ "$what" = all ] || [ "$what" = native ]; then
  configure_and_build "$BUILD/native" -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc
fi
if [ "$what" = all ] || [ "$what" = win ]; then
  # libarchive for the archive stand-ins (returns at once once built).
  BUILD=$BUILD "$ROOT/scripts/build_archive_libs.sh"
  configure_and_build "$BUILD/win" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-i686.cmake"
  # What a user copies: the programs and the folders the filer expects beside them.
  mkdir -p "$BUILD/win/dist/config" "$BUILD/win/dist/fpp" "$BUILD/win/dist/TovTemp"
fi
