#!/bin/sh
# Writes the seed corpus of fuzz_pcx into the directory given (default: fuzz/corpus/pcx): the
# layouts ImageMagick writes, and hand-made files of those it does not. Then, for ten minutes:
#   build-fuzz/fuzz_pcx -max_total_time=600 -rss_limit_mb=2048 build-fuzz/corpus-pcx fuzz/corpus/pcx
# SPDX-License-Identifier: MIT
set -eu
out=${1:-$(dirname "$0")/corpus/pcx}
mkdir -p "$out"
# Always this one: another program named convert may come first on the path.
convert=/usr/bin/convert
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

$convert -seed 7 -size 33x7 plasma:fractal "$work/plasma.png"
$convert "$work/plasma.png" -monochrome "PNG8:$work/mono.png"
$convert "$work/mono.png" "$out/monochrome-33x7.pcx"
$convert "$work/plasma.png" -type Palette -colors 16 "$out/16-colours-33x7.pcx"
$convert "$work/plasma.png" -type Palette -colors 256 "$out/256-colours-33x7.pcx"
$convert "$work/plasma.png" -type TrueColor "$out/24-bit-33x7.pcx"
$convert -size 1x1 xc:orange -type TrueColor "$out/24-bit-1x1.pcx"
$convert -size 9x5 gradient:red-none "$out/32-bit-alpha-9x5.pcx"

byte() {
    printf "\\$(printf '%03o' "$1")"
}
word() {
    byte $(($1 % 256))
    byte $(($1 / 256))
}
# version bits planes width height bytes-per-line; the header palette has 16 distinct colours.
header() {
    byte 10; byte "$1"; byte 1; byte "$2"
    word 0; word 0; word $(($4 - 1)); word $(($5 - 1)); word 72; word 72
    i=0
    while [ $i -lt 16 ]; do
        byte $((i * 16)); byte $((255 - i * 16)); byte $((100 + i * 9))
        i=$((i + 1))
    done
    byte 0; byte "$3"; word "$6"; word 1
    i=0
    while [ $i -lt 58 ]; do
        byte 0
        i=$((i + 1))
    done
}
bytes() {
    for value in "$@"; do
        byte "$value"
    done
}

{ header 5 2 1 5 2 2; bytes 27 0 193 249 0; } >"$out/2-bits-5x2.pcx"
{ header 5 1 4 9 1 2; bytes 71 0 38 128 22 128 13 128; } >"$out/4-planes-9x1.pcx"
{ header 5 1 3 4 1 2; bytes 160 0 96 0 160 0; } >"$out/3-planes-4x1.pcx"
{ header 5 1 2 4 1 1; bytes 193 192 160; } >"$out/2-planes-4x1.pcx"
{ header 3 4 1 3 1 2; bytes 163 193 240; } >"$out/4-bits-version-3-3x1.pcx"
# Lines of 3 + 3 + 3 bytes; the run of four ends the first line and starts the second.
{ header 5 8 3 3 2 3; bytes 16 32 48 64 80 96 112 128 196 144 17 34 51 68 85 102; } \
    >"$out/run-across-lines-3x2.pcx"
