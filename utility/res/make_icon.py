#!/usr/bin/env python3
"""Writes the utility's icon: a blue tile with a white Z and an orange dot,
at 32x32 and 16x16 pixels, each in 256 colours and in 32-bit colour.

The images are drawn from geometry, so every build writes the same bytes.
Usage: make_icon.py OUTPUT.ico
"""
import struct
import sys

SUPERSAMPLES = 4  # per axis, for the smooth edges of the 32-bit images


def _inside_rounded_square(x, y, margin, radius):
    lo, hi = margin, 1.0 - margin
    if not (lo <= x <= hi and lo <= y <= hi):
        return False
    cx = min(max(x, lo + radius), hi - radius)
    cy = min(max(y, lo + radius), hi - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def _inside_z(x, y):
    left, right, top, bottom, bar = 0.26, 0.74, 0.22, 0.74, 0.12
    if left <= x <= right and (top <= y <= top + bar or bottom - bar <= y <= bottom):
        return True
    if not (top + bar <= y <= bottom - bar):
        return False
    # The diagonal runs from the top bar's right end to the bottom bar's left end.
    t = (y - (top + bar)) / ((bottom - bar) - (top + bar))
    centre = right - 0.06 - t * (right - left - 0.12)
    return abs(x - centre) <= 0.085


def _inside_dot(x, y):
    return (x - 0.76) ** 2 + (y - 0.76) ** 2 <= 0.13 ** 2


def sample(x, y):
    """Colour (r, g, b, a) of the design at (x, y) in the unit square, y down."""
    if _inside_dot(x, y):
        return (242, 140, 40, 255)
    if not _inside_rounded_square(x, y, 0.04, 0.18):
        return (0, 0, 0, 0)
    if _inside_z(x, y):
        return (255, 255, 255, 255)
    if not _inside_rounded_square(x, y, 0.09, 0.14):
        return (20, 52, 98, 255)  # the tile's darker rim
    shade = y  # lighter towards the bottom
    return (int(31 + 30 * shade), int(78 + 45 * shade), int(140 + 70 * shade), 255)


def render(size):
    """Rows top to bottom of (r, g, b, a), averaged over sub-pixel samples."""
    rows = []
    n = SUPERSAMPLES
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(n):
                for sx in range(n):
                    r, g, b, a = sample((px + (sx + 0.5) / n) / size,
                                        (py + (sy + 0.5) / n) / size)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            alpha = acc[3] // (n * n)
            if acc[3]:
                row.append((acc[0] // acc[3], acc[1] // acc[3], acc[2] // acc[3], alpha))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def palette():
    """A 6x6x6 colour cube, then greys, filled up to 256 entries."""
    colours = [(r * 51, g * 51, b * 51) for r in range(6) for g in range(6) for b in range(6)]
    colours += [(v, v, v) for v in range(8, 256, 16)]
    colours += [(0, 0, 0)] * (256 - len(colours))
    return colours


def _nearest(colours, rgb):
    return min(range(len(colours)),
               key=lambda i: sum((c - v) ** 2 for c, v in zip(colours[i], rgb)))


def _padded(row_bytes):
    return row_bytes + b"\0" * (-len(row_bytes) % 4)


def _and_mask(rows):
    out = b""
    for row in reversed(rows):
        bits = bytearray((len(row) + 7) // 8)
        for x, (_, _, _, a) in enumerate(row):
            if a < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        out += _padded(bytes(bits))
    return out


def _header(size, bits, image_bytes, colours_used):
    return struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0, image_bytes, 0, 0,
                       colours_used, 0)


def image_8bit(size):
    rows = render(size)
    colours = palette()
    cache = {}
    pixels = b""
    for row in reversed(rows):
        line = bytearray()
        for r, g, b, a in row:
            if a < 128:
                line.append(0)
                continue
            key = (r, g, b)
            if key not in cache:
                cache[key] = _nearest(colours, key)
            line.append(cache[key])
        pixels += _padded(bytes(line))
    mask = _and_mask(rows)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in colours)
    return _header(size, 8, len(pixels) + len(mask), 256) + table + pixels + mask


def image_32bit(size):
    rows = render(size)
    pixels = b"".join(struct.pack("<BBBB", b, g, r, a) for row in reversed(rows)
                      for r, g, b, a in row)
    mask = _and_mask(rows)
    return _header(size, 32, len(pixels) + len(mask), 0) + pixels + mask


def icon_file():
    images = [(32, 8, image_8bit(32)), (16, 8, image_8bit(16)),
              (32, 32, image_32bit(32)), (16, 32, image_32bit(16))]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, bits, data in images:
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, bits, len(data), offset)
        offset += len(data)
    return out + b"".join(data for _, _, data in images)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: make_icon.py OUTPUT.ico")
    with open(sys.argv[1], "wb") as f:
        f.write(icon_file())
