#!/usr/bin/env python3
"""Renders what a terminal shows (tmux capture-pane -p -e output: UTF-8
with SGR colours) into a PNG, with the VGA's 8x16 font from console-data,
so a terminal display run can be looked at as a picture.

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
                if v in (38, 48) and k + 4 < len(p) + 0 and p[k + 1] == 2:
                    rgb = p[k + 2] << 16 | p[k + 3] << 8 | p[k + 4]
                    fg, bg = (rgb, bg) if v == 38 else (fg, rgb)
                    k += 5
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
            glyph = font[codes.get(ch, 0x3F if ch != " " else 0x20)]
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
