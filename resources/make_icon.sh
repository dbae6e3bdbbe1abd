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
  "$tmp/32.png"

convert -size 16x16 xc:none \
  -fill '#808080' -stroke '#000000' -draw 'rectangle 1,0 14,15' \
  -fill '#FFFFFF' -stroke none -draw 'rectangle 3,2 12,4' \
  -fill '#FF0000' -draw 'rectangle 3,6 4,7' -draw 'rectangle 11,6 12,7' \
  -fill '#FF00FF' -draw 'rectangle 6,6 9,7' \
  -fill '#0000FF' -draw 'rectangle 3,9 4,10' -draw 'rectangle 6,9 7,10' -draw 'rectangle 9,9 10,10' \
  -draw 'rectangle 3,12 4,13' -draw 'rectangle 6,12 7,13' -draw 'rectangle 9,12 10,13' \
  -fill '#FF0000' -draw 'rectangle 12,9 12,13' \
  "$tmp/16.png"

# Both images as 4-bit icons over the 16 standard colours, with a transparency mask.
convert "$tmp/32.png" -depth 8 "rgba:$tmp/32.rgba"
convert "$tmp/16.png" -depth 8 "rgba:$tmp/16.rgba"
python3 - "$tmp" <<'PYTHON'
import struct, sys
tmp = sys.argv[1]
palette = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
           (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
           (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]

def nearest(r, g, b):
    return min(range(16), key=lambda i: sum((c - p) ** 2 for c, p in zip((r, g, b), palette[i])))

def image(size):
    rgba = open(f"{tmp}/{size}.rgba", "rb").read()
    xor_row = (size // 2 + 3) // 4 * 4      # 4 bits a pixel, rows padded to 4 bytes
    and_row = (size // 8 + 3) // 4 * 4      # 1 bit a pixel
    xor, mask = bytearray(), bytearray()
    for y in reversed(range(size)):          # bitmaps run bottom-up
        row, bits = bytearray(xor_row), bytearray(and_row)
        for x in range(size):
            r, g, b, a = rgba[(y * size + x) * 4:(y * size + x) * 4 + 4]
            index = nearest(r, g, b) if a >= 128 else 0
            row[x // 2] |= index << (4 if x % 2 == 0 else 0)
            if a < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        xor += row
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    return header + colours + bytes(xor) + bytes(mask)

images = [image(32), image(16)]
out = struct.pack("<HHH", 0, 1, len(images))
offset = 6 + 16 * len(images)
for size, data in zip((32, 16), images):
    out += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(data), offset)
    offset += len(data)
open("tesmo.ico", "wb").write(out + b"".join(images))
PYTHON
