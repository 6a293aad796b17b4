#!/usr/bin/env bash
# Runs one fuzz target open-ended with libFuzzer (clang), starting from its seeds:
#   scripts/fuzz.sh NAME [SECONDS]      (tests/fuzz/NAME.cpp, seeds in tests/fuzz/NAME/)
# New interesting inputs go to build/fuzz/NAME-corpus; a crashing input is saved beside it.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}
name=$1; seconds=${2:-60}
command -v clang++ >/dev/null || apt-get install -y -qq clang libclang-rt-14-dev >/dev/null
out=$BUILD/fuzz; mkdir -p "$out/$name-corpus"
clang++ -std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -finput-charset=UTF-8 \
  -I"$ROOT" "$ROOT/tests/fuzz/$name.cpp" "$ROOT"/core/*.cpp -o "$out/$name"
cd "$out"
"./$name" -max_total_time="$seconds" "$name-corpus" "$ROOT/tests/fuzz/$name"
