#!/usr/bin/env bash
# Draws the program's artwork: banner.jpg (525 x 151 baseline JPEG, JFIF 1.02,
# 96 dpi, three 8-bit components) and sumwick.ico (eight bitmap images with
# masks). Needs ImageMagick, python3 and the WenQuanYi Zen Hei font; the
# results are committed, so a build needs none of these.
set -euo pipefail
cd "$(dirname "$0")"
font=/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Banner: 小学数学, the first two black, the last two red-orange, each with a
# white outline and a soft grey shadow, on white.
chars=(小 学 数 学)
fills=('#111111' '#111111' '#f05a14' '#f05a14')
size=108
step=118
left=30
base=118
shadow=(-size 525x151 xc:none -font "$font" -pointsize "$size" -fill '#8c8c8c')
outline=(-size 525x151 xc:none -font "$font" -pointsize "$size" -fill white -stroke white -strokewidth 16)
faces=(-size 525x151 xc:none -font "$font" -pointsize "$size")
for i in 0 1 2 3; do
  x=$((left + i * step))
  # A slight tilt up and down gives the characters a hand-drawn bounce.
  y=$((base + (i % 2 == 0 ? 0 : -8)))
  shadow+=(-annotate "+$((x + 7))+$((y + 7))" "${chars[$i]}")
  outline+=(-annotate "+$x+$y" "${chars[$i]}")
  faces+=(-fill "${fills[$i]}" -stroke "${fills[$i]}" -strokewidth 4 -annotate "+$x+$y" "${chars[$i]}")
done
convert "${shadow[@]}" -blur 0x5 "$work/shadow.png"
convert "${outline[@]}" "$work/outline.png"
convert "${faces[@]}" "$work/faces.png"
convert -size 525x151 xc:white "$work/shadow.png" -composite "$work/outline.png" -composite \
  "$work/faces.png" -composite -strip -type TrueColor -colorspace sRGB \
  -density 96 -units PixelsPerInch -interlace none -sampling-factor 2x2 -quality 90 \
  "$work/banner.jpg"
# ImageMagick writes JFIF 1.01; the version bytes follow "JFIF\0" at offset 11.
printf '\x01\x02' | dd of="$work/banner.jpg" bs=1 seek=11 conv=notrunc status=none
cp "$work/banner.jpg" banner.jpg

# Icon: a red-orange rounded square with a white plus and a small equals sign.
convert -size 128x128 xc:none -fill '#f05a14' -stroke '#a83408' -strokewidth 4 \
  -draw 'roundrectangle 4,4 123,123 24,24' \
  -fill white -stroke none -draw 'rectangle 52,22 76,90' -draw 'rectangle 30,44 98,68' \
  -draw 'rectangle 34,96 94,104' -draw 'rectangle 34,110 94,118' "$work/icon128.png"
for s in 48 32 16; do
  convert "$work/icon128.png" -filter Lanczos -resize ${s}x${s} "$work/icon$s.png"
done
# Raw pixels for the .ico writer: RGBA for the 32-bit images; for the
# palette images the colours quantised (one entry kept for masked pixels).
for s in 128 48 32 16; do
  convert "$work/icon$s.png" -depth 8 "rgba:$work/icon$s.rgba"
done
convert "$work/icon48.png" -background '#f05a14' -alpha remove +dither -colors 15 -depth 8 "rgb:$work/icon48-4.rgb"
for s in 48 32 16; do
  convert "$work/icon$s.png" -background '#f05a14' -alpha remove +dither -colors 255 -depth 8 "rgb:$work/icon$s-8.rgb"
done
python3 make_icon.py "$work" sumwick.ico
