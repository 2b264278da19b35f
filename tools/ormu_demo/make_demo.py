#!/usr/bin/env python3
"""Writes the demo pack of data/demo: small files of every kind the browser
lists and dispatches, all drawn and composed here. Run it from anywhere:

    python3 tools/ormu_demo/make_demo.py [OUTPUT_DIR]   (default data/demo)

The files are committed; this script is how they were made, so a change to
one of them is a change here first."""
import math
import os
import struct
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "data", "demo")
ESC = "\x1b["


def sauce(title, author, group, data_type, file_type, tinfo1=0, tinfo2=0, file_size=0, date="19970405"):
    """A SAUCE record, preceded by the end-of-file mark."""
    def field(text, width):
        return text.encode("cp437")[:width].ljust(width, b" ")
    record = (b"SAUCE" + b"00" + field(title, 35) + field(author, 20) + field(group, 20) + date.encode()[:8]
              + struct.pack("<IBBHHHHBB", file_size, data_type, file_type, tinfo1, tinfo2, 0, 0, 0, 0) + bytes(22))
    assert len(record) == 128
    return b"\x1a" + record


def write(name, data):
    path = os.path.join(OUT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def ansi_colour(fg, bg):
    """The SGR sequence for a CP437 text colour 0..15 on background 0..7."""
    ansi = [0, 4, 2, 6, 1, 5, 3, 7]
    return f"{ESC}0;{'1;' if fg > 7 else ''}{30 + ansi[fg & 7]};{40 + ansi[bg & 7]}m"


def cells_to_ansi(rows):
    """Rows of (character, fg, bg) cells to ANSI text, one CR LF a row. Rows
    are cut to 79 cells, so that no viewer's wrap at column 80 doubles a line."""
    out = []
    for row in rows:
        row = row[:79]
        last = None
        line = ""
        for ch, fg, bg in row:
            if (fg, bg) != last:
                line += ansi_colour(fg, bg)
                last = (fg, bg)
            line += ch
        out.append(line + ESC + "0m")
    return ("\r\n".join(out) + "\r\n").encode("cp437")


def harbour():
    """Dusk over a harbour: a banded sky, a low sun behind a skyline of lit
    windows, and the water below with the sun's reflection."""
    w, h = 80, 22
    horizon = 12
    sky = [(1, 0), (1, 0), (9, 1), (9, 1), (13, 1), (13, 5), (5, 5), (12, 5), (12, 4), (14, 4), (14, 6), (14, 6)]
    # Building heights, made from a fixed sequence so the picture never changes.
    heights, x = [0] * w, 0
    seed = 7
    while x < w:
        seed = (seed * 1103515245 + 12345) % 2 ** 31
        width = 3 + seed % 5
        height = 0 if seed % 7 == 0 else 1 + (seed >> 8) % 5
        for i in range(x, min(w, x + width)):
            heights[i] = height
        x += width + (1 if seed % 3 == 0 else 0)
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            if y < horizon:
                fg, bg = sky[y]
                ch = "░" if (x * 3 + y * 5) % 11 == 0 else " "
                dx, dy = (x - 40) / 2.2, (y - horizon) * 1.0
                d = dx * dx + dy * dy
                if d < 20:
                    ch, fg = "█", 14
                elif d < 30:
                    ch, fg = "▓", 14
                elif d < 40:
                    ch, fg = "▒", 14
                if horizon - y <= heights[x]:
                    lit = (x * 7 + y * 13) % 5 == 0
                    ch, fg, bg = ("▐" if lit else " "), 14, 0
                row.append((ch, fg, bg))
            else:
                depth = y - horizon
                if depth == 0:
                    row.append(("▄", 1, 0))
                    continue
                wave = "~≈-"[(x * 3 + depth * 5) % 3]
                near_sun = abs(x - 40) < 7 - depth // 2
                if near_sun and (x + depth) % 3 != 0:
                    row.append(("▀" if depth % 2 else "▄", 14, 1))
                elif heights[x] and (x * 7 + depth * 11) % 13 == 0:
                    row.append(("·", 14, 1))
                else:
                    row.append((wave, 9 if depth < 5 else 3, 1 if depth < 8 else 0))
        rows.append(row)
    caption = "  harbour at dusk  "
    start = (w - len(caption)) // 2
    for i, ch in enumerate(caption):
        rows[h - 1][start + i] = (ch, 15, 0)
    return rows


def welcome():
    """A framed greeting in the style of a pack's first screen."""
    w = 80
    rows = []
    top = [("▄", 9, 0)] * w
    rows.append(top)
    lines = ["", "welcome to the ormu demo pack", "",
             "every file here is one of the kinds ormu knows:",
             "ansi and ascii art, an animation, bin screens, an idf,",
             "ripscrip, a picture for your own viewer and a module.", "",
             "tag files with space, view them with enter, press f1 for help.", ""]
    for i, text in enumerate(lines):
        row = [(" ", 7, 1)] * w
        row[0] = ("█", 9, 0)
        row[w - 1] = ("█", 9, 0)
        s = (w - len(text)) // 2
        colour = 15 if i == 1 else 11 if i in (3, 7) else 7
        for j, ch in enumerate(text):
            row[s + j] = (ch, colour, 1)
        rows.append(row)
    rows.append([("▀", 9, 0)] * w)
    return rows


def night_ascii():
    lines = [
        "                 .          *            .        +         .",
        "       *                .         .               .     *",
        "    .        +      .-\"\"\"-.            .      *",
        "                   /       \\     night sky, plain ascii          .",
        "        .         |  o   o  |                 .          +",
        "    *              \\   ^   /    .        *            .",
        "            .       '-...-'                   .",
        "      .        *          .      +       .         *        .",
        "   ___/\\___________/\\/\\__________/\\_________/\\/\\/\\_________/\\___",
    ]
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


def spinner_animation():
    """An ANSiMation: frames drawn over each other with cursor positioning."""
    frames = ["|", "/", "-", "\\"]
    out = ESC + "2J" + ESC + "?25l"
    for turn in range(6):
        for i, f in enumerate(frames):
            for ring in range(5):
                col = 20 + ring * 10
                out += f"{ESC}{10};{col}H" + ansi_colour(9 + ring, 0) + f * 3
            out += f"{ESC}12;28H" + ansi_colour(15, 0) + f"  frame {turn * 4 + i + 1:2}  "
    out += ESC + "0m\r\n"
    return out.encode("cp437")


class HalfBlocks:
    """A picture of width x (2 x rows) pixels in the 16 text colours, as cells
    of upper half blocks (foreground the top pixel, background the bottom
    one; bright backgrounds need iCE colours). Text cells go over it."""

    def __init__(self, width, rows, colour=0):
        self.width, self.rows = width, rows
        self.pixels = [[colour] * width for _ in range(rows * 2)]
        self.text = {}

    def pixel(self, x, py, colour):
        if 0 <= x < self.width and 0 <= py < self.rows * 2:
            self.pixels[py][x] = colour

    def put_text(self, x, y, text, attr):
        for i, ch in enumerate(text):
            self.text[(x + i, y)] = (ord(ch.encode("cp437").decode("latin1")), attr)

    def cells(self):
        """Rows of (character, attribute)."""
        out = []
        for y in range(self.rows):
            row = []
            for x in range(self.width):
                if (x, y) in self.text:
                    row.append(self.text[(x, y)])
                    continue
                top, bottom = self.pixels[2 * y][x], self.pixels[2 * y + 1][x]
                if top == bottom:
                    row.append((0xDB, top) if top else (0x20, 0))
                else:
                    row.append((0xDF, top | bottom << 4))
            out.append(row)
        return out


def dither(x, y, amount):
    """Ordered dithering: True where a blend of `amount` (0..1) takes the second colour."""
    matrix = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]
    return amount * 16 > matrix[y % 4][x % 4] + 0.5


