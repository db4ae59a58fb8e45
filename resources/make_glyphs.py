#!/usr/bin/env python3
"""Draws the pixel glyphs of the windows as PNG files: the close cross, the
minimize bar and the musical-notes icon, each also twice as large ("@2x") for
screens with two or more device pixels to a pixel. Run from this folder; the
title icon is drawn from title_icon.svg instead:
    rsvg-convert -w 32 -h 32 title_icon.svg -o title_icon.png
    rsvg-convert -w 64 -h 64 title_icon.svg -o title_icon@2x.png"""
import struct
import zlib

WHITE = (255, 255, 255)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_rgb(path, pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_indexed4(path, palette, indices, transparent):
    """A 4-bit palette picture; the palette entry `transparent` is see-through."""
    height, width = len(indices), len(indices[0])
    rows = []
    for row in indices:
        packed = bytes((row[x] << 4) | (row[x + 1] if x + 1 < width else 0)
                       for x in range(0, width, 2))
        rows.append(b"\0" + packed)
    header = struct.pack(">IIBBBBB", width, height, 4, 3, 0, 0, 0)
    plte = b"".join(bytes(c) for c in palette)
    trns = bytes(0 if i == transparent else 255 for i in range(len(palette)))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", plte) +
                chunk(b"tRNS", trns) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) +
                chunk(b"IEND", b""))


