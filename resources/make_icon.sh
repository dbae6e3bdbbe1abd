#!/bin/sh
# make_icon.sh: draws the application icon (a small keypad machine: grey body, a light display
# line, keys in the keypad's red, blue and magenta) at 32x32 and 16x16 in 16 colours, and
# writes tesmo.ico. Needs ImageMagick. The icon is committed; run this only to change it.
set -eu
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

convert -size 32x32 xc:none \
  -fill '#808080' -stroke '#000000' -draw 'roundrectangle 3,1 28,30 3,3' \
  -fill '#FFFFFF' -stroke '#000000' -draw 'rectangle 6,4 25,10' \
  -stroke none -fill '#000000' -draw 'rectangle 20,6 21,8' -draw 'rectangle 23,6 24,8' \
  -fill '#FF0000' -draw 'rectangle 6,13 9,15' -draw 'rectangle 11,13 14,15' \
  -fill '#FF00FF' -draw 'rectangle 16,13 19,15' -draw 'rectangle 21,13 25,15' \
  -fill '#0000FF' -draw 'rectangle 6,18 9,20' -draw 'rectangle 11,18 14,20' -draw 'rectangle 16,18 19,20' \
  -draw 'rectangle 6,23 9,25' -draw 'rectangle 11,23 14,25' -draw 'rectangle 16,23 19,25' \
  -fill '#FF0000' -draw 'rectangle 21,18 25,25' \
  -colors 16 "$tmp/32.png"

convert -size 16x16 xc:none \
  -fill '#808080' -stroke '#000000' -draw 'rectangle 1,0 14,15' \
  -fill '#FFFFFF' -stroke none -draw 'rectangle 3,2 12,4' \
  -fill '#FF0000' -draw 'rectangle 3,6 4,7' -draw 'rectangle 11,6 12,7' \
  -fill '#FF00FF' -draw 'rectangle 6,6 9,7' \
  -fill '#0000FF' -draw 'rectangle 3,9 4,10' -draw 'rectangle 6,9 7,10' -draw 'rectangle 9,9 10,10' \
  -draw 'rectangle 3,12 4,13' -draw 'rectangle 6,12 7,13' -draw 'rectangle 9,12 10,13' \
  -fill '#FF0000' -draw 'rectangle 12,9 12,13' \
  -colors 16 "$tmp/16.png"

convert "$tmp/32.png" "$tmp/16.png" tesmo.ico