def skyline(width, rows, seed):
    """Dusk over a city: a banded sky, a moon, hills, towers with lit windows
    and their reflection in a river; `width` pixels wide, `rows` cells high."""
    pic = HalfBlocks(width, rows)
    h = rows * 2
    bands = [1, 5, 13, 12, 14]
    horizon = int(h * 0.62)
    for py in range(horizon):
        t = py / horizon * (len(bands) - 1)
        i = min(int(t), len(bands) - 2)
        for x in range(width):
            pic.pixel(x, py, bands[i + 1] if dither(x, py, t - i) else bands[i])
    mx, my = width * 0.78, h * 0.2
    for py in range(h):
        for x in range(width):
            d = math.hypot(x - mx, (py - my) * 1.0)
            if d < 6:
                pic.pixel(x, py, 15 if math.hypot(x - mx + 2, py - my + 1) > 1.5 else 7)
    for x in range(width):
        top = int(horizon - 8 - 5 * math.sin(x * 0.07 + seed) - 3 * math.sin(x * 0.19))
        for py in range(top, horizon):
            pic.pixel(x, py, 5 if py - top < 2 else 8)
    rnd = seed * 7919 + 17
    x = 0
    while x < width:
        rnd = (rnd * 1103515245 + 12345) & 0x7FFFFFFF
        w = 5 + rnd % 9
        top = horizon - 6 - (rnd >> 8) % int(h * 0.35)
        for tx in range(x, min(x + w, width)):
            for py in range(top, horizon):
                lit = (tx - x) % 2 == 1 and (py - top) % 3 == 1 and (tx * 13 + py * 7 + rnd) % 5 < 3
                pic.pixel(tx, py, 14 if lit else (0 if tx == x else 8 if (rnd >> 4) % 2 else 0))
        x += w + 1 + (rnd >> 12) % 3
    for py in range(horizon, h):
        depth = py - horizon
        for x in range(width):
            src = pic.pixels[horizon - 1 - depth][x] if horizon - 1 - depth >= 0 else 1
            ripple = (x + py * 3) % 7 == 0
            pic.pixel(x, py, 1 if ripple or src in (0, 8, 5) else (src if src in (14, 15) else 9))
    return pic


