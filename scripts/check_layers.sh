#!/usr/bin/env bash
# Checks the layers: no source of filer/ops or filer/archive may reach the file list window's
# header, directly or through the headers it includes. Operations take a request
# (filer/ops/operation_request.h) and return an outcome instead of calling into the window.
# Prints each file that reaches it with the chain of includes. Exits non-zero when one of them
# is not on the list of files still waiting for their conversion below.
set -uo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WINDOW=filer/list/file_list_window.h

# Not converted yet: they still take the window. The list only shrinks; a file leaves it with
# its conversion, and no file is ever added to it.
NOT_YET_CONVERTED=(
  filer/ops/archive_commands.cpp
)

declare -A chain_of  # file -> the includes that lead from it to the window ("" when none)

# The project headers a file includes by quoted path from the root.
includes_of() {
  sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$ROOT/$1" 2>/dev/null
}

# Sets chain_of[$1]: the path of includes from $1 to the window, empty when it does not get there.
walk() {
  local file=$1 inc
  [ "${chain_of[$file]+set}" ] && return
  chain_of[$file]=""  # marks it while it is walked, so that include cycles end
  for inc in $(includes_of "$file"); do
    [ -f "$ROOT/$inc" ] || continue
    if [ "$inc" = "$WINDOW" ]; then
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
waiting=0
cd "$ROOT" || exit 1
for file in $(find filer/ops filer/archive -name '*.cpp' -o -name '*.h' | sort); do
  walk "$file"
  [ -n "${chain_of[$file]}" ] || continue
  allowed=0
  for name in "${NOT_YET_CONVERTED[@]}"; do [ "$name" = "$file" ] && allowed=1; done
  if [ $allowed = 1 ]; then
    echo "not yet converted: ${chain_of[$file]}"
    waiting=$((waiting + 1))
  else
    echo "LAYER FAULT: ${chain_of[$file]}"
    offenders=$((offenders + 1))
  fi
done
for name in "${NOT_YET_CONVERTED[@]}"; do
  walk "$name"
  [ -n "${chain_of[$name]}" ] || echo "converted, to be taken off the list: $name"
done
echo "$offenders files reach $WINDOW against the layers, $waiting still wait for their conversion"
[ $offenders = 0 ]
