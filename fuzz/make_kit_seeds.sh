#!/bin/sh
# Writes the seed corpus of fuzz_kit into the directory given (default: fuzz/corpus/kit): one
# small picture of each kind a face picture may be, and a few the kit must refuse. Then, for ten
# minutes:
#   build-fuzz/fuzz_kit -max_total_time=600 -rss_limit_mb=2560 build-fuzz/corpus-kit fuzz/corpus/kit
# SPDX-License-Identifier: MIT
set -eu
out=${1:-$(dirname "$0")/corpus/kit}
mkdir -p "$out"
# Always this one: another program named convert may come first on the path.
convert=/usr/bin/convert
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

$convert -seed 3 -size 13x9 plasma:fractal "$work/plasma.png"
$convert "$work/plasma.png" "BMP3:$out/24-bit.bmp"
$convert "$work/plasma.png" -colors 16 -compress RLE "BMP3:$out/rle4.bmp"
$convert "$work/plasma.png" -quality 70 "$out/baseline.jpg"
$convert "$work/plasma.png" -interlace JPEG "$out/progressive.jpg"
$convert "$work/plasma.png" -colorspace CMYK "$out/cmyk.jpg"
$convert "$work/plasma.png" -colorspace Gray "$out/grey.jpg"
# A picture with a trailer after its end marker, as phones write "motion photos".
cat "$out/baseline.jpg" "$out/24-bit.bmp" > "$out/trailer.jpg"
$convert "$work/plasma.png" -define icon:auto-resize=48,16,32 "$out/multi-size.ico"
$convert "$work/plasma.png" -alpha set -channel A -evaluate set 40% "$out/alpha.png"
$convert "$work/plasma.png" -colors 8 "PNG8:$out/palette.png"
$convert -size 16x16 gradient:red-blue "$out/icon.ico"
$convert "$work/plasma.png" -compress LZW "$out/lzw.tif"
$convert "$work/plasma.png" "$out/plasma.gif"
$convert "$work/plasma.png" -type Palette -colors 256 "$out/256-colours.pcx"
$convert "$work/plasma.png" -type TrueColor "$out/24-bit.pcx"

# A placeable metafile with a window, a brush, a rectangle, an ellipse and a line of text.
python3 - "$out/shapes.wmf" <<'PY'
import struct, sys
def record(function, *words):
    return struct.pack('<IH', 3 + len(words), function) + struct.pack('<%dH' % len(words), *words)
records = b''.join([
    record(0x020B, 0, 0),
    record(0x020C, 40, 60),
    record(0x02FC, 0, 0x3020, 0x0010, 0),
    record(0x012D, 0),
    record(0x041B, 30, 50, 5, 5),
    record(0x0418, 38, 58, 20, 30),
    record(0x0521, 2, *struct.unpack('<H', b'PX'), 10, 10),
    record(0x0000),
])
header = struct.pack('<HHHIHIH', 1, 9, 0x0300, (18 + len(records)) // 2, 1, 7, 0)
placeable = struct.pack('<IHhhhhHI', 0x9AC6CDD7, 0, 0, 0, 60, 40, 1440, 0)
checksum = 0
for (word,) in struct.iter_unpack('<H', placeable):
    checksum ^= word
open(sys.argv[1], 'wb').write(placeable + struct.pack('<H', checksum) + header + records)
PY
# Found by this target: a text chunk after the pixels claims 587,202,597 bytes.
python3 -c 'import sys; open(sys.argv[1], "wb").write(bytes.fromhex(sys.argv[2]))' \
    "$out/text-chunk-past-the-end.png" \
    89504e470d0a1a0a0000000d494844520000000d000000090803000000dea456580000000467414d410000b18f0bfc6105000000206348524d00007a26000080840000fa00000080e8000075300000ea6000003a98000017709cba513c00000018504c544558b9a2425dae95b5ac8e9d4d559d598837ab88665a464c2f2ff08bd20000000774494d4507ea0c160e3a1e1eb1b916000000414944415408d74dcbb911c000080341f148f4dfb10576e01b921d0070b125d25340bf66a22abded8b16966759dd3edda71a8f4e084a981a972283c47c71837e8c074636019055cc8bab23000025744558745431343a35383a33302b30303a30308d9bd4d40000002525455874646174653a6d6f643a3030fcc66c68fefffff349454e44ae426082
printf 'not a picture\n' > "$out/text.st"
: > "$out/empty"
