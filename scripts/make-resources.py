#!/usr/bin/env python3
# Draws pxclock's built-in pictures and cursors and writes them as XPM files under resources/.
"""Run from anywhere: python3 scripts/make-resources.py. Standard library only."""

import math
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent / "resources"

# Digits of our own, 5 by 7, for the numerals of the face.
DIGITS = {
    "1": ["..#..",
          ".##..",
          "#.#..",
          "..#..",
          "..#..",
          "..#..",
          "#####"],
    "2": [".###.",
          "#...#",
          "....#",
          "...#.",
          "..#..",
          ".#...",
          "#####"],
    "3": [".###.",
          "#...#",
          "....#",
          "..##.",
          "....#",
          "#...#",
          ".###."],
    "6": ["..##.",
          ".#...",
          "#....",
          "####.",
          "#...#",
          "#...#",
          ".###."],
    "9": [".###.",
          "#...#",
          "#...#",
          ".####",
          "....#",
          "...#.",
          ".##.."],
}
DIGIT_WIDTH = 5

# Cursors: "#" black, "." white, blank transparent. Both have their hot spot at 5,1: the tip of
# the index finger.
HOT_SPOT = (5, 1)

CLOCKHANDGRAB = [
    "        ##",
    "     ###..###",
    "    #..#..#..#",
    "    #..#..#..###",
    "    #..#..#..#..#",
    "    #..#..#..#..#",
    "    #..#..#..#..#",
    "    #..#..#..#..#",
    "    #..#..#..#..#",
    " ## #..#..#..#..#",
    "#..##..#..#..#..#",
    "#...#..#..#..#..#",
    "#...#..#..#..#..#",
    " #..............#",
    "  #.............#",
    "  #.............#",
    "   #............#",
    "   #............#",
    "    #...........#",
    "    #..........#",
    "     #.........#",
    "     #.........#",
    "     ###########",
]

CLOCKHANDPOINT = [
    "",
    "     ##",
    "    #..#",
    "    #..#",
    "    #..#",
    "    #..#",
    "    #..###",
    "    #..#..###",
    "    #..#..#..##",
    "    #..#..#..#.#",
    " ## #..#..#..#..#",
    "#..##..........#.#",
    "#...#............#",
    " #...............#",
    "  #..............#",
    "  #..............#",
    "   #.............#",
    "   #............#",
    "    #...........#",
    "    #..........#",
    "     #.........#",
    "     ###########",
]


def write_xpm(path, name, rows, colours, hot_spot=None):
    """Writes rows of one-character pixels with their colour table as an XPM 3 file."""
    width = len(rows[0])
    assert all(len(row) == width for row in rows), name
    header = f"{width} {len(rows)} {len(colours)} 1"
    if hot_spot:
        header += f" {hot_spot[0]} {hot_spot[1]}"
    lines = ["/* XPM */", f"static const char* {name}[] = {{", f'"{header}",']
    lines += [f'"{key} c {value}",' for key, value in colours.items()]
    lines += [f'"{row}",' for row in rows[:-1]]
    lines += [f'"{rows[-1]}"', "};"]
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text("\n".join(lines) + "\n", encoding="ascii")


def cursor(art):
    """Pads a drawing with transparent pixels to 32 by 32."""
    assert len(art) <= 32 and all(len(row) <= 32 and set(row) <= set("#. ") for row in art)
    return [row.ljust(32) for row in art] + [" " * 32] * (32 - len(art))


