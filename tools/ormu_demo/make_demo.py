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


def bin_picture(width):
    """A BIN screen dump: character/attribute pairs, `width` cells a row."""
    data = bytearray()
    for y in range(25):
        for x in range(width):
            band = (x * 8 // width + y // 3) % 8
            ch = "░▒▓█"[(x + y) % 4] if (x // 4 + y) % 3 else "▄"
            attr = ((band) << 4 | (15 - band)) & 0x7F
            if y == 12 and 4 <= x - (width - 40) // 2 < 36:
                text = f"  a bin screen, {width} cells wide  ".center(32)
                i = x - (width - 40) // 2 - 4
                ch, attr = (text[i] if i < len(text) else " "), 0x1F
            data += bytes([ord(ch.encode("cp437").decode("latin1")), attr])
    return bytes(data)


def idf_picture():
    """An iCE Draw file: header, RLE cells of an 80-wide picture, its own font
    (block and shade shapes drawn here, the rest empty) and its palette."""
    width, height = 80, 12
    cells = []
    for y in range(height):
        for x in range(width):
            ch = [0xB0, 0xB1, 0xB2, 0xDB][(x // 5 + y) % 4]
            attr = ((y % 8) << 4) | (8 + (x // 10) % 8)
            cells.append((ch, attr))
    body = bytearray()
    for ch, attr in cells:
        body += bytes([ch, attr])
    header = b"\x041.4" + struct.pack("<HHHH", 0, 0, width - 1, height - 1)
    font = bytearray(4096)
    for code in range(256):
        rows = [0] * 16
        if code == 0xB0:
            rows = [0x22 if r % 4 == 0 else 0x88 if r % 4 == 2 else 0 for r in range(16)]
        elif code == 0xB1:
            rows = [0x55 if r % 2 == 0 else 0xAA for r in range(16)]
        elif code == 0xB2:
            rows = [0xDD if r % 2 == 0 else 0x77 for r in range(16)]
        elif code == 0xDB:
            rows = [0xFF] * 16
        font[code * 16:(code + 1) * 16] = bytes(rows)
    palette = bytearray()
    for i in range(16):
        palette += bytes([(i * 4) & 63, (63 - i * 4) & 63, (i * 9) & 63])
    return header + bytes(body) + bytes(font) + bytes(palette)


def rip_picture():
    lines = [
        "!|*|v00002S1S|c0F|R0000HSHS|c09|B0A0AH8H8|c0E|C4N4N1E|c0C|L0A0AH8H8|L0AH8H80A",
        "!|c0F|@3C4Sormu ripscrip demo|#|#|#",
    ]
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
        "  SCREEN.BIN   a BIN screen 80 wide (SAUCE)    WIDE.BIN     160 wide (SAUCE)\r\n"
        "  NOSAUCE.BIN  a BIN without a record: ormu asks for its width (80)\r\n"
        "  TILES.IDF    an iCE Draw file                VECTOR.RIP   RIPscrip\r\n"
        "  RAMP.GIF     a picture for your external viewer (Alt-C)\r\n"
        "  GRADIENT.BMP another one                     DEMO.MOD     a module\r\n"
        "  GROOVE.S3M   an S3M module (tools/modcompose --demo-s3m)\r\n"
        "  EXTRAS\\      a subdirectory\r\n").encode("ascii"))
    write("SPIN.ANS", spinner_animation() + sauce("Spinning Rings", "ormu team", "ormu", 1, 2, 80, 25))
    write("SCREEN.BIN", bin_picture(80) + sauce("Bands, 80 wide", "ormu team", "ormu", 5, 40))
    write("WIDE.BIN", bin_picture(160) + sauce("Bands, 160 wide", "ormu team", "ormu", 5, 80))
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
