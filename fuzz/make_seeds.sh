#!/bin/sh
# Writes a small seed corpus for fuzz_imagereader into the directory given (default: seeds).
# SPDX-License-Identifier: MIT
set -eu
out=${1:-seeds}
mkdir -p "$out"
convert -size 8x6 gradient:red-blue "$out/gradient.bmp"
convert -size 8x6 gradient:red-blue -colors 16 "$out/rle.bmp"
convert -size 8x6 gradient:red-blue -colors 16 -compress RLE "BMP3:$out/rle8.bmp"
convert -size 8x6 gradient:red-blue -quality 60 "$out/gradient.jpg"
convert -size 8x6 gradient:red-blue -interlace JPEG "$out/progressive.jpg"
convert -size 8x6 gradient:red-blue -alpha set -channel A -evaluate set 50% "$out/alpha.png"
convert -size 16x16 gradient:red-blue "$out/icon.ico"
convert -size 8x6 gradient:red-blue "$out/gradient.tif"
convert -size 8x6 gradient:red-blue "$out/gradient.gif"
convert -size 8x6 gradient:red-blue -depth 16 "$out/deep.png"
convert -size 8x6 gradient:red-blue "$out/gradient.webp"
