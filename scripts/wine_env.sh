# Sourced by the test and run scripts: the Wine environment, prefixes and the virtual display.
# Needs ROOT (the checkout) and BUILD (the build folder) set by the caller.

wine_env() {
  export LC_ALL=ja_JP.UTF-8 LANG=ja_JP.UTF-8
  export WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all}
  # No Mono or Gecko installer prompts while the prefix is made.
  export WINEDLLOVERRIDES="mscoree,mshtml="
}

# Registry settings every prefix of ours gets: no crash dialog, a virtual desktop (so that
# windows get frames and focus without a window manager) and Japanese fonts standing in for
# the faces the programs ask for. Written as UTF-16, which regedit wants for non-ASCII text.
write_prefix_reg() {
  local out=$1
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\r\n"ShowCrashDialog"=dword:00000000\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]\r\n"Desktop"="Default"\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]\r\n"Default"="1280x960"\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
    printf '"ＭＳ ゴシック"="IPAGothic"\r\n"MS Gothic"="IPAGothic"\r\n'
    printf '"ＭＳ Ｐゴシック"="IPAPGothic"\r\n"MS PGothic"="IPAPGothic"\r\n"MS UI Gothic"="IPAPGothic"\r\n'
    printf '"ＭＳ 明朝"="IPAGothic"\r\n"ＭＳ Ｐ明朝"="IPAPGothic"\r\n\r\n'
    # G: is a network drive (the fault drive under a second letter, where writes are flushed).
    printf '[HKEY_LOCAL_MACHINE\\Software\\Wine\\Drives]\r\n"g:"="network"\r\n\r\n'
  } | iconv -f UTF-8 -t UTF-16 > "$out"
}

# Makes the prefix template once per Wine version; later runs copy it.
make_prefix_template() {
  local template=$BUILD/wine/template stamp
  stamp="$(wine --version 2>/dev/null) v4"
  if [ -f "$template/.tovak-stamp" ] && [ "$(cat "$template/.tovak-stamp")" = "$stamp" ]; then
    return 0
  fi
  rm -rf "$template"
  mkdir -p "$BUILD/wine"
  (
    wine_env
    export WINEPREFIX=$template
    wineboot -i >/dev/null 2>&1
    write_prefix_reg "$BUILD/wine/prefix.reg"
    wine regedit /S "$(winepath -w "$BUILD/wine/prefix.reg" 2>/dev/null)" >/dev/null 2>&1
    wineserver -w
  )
  echo "$stamp" > "$template/.tovak-stamp"
}

# A fresh prefix copied from the template, with drive T: (and U:) pointing at an empty scratch
# folder that the tests build their trees in.
fresh_prefix() {
  local prefix=$1 tree=$2
  rm -rf "$prefix" "$tree"
  cp -a "$BUILD/wine/template" "$prefix"
  mkdir -p "$tree"
  ln -sfn "$tree" "$prefix/dosdevices/t:"
  # The same folder under a second letter, for operations that treat drives apart (moves).
  ln -sfn "$tree" "$prefix/dosdevices/u:"
}

# Starts Xvfb on a free display and exports DISPLAY; XVFB_PID names it for stop_display.
start_display() {
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  XVFB_PID=$!
  local num
  read -r -t 30 num < "$fifo" || true
  rm -f "$fifo"
  if [ -z "${num:-}" ]; then
    echo "could not start Xvfb" >&2
    return 1
  fi
  export DISPLAY=:$num
}

# A small volume of its own (a 2 MiB tmpfs) as drive V:, for running out of space for real.
# Exports TOVAK_SMALL_DRIVE=V when it could be mounted; the tests that need it skip, saying
# why, when it is not set (under CI=true they fail). unmount_small_drive takes it away again.
SMALL_MOUNT=
mount_small_drive() {
  local prefix=$1 dir=$BUILD/wine/small
  unmount_small_drive
  mkdir -p "$dir"
  mountpoint -q "$dir" && umount "$dir" 2>/dev/null
  if mount -t tmpfs -o size=2m,mode=0777 tovak-small "$dir" 2>/dev/null; then
    SMALL_MOUNT=$dir
    ln -sfn "$dir" "$prefix/dosdevices/v:"
    export TOVAK_SMALL_DRIVE=V
  else
    echo "note: no small volume could be mounted here; the full-disk tests skip (under CI=true they fail)" >&2
    unset TOVAK_SMALL_DRIVE
  fi
}
unmount_small_drive() {
  [ -n "${SMALL_MOUNT:-}" ] && umount "$SMALL_MOUNT" 2>/dev/null
  SMALL_MOUNT=
}

# The fault-injecting file system (tests/faultfs) mounted over a scratch folder as drive F:,
# and again as G:, which the prefix takes for a network drive, for media that fail on command.
# Exports TOVAK_FAULT_DRIVE=F, TOVAK_FAULT_NETWORK_DRIVE=G and TOVAK_FAULT_CONTROL (the
# Windows path of the file that arms the faults) when mounted, else TOVAK_FAULT_REFUSED with
# the reason, which the tests report when they skip (or fail, under CI=true).
FAULT_MOUNT=
mount_fault_drive() {
  local prefix=$1 dir=$BUILD/wine/fault backing=$BUILD/wine/fault-backing fs=$BUILD/native/faultfs
  unmount_fault_drive
  unset TOVAK_FAULT_DRIVE TOVAK_FAULT_NETWORK_DRIVE TOVAK_FAULT_CONTROL TOVAK_FAULT_REFUSED
  # A mount left by a run that was killed (its file system may be gone with it) goes first.
  fusermount3 -uz "$dir" 2>/dev/null
  rm -rf "$backing"; mkdir -p "$dir" "$backing"
  local reason=
  if [ ! -x "$fs" ]; then
    reason="faultfs was not built (libfuse3-dev missing?)"
  elif [ ! -e /dev/fuse ]; then
    reason="no /dev/fuse on this machine"
  elif ! "$fs" "$backing" "$dir" 2>"$BUILD/wine/faultfs.log"; then
    reason="FUSE refused the mount: $(head -n1 "$BUILD/wine/faultfs.log")"
  elif ! mountpoint -q "$dir"; then
    reason="faultfs did not mount"
  fi
  if [ -n "$reason" ]; then
    echo "note: $reason; the fault tests skip" >&2
    export TOVAK_FAULT_REFUSED="$reason"
    return 0
  fi
  FAULT_MOUNT=$dir
  ln -sfn "$dir" "$prefix/dosdevices/f:"
  ln -sfn "$dir" "$prefix/dosdevices/g:"
  export TOVAK_FAULT_DRIVE=F TOVAK_FAULT_NETWORK_DRIVE=G TOVAK_FAULT_CONTROL='F:\.faultctl'
}
unmount_fault_drive() {
  [ -n "${FAULT_MOUNT:-}" ] && fusermount3 -u "$FAULT_MOUNT" 2>/dev/null
  FAULT_MOUNT=
}

stop_display() {
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  XVFB_PID=
}
