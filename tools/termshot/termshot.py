#!/usr/bin/env python3
"""Renders what a terminal shows (tmux capture-pane -p -e output: UTF-8
with SGR colours, 24-bit or 256) into a PNG, with the VGA's 8x16 font
from console-data and the block, triangle, sextant and braille shapes a
terminal's font draws, so a terminal display run can be looked at as a
picture. Capture with -N too, so rows keep their coloured blanks.

    termshot.py capture.txt out.png [/usr/share/consolefonts/default8x16.psf.gz]
"""
import gzip
import re
import struct
import sys
import zlib

# The pictures that code page 437 shows for codes 01h-1Fh and 7Fh.
LOW = "\u263a\u263b\u2665\u2666\u2663\u2660\u2022\u25d8\u25cb\u25d9\u2642\u2640\u266a\u266b\u263c" \
      "\u25ba\u25c4\u2195\u203c\u00b6\u00a7\u25ac\u21a8\u2191\u2193\u2192\u2190\u221f\u2194\u25b2\u25bc"
ANSI16 = [0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA,
          0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF]


def xterm256(n):
    """xterm's 256 colours: the 16, the 6x6x6 cube, 24 greys."""
    if n < 16:
        return ANSI16[n]
    if n >= 232:
        v = 8 + 10 * (n - 232)
        return v << 16 | v << 8 | v
    levels = [0, 95, 135, 175, 215, 255]
    n -= 16
    return levels[n // 36] << 16 | levels[n // 6 % 6] << 8 | levels[n % 6]


def drawn_glyph(ch, height):
    """Rows of 8 dots for the shapes code page 437 does not have but a
    terminal's font draws: block elements, triangles, sextants, braille,
    the heavy line. None for anything else."""
    c = ord(ch)

    def rows(test):
        return bytes(sum(0x80 >> x for x in range(8) if test(x, y)) for y in range(height))

    def eighth(n):
        return (n * height + 4) // 8
    if 0x2581 <= c <= 0x2588:
        return rows(lambda x, y: y >= height - eighth(c - 0x2580))
    if 0x2589 <= c <= 0x258F:
        return rows(lambda x, y: x < 0x2590 - c)
    if c == 0x2594:
        return rows(lambda x, y: y < eighth(1))
    if c == 0x2595:
        return rows(lambda x, y: x == 7)
    if 0x2596 <= c <= 0x259F:
        quads = {0x2596: 4, 0x2597: 8, 0x2598: 1, 0x2599: 13, 0x259A: 9, 0x259B: 7, 0x259C: 11, 0x259D: 2,
                 0x259E: 6, 0x259F: 14}[c]
        return rows(lambda x, y: quads >> ((x >= 4) + 2 * (y >= height // 2)) & 1)
    if c == 0x2501:
        return rows(lambda x, y: height // 2 - 2 <= y <= height // 2)
    if 0x25E2 <= c <= 0x25E5:
        inside = {0x25E2: lambda u, v: u + v > 1, 0x25E3: lambda u, v: (1 - u) + v > 1,
                  0x25E4: lambda u, v: u + v < 1, 0x25E5: lambda u, v: (1 - u) + v < 1}[c]
        return rows(lambda x, y: inside((x + 0.5) / 8, (y + 0.5) / height))
    if 0x1FB00 <= c <= 0x1FB3B:
        bits = c - 0x1FB00 + 1
        bits += bits >= 21
        bits += bits >= 42
        third = lambda y: 0 if y < height // 3 else 1 if y < height - height // 3 else 2
        return rows(lambda x, y: bits >> (2 * third(y) + (x >= 4)) & 1)
    if 0x2800 <= c <= 0x28FF:
        bits = c - 0x2800
        places = [(0, 0), (0, 1), (0, 2), (1, 0), (1, 1), (1, 2), (0, 3), (1, 3)]
        lit = set()
        for i, (column, row) in enumerate(places):
            if bits >> i & 1:
                for dy in range(2):
                    for dx in range(2):
                        lit.add((1 + 4 * column + dx, 1 + height // 4 * row + dy))
        return rows(lambda x, y: (x, y) in lit)
    return None


def code_of():
    table = {}
    for code in range(0x80, 0x100):
        table[bytes([code]).decode("cp437")] = code
    for i, ch in enumerate(LOW):
        table[ch] = i + 1
    table["\u2302"] = 0x7F
    for code in range(0x20, 0x7F):
        table[chr(code)] = code
    return table


def load_font(path):
    data = gzip.open(path).read()
    if data[:2] != b"\x36\x04":
        sys.exit("not a PSF1 font: " + path)
    height = data[3]
    return [data[4 + i * height: 4 + (i + 1) * height] for i in range(256)], height


def parse(text):
    rows = []
    fg, bg = 0xAAAAAA, 0
    for line in text.split("\n"):
        row = []
        pos = 0
        for m in re.finditer(r"\x1b\[([0-9;]*)m|(.)", line):
            if m.group(2) is not None:
                row.append((m.group(2), fg, bg))
                continue
            p = [int(x) if x else 0 for x in m.group(1).split(";")]
            k = 0
            while k < len(p):
                v = p[k]
                if v in (38, 48) and k + 4 < len(p) and p[k + 1] == 2:
                    rgb = p[k + 2] << 16 | p[k + 3] << 8 | p[k + 4]
                    fg, bg = (rgb, bg) if v == 38 else (fg, rgb)
                    k += 5
                    continue
                if v in (38, 48) and k + 2 < len(p) and p[k + 1] == 5:
                    rgb = xterm256(p[k + 2])
                    fg, bg = (rgb, bg) if v == 38 else (fg, rgb)
                    k += 3
                    continue
                if v == 0:
                    fg, bg = 0xAAAAAA, 0
                elif v == 39:
                    fg = 0xAAAAAA
                elif v == 49:
                    bg = 0
                elif 30 <= v <= 37:
                    fg = ANSI16[v - 30]
                elif 90 <= v <= 97:
                    fg = ANSI16[v - 90 + 8]
                elif 40 <= v <= 47:
                    bg = ANSI16[v - 40]
                elif 100 <= v <= 107:
                    bg = ANSI16[v - 100 + 8]
                k += 1
        rows.append(row)
    while rows and not rows[-1]:
        rows.pop()
    return rows


def main():
    capture, out = sys.argv[1], sys.argv[2]
    font, height = load_font(sys.argv[3] if len(sys.argv) > 3 else
                             "/usr/share/consolefonts/default8x16.psf.gz")
    codes = code_of()
    rows = parse(open(capture, encoding="utf-8").read())
    columns = max(80, max(len(r) for r in rows))
    width, lines = columns * 8, len(rows) * height
    pixels = [bytearray(width * 3) for _ in range(lines)]
    for y, row in enumerate(rows):
        for x, (ch, fg, bg) in enumerate(row):
            glyph = font[codes[ch]] if ch in codes else drawn_glyph(ch, height) or font[0x3F]
            for line in range(height):
                bits = glyph[line]
                target = pixels[y * height + line]
                for dot in range(8):
                    rgb = fg if bits & (0x80 >> dot) else bg
                    i = (x * 8 + dot) * 3
                    target[i:i + 3] = bytes([rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255])
    raw = b"".join(b"\x00" + bytes(line) for line in pixels)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, lines, 8, 2, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(out, "wb").write(png)


if __name__ == "__main__":
    main()
