#!/usr/bin/env python3
# Draws pxclock's built-in pictures and cursors and writes them in raw form under resources/;
# the face, glyphs, cursors and list icons also at 2x, for screens of two device pixels a point.
# SPDX-License-Identifier: MIT
"""Run from anywhere: python3 scripts/make-resources.py. Standard library only."""

import math
import pathlib
import struct
import zlib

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

# Cursors: "#" black, "." white, blank transparent. Both have their hot spot at 5,1 (the tip of
# the index finger), where the program puts it.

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


# The raw form of a picture, which becomes an image with no decoder: "PXRI", then width, height
# and the number of colours as little-endian 16-bit numbers, then the colour table as 32-bit
# ARGB values and the pixels row by row, a byte each; with no colours, the pixels themselves are
# 32-bit ARGB values.
RAW_MAGIC = b"PXRI"


def write_raw(path, rows, colours):
    """Writes rows of pixels with their colour table in the raw form. Each pixel is written in the
    rows as its key in the table; all keys have the same length. "None" is the clear colour."""
    key_length = len(next(iter(colours)))
    assert all(len(key) == key_length for key in colours), path
    assert len(colours) <= 256, path
    width = len(rows[0]) // key_length
    assert all(len(row) == width * key_length for row in rows), path
    index = {key: number for number, key in enumerate(colours)}
    table = [0 if value == "None" else 0xFF000000 | int(value[1:], 16)
             for value in colours.values()]
    pixels = bytes(index[row[x:x + key_length]] for row in rows
                   for x in range(0, len(row), key_length))
    head = RAW_MAGIC + struct.pack("<HHH", width, len(rows), len(colours))
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(head + struct.pack(f"<{len(table)}I", *table) + pixels)