def face():
    """The built-in face: a blue square in a light bevelled frame, a darker dish and numerals."""
    size = 100
    colours = {
        "W": "#FFFFFF",  # frame highlight
        "L": "#DCDCDC",  # frame face
        "G": "#9C9C9C",  # frame shadow
        "b": "#1C3CD0",  # ground
        "n": "#0C1C80",  # dish
        "s": "#060E50",  # dish rim in shadow
        "h": "#3C64F0",  # dish rim in light
        "t": "#70C8FF",  # hour marks
        "c": "#00FFFF",  # numerals
    }
    px = [["b"] * size for _ in range(size)]

    # A raised frame: light from the top left, so the outer top-left edge shines and the inner
    # top-left edge lies in shadow.
    for y in range(size):
        for x in range(size):
            ring = min(x, y, size - 1 - x, size - 1 - y)
            if ring > 2:
                continue
            top_left = x + y < size - 1 and (x == ring or y == ring)
            if ring == 0:
                px[y][x] = "W" if top_left else "G"
            elif ring == 1:
                px[y][x] = "L"
            else:
                px[y][x] = "G" if top_left else "W"

    # The dish is sunken: its upper-left wall is shaded and its lower-right wall is lit. Across
    # the lower left, where the date goes, the rim keeps the dish colour. It is centred between
    # pixels 49 and 50, like the inside of the frame, so that it comes out symmetric.
    centre, radius = 49.5, 38.0
    for y in range(size):
        for x in range(size):
            dx, dy = x - centre, y - centre
            distance = math.hypot(dx, dy)
            if distance > radius:
                continue
            px[y][x] = "n"
            if distance > radius - 1.2:
                facing = -(dx + dy) / (distance * math.sqrt(2))
                if facing > 0.65:
                    px[y][x] = "s"
                elif facing < -0.65:
                    px[y][x] = "h"

    # Hour marks just inside the rim: 2-pixel strokes at the quarters, 2 by 2 dots between.
    for hour in range(12):
        angle = math.radians(hour * 30)
        ax, ay = math.sin(angle), -math.cos(angle)
        if hour % 3 == 0:
            for y in range(size):
                for x in range(size):
                    along = (x - centre) * ax + (y - centre) * ay
                    across = (x - centre) * ay - (y - centre) * ax
                    if 30.9 <= along <= 35.1 and abs(across) < 0.6:
                        px[y][x] = "t"
        else:
            left = round(centre + 34 * ax - 0.5)
            top = round(centre + 34 * ay - 0.5)
            for y in (top, top + 1):
                for x in (left, left + 1):
                    px[y][x] = "t"

    def numeral(text, left, top, spacing=1):
        for index, digit in enumerate(text):
            for row, line in enumerate(DIGITS[digit]):
                for column, ch in enumerate(line):
                    if ch == "#":
                        px[top + row][left + index * (DIGIT_WIDTH + spacing) + column] = "c"

    # Each numeral keeps a pixel clear of the frame and of the dish. The lower left, where the
    # date is drawn by default (from 3,84), holds nothing but ground and dish.
    numeral("12", 44, 4, spacing=2)
    numeral("3", 91, 46)
    numeral("6", 47, 89)
    numeral("9", 4, 46)

    return ["".join(row) for row in px], colours


def menu_glyph():
    """A short black bar on silver; the silver of the bottom-left pixel is the glyph's clear colour."""
    rows = ["." * 8] * 3 + [".######."] * 2 + ["." * 8] * 3
    return rows, {".": "#C0C0C0", "#": "#000000"}


def main():
    rows, colours = face()
    write_xpm(ROOT / "face.xpm", "face", rows, colours)
    cursor_colours = {" ": "None", ".": "#FFFFFF", "#": "#000000"}
    write_xpm(ROOT / "cursors" / "CLOCKHANDGRAB.xpm", "CLOCKHANDGRAB", cursor(CLOCKHANDGRAB),
              cursor_colours, HOT_SPOT)
    write_xpm(ROOT / "cursors" / "CLOCKHANDPOINT.xpm", "CLOCKHANDPOINT", cursor(CLOCKHANDPOINT),
              cursor_colours, HOT_SPOT)
    rows, colours = menu_glyph()
    write_xpm(ROOT / "menuglyph.xpm", "menuglyph", rows, colours)


if __name__ == "__main__":
    main()
