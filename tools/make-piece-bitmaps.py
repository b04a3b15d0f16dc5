#!/usr/bin/env python3
"""Turns the piece pictures of resources/pieces/*.txt into the 18 one-bit
bitmaps of the resource script and the program icon.

Usage: make-piece-bitmaps.py PIECES_DIR OUT_DIR

Each text file holds 32 rows of three 32-pixel pictures side by side (body,
mask, outline), '#' for a black pixel and '.' for a white one; lines starting
with ';' are comments. Writes OUT_DIR/<piece>-<role>.bmp (two-entry colour
table, entry 0 black, entry 1 white) and OUT_DIR/chess.ico, a white knight on
a small board drawn the way the program draws pieces, in 16, 32, 48 and 256
pixels (the largest as PNG).
"""
import os
import struct
import zlib
import sys

SIZE = 32
PIECES = ("pawn", "knight", "bishop", "rook", "queen", "king")
ROLES = ("body", "mask", "outline")


class PictureError(Exception):
    pass


def read_pictures(path):
    """Returns the three pictures of one file as lists of rows of 0/1 (1 = black)."""
    rows = []
    with open(path, encoding="ascii") as text:
        for number, line in enumerate(text, 1):
            line = line.rstrip("\n")
            if not line or line.startswith(";"):
                continue
            parts = line.split()
            if len(parts) != 3 or any(len(p) != SIZE or set(p) - {"#", "."} for p in parts):
                raise PictureError(f"{path}:{number}: expected three pictures of {SIZE} '#'/'.' pixels")
            rows.append([[1 if ch == "#" else 0 for ch in p] for p in parts])
    if len(rows) != SIZE:
        raise PictureError(f"{path}: {len(rows)} pixel rows, expected {SIZE}")
    return [[row[role] for row in rows] for role in range(3)]


def monochrome_bmp(picture):
    """A bottom-up 1 bpp DIB file; a set bit is white (colour table entry 1)."""
    stride = SIZE // 8
    pixels = bytearray()
    for row in reversed(picture):
        bits = 0
        for black in row:
            bits = bits << 1 | (0 if black else 1)
        pixels += bits.to_bytes(stride, "big")
    colours = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 1, 0, len(pixels), 2835, 2835, 2, 2)
    offset = 14 + len(info) + len(colours)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + colours + bytes(pixels)


ICON_SIZES = (16, 32, 48, 256)
# Windows reads its largest icon image as PNG.
PNG_FROM = 256


def icon_pixels(knight, size):
    """Rows top-down of (r, g, b): the knight's three layers over a four-square
    board, the 32-pixel picture scaled to size by repeating or skipping pixels."""
    body, mask, outline = knight
    dark, light, piece, black = (0x00, 0x80, 0x00), (0xC0, 0xC0, 0xC0), (0xFF, 0xFF, 0xFF), (0, 0, 0)
    rows = []
    for y in range(size):
        r = y * SIZE // size
        row = []
        for x in range(size):
            c = x * SIZE // size
            colour = dark if (r // 16 + c // 16) % 2 else light
            if mask[r][c]:
                colour = black
            if body[r][c]:
                colour = piece
            if outline[r][c]:
                colour = black
            row.append(colour)
        rows.append(row)
    return rows


def dib_image(rows):
    """A 32 bpp icon image: the pixels bottom-up and an empty AND mask."""
    size = len(rows)
    pixels = bytearray()
    for row in reversed(rows):
        for red, green, blue in row:
            pixels += bytes((blue, green, red, 255))
    and_mask = bytes(((size + 31) // 32 * 4) * size)
    info = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(pixels) + len(and_mask), 0, 0, 0, 0)
    return info + bytes(pixels) + and_mask


def png_image(rows):
    """An RGBA PNG of the pixels."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    size = len(rows)
    raw = b"".join(b"\0" + bytes(v for colour in row for v in (*colour, 255)) for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def icon(knight):
    """The icon file: one image of each of ICON_SIZES."""
    images = [(size, (png_image if size >= PNG_FROM else dib_image)(icon_pixels(knight, size))) for size in ICON_SIZES]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, data = b"", b""
    for size, image in images:
        # A width or height of 256 is written as 0.
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image), offset + len(data))
        data += image
    return directory + entries + data


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: make-piece-bitmaps.py PIECES_DIR OUT_DIR\n")
        return 2
    source, target = argv[1], argv[2]
    os.makedirs(target, exist_ok=True)
    try:
        pictures = {name: read_pictures(os.path.join(source, name + ".txt")) for name in PIECES}
    except (OSError, PictureError) as error:
        sys.stderr.write(f"make-piece-bitmaps: {error}\n")
        return 1
    for name, layers in pictures.items():
        for role, picture in zip(ROLES, layers):
            with open(os.path.join(target, f"{name}-{role}.bmp"), "wb") as out:
                out.write(monochrome_bmp(picture))
    with open(os.path.join(target, "chess.ico"), "wb") as out:
        out.write(icon(pictures["knight"]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
