#!/usr/bin/env bash
# Writes the title symbols of the information window into filer/list/res: a small one for the
# compact layout (TovakSymbolS) and a tall one for the full layout (TovakSymbolT), each with a
# highlighted form (_Rev) shown while the mouse button is held on it. Drawn with the IPA Gothic
# font; run again after changing them. Needs ImageMagick and fonts-ipafont-gothic.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=$ROOT/filer/list/res
FONT=$(fc-match -f '%{file}' 'IPAGothic')
mkdir -p "$OUT"

# symbol NAME WIDTH HEIGHT BACK FORE LETTER...: the letters stacked from the top on a framed panel.
symbol() {
  local name=$1 width=$2 height=$3 back=$4 fore=$5; shift 5
  local step=$(( (height - 4) / $# )) point=$(( width * 3 / 4 )) y draw=()
  y=$(( 1 + step * 4 / 5 ))
  for letter in "$@"; do
    draw+=(-draw "text $(( width / 5 - 1 )),$y '$letter'")
    y=$(( y + step ))
  done
  convert -size "$(( width - 2 ))x$(( height - 2 ))" "xc:$back" -font "$FONT" -pointsize "$point" -fill "$fore" "${draw[@]}" \
    -bordercolor "$fore" -border 1 -type TrueColor "BMP3:$OUT/$name.bmp"
}

symbol info_symbol_small 24 24 '#000080' '#ffffff' 'T'
symbol info_symbol_small_rev 24 24 '#ffffff' '#000080' 'T'
symbol info_symbol_tall 24 64 '#000080' '#ffffff' 'T' 'o' 'v'
symbol info_symbol_tall_rev 24 64 '#ffffff' '#000080' 'T' 'o' 'v'
