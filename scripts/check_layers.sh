#!/usr/bin/env bash
# Checks the layers: no source of filer/ops or filer/archive may reach a header of the file
# list (filer/list/), directly or through the headers it includes. Operations take a request
# (filer/ops/operation_request.h) and return an outcome instead of calling into the window, and
# open the list's dialogs only through the choosers the request carries (filer/ops/choosers.h).
# Prints each file that reaches one with the chain of includes, and exits non-zero when any does.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
LIST=filer/list/

declare -A chain_of  # file -> the includes that lead from it to the list ("" when none)

# The project headers a file includes by quoted path from the root.
includes_of() {
  sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$ROOT/$1" 2>/dev/null
}

# Sets chain_of[$1]: the path of includes from $1 to a header of the list, empty when it does
# not get there.
walk() {
  local file=$1 inc
  [ "${chain_of[$file]+set}" ] && return
  chain_of[$file]=""  # marks it while it is walked, so that include cycles end
  for inc in $(includes_of "$file"); do
    [ -f "$ROOT/$inc" ] || continue
    if [[ $inc == "$LIST"* ]]; then
      chain_of[$file]="$file -> $inc"
      return
    fi
    walk "$inc"
    if [ -n "${chain_of[$inc]}" ]; then
      chain_of[$file]="$file -> ${chain_of[$inc]}"
      return
    fi
  done
}

offenders=0
cd "$ROOT" || exit 1
for file in $(find filer/ops filer/archive -name '*.cpp' -o -name '*.h' | sort); do
  walk "$file"
  [ -n "${chain_of[$file]}" ] || continue
  echo "LAYER FAULT: ${chain_of[$file]}"
  offenders=$((offenders + 1))
done
echo "$offenders files of filer/ops and filer/archive reach $LIST"
[ $offenders = 0 ]
