#!/usr/bin/env python3
"""Draws the web app's icons (a blue square of white letter tiles, one found word in pink) as PNG files."""
import struct
import sys
import zlib

BLUE = (91, 123, 233)
PINK = (252, 82, 146)
WHITE = (255, 255, 255)


def icon(size):
    tiles, gap = 3, size // 14
    tile = (size - gap * (tiles + 1)) // tiles
    radius = tile // 5
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            colour = BLUE
            cx, cy = (x - gap) // (tile + gap), (y - gap) // (tile + gap)
            tx, ty = (x - gap) % (tile + gap), (y - gap) % (tile + gap)
            if 0 <= cx < tiles and 0 <= cy < tiles and tx < tile and ty < tile:
                # Rounded corners: outside the corner circle stays background.
                dx = max(radius - tx, tx - (tile - 1 - radius), 0)
                dy = max(radius - ty, ty - (tile - 1 - radius), 0)
                if dx * dx + dy * dy <= radius * radius:
                    colour = PINK if cx == cy else WHITE
            row += bytes(colour)
        rows.append(b"\x00" + bytes(row))
    raw = zlib.compress(b"".join(rows), 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", raw) + chunk(b"IEND", b""))


if __name__ == "__main__":
    out = sys.argv[1]
    for size in (192, 512):
        with open(f"{out}/icon-{size}.png", "wb") as f:
            f.write(icon(size))
