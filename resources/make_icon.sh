#!/bin/sh
# make_icon.sh: renders the application icon from its one source, tesmo-icon.mvg, at 16, 20,
# 24, 32, 40, 48, 64 and 256 pixels (the small, caption and large icons at 100 to 200 percent,
# and Explorer's largest view), and writes tesmo.ico: 32-bit images with alpha, the 256-pixel
# one stored as PNG, as Windows Vista and later read it. Needs ImageMagick and Python 3. The
# icon is committed; run this only after changing the source. With an argument it writes that
# file instead, which scripts/test-all.sh compares with the committed icon.
set -eu
output=$(realpath -m "${1:-$(dirname "$0")/tesmo.ico}")
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sizes="16 20 24 32 40 48 64 256"

for size in $sizes; do
  # The drawing scaled from its 256 units to the size, antialiased into the alpha channel.
  scale=$(python3 -c "print($size / 256)")
  # (given as text: ImageMagick's security policy refuses drawings read from "@file")
  drawing="affine $scale,0,0,$scale,0,0
$(grep -v '^#' tesmo-icon.mvg)"
  convert -size "${size}x$size" xc:none -draw "$drawing" -depth 8 "rgba:$tmp/$size.rgba"
  [ "$size" = 256 ] && convert -size 256x256 -depth 8 "rgba:$tmp/256.rgba" -strip -define png:exclude-chunks=date,time \
    -define png:color-type=6 "$tmp/256.png"
done

python3 - "$tmp" "$output" $sizes <<'PYTHON'
import struct, sys
tmp, output, sizes = sys.argv[1], sys.argv[2], [int(size) for size in sys.argv[3:]]

def bitmap(size):
    """A 32-bit BGRA icon image, bottom-up, with the AND mask (set where fully transparent)."""
    rgba = open(f"{tmp}/{size}.rgba", "rb").read()
    mask_row = (size + 31) // 32 * 4
    pixels, mask = bytearray(), bytearray()
    for y in reversed(range(size)):
        bits = bytearray(mask_row)
        for x in range(size):
            r, g, b, a = rgba[(y * size + x) * 4:(y * size + x) * 4 + 4]
            pixels += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    return header + bytes(pixels) + bytes(mask)

images = [open(f"{tmp}/256.png", "rb").read() if size == 256 else bitmap(size) for size in sizes]
out = struct.pack("<HHH", 0, 1, len(images))
offset = 6 + 16 * len(images)
for size, data in zip(sizes, images):
    # A width and height of 0 in the directory stand for 256.
    out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
    offset += len(data)
open(output, "wb").write(out + b"".join(images))
PYTHON