def bin_picture(width):
    """A BIN screen dump of `width` cells a row: a city at dusk, 50 rows
    high (so the text view scrolls both ways), a title bar, the iCE colours
    of the banner (bright backgrounds through the blink bit)."""
    rows = 50
    pic = skyline(width, rows, seed=width)
    title = f" a BIN picture, {width} cells wide - Left, Right, Up and Down scroll it "
    pic.put_text((width - len(title)) // 2, 1, title, 0x9F)  # bright blue background (iCE)
    note = " raw character/attribute pairs, no header: the width comes from SAUCE or from you "
    pic.put_text((width - len(note)) // 2, rows - 2, note[:width], 0x70)
    for x in range(width):
        pic.put_text(x, rows - 1, "\u2500" if x % 10 else "\u253c", 0x08)
    data = bytearray()
    for row in pic.cells():
        for ch, attr in row:
            # 1Ah would end the picture early: never a byte of the cells.
            data += bytes([ch if ch != 0x1A else 0x20, attr if attr != 0x1A else 0x1B])
    return bytes(data)


# An 8x16 font of our own for TILES.IDF: letters and digits from a 5x7
# pattern (doubled in height), and picture glyphs the picture is built of.
FONT_5X7 = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".####", "#....", "#....", "#....", "#....", "#....", ".####"],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "G": [".####", "#....", "#....", "#..##", "#...#", "#...#", ".####"],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "I": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "V": ["#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "0": [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "8": [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
    ".": [".....", ".....", ".....", ".....", ".....", ".##..", ".##.."],
    "-": [".....", ".....", ".....", ".###.", ".....", ".....", "....."],
}


def idf_font():
    font = bytearray(4096)

    def glyph(code, rows):
        font[code * 16:code * 16 + 16] = bytes(rows)

    for ch, pattern in FONT_5X7.items():
        assert len(pattern) == 7 and all(len(r) == 5 for r in pattern), ch
        rows = [0] * 16
        for r, line in enumerate(pattern):
            bits = 0
            for c in range(5):
                if line[c] == "#":
                    bits |= 0x80 >> (c + 1)
            rows[1 + 2 * r] = rows[2 + 2 * r] = bits
        glyph(ord(ch), rows)
        if ch.isalpha():
            glyph(ord(ch.lower()), rows)
    glyph(0x20, [0] * 16)
    glyph(0xDB, [0xFF] * 16)                                   # full block
    glyph(0xDF, [0xFF] * 8 + [0] * 8)                          # upper half
    glyph(0xDC, [0] * 8 + [0xFF] * 8)                          # lower half
    glyph(0xB0, [0x88, 0, 0x22, 0] * 4)                         # light dots
    glyph(0xB1, [0xAA, 0x55] * 8)                               # checks
    glyph(0xB2, [0x77, 0xDD] * 8)                               # dark
    glyph(0x01, [0, 0, 0x18, 0x18, 0x7E, 0x18, 0x18] + [0] * 9)   # a small star
    glyph(0x02, [0x3C, 0x7E, 0xFF, 0xFF, 0xFF, 0xFF, 0x7E, 0x3C] * 2)  # round tile
    glyph(0x03, [0, 0x60, 0xF1, 0x9F, 0x0E, 0, 0, 0] * 2)       # wave
    glyph(0x04, [0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81] * 2)  # lattice
    glyph(0x05, [0xFF, 0x81, 0xBD, 0xA5, 0xA5, 0xBD, 0x81, 0xFF] * 2)  # framed tile
    return bytes(font)


def idf_picture():
    """An iCE Draw file of the whole canvas, 80 x 200 cells in run-length
    coding, with its own font (round tiles, waves, lattices and a font of
    letters of our own) and its own palette (a warm dusk)."""
    palette = [(0, 0, 8), (8, 4, 24), (20, 6, 34), (36, 8, 40), (52, 14, 36), (60, 28, 24), (63, 44, 16),
               (63, 58, 30), (4, 12, 28), (6, 24, 40), (10, 38, 50), (24, 50, 58), (48, 60, 63), (30, 16, 8),
               (46, 30, 14), (63, 63, 56)]
    rows = 200
    cells = [[(0x20, 0x00)] * 80 for _ in range(rows)]
    # The sky: the dusk colours 1 to 7 in bands of round tiles and checks.
    for y in range(0, 96):
        t = y / 96 * 6
        c = 1 + int(t)
        nxt = min(c + 1, 7)
        frac = t - int(t)
        for x in range(80):
            ch = 0xDB if frac < 0.25 else 0xB0 if frac < 0.5 else 0xB1 if frac < 0.75 else 0xB2
            cells[y][x] = (ch, c << 4 | nxt if ch != 0xDB else c)
    for i in range(60):
        x, y = (i * 37) % 80, (i * 11) % 40
        under = cells[y][x]
        band = under[1] & 0x0F if under[0] == 0xDB else under[1] >> 4 & 0x07
        cells[y][x] = (0x01, 0x0F | band << 4)
    # The sun: round tiles in the bright colours.
    for y in range(70, 96):
        for x in range(80):
            d = math.hypot((x - 40) / 1.0, (y - 96) * 2.2)
            if d < 22:
                cells[y][x] = (0x02, (15 if d < 12 else 7 if d < 17 else 6) | (cells[y][x][1] & 0x70))
    # The sea: waves in the blues, and the sun's road of light.
    for y in range(96, 170):
        depth = (y - 96) / 74
        for x in range(80):
            fg = 12 if depth < 0.2 else 11 if depth < 0.45 else 10 if depth < 0.7 else 9
            bg = 8 if depth > 0.5 else 9
            if abs(x - 40) < 14 * (1 - depth) and (x + y) % 3:
                fg = 7
            cells[y][x] = (0x03 if (x + y // 2) % 4 else 0xB0, fg | (bg & 7) << 4 | 0x80 * (bg > 7))
    # The shore: lattice tiles in the browns, then framed tiles.
    for y in range(170, 198):
        for x in range(80):
            cells[y][x] = (0x05 if y > 184 else 0x04, (14 if (x + y) % 5 else 13) | (0x10 if y > 184 else 0x00))

    def text(y, line, attr):
        x0 = (80 - len(line)) // 2
        for i, ch in enumerate(line):
            cells[y][x0 + i] = (ord(ch), attr)

    text(4, "  TILES.IDF  ", 0x1F)
    text(6, " ITS OWN FONT AND ITS OWN PALETTE ", 0x1F)
    text(176, " AN ICE DRAW PICTURE OF 80 BY 200 CELLS ", 0x0F)
    text(178, " HOME END PGUP PGDN UP DOWN - ESC LEAVES ", 0x0F)
    text(192, " DRAWN FOR THE ORMU DEMO PACK ", 0x1F)
    # Run-length coding: runs of three or more equal cells.
    flat = [cell for row in cells for cell in row][:15919]
    body = bytearray()
    i = 0
    while i < len(flat):
        j = i
        while j < len(flat) and flat[j] == flat[i]:
            j += 1
        ch, attr = flat[i]
        if j - i >= 3 or (ch, attr) == (1, 0):
            body += struct.pack("<HHH", 1, j - i, attr << 8 | ch)
            i = j
        else:
            body += struct.pack("<H", attr << 8 | ch)
            i += 1
    header = b"\x041.4" + struct.pack("<HHHH", 0, 0, 79, rows - 1)
    return header + bytes(body) + idf_font() + bytes(v for rgb in palette for v in rgb)


def meganum(value, width=2):
    digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    out = ""
    for _ in range(width):
        out = digits[value % 36] + out
        value //= 36
    return out


def rip_picture():
    """A sunset over a grid, in the vector commands: banded sky, a striped
    sun behind two ridges, the sea with the sun's reflection, a perspective
    grid and the title."""
    def pts(*values):
        return "".join(meganum(v) for v in values)

    def bar(colour, x0, y0, x1, y1):
        return f"|S01{meganum(colour)}|B{pts(x0, y0, x1, y1)}"

    horizon = 232
    commands = ["|*", "|v" + pts(0, 0, 639, 349)]
    # Sky: bands from night blue down to the glow at the horizon.
    bands = [(1, 0, 70), (5, 71, 120), (13, 121, 160), (4, 161, 190), (12, 191, horizon)]
    commands += [bar(c, 0, y0, 639, y1) for c, y0, y1 in bands]
    # Stars in the night band.
    commands.append("|c0F")
    commands += ["|X" + pts((x * 97 + 31) % 640, (x * 53 + 7) % 64) for x in range(24)]
    # The sun, striped where it meets the glow.
    commands += ["|c0E|S010E", "|o" + pts(320, 214, 84, 62)]
    commands += [bar(12, 230, y, 410, y + 2 + (y - 196) // 8) for y in (196, 206, 215, 223)]
    # Two ridges in front of it.
    ridge_left = [(0, horizon), (0, 190), (60, 172), (120, 196), (190, 150), (250, 204), (300, horizon)]
    ridge_right = [(360, horizon), (420, 200), (470, 168), (540, 188), (600, 160), (639, 178), (639, horizon)]
    for ridge in (ridge_left, ridge_right):
        commands.append("|c08|S0108|p" + meganum(len(ridge)) + "".join(pts(x, y) for x, y in ridge))
    # The sea, a grid running to the horizon, and the sun's reflection on it.
    commands.append(bar(1, 0, horizon + 1, 639, 349))
    commands.append("|c0D")
    top = horizon + 1
    for x in range(-640, 1281, 80):
        if 0 <= x <= 639:
            end = (x, 349)
        else:  # meets the side of the screen first
            side = 0 if x < 0 else 639
            end = (side, top + (349 - top) * abs(side - 320) // abs(x - 320))
        commands.append("|L" + pts(320, top, *end))
    y, step = horizon + 4, 3
    while y < 350:
        commands.append("|L" + pts(0, y, 639, y))
        y, step = y + step, step + 4
    commands.append("|c0E")
    for i, y in enumerate(range(horizon + 6, 300, 9)):
        half = 70 - i * 9
        commands.append("|L" + pts(320 - half, y, 320 + half, y))
    commands += ["|c0F", "|@" + pts(24, 24) + "ormu ripscrip demo"]
    lines, line = [], "!"
    for command in commands:
        if len(line) + len(command) > 78:
            lines.append(line)
            line = "!"
        line += command
    lines.append(line + "|#|#|#")
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


def gif_picture():
    """A 32x16 GIF with a 16-colour ramp, LZW-coded with a clear code per row."""
    w, h = 32, 16
    palette = b"".join(bytes([i * 17, 64 + i * 8, 255 - i * 16]) for i in range(16))
    pixels = [((x + y) // 3) % 16 for y in range(h) for x in range(w)]
    min_code = 4
    clear, end = 1 << min_code, (1 << min_code) + 1
    codes = []
    for y in range(h):
        codes.append(clear)
        codes.extend(pixels[y * w:(y + 1) * w])
    codes.append(end)
    # With a clear before every 32 literal codes the code size stays 5 bits.
    bits, nbits, out = 0, 0, bytearray()
    for c in codes:
        bits |= c << nbits
        nbits += 5
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    if nbits:
        out.append(bits & 0xFF)
    blocks = b"".join(bytes([len(out[i:i + 255])]) + out[i:i + 255] for i in range(0, len(out), 255))
    return (b"GIF89a" + struct.pack("<HHBBB", w, h, 0xF3, 0, 0) + palette
            + b"\x2c" + struct.pack("<HHHHB", 0, 0, w, h, 0) + bytes([min_code]) + blocks + b"\x00\x3b")


def bmp_picture():
    w, h = 16, 16
    row_bytes = w * 3
    pixels = b"".join(bytes([x * 16, y * 16, 128]) for y in range(h) for x in range(w))
    size = 54 + len(pixels)
    return (b"BM" + struct.pack("<IHHI", size, 0, 0, 54) + struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0,
                                                                      len(pixels), 2835, 2835, 0, 0) + pixels)


def mod_module():
    """A four-channel ProTracker module: two synthesised samples, one pattern."""
    def sample_header(name, length_words, volume, loop_start, loop_words):
        return name.encode()[:22].ljust(22, b"\0") + struct.pack(">HBBHH", length_words, 0, volume, loop_start,
                                                                 loop_words)
    lead = bytes((int(60 * math.sin(2 * math.pi * i / 32)) & 0xFF) for i in range(64))
    bass = bytes(((50 if i < 32 else -50) & 0xFF) for i in range(64))
    headers = sample_header("lead", 32, 48, 0, 32) + sample_header("bass", 32, 40, 0, 32)
    headers += b"".join(sample_header("", 0, 0, 0, 1) for _ in range(29))
    periods = {"C-2": 428, "D-2": 381, "E-2": 339, "G-2": 285, "A-2": 254, "C-3": 214, "C-1": 856, "G-1": 570}
    melody = ["C-2", "E-2", "G-2", "C-3", "A-2", "G-2", "E-2", "D-2"] * 8
    pattern = bytearray()
    for row in range(64):
        for channel in range(4):
            note = None
            if channel == 0 and row % 2 == 0:
                note, sample = periods[melody[row // 2]], 1
            elif channel == 1 and row % 8 == 0:
                note, sample = periods["C-1" if (row // 16) % 2 == 0 else "G-1"], 2
            if note is None:
                pattern += bytes(4)
            else:
                pattern += bytes([(sample & 0xF0) | (note >> 8), note & 0xFF, (sample & 0x0F) << 4, 0])
    orders = bytes([0]) + bytes(127)
    return (b"ormu demo tune".ljust(20, b"\0") + headers + bytes([1, 127]) + orders + b"M.K." + bytes(pattern)
            + lead + bass)


def main():
    write("HARBOUR.ANS", cells_to_ansi(harbour()) + sauce("Harbour at Dusk", "ormu team", "ormu", 1, 1, 80, 22))
    write("WELCOME.ANS", cells_to_ansi(welcome()))
    write("NIGHT.ASC", night_ascii() + sauce("Night Sky", "ormu team", "ormu", 1, 0, 80, 9))
    write("README.TXT", (
        "The ormu demo pack\r\n\r\n"
        "Files of every kind the browser knows, all made for this pack:\r\n"
        "  HARBOUR.ANS  ANSI art with a SAUCE record    WELCOME.ANS  ANSI without one\r\n"
        "  NIGHT.ASC    ASCII art with a SAUCE record   README.TXT   this text\r\n"
        "  SPIN.ANS     an ANSiMation (plays without scrollback)\r\n"
        "  SCREEN.BIN   a BIN 80 wide (answer 80)       WIDE.BIN     160 wide (SAUCE)\r\n"
        "  NOSAUCE.BIN  a BIN without a record: ormu asks for its width (80)\r\n"
        "  TILES.IDF    an iCE Draw file, its own font  VECTOR.RIP   RIPscrip\r\n"
        "  RAMP.GIF     a picture for your external viewer (Alt-C)\r\n"
        "  GRADIENT.BMP another one                     DEMO.MOD     a module\r\n"
        "  GROOVE.S3M   an S3M module (tools/modcompose --demo-s3m)\r\n"
        "  EXTRAS\\      a subdirectory\r\n"
        "  RIP\\         RIPscrip scenes and their icons (tools/rip_art)\r\n").encode("ascii"))
    write("SPIN.ANS", spinner_animation() + sauce("Spinning Rings", "ormu team", "ormu", 1, 2, 80, 25))
    write("SCREEN.BIN", bin_picture(80) + sauce("City at Dusk, 80 wide", "ormu team", "ormu", 5, 40))
    write("WIDE.BIN", bin_picture(160) + sauce("City at Dusk, 160 wide", "ormu team", "ormu", 5, 80))
    write("NOSAUCE.BIN", bin_picture(80))
    write("TILES.IDF", idf_picture())
    write("VECTOR.RIP", rip_picture())
    write("RAMP.GIF", gif_picture())
    write("GRADIENT.BMP", bmp_picture())
    write("DEMO.MOD", mod_module())
    write("EXTRAS/ABOUT.TXT", b"A subdirectory of the demo pack. Enter on .. goes back.\r\n")
    write("EXTRAS/TINY.ANS", cells_to_ansi([[("\u2588", c, 0) for c in range(16)] * 5]) +
          sauce("Sixteen Colours", "ormu team", "ormu", 1, 1, 80, 1))


if __name__ == "__main__":
    main()