def close_glyph():
    """A red X with a black outline on white, 16 x 16."""
    size = 16
    pixels = [[WHITE] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            for d, t in ((abs(x - y), x + y), (abs(x + y - 15), x - y + 15)):
                if d <= 1 and 5 <= t <= 25:
                    pixels[y][x] = (255, 0, 0)
                elif d <= 2 and 3 <= t <= 27 and pixels[y][x] == WHITE:
                    pixels[y][x] = (0, 0, 0)
    # Where the strokes cross, the outline of one must not cut the other.
    for y in range(size):
        for x in range(size):
            if pixels[y][x] == (0, 0, 0) and (
                    (abs(x - y) <= 1 and 5 <= x + y <= 25) or
                    (abs(x + y - 15) <= 1 and 5 <= x - y + 15 <= 25)):
                pixels[y][x] = (255, 0, 0)
    write_rgb("close_glyph.png", pixels)


def min_glyph():
    """A red bar over the full width in pixel rows 10 to 14, light at its top,
    dark at its bottom, on white, 16 x 16."""
    size = 16
    shades = [(255, 120, 120), (240, 60, 60), (215, 0, 0), (170, 0, 0), (120, 0, 0)]
    pixels = [[WHITE] * size for _ in range(size)]
    for i, shade in enumerate(shades):
        pixels[9 + i] = [shade] * size
    write_rgb("min_glyph.png", pixels)


def notes_icon():
    """Two beamed eighth notes and a single one, 32 x 32 in 16 colours, on a
    transparent ground."""
    # The classic 16-colour palette; entry 15 (white) is left for the ground.
    palette = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
               (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
               (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
    ground, black, navy, blue, grey = 15, 0, 4, 12, 8
    size = 32
    px = [[ground] * size for _ in range(size)]

    def head(cx, cy, colour):
        # A tilted oval note head with a lighter glint.
        for y in range(size):
            for x in range(size):
                u = (x - cx) * 0.85 + (y - cy) * 0.5
                v = -(x - cx) * 0.5 + (y - cy) * 0.85
                if (u / 3.6) ** 2 + (v / 2.5) ** 2 <= 1.0:
                    px[y][x] = colour
        px[cy - 1][cx - 1] = blue

    def stem(x, top, bottom, colour):
        for y in range(top, bottom + 1):
            px[y][x] = colour

    # The beamed pair.
    head(7, 25, navy)
    head(19, 22, navy)
    stem(10, 6, 24, black)
    stem(22, 3, 21, black)
    for x in range(10, 23):
        # The beam falls towards the left, three pixels thick.
        top = 6 - (x - 10) * 3 // 12
        for y in range(top, top + 3):
            px[y][x] = black
    # A smaller single note with its flag.
    head(26, 28, blue)
    stem(29, 15, 27, black)
    for i in range(5):
        px[15 + i][29 + min(i, 2)] = grey if i == 4 else black
    write_indexed4("notes_icon.png", palette, px, ground)


def centres_2x(size):
    """The centres of the pixels of a picture twice `size` wide, in the
    coordinates of the small picture's pixel centres."""
    return [(i + 0.5) / 2 - 0.5 for i in range(2 * size)]


def close_glyph_2x():
    """The close cross at 32 x 32: the same strokes, with finer edges."""
    red, black = (255, 0, 0), (0, 0, 0)
    c = centres_2x(16)
    pixels = [[WHITE] * 32 for _ in range(32)]
    for Y, y in enumerate(c):
        for X, x in enumerate(c):
            strokes = ((abs(x - y), x + y), (abs(x + y - 15), x - y + 15))
            if any(d <= 1.5 and 4.25 <= t <= 25.75 for d, t in strokes):
                pixels[Y][X] = red
            elif any(d <= 2.5 and 2.25 <= t <= 27.75 for d, t in strokes):
                pixels[Y][X] = black
    write_rgb("close_glyph@2x.png", pixels)


def min_glyph_2x():
    """The minimize bar at 32 x 32: ten pixel rows, their shades running
    smoothly through the five of the small bar."""
    shades = [(255, 120, 120), (240, 60, 60), (215, 0, 0), (170, 0, 0), (120, 0, 0)]
    pixels = [[WHITE] * 32 for _ in range(32)]
    for row in range(10):
        at = min(max((row + 0.5) / 2 - 0.5, 0), 4)
        low, high = shades[int(at)], shades[min(int(at) + 1, 4)]
        f = at - int(at)
        shade = tuple(round(a + (b - a) * f) for a, b in zip(low, high))
        pixels[18 + row] = [shade] * 32
    write_rgb("min_glyph@2x.png", pixels)


def notes_icon_2x():
    """The musical notes at 64 x 64: heads and beam with finer edges, stems
    two pixels wide."""
    palette = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
               (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
               (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
    ground, black, navy, blue, grey = 15, 0, 4, 12, 8
    c = centres_2x(32)
    px = [[ground] * 64 for _ in range(64)]

    def paint(test, colour):
        for Y, y in enumerate(c):
            for X, x in enumerate(c):
                if test(x, y):
                    px[Y][X] = colour

    def head(cx, cy, colour):
        def inside(x, y):
            u = (x - cx) * 0.85 + (y - cy) * 0.5
            v = -(x - cx) * 0.5 + (y - cy) * 0.85
            return (u / 3.6) ** 2 + (v / 2.5) ** 2 <= 1.0
        paint(inside, colour)
        paint(lambda x, y: abs(x - (cx - 1)) < 0.5 and abs(y - (cy - 1)) < 0.5, blue)

    def stem(sx, top, bottom, colour):
        paint(lambda x, y: abs(x - sx) < 0.5 and top - 0.5 < y < bottom + 0.5, colour)

    head(7, 25, navy)
    head(19, 22, navy)
    stem(10, 6, 24, black)
    stem(22, 3, 21, black)
    # The beam falls towards the left, three pixels thick.
    paint(lambda x, y: 9.5 < x < 22.5 and 5.5 - (x - 10) / 4 < y < 8.5 - (x - 10) / 4, black)
    head(26, 28, blue)
    stem(29, 15, 27, black)
    for i in range(5):
        fx, fy = 29 + min(i, 2), 15 + i
        paint(lambda x, y, fx=fx, fy=fy: abs(x - fx) < 0.5 and abs(y - fy) < 0.5,
              grey if i == 4 else black)
    write_indexed4("notes_icon@2x.png", palette, px, ground)


if __name__ == "__main__":
    close_glyph()
    min_glyph()
    notes_icon()
    close_glyph_2x()
    min_glyph_2x()
    notes_icon_2x()
