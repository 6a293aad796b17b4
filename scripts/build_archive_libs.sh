#!/usr/bin/env bash
# Builds libarchive and the compression libraries it reads through (bzip2, liblzma, zstd) for
# 32-bit Windows from Debian's source packages, as static libraries in BUILD/archive_libs.
# zlib comes from libz-mingw-w64-dev. Each library is built once per source version: a stamp
# named after both marks it done, so a second run returns without touching apt or a compiler.
# Usage: scripts/build_archive_libs.sh   (BUILD defaults to ./build; run as root)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build}
DEPS=$BUILD/archive_libs
PREFIX=$DEPS/prefix
SRC=$DEPS/src
HOST=i686-w64-mingw32
CC=$HOST-gcc-posix
AR=$HOST-ar
JOBS=$(nproc)
LIBS=(bzip2 xz-utils libzstd libarchive)
# The same flags for every library: small, and independent of the machine that builds.
CFLAGS_COMMON="-O2 -g0"

mkdir -p "$PREFIX/include" "$PREFIX/lib" "$SRC" "$DEPS/stamps"

# Done when every library has a stamp; the versions were fixed when the stamps were written.
all_stamped() {
  local lib
  for lib in "${LIBS[@]}"; do
    compgen -G "$DEPS/stamps/$lib=*" >/dev/null || return 1
  done
}
if all_stamped; then exit 0; fi

