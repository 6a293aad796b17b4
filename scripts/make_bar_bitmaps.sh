#!/usr/bin/env bash
# Writes the pictures of the button bar and the drive bar into filer/app/res: one glyph per
# picture, drawn with the IPA Gothic font. Each picture comes with its mask (white where the
# bar shows through, black where the picture is), and the picture is black where the mask is
# white, so that drawing mask (AND) then picture (OR) leaves the bar's own colour around it.
# Run again after changing the glyphs; needs ImageMagick and fonts-ipafont-gothic.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=$ROOT/filer/app/res
FONT=$(fc-match -f '%{file}' 'IPAGothic')
mkdir -p "$OUT"

# strip NAME SIZE COLOUR GLYPH...: a row of SIZE x SIZE pictures.
strip() {
  local name=$1 size=$2 colour=$3; shift 3
  local n=$# width=$(( $# * size )) point=$(( size * 3 / 4 ))
  local draw=() x=0
  for glyph in "$@"; do
    draw+=(-draw "text $(( x + size / 8 )),$(( size * 7 / 8 )) '$glyph'")
    x=$(( x + size ))
  done
  convert -size "${width}x${size}" xc:black -font "$FONT" -pointsize "$point" -fill "$colour" "${draw[@]}" \
    -type TrueColor "BMP3:$OUT/$name.bmp"
  convert "$OUT/$name.bmp" -colorspace Gray -threshold 1% -negate -type Bilevel "BMP3:$OUT/${name}_mask.bmp"
}

# The button bar, in button order.
strip toolbar 16 '#000080' '▶' '＋' '×' '↑' '←' '→' '更' 'Ｃ' 'Ｍ' 'Ｄ' '圧' '解' '分' '結' '閲' '編' '木' '跳' '検' '作' '並' '？'
# The drive kinds: fixed, 3.5" floppy, 5.25" floppy, other removable, network, CD-ROM, RAM disk.
strip drives_small 16 '#004000' 'Ｈ' 'Ｆ' 'Ｆ' 'Ｒ' 'Ｎ' 'Ｃ' 'Ｍ'
strip drives_large 24 '#004000' 'Ｈ' 'Ｆ' 'Ｆ' 'Ｒ' 'Ｎ' 'Ｃ' 'Ｍ'
strip network 16 '#800000' '網'