def write_raw_argb(path, rows):
    """Writes rows of RGBA pixels in the raw form, as 32-bit ARGB values."""
    pixels = b"".join(struct.pack("<I", (row[x + 3] << 24) | (row[x] << 16) | (row[x + 1] << 8)
                                  | row[x + 2])
                      for row in rows for x in range(0, len(row), 4))
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(RAW_MAGIC + struct.pack("<HHH", len(rows[0]) // 4, len(rows), 0) + pixels)


def cursor(art, scale=1):
    """Pads a drawing with transparent pixels to 32 by 32 (64 by 64 at 2x)."""
    assert len(art) <= 32 and all(len(row) <= 32 and set(row) <= set("#. ") for row in art)
    return at_scale([row.ljust(32) for row in art] + [" " * 32] * (32 - len(art)), scale)


def doubled_smoothly(rows):
    """A pixel drawing at twice its size, each pixel split in four that take a neighbour's colour
    where two neighbours of the same colour meet across its corner, so that diagonals and curves
    come out finer rather than in steps of two (the Scale2x rule)."""
    height, width = len(rows), len(rows[0])
    out = [[None] * (2 * width) for _ in range(2 * height)]
    for y in range(height):
        for x in range(width):
            p = rows[y][x]
            a = rows[y - 1][x] if y > 0 else p
            b = rows[y][x + 1] if x + 1 < width else p
            c = rows[y][x - 1] if x > 0 else p
            d = rows[y + 1][x] if y + 1 < height else p
            corners = [p, p, p, p]
            if c != b and a != d:
                corners = [a if c == a else p, b if a == b else p,
                           c if d == c else p, d if b == d else p]
            out[2 * y][2 * x], out[2 * y][2 * x + 1] = corners[0], corners[1]
            out[2 * y + 1][2 * x], out[2 * y + 1][2 * x + 1] = corners[2], corners[3]
    return ["".join(row) for row in out]


def face(scale=1):
    """The built-in face: a blue square in a light bevelled frame, a darker dish and numerals. At
    scale 2 it is drawn again at twice the size, its round shapes traced at the finer pixels."""
    unit = 100
    size = unit * scale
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

    def centre_of(pixel):
        """The centre of a pixel in the units of the 1x drawing, where pixel x has its centre at x."""
        return (pixel + 0.5) / scale - 0.5

    # A raised frame: light from the top left, so the outer top-left edge shines and the inner
    # top-left edge lies in shadow.
    for y in range(size):
        for x in range(size):
            ring = min(x, y, size - 1 - x, size - 1 - y)
            band = ring // scale
            if band > 2:
                continue
            top_left = x + y < size - 1 and ring in (x, y)
            if band == 0:
                px[y][x] = "W" if top_left else "G"
            elif band == 1:
                px[y][x] = "L"
            else:
                px[y][x] = "G" if top_left else "W"

    # The dish is sunken: its upper-left wall is shaded and its lower-right wall is lit. Across
    # the lower left, where the date goes, the rim keeps the dish colour. It is centred between
    # pixels 49 and 50, like the inside of the frame, so that it comes out symmetric.
    centre, radius = 49.5, 38.0
    for y in range(size):
        for x in range(size):
            dx, dy = centre_of(x) - centre, centre_of(y) - centre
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
                    along = (centre_of(x) - centre) * ax + (centre_of(y) - centre) * ay
                    across = (centre_of(x) - centre) * ay - (centre_of(y) - centre) * ax
                    if 30.9 <= along <= 35.1 and abs(across) < 0.6:
                        px[y][x] = "t"
        else:
            left = round(centre + 34 * ax - 0.5)
            top = round(centre + 34 * ay - 0.5)
            for y in range(top * scale, (top + 2) * scale):
                for x in range(left * scale, (left + 2) * scale):
                    px[y][x] = "t"

    def numeral(text, left, top, spacing=1):
        for index, digit in enumerate(text):
            shape = DIGITS[digit] if scale == 1 else doubled_smoothly(DIGITS[digit])
            for row, line in enumerate(shape):
                for column, ch in enumerate(line):
                    if ch == "#":
                        offset = index * (DIGIT_WIDTH + spacing) * scale
                        px[top * scale + row][left * scale + offset + column] = "c"

    # Each numeral keeps a pixel clear of the frame and of the dish. The lower left, where the
    # date is drawn by default (from 3,84), holds nothing but ground and dish.
    numeral("12", 44, 4, spacing=2)
    numeral("3", 91, 46)
    numeral("6", 47, 89)
    numeral("9", 4, 46)

    return ["".join(row) for row in px], colours


def menu_glyph(scale=1):
    """A short black bar on silver; the silver of the bottom-left pixel is the glyph's clear colour."""
    rows = ["." * 8] * 3 + [".######."] * 2 + ["." * 8] * 3
    return at_scale(rows, scale), {".": "#C0C0C0", "#": "#000000"}


# Pixel-art glyphs of the dialogs' small buttons, 16 by 16 on silver ("."), the clear colour.
BROWSE_GLYPH = ["................", "................", "................", ".kkkk...........",
                "kwyyyk..........", "kyyyyykkkkkkk...", "kyyyyyyyyyyyk...", "kyyyyyyyyyyyk...",
                "kyyykkkkkkkkkkkk", "kyykoooooooooook", "kyykooooooooook.", "kykoooooooooook.",
                "kykooooooooook..", "kkoooooooooook..", "kkkkkkkkkkkkk...", "................"]
SPEAKER_GLYPH = ["................", "........k.......", ".......kk...k...", "......kgk....k..",
                 "..kkkkwgk.k...k.", "..kwwwwgk..k..k.", "..kwwwwgk..k...k", "..kwwwwgk..k...k",
                 "..kwwwwgk..k...k", "..kwwwwgk..k...k", "..kwwwwgk..k..k.", "..kkkkwgk.k...k.",
                 "......kgk....k..", ".......kk...k...", "........k.......", "................"]
HELP_GLYPH = ["................", "................", ".....nnnnn......", "....nn...nn.....",
              "....nn...nn.....", ".........nn.....", "........nn......", ".......nn.......",
              "......nn........", "......nn........", "................", "......nn........",
              "......nn........", "................", "................", "................"]

SPLIT_V_GLYPH = ["................", ".kkkkkkkkkkkkkk.", ".knnnnnnnnnnnnk.", ".kkkkkkkkkkkkkk.",
                 ".kwwwwwkkwwwwwk.", ".kwkkkwkkwgggwk.", ".kwwwwwkkwwwwwk.", ".kwkkkwkkwgggwk.",
                 ".kwwwwwkkwwwwwk.", ".kwkkkwkkwgggwk.", ".kwwwwwkkwwwwwk.", ".kwkkkwkkwgggwk.",
                 ".kwwwwwkkwwwwwk.", ".kkkkkkkkkkkkkk.", "................", "................"]
SPLIT_H_GLYPH = ["................", ".kkkkkkkkkkkkkk.", ".knnnnnnnnnnnnk.", ".kkkkkkkkkkkkkk.",
                 ".kwwwwwwwwwwwwk.", ".kwkkkkkkkkkkwk.", ".kwwwwwwwwwwwwk.", ".kwkkkkkkkkkkwk.",
                 ".kkkkkkkkkkkkkk.", ".kkkkkkkkkkkkkk.", ".kwwwwwwwwwwwwk.", ".kwggggggggggwk.",
                 ".kwwwwwwwwwwwwk.", ".kkkkkkkkkkkkkk.", "................", "................"]
# Up over down: the order of the list's groups turned round.
INVERT_GLYPH = ["............", "...k........", "..kkk.......", ".kkkkk......", "kkkkkkk.....",
                "...k........", "...k....k...", "...k....k...", "........k...", ".....kkkkkkk",
                "......kkkkk.", ".......kkk..", "........k...", "............"]
STOP_GLYPH = ["................", "................", ".....mmmmmm.....", "....mrrrrrrm....",
              "...mrrrrrrrrm...", "..mrrrrrrrrrrm..", "..mrrrrrrrrrrm..", "..mrwwwwwwwwrm..",
              "..mrwwwwwwwwrm..", "..mrrrrrrrrrrm..", "..mrrrrrrrrrrm..", "...mrrrrrrrrm...",
              "....mrrrrrrm....", ".....mmmmmm.....", "................", "................"]
FONT_GLYPH = ["................", "................", "................", "....nn..........",
              "....nn..........", "...nnnn.........", "..nn..nn....kkk.", "..nn..nn.......k",
              ".nnnnnnnn...kkkk", ".nn....nn..k...k", "nn......nn..kkkk", "nn......nn......",
              "................", "................", "................", "................"]
CENTER_GLYPH = ["................", ".kkkkkkkkkkkkkk.", ".k............k.", ".k.....gg.....k.",
                ".k.....gg.....k.", ".k............k.", ".k...nnnnnn...k.", ".kgg.nnnnnn.ggk.",
                ".kgg.nnnnnn.ggk.", ".k...nnnnnn...k.", ".k............k.", ".k.....gg.....k.",
                ".k.....gg.....k.", ".k............k.", ".kkkkkkkkkkkkkk.", "................"]
# A large and a small "z" of a sleeper: the alarm's snooze.
SNOOZE_GLYPH = ["................", "................", ".nnnnnnn........", ".....nn.........",
                "....nn..........", "...nn...........", "..nn............", ".nnnnnnn........",
                "................", ".........nnnnn..", "............n...", "...........n....",
                "..........n.....", ".........nnnnn..", "................", "................"]


def at_scale(rows, scale):
    """A pixel drawing at 1x, or at 2x with its diagonals traced at the finer pixels."""
    return rows if scale == 1 else doubled_smoothly(rows)


def pixel_glyph(rows, scale=1):
    """A glyph drawn pixel by pixel, with the colours its letters use."""
    palette = {".": "#C0C0C0", "k": "#000000", "w": "#FFFFFF", "y": "#FFFF00", "o": "#808000",
               "g": "#808080", "n": "#000080", "r": "#FF0000", "m": "#800000"}
    used = {key for row in rows for key in row}
    return at_scale(rows, scale), {key: value for key, value in palette.items() if key in used}


# Drawing of the message pictures and button glyphs: shapes in pixel units (a pixel's centre is at
# x + 0.5, y + 0.5), painted in layers, each layer a test of a point and a colour, or a function of
# the point that gives one.


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(round(p + (q - p) * t) for p, q in zip(a, b))


def segment_distance(x, y, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def polyline_distance(x, y, points):
    return min(segment_distance(x, y, a, b) for a, b in zip(points, points[1:]))


def ellipse(cx, cy, rx, ry=None):
    ry = ry or rx
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def stroke(points, width):
    return lambda x, y: polyline_distance(x, y, points) <= width / 2


def tapered_stroke(top, bottom, top_width, bottom_width):
    """A stroke from top down to bottom that narrows (or widens) evenly on the way."""
    def test(x, y):
        t = max(0.0, min(1.0, (y - top[1]) / (bottom[1] - top[1])))
        width = top_width + (bottom_width - top_width) * t
        return segment_distance(x, y, top, bottom) <= width / 2
    return test


def both(first, second):
    return lambda x, y: first(x, y) and second(x, y)


def arc(cx, cy, rx, ry, start, end, steps=24):
    """Points along an elliptic arc; angles in degrees from the right, clockwise on the screen."""
    angles = [math.radians(start + (end - start) * i / steps) for i in range(steps + 1)]
    return [(cx + rx * math.cos(a), cy + ry * math.sin(a)) for a in angles]


def lit_stroke(points, base, light):
    """A stroke's colour: light along the edges that face the light from the top left."""
    def colour(x, y):
        near = polyline_distance(x, y, points)
        lower = polyline_distance(x + 0.35, y + 0.8, points)
        return light if near > 0.45 and lower < near - 0.25 else base
    return colour


def render(width, height, layers, smooth, samples=4, scale=1):
    """Paints layers in order, each point taking the colour of the last layer that holds it, at
    samples x samples points in each pixel, at scale pixels a unit of the layers' shapes; a layer of colour None cuts back to the background.
    A pixel with fewer than half of its points painted is background (None). Any other pixel
    takes the mean of its points (smooth) or their commonest colour; its unpainted points count
    as the first layer's colour, so that the outline, not the background, shades the edge."""
    picture = []
    for y in range(height * scale):
        row = []
        for x in range(width * scale):
            found = []
            for sy in range(samples):
                for sx in range(samples):
                    px = (x + (sx + 0.5) / samples) / scale
                    py = (y + (sy + 0.5) / samples) / scale
                    paint = None
                    for test, colour in layers:
                        if test(px, py):
                            paint = colour
                    found.append(paint(px, py) if callable(paint) else paint)
            inside = [colour for colour in found if colour is not None]
            if 2 * len(inside) < len(found):
                row.append(None)
            elif smooth:
                found = [colour or layers[0][1] for colour in found]
                row.append(tuple(round(sum(c[i] for c in found) / len(found)) for i in range(3)))
            else:
                row.append(max(inside, key=inside.count))
        picture.append(row)
    return picture


def posterised(picture, most_colours):
    """The picture with each channel rounded to the finest step that leaves at most most_colours."""
    for step in range(1, 256):
        def rounded(colour):
            return colour and tuple(min(255, round(v / step) * step) for v in colour)
        result = [[rounded(colour) for colour in row] for row in picture]
        if len({colour for row in result for colour in row} - {None}) <= most_colours:
            return result
    raise ValueError("too many colours")


PIXEL_KEYS = ".#abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"


def indexed(picture, background, most_colours):
    """Rows and colour table of a rendered picture, the background first. Keys are one character
    long, or two where there are more colours than characters."""
    background = hex_colour(background)
    colours = sorted({colour for row in picture for colour in row} - {None})
    # A pixel of the background colour inside the picture would be a hole once made transparent.
    assert background not in colours
    assert len(colours) + 1 <= most_colours, len(colours) + 1
    table = [background] + colours
    if len(table) <= len(PIXEL_KEYS):
        keys = list(PIXEL_KEYS)
    else:
        keys = [a + b for a in PIXEL_KEYS for b in PIXEL_KEYS]
    key_of = {colour: keys[i] for i, colour in enumerate(table)}
    key_of[None] = key_of[background]
    rows = ["".join(key_of[colour] for colour in row) for row in picture]
    return rows, {key_of[colour]: "#%02X%02X%02X" % colour for colour in table}


# The message pictures: a cartoon face at the left, its sign at the right by the speech balloon,
# on silver, which the image control makes transparent as the picture's top-left colour.
MESSAGE_SIZE = (59, 41)
MESSAGE_BACKGROUND = "#C0C0C0"
HEAD = (21.0, 20.5, 19.5)
OUTLINE = "#4A2800"


def alert_face():
    """The alert's face, wide-eyed with an "oh!" of a mouth, beside a red exclamation mark: drawn
    smooth in up to 256 colours."""
    light, base, shade = hex_colour("#FFF6A8"), hex_colour("#FFD428"), hex_colour("#F29A10")

    def skin(x, y):
        # Lit from the top left, shading to orange at the far edge.
        t = math.hypot(x - 14, y - 11) / 30
        return mix(light, base, t / 0.5) if t < 0.5 else mix(base, shade, (t - 0.5) / 0.5)

    def cheek(x, y):
        return mix(skin(x, y), hex_colour("#FF7058"), 0.35)

    red, pale_red = hex_colour("#E8262A"), hex_colour("#FF8A78")

    def mark(x, y):
        return mix(pale_red, red, (x - 48.5) / 2.5)

    cx, cy, r = HEAD
    outline, white, pupil = hex_colour(OUTLINE), hex_colour("#FFFFFF"), hex_colour("#2A1808")
    mark_outline = hex_colour("#5C0A0A")
    mouth = ellipse(21.5, 31.0, 2.5, 3.1)
    layers = [
        (ellipse(cx, cy, r), outline),
        (ellipse(cx, cy, r - 1.4), skin),
        (ellipse(8.0, 26.0, 4.5, 3.0), cheek),
        (ellipse(35.0, 26.0, 4.5, 3.0), cheek),
        # Eyes wide open, looking at the balloon.
        (ellipse(14.0, 17.0, 4.6, 6.0), outline),
        (ellipse(14.0, 17.0, 3.5, 4.9), white),
        (ellipse(28.0, 17.0, 4.6, 6.0), outline),
        (ellipse(28.0, 17.0, 3.5, 4.9), white),
        (ellipse(15.4, 18.0, 2.3), pupil),
        (ellipse(29.4, 18.0, 2.3), pupil),
        (ellipse(14.6, 16.9, 0.9), white),
        (ellipse(28.6, 16.9, 0.9), white),
        # Brows raised high.
        (stroke(arc(14.0, 9.5, 4.6, 2.6, 200, 340), 1.8), outline),
        (stroke(arc(28.0, 9.5, 4.6, 2.6, 200, 340), 1.8), outline),
        # The round open mouth with its tongue.
        (ellipse(21.5, 31.0, 3.7, 4.3), outline),
        (mouth, hex_colour("#9A1414")),
        (both(mouth, ellipse(21.5, 34.2, 2.2, 1.6)), hex_colour("#E65A5A")),
        # The exclamation mark, lit on its left.
        (tapered_stroke((51.0, 5.0), (51.0, 24.0), 8.5, 5.0), mark_outline),
        (tapered_stroke((51.0, 5.0), (51.0, 24.0), 5.7, 2.4), mark),
        (ellipse(51.0, 33.0, 4.0), mark_outline),
        (ellipse(51.0, 33.0, 2.7), mark),
    ]
    picture = posterised(render(*MESSAGE_SIZE, layers, smooth=True), 255)
    return indexed(picture, MESSAGE_BACKGROUND, 256)


def ask_face():
    """The question's face, pondering with its eyes rolled up and one brow raised, beside a blue
    question mark: drawn crisp in 16 colours at most."""
    tones = [(0.25, "#FFF078"), (0.62, "#FFD428"), (0.84, "#F8BA20"), (math.inf, "#EE9A14")]

    def skin(x, y):
        t = math.hypot(x - 14, y - 11) / 30
        return hex_colour(next(tone for limit, tone in tones if t < limit))

    hook = arc(50.0, 12.0, 5.5, 5.5, 180, 405) + [(50.0, 20.5), (50.0, 23.5)]
    blue, pale_blue, dark_blue = hex_colour("#2A70E0"), hex_colour("#8CC8FF"), hex_colour("#0C2A70")
    cx, cy, r = HEAD
    outline, white, pupil = hex_colour(OUTLINE), hex_colour("#FFFFFF"), hex_colour("#2A1808")
    cheek = hex_colour("#FFA070")
    layers = [
        (ellipse(cx, cy, r), outline),
        (ellipse(cx, cy, r - 1.4), skin),
        (ellipse(8.0, 26.5, 4.2, 2.6), cheek),
        (ellipse(34.5, 26.5, 4.2, 2.6), cheek),
        # Eyes rolled up and to the right.
        (ellipse(14.0, 18.0, 4.4, 5.6), outline),
        (ellipse(14.0, 18.0, 3.3, 4.5), white),
        (ellipse(28.0, 18.0, 4.4, 5.6), outline),
        (ellipse(28.0, 18.0, 3.3, 4.5), white),
        (ellipse(15.4, 16.0, 2.2), pupil),
        (ellipse(29.4, 16.0, 2.2), pupil),
        (ellipse(14.7, 15.2, 0.8), white),
        (ellipse(28.7, 15.2, 0.8), white),
        # One brow level, one raised.
        (stroke([(9.5, 11.0), (18.5, 10.0)], 2.0), outline),
        (stroke(arc(28.0, 9.0, 4.6, 3.0, 195, 345), 2.0), outline),
        # A doubtful, lopsided mouth.
        (stroke([(15.0, 31.5), (19.0, 30.5), (23.0, 31.0), (27.5, 29.0)], 1.9), outline),
        # The question mark.
        (stroke(hook, 7.6), dark_blue),
        (stroke(hook, 4.6), lit_stroke(hook, blue, pale_blue)),
        (ellipse(50.0, 33.0, 3.9), dark_blue),
        (ellipse(50.0, 33.0, 2.5), blue),
    ]
    return indexed(render(*MESSAGE_SIZE, layers, smooth=False), MESSAGE_BACKGROUND, 16)


# Button glyphs: 16 by 16, crisp, on silver, which the speed button makes transparent as the
# glyph's bottom-left colour. Their dark outlines stay when a button is disabled.
GLYPH_SIZE = (16, 16)
GLYPH_BACKGROUND = "#C0C0C0"
RED, PALE_RED, DARK_RED = hex_colour("#DC2626"), hex_colour("#FF9A8A"), hex_colour("#6A0A0A")


def check_glyph(scale=1):
    """A green check mark: OK and Yes."""
    points = [(3.2, 8.6), (6.6, 12.0), (13.2, 4.4)]
    green, pale_green = hex_colour("#22A834"), hex_colour("#8CE890")
    layers = [(stroke(points, 4.8), hex_colour("#0A4A12")),
              (stroke(points, 2.5), lit_stroke(points, green, pale_green))]
    return indexed(render(*GLYPH_SIZE, layers, smooth=False, scale=scale), GLYPH_BACKGROUND, 16)


def cross_glyph(scale=1):
    """A red cross: Cancel, and No where it means Cancel."""
    down, up = [(4.2, 4.2), (11.8, 11.8)], [(11.8, 4.2), (4.2, 11.8)]
    layers = [(stroke(down, 4.6), DARK_RED), (stroke(up, 4.6), DARK_RED),
              (stroke(down, 2.4), lit_stroke(down, RED, PALE_RED)),
              (stroke(up, 2.4), lit_stroke(up, RED, PALE_RED))]
    return indexed(render(*GLYPH_SIZE, layers, smooth=False, scale=scale), GLYPH_BACKGROUND, 16)


def no_glyph(scale=1):
    """A red "no" sign, a ring with a bar across: No."""
    bar = [(3.0, 3.0), (13.0, 13.0)]
    ring = ellipse(8.0, 8.0, 6.0)
    layers = [(ellipse(8.0, 8.0, 7.1), DARK_RED), (ring, RED),
              (ellipse(8.0, 8.0, 4.5), DARK_RED), (ellipse(8.0, 8.0, 3.6), None),
              (both(ring, stroke(bar, 4.0)), DARK_RED),
              (both(ring, stroke(bar, 2.1)), RED)]
    return indexed(render(*GLYPH_SIZE, layers, smooth=False, scale=scale), GLYPH_BACKGROUND, 16)


# The About box's portrait: a gold pocket watch hanging from its chain, its hands at ten past ten,
# over an hourglass, on an evening sky; not transparent, so every pixel is drawn.
PORTRAIT_SIZE = (103, 156)


def ring(cx, cy, outer, inner, ry_outer=None, ry_inner=None):
    return lambda x, y: ellipse(cx, cy, outer, ry_outer)(x, y) and not ellipse(
        cx, cy, inner, ry_inner)(x, y)


def gold(cx, cy, reach, light="#FFF4B8", base="#E8B33A", shade="#8A5A12"):
    """Polished gold lit from the top left: pale at the highlight, dark at the far edge."""
    light, base, shade = hex_colour(light), hex_colour(base), hex_colour(shade)

    def colour(x, y):
        t = math.hypot(x - cx, y - cy) / reach
        return mix(light, base, t / 0.45) if t < 0.45 else mix(base, shade, (t - 0.45) / 0.55)
    return colour


def portrait():
    """The portrait: drawn smooth in up to 256 colours."""
    width, height = PORTRAIT_SIZE
    top_sky, low_sky = hex_colour("#1E2E6E"), hex_colour("#7FB2E0")

    # The sky takes a few even steps of its gradient, dithered pixel by pixel between
    # neighbouring steps, so that it looks smooth and leaves most colours to the watch.
    steps = 20
    bayer = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]

    def sky(x, y):
        level = y / height * (steps - 1) + (bayer[int(y) % 4][int(x) % 4] + 0.5) / 16 - 0.5
        return mix(top_sky, low_sky, round(level) / (steps - 1))

    def table(x, y):
        return mix(hex_colour("#8A5A32"), hex_colour("#5A3418"), (y - 140) / 16)

    cx, cy, case = 51.5, 72.0, 38.0
    dark = hex_colour("#5A3A08")
    dial = hex_colour("#FFF8E8")

    def dial_colour(x, y):
        return mix(dial, hex_colour("#E8DCC0"), math.hypot(x - cx + 8, y - cy + 8) / 44)

    steel, red = hex_colour("#1C2858"), hex_colour("#D02828")
    layers = [(lambda x, y: True, sky),
              # A few stars in the dark part of the sky.
              (ellipse(14.0, 12.0, 1.0), hex_colour("#FFFFFF")),
              (ellipse(88.0, 8.0, 0.9), hex_colour("#FFFFFF")),
              (ellipse(93.0, 30.0, 0.8), hex_colour("#E8F0FF")),
              (ellipse(8.0, 38.0, 0.8), hex_colour("#E8F0FF")),
              # The table the hourglass stands on.
              (lambda x, y: y >= 140, table),
              (lambda x, y: 140 <= y < 141.5, hex_colour("#B07A48"))]

    # The chain: links from the top edge down to the bow, turned alternately.
    for index, top in enumerate(range(-2, 22, 5)):
        link_y = top + 2.5
        if index % 2 == 0:
            layers += [(ring(cx, link_y, 2.6, 1.2, 3.6, 2.0), dark),
                       (ring(cx, link_y, 2.1, 1.4, 3.1, 2.3), gold(cx - 1, link_y - 2, 6))]
        else:
            layers += [(both(lambda x, y: abs(x - cx) < 1.4, ellipse(cx, link_y, 1.4, 3.4)), dark),
                       (both(lambda x, y: abs(x - cx) < 0.8, ellipse(cx, link_y, 0.8, 3.0)),
                        gold(cx - 1, link_y - 2, 6))]

    layers += [
        # The bow and the crown.
        (ring(cx, 27.5, 7.6, 4.4, 6.4, 3.4), dark),
        (ring(cx, 27.5, 6.8, 5.0, 5.6, 4.0), gold(cx - 4, 23, 12)),
        (lambda x, y: abs(x - cx) <= 5.0 and 31.0 <= y <= 37.0, dark),
        (lambda x, y: abs(x - cx) <= 4.0 and 31.8 <= y <= 36.4, gold(cx - 3, 31, 9)),
        (lambda x, y: abs(x - cx) <= 4.0 and 31.8 <= y <= 36.4 and int(x) % 2 == 0,
         hex_colour("#B07C1E")),
        # The case, its bezel and the dial.
        (ellipse(cx, cy, case + 1.2), dark),
        (ellipse(cx, cy, case), gold(cx - 18, cy - 18, 2 * case)),
        (ellipse(cx, cy, case - 4.0), dark),
        (ellipse(cx, cy, case - 4.8), gold(cx + 14, cy + 14, 2 * case, "#FFE9A0", "#D8A030",
                                           "#7A4E10")),
        (ellipse(cx, cy, case - 7.0), hex_colour("#6A4A10")),
        (ellipse(cx, cy, case - 7.8), dial_colour),
    ]

    # Hour marks: long at the quarters, short between.
    for hour in range(12):
        angle = math.radians(hour * 30)
        ax, ay = math.sin(angle), -math.cos(angle)
        inner = 22.0 if hour % 3 == 0 else 25.0
        mark = [(cx + inner * ax, cy + inner * ay), (cx + 28.0 * ax, cy + 28.0 * ay)]
        layers.append((stroke(mark, 2.4 if hour % 3 == 0 else 1.4), steel))
    for minute in range(60):
        if minute % 5:
            angle = math.radians(minute * 6)
            layers.append((ellipse(cx + 28.2 * math.sin(angle), cy - 28.2 * math.cos(angle),
                                   0.45), hex_colour("#6A6A80")))

    def hand(angle_degrees, length, tail):
        angle = math.radians(angle_degrees)
        ax, ay = math.sin(angle), -math.cos(angle)
        return [(cx - tail * ax, cy - tail * ay), (cx + length * ax, cy + length * ay)]

    layers += [
        # Ten past ten, the friendliest time a watch can show.
        (stroke(hand(305, 15.0, 2.5), 3.4), steel),
        (stroke(hand(60, 23.0, 3.0), 2.4), steel),
        (stroke(hand(200, 25.0, 6.0), 0.9), red),
        (ellipse(cx, cy, 2.6), steel),
        (ellipse(cx, cy, 1.1), hex_colour("#D8C070")),
        # A glint on the glass.
        (both(ring(cx, cy, 27.0, 24.8), lambda x, y: x < cx - 8 and y < cy - 8),
         hex_colour("#FFFFFF")),
    ]

    # The hourglass on the table: wooden ends, two glass bulbs and running sand.
    hx, glass_top, glass_bottom = 51.5, 120.0, 136.0
    middle = (glass_top + glass_bottom) / 2

    def bulb(x, y):
        if not glass_top <= y <= glass_bottom:
            return False
        half = 1.2 + 7.0 * (abs(y - middle) / (middle - glass_top)) ** 0.8
        return abs(x - hx) <= half

    def lower_sand(x, y):
        return bulb(x, y) and y >= 131.0 - 1.2 * max(0.0, 3.5 - abs(x - hx))

    def upper_sand(x, y):
        return bulb(x, y) and 122.5 <= y <= 125.5 and abs(x - hx) < 8.0 - (y - 122.5)

    wood = hex_colour("#6A3A18")
    sand, glass = hex_colour("#F2C05A"), hex_colour("#CFE6F8")
    layers += [
        (lambda x, y: abs(x - hx) <= 12.0 and 116.0 <= y < 120.0, wood),
        (lambda x, y: abs(x - hx) <= 12.0 and 136.0 <= y < 140.0, wood),
        (lambda x, y: abs(x - hx) <= 11.0 and 116.8 <= y < 117.8, hex_colour("#9A6234")),
        (lambda x, y: abs(x - hx) <= 11.0 and 136.8 <= y < 137.8, hex_colour("#9A6234")),
        (lambda x, y: abs(abs(x - hx) - 10.0) <= 0.8 and 120.0 <= y < 136.0, wood),
        (bulb, glass),
        (upper_sand, sand),
        (lambda x, y: abs(x - hx) <= 0.5 and middle - 1 <= y <= 131.0, sand),
        (lower_sand, sand),
    ]
    # Every pixel is painted: the background that heads the table is one no pixel uses.
    picture = posterised(render(width, height, layers, smooth=True), 255)
    return indexed(picture, "#FF00FF", 256)


# The application icon: the built-in face in small, a light bevelled frame round a blue ground
# with a sunken dish, hour marks and the clock's red hands at ten past ten. The shapes are given
# once, on a 256-unit square, and written both as SVG and as pictures of each size.
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
# The sizes the program gives its windows, compiled in; the larger ones are only installed.
WINDOW_ICON_SIZES = (16, 22, 24, 32, 48, 64)
ICON_UNITS = 256


class RoundedRect:
    def __init__(self, left, top, width, height, radius, fill):
        self.box = (left, top, left + width, top + height)
        self.radius, self.fill = radius, fill

    def contains(self, x, y):
        left, top, right, bottom = self.box
        dx = max(left + self.radius - x, 0, x - (right - self.radius))
        dy = max(top + self.radius - y, 0, y - (bottom - self.radius))
        return left <= x <= right and top <= y <= bottom and dx * dx + dy * dy <= self.radius ** 2

    def svg(self):
        left, top, right, bottom = self.box
        return (f'<rect x="{left:g}" y="{top:g}" width="{right - left:g}" height="{bottom - top:g}" '
                f'rx="{self.radius:g}" fill="{self.fill}"/>')


class Circle:
    def __init__(self, cx, cy, radius, fill):
        self.centre, self.radius, self.fill = (cx, cy), radius, fill
        self.box = (cx - radius, cy - radius, cx + radius, cy + radius)

    def contains(self, x, y):
        return math.hypot(x - self.centre[0], y - self.centre[1]) <= self.radius

    def svg(self):
        cx, cy = self.centre
        return f'<circle cx="{cx:g}" cy="{cy:g}" r="{self.radius:g}" fill="{self.fill}"/>'


class Polygon:
    def __init__(self, points, fill):
        self.points = [(round(x, 2), round(y, 2)) for x, y in points]
        self.fill = fill
        xs, ys = [x for x, _ in self.points], [y for _, y in self.points]
        self.box = (min(xs), min(ys), max(xs), max(ys))

    def contains(self, x, y):
        inside = False
        for (ax, ay), (bx, by) in zip(self.points, self.points[1:] + self.points[:1]):
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return inside

    def svg(self):
        points = " ".join(f"{x:g},{y:g}" for x, y in self.points)
        return f'<polygon points="{points}" fill="{self.fill}"/>'


def radial_bar(angle, inner, outer, width, fill, centre=ICON_UNITS / 2):
    """A bar along the direction of angle (degrees clockwise from 12), from inner to outer units
    off the centre; a zero width at the outer end makes a pointed hand."""
    if isinstance(width, tuple):
        inner_width, outer_width = width
    else:
        inner_width = outer_width = width
    ax, ay = math.sin(math.radians(angle)), -math.cos(math.radians(angle))
    nx, ny = -ay, ax
    corners = [(inner, -inner_width / 2), (outer, -outer_width / 2), (outer, outer_width / 2),
               (inner, inner_width / 2)]
    if outer_width == 0:
        del corners[2]
    return Polygon([(centre + along * ax + across * nx, centre + along * ay + across * ny)
                    for along, across in corners], fill)


def icon_shapes():
    """The icon's shapes, painted in order."""
    centre = ICON_UNITS / 2
    shapes = [
        RoundedRect(8, 8, 242, 242, 40, "#9C9C9C"),
        RoundedRect(6, 6, 238, 238, 38, "#FFFFFF"),
        RoundedRect(16, 16, 226, 226, 30, "#DCDCDC"),
        RoundedRect(28, 28, 200, 200, 18, "#1C3CD0"),
        Circle(centre + 3, centre + 3, 90, "#3C64F0"),
        Circle(centre - 3, centre - 3, 90, "#060E50"),
        Circle(centre, centre, 86, "#0C1C80"),
    ]
    for hour in range(12):
        if hour % 3 == 0:
            shapes.append(radial_bar(hour * 30, 58, 80, 12, "#70C8FF"))
        else:
            shapes.append(radial_bar(hour * 30, 68, 80, 10, "#70C8FF"))
    # Ten past ten: the hour hand a sixth of the way from 10 to 11.
    shapes += [
        radial_bar(305, -12, 52, (22, 0), "#FF0000"),
        radial_bar(60, -12, 76, (16, 0), "#FF0000"),
        radial_bar(190, -20, 78, 5, "#FFFF00"),
        Circle(centre, centre, 9, "#FFFF00"),
    ]
    return shapes


def icon_svg(shapes):
    lines = ["<!-- The application icon of pxclock, drawn by scripts/make-resources.py. -->",
             f'<svg xmlns="http://www.w3.org/2000/svg" width="{ICON_UNITS}" height="{ICON_UNITS}" '
             f'viewBox="0 0 {ICON_UNITS} {ICON_UNITS}">']
    lines += [f"  {shape.svg()}" for shape in shapes]
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def icon_picture(shapes, size):
    """Rows of RGBA pixels: each pixel samples the shapes at samples x samples points; its
    alpha is the share of points inside any shape and its colour their mean."""
    scale = ICON_UNITS / size
    samples = 8 if size <= 48 else 4
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            left, top = x * scale, y * scale
            near = [shape for shape in shapes
                    if shape.box[0] <= left + scale and left <= shape.box[2]
                    and shape.box[1] <= top + scale and top <= shape.box[3]]
            found = []
            for sy in range(samples):
                for sx in range(samples):
                    px, py = left + (sx + 0.5) * scale / samples, top + (sy + 0.5) * scale / samples
                    paint = None
                    for shape in near:
                        if shape.contains(px, py):
                            paint = shape.fill
                    if paint:
                        found.append(hex_colour(paint))
            if found:
                colour = [round(sum(c[i] for c in found) / len(found)) for i in range(3)]
                row += bytes(colour + [round(255 * len(found) / samples ** 2)])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def write_png(path, rows):
    """Writes rows of RGBA pixels as a PNG file, the same bytes for the same pixels."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", len(rows[0]) // 4, len(rows), 8, 6, 0, 0, 0)
    pixels = zlib.compress(b"".join(b"\0" + row for row in rows), 9)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", pixels)
                     + chunk(b"IEND", b""))


def write_app_icon():
    shapes = icon_shapes()
    icons = ROOT / "icons" / "hicolor"
    svg = icons / "scalable" / "apps" / "pxclock.svg"
    svg.parent.mkdir(parents=True, exist_ok=True)
    svg.write_text(icon_svg(shapes), encoding="ascii")
    for size in ICON_SIZES:
        picture = icon_picture(shapes, size)
        write_png(icons / f"{size}x{size}" / "apps" / "pxclock.png", picture)
        if size in WINDOW_ICON_SIZES:
            write_raw_argb(ROOT / "appicon" / f"{size}.raw", picture)


# The file list's icons BMP_1 to BMP_28: 16 x 14 pixels in the 16 standard colours, drawn on
# maroon, which the list replaces by the entry's background.
ICON_PALETTE = {".": "#800000", "k": "#000000", "w": "#FFFFFF", "s": "#C0C0C0", "g": "#808080",
                "y": "#FFFF00", "o": "#808000", "n": "#000080", "b": "#0000FF", "r": "#FF0000",
                "G": "#008000", "l": "#00FF00", "c": "#00FFFF", "t": "#008080", "p": "#800080",
                "f": "#FF00FF"}

PAGE = [
    "..kkkkkkkk......",
    "..kwwwwwwkk.....",
    "..kwwwwwwkwk....",
    "..kwwwwwwkkkk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kkkkkkkkkkk...",
]

FOLDER = [
    "................",
    "................",
    "..kkkkk.........",
    ".kyyyyyk........",
    "kyyyyyyykkkkkk..",
    "kwwwwwwwwwwwwk..",
    "kwyyyyyyyyyyyok.",
    "kwyyyyyyyyyyyok.",
    "kwyyyyyyyyyyyok.",
    "kwyyyyyyyyyyyok.",
    "kwyyyyyyyyyyyok.",
    "kwyyyyyyyyyyyok.",
    "kooooooooooooook",
    ".kkkkkkkkkkkkkk.",
]

WINDOW = [
    "................",
    "kkkkkkkkkkkkkkk.",
    "knnnnnnnnnnnnsk.",
    "kkkkkkkkkkkkkkk.",
    "kwwwwwwwwwwwwwk.",
    "kwwwwwwwwwwwwwk.",
    "kwwwwwwwwwwwwwk.",
    "kwwwwwwwwwwwwwk.",
    "kwwwwwwwwwwwwwk.",
    "kwwwwwwwwwwwwwk.",
    "kwwwwwwwwwwwwwk.",
    "kwwwwwwwwwwwwwk.",
    "kkkkkkkkkkkkkkk.",
    "................",
]


def overlay(base, art, left=0, top=0):
    """Copies the non-blank pixels of art (" " is blank) onto base at left, top."""
    rows = [list(row) for row in base]
    for y, line in enumerate(art):
        for x, key in enumerate(line):
            if key != " ":
                rows[top + y][left + x] = key
    return ["".join(row) for row in rows]


def chequered(base, light="w"):
    """Hides an icon: every other pixel of its light colour becomes gray."""
    rows = [list(row) for row in base]
    for y, row in enumerate(rows):
        for x, key in enumerate(row):
            if key in (light, "y") and (x + y) % 2:
                row[x] = "g"
    return ["".join(row) for row in rows]


def drive(body, slot):
    """A drive box with its front slot or light."""
    box = [
        "................",
        "................",
        "................",
        "................",
        "..kkkkkkkkkkkkk.",
        ".kssssssssssssk.",
        "kssssssssssssk k",
        "kkkkkkkkkkkkkkkk",
        "kssssssssssssssk",
        "kssssssssssssssk",
        "kssssssssssssssk",
        "kkkkkkkkkkkkkkkk",
        "................",
        "................",
    ]
    box = [row.replace(" ", ".") for row in box]
    return overlay(overlay(box, body), slot)


FILE_ICONS = {
    # 1 floppy, 2 hard disk, 3 network drive, 4 CD-ROM drive, 5 memory chip
    1: [
        "..kkkkkkkkkkkk..",
        "..knnssssssnnk..",
        "..knnssssssnnk..",
        "..knnsskkssnnk..",
        "..knnsskkssnnk..",
        "..knnssssssnnk..",
        "..knnnnnnnnnnk..",
        "..knnwwwwwwnnk..",
        "..knnwkkkkwnnk..",
        "..knnwwwwwwnnk..",
        "..knnwkkkkwnnk..",
        "..knnwwwwwwnnk..",
        "..kkkkkkkkkkkk..",
        "................",
    ],
    2: drive([], ["", "", "", "", "", "", "", "", "", "  kkkkkk   ll  "]),
    3: overlay(drive([], ["", "", "", "", "", "", "", "", "", "  kkkkkk   ll  "]),
               ["      k      ", "      k      ", "  kkkkkkkkk  "], 1, 11),
    4: drive([], ["", "", "", "", "", "", "", "", "", "  gggggggggg    ", "", ""]),
    5: [
        "................",
        "..k.k.k.k.k.k...",
        "..k.k.k.k.k.k...",
        ".kkkkkkkkkkkkk..",
        ".kgggggggggggk..",
        ".kgkkkkkkkkkgk..",
        ".kgkwwwwwwwkgk..",
        ".kgkkkkkkkkkgk..",
        ".kgggggggggggk..",
        ".kkkkkkkkkkkkk..",
        "..k.k.k.k.k.k...",
        "..k.k.k.k.k.k...",
        "................",
        "................",
    ],
    # 6 root (folder with an upward arrow), 7 parent (folder with a left arrow), 8 folder
    6: overlay(FOLDER, ["  r  ", " rrr ", "rrrrr", "  r  ", "  r  "], 5, 6),
    7: overlay(FOLDER, ["  r   ", " rr   ", "rrrrrr", " rr   ", "  r   "], 4, 6),
    8: FOLDER,
    9: PAGE,
    10: WINDOW,
    # 11 drawing
    11: overlay(PAGE, ["   r   ", "  r r  ", " r   r ", "bbbbbbb", "b     b", "bbbbbbb"], 4, 5),
    # 12 bound archive
    12: overlay(PAGE, ["kkkkkkk", "kpppppk", "kkkkkkk", "kpppppk", "kkkkkkk", "kpppppk",
                       "kkkkkkk"], 4, 4),
    # 13 bar chart
    13: overlay(PAGE, ["      b ", "   r  b ", "   r  b ", "G  r  b ", "G  r  b ", "kkkkkkkk"],
                4, 5),
    # 14 grid
    14: overlay(PAGE, ["kkkkkkkk", "k  k  k ", "kkkkkkkk", "k  k  k ", "kkkkkkkk", "k  k  k ",
                       "kkkkkkkk"], 4, 4),
    # 15 page layout
    15: overlay(PAGE, ["bbb kkk", "bbb    ", "bbb kkk", "       ", "kkkkkkk", "       ",
                       "kkkkkkk"], 4, 4),
    # 16 page with a folder
    16: overlay(PAGE, [" kk    ", "kyykkk ", "kyyyyyk", "kyyyyyk", "kkkkkkk"], 4, 6),
    # 17 page with a red cross
    17: overlay(PAGE, ["r     r", " r   r ", "  r r  ", "   r   ", "  r r  ", " r   r ",
                       "r     r"], 4, 4),
    # 18 picture
    18: overlay(PAGE, ["ccccccc", "ccyyccc", "ccyyccc", "ccccGcc", "cccGGGc", "GGGGGGG"], 4, 5),
    # 19 page of text
    19: overlay(PAGE, ["kkkkkk", "      ", "kkkkkkk", "      ", "kkkkk", "      ", "kkkkkkk",
                       "      ", "kkkk"], 4, 3),
    # 20 chequered page (hidden file)
    20: chequered(PAGE),
    # 21 loudspeaker
    21: overlay(PAGE, ["   k   ", "  kk  k", "kkkk k ", "kkkk k ", "kkkk k ", "  kk  k",
                       "   k   "], 4, 4),
    # 22 question mark
    22: overlay(PAGE, [" nnn ", "n   n", "    n", "   n ", "  n  ", "     ", "  n  "], 5, 4),
    # 23 wrench
    23: overlay(PAGE, ["  g g", "  ggg", "  gg ", " gg  ", "gg   ", "g    "], 5, 5),
    # 24 letter a
    24: overlay(PAGE, [" kkk ", "    k", " kkkk", "k   k", "k  kk", " kk k"], 5, 5),
    # 25 film strip
    25: overlay(PAGE, ["kkkkkkk", "kwkwkwk", "kkkkkkk", "kbbbbbk", "kbbbbbk", "kkkkkkk",
                       "kwkwkwk", "kkkkkkk"], 4, 3),
    # 26 source page
    26: overlay(PAGE, ["G     ", " G    ", "  G   ", " G kkk", "G     ", "      ", "kkkkkk"],
                4, 4),
}
FILE_ICONS[27] = chequered(FOLDER)
FILE_ICONS[28] = chequered(WINDOW)


def file_icon(number, scale=1):
    """One icon of the list with the colours it uses; the background always comes first."""
    rows = FILE_ICONS[number]
    assert len(rows) == 14 and all(len(row) == 16 for row in rows), number
    used = {key for row in rows for key in row} | {"."}
    return at_scale(rows, scale), {key: value for key, value in ICON_PALETTE.items() if key in used}


def main():
    rows, colours = face()
    write_raw(ROOT / "face.raw", rows, colours)
    rows, colours = face(2)
    write_raw(ROOT / "face@2x.raw", rows, colours)
    # Glyphs, cursors and the list's icons come at 1x and, as name@2x, at 2x.
    for scale, suffix in ((1, ""), (2, "@2x")):
        cursor_colours = {" ": "None", ".": "#FFFFFF", "#": "#000000"}
        for name, art in (("CLOCKHANDGRAB", CLOCKHANDGRAB), ("CLOCKHANDPOINT", CLOCKHANDPOINT)):
            write_raw(ROOT / "cursors" / f"{name}{suffix}.raw", cursor(art, scale), cursor_colours)
        rows, colours = menu_glyph(scale)
        write_raw(ROOT / f"menuglyph{suffix}.raw", rows, colours)
        rows, colours = check_glyph(scale)
        write_raw(ROOT / f"okglyph{suffix}.raw", rows, colours)
        write_raw(ROOT / f"yesglyph{suffix}.raw", rows, colours)
        rows, colours = no_glyph(scale)
        write_raw(ROOT / f"noglyph{suffix}.raw", rows, colours)
        rows, colours = cross_glyph(scale)
        write_raw(ROOT / f"cancelglyph{suffix}.raw", rows, colours)
        for name, art in (("browseglyph", BROWSE_GLYPH), ("speakerglyph", SPEAKER_GLYPH),
                          ("helpglyph", HELP_GLYPH), ("fontglyph", FONT_GLYPH),
                          ("centerglyph", CENTER_GLYPH), ("splitvglyph", SPLIT_V_GLYPH),
                          ("splithglyph", SPLIT_H_GLYPH), ("invertglyph", INVERT_GLYPH),
                          ("stopglyph", STOP_GLYPH), ("snoozeglyph", SNOOZE_GLYPH)):
            rows, colours = pixel_glyph(art, scale)
            write_raw(ROOT / f"{name}{suffix}.raw", rows, colours)
        for number in range(1, 29):
            rows, colours = file_icon(number, scale)
            write_raw(ROOT / "filelist" / f"BMP_{number}{suffix}.raw", rows, colours)
    rows, colours = alert_face()
    write_raw(ROOT / "alert.raw", rows, colours)
    rows, colours = ask_face()
    write_raw(ROOT / "ask.raw", rows, colours)
    rows, colours = portrait()
    write_raw(ROOT / "about.raw", rows, colours)
    write_app_icon()


if __name__ == "__main__":
    main()