# Source packages come from the mirror the machine already uses for binaries: a deb-src entry
# beside each deb entry that has none.
ensure_deb_src() {
  apt-cache showsrc libarchive 2>/dev/null | grep -q '^Package:' && return 0
  local list=/etc/apt/sources.list.d/tovak-deb-src
  if compgen -G "/etc/apt/sources.list.d/*.sources" >/dev/null &&
     grep -l '^Types:.*\bdeb\b' /etc/apt/sources.list.d/*.sources >/dev/null 2>&1; then
    # deb822: copy each stanza of type deb, as deb-src.
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[ \t]*deb[ \t]*(\n|$)/ {
           sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
      $(grep -l '^Types:' /etc/apt/sources.list.d/*.sources | grep -v tovak-deb-src) > "$list.sources"
  else
    grep -h '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      sed 's/^deb /deb-src /' > "$list.list"
  fi
  apt-get update -qq
}

# The versions of a source package the package lists know, newest first.
source_versions() {
  apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -urV
}

# Unpacks a source package (patches applied) into SRC/PKG-VERSION; prints its folder. A mirror
# may lack the newest version's files (a security update), so older ones are tried in turn.
fetch_source() {
  local pkg=$1 version dir
  for version in $(source_versions "$pkg"); do
    dir=$(find "$SRC/$pkg-$version" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -n1 || true)
    if [ -z "$dir" ]; then
      rm -rf "$SRC/$pkg-$version"; mkdir -p "$SRC/$pkg-$version"
      ( cd "$SRC/$pkg-$version" && apt-get source -qq "$pkg=$version" >/dev/null 2>&1 ) || continue
      dir=$(find "$SRC/$pkg-$version" -mindepth 1 -maxdepth 1 -type d | head -n1)
    fi
    [ -n "$dir" ] && { echo "$version $dir"; return 0; }
  done
  echo "build_archive_libs: no source of $pkg could be fetched" >&2
  return 1
}

# Whether a library was built from a version the package lists still know.
stamped() {
  local version
  for version in $(source_versions "$1"); do
    [ -f "$DEPS/stamps/$1=$version" ] && return 0
  done
  return 1
}

build_bzip2() {
  local src=$1 obj
  local files=(blocksort huffman crctable randtable compress decompress bzlib)
  rm -rf "$DEPS/obj-bzip2"; mkdir -p "$DEPS/obj-bzip2"
  for obj in "${files[@]}"; do
    $CC $CFLAGS_COMMON -D_FILE_OFFSET_BITS=64 -c "$src/$obj.c" -o "$DEPS/obj-bzip2/$obj.o" &
  done
  wait
  rm -f "$PREFIX/lib/libbz2.a"
  $AR rcs "$PREFIX/lib/libbz2.a" "$DEPS"/obj-bzip2/*.o
  cp "$src/bzlib.h" "$PREFIX/include/"
}

build_xz_utils() {
  local src=$1
  rm -rf "$DEPS/obj-xz"; mkdir -p "$DEPS/obj-xz"
  ( cd "$DEPS/obj-xz" &&
    CC=$CC CFLAGS="$CFLAGS_COMMON" "$src/configure" --host=$HOST --prefix="$PREFIX" \
      --enable-static --disable-shared --disable-xz --disable-xzdec --disable-lzmadec \
      --disable-lzmainfo --disable-lzma-links --disable-scripts --disable-doc --disable-nls \
      --disable-threads --disable-rpath >/dev/null &&
    make -s -j"$JOBS" -C src/liblzma >/dev/null && make -s -C src/liblzma install >/dev/null )
}

build_libzstd() {
  local src=$1
  # Only what reading needs: the decoder and the common parts, no legacy formats.
  make -s -C "$src/lib" -j"$JOBS" clean >/dev/null
  make -s -C "$src/lib" -j"$JOBS" libzstd.a CC="$CC" AR="$AR" CFLAGS="$CFLAGS_COMMON" \
    ZSTD_LIB_COMPRESSION=0 ZSTD_LIB_DICTBUILDER=0 ZSTD_LIB_DEPRECATED=0 ZSTD_LEGACY_SUPPORT=0 \
    ZSTD_NO_ASM=1 >/dev/null
  cp "$src/lib/libzstd.a" "$PREFIX/lib/"
  cp "$src/lib/zstd.h" "$src/lib/zstd_errors.h" "$PREFIX/include/"
}

build_libarchive() {
  local src=$1
  rm -rf "$DEPS/obj-libarchive"
  # Reading and the few writers nothing else covers; no tools, tests, crypto or XML. Names
  # are converted by the system's code pages, so no iconv.
  cmake -S "$src" -B "$DEPS/obj-libarchive" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-i686.cmake" -DCMAKE_C_FLAGS="$CFLAGS_COMMON" \
    -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX;/usr/$HOST" \
    -DENABLE_TAR=OFF -DENABLE_CPIO=OFF -DENABLE_CAT=OFF -DENABLE_TEST=OFF \
    -DENABLE_COVERAGE=OFF -DENABLE_INSTALL=OFF -DENABLE_WERROR=OFF \
    -DENABLE_ZLIB=ON -DENABLE_BZip2=ON -DENABLE_LZMA=ON -DENABLE_ZSTD=ON \
    -DENABLE_LZ4=OFF -DENABLE_LZO=OFF -DENABLE_LIBB2=OFF -DENABLE_OPENSSL=OFF \
    -DENABLE_MBEDTLS=OFF -DENABLE_NETTLE=OFF -DENABLE_CNG=OFF -DENABLE_LIBXML2=OFF \
    -DENABLE_EXPAT=OFF -DENABLE_PCREPOSIX=OFF -DENABLE_LIBGCC=OFF \
    -DENABLE_ICONV=OFF -DENABLE_ACL=OFF -DENABLE_XATTR=OFF -DPOSIX_REGEX_LIB=NONE \
    -DBZIP2_INCLUDE_DIR="$PREFIX/include" -DBZIP2_LIBRARIES="$PREFIX/lib/libbz2.a" \
    -DLIBLZMA_INCLUDE_DIR="$PREFIX/include" -DLIBLZMA_LIBRARY="$PREFIX/lib/liblzma.a" \
    -DZSTD_INCLUDE_DIR="$PREFIX/include" -DZSTD_LIBRARY="$PREFIX/lib/libzstd.a" \
    -DZLIB_INCLUDE_DIR="/usr/$HOST/include" -DZLIB_LIBRARY="/usr/$HOST/lib/libz.a" >/dev/null
  cmake --build "$DEPS/obj-libarchive" --target archive_static -- -j"$JOBS" >/dev/null
  cp "$DEPS/obj-libarchive/libarchive/libarchive_static.a" "$PREFIX/lib/libarchive.a"
  cp "$src/libarchive/archive.h" "$src/libarchive/archive_entry.h" "$PREFIX/include/"
}

ensure_deb_src
for lib in "${LIBS[@]}"; do
  stamped "$lib" && continue
  read -r version src < <(fetch_source "$lib") || exit 1
  [ -n "${src:-}" ] || exit 1
  rm -f "$DEPS/stamps/$lib="*
  start=$SECONDS
  "build_${lib//-/_}" "$src"
  echo "build_archive_libs: $lib $version built in $((SECONDS - start)) s" >&2
  touch "$DEPS/stamps/$lib=$version"
done
