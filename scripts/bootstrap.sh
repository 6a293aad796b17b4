#!/usr/bin/env bash
# Installs what building and testing need, once. A second run with everything present
# returns at once without touching apt.
set -euo pipefail

need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

pkgs=(cmake ninja-build g++ googletest g++-mingw-w64-i686-posix binutils-mingw-w64-i686
      wine wine32:i386 xvfb xauth x11-utils imagemagick fonts-ipafont-gothic locales
      make dpkg-dev libz-mingw-w64-dev zip unzip p7zip-full libarchive-tools gzip gcab cabextract lhasa jlha-utils unrar-free arj
      fuse3 libfuse3-dev pkgconf)
for p in "${pkgs[@]}"; do have_pkg "$p" || need+=("$p"); done

locale_ok() { locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; }

if [ ${#need[@]} -gt 0 ]; then
  echo "bootstrap: installing ${need[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  if printf '%s\n' "${need[@]}" | grep -q ':i386$'; then
    dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
  fi
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

if ! locale_ok; then
  sed -i 's/^# *\(ja_JP.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
fi

# libarchive and its compression libraries for the archive stand-ins, from Debian's source
# packages, built once into the build folder.
BUILD=${BUILD:-$(cd "$(dirname "$0")/.." && pwd)/build} "$(dirname "$0")/build_archive_libs.sh"
