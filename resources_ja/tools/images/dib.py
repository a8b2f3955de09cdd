"""Device-independent bitmaps and the files and resources built of them:
.bmp files, .ico files, and the cursor image and cursor directory resources.

Images up to 8 bits use a fixed palette and take each pixel's nearest
colour; the drawings for those depths use palette colours only, so nothing
is lost. All output is uncompressed (BI_RGB) and bottom-up.
"""

import struct

_VGA = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def _palette_256():
    cube = [(r, g, b) for r in range(0, 256, 51) for g in range(0, 256, 51) for b in range(0, 256, 51)]
    greys = [(v, v, v) for v in range(8, 248, 10)]
    return _VGA + cube + greys


PALETTES = {
    1: [(0, 0, 0), (255, 255, 255)],
    4: _VGA,
    8: _palette_256(),
}


def _nearest(palette):
    cache = {}

    def index(rgb):
        found = cache.get(rgb)
        if found is None:
            found = min(range(len(palette)),
                        key=lambda i: sum((a - b) ** 2 for a, b in zip(palette[i], rgb)))
            cache[rgb] = found
        return found
    return index


def _stride(width, bits):
    return (width * bits + 31) // 32 * 4


def _pack_row(values, bits, stride):
    """Packs palette indexes, high bits first, into one padded row."""
    out = bytearray(stride)
    per_byte = 8 // bits
    for i, value in enumerate(values):
        shift = 8 - bits * (i % per_byte + 1)
        out[i // per_byte] |= value << shift
    return bytes(out)


def pixel_rows(canvas, bits, background=(0, 0, 0)):
    """The pixel array of a canvas at a depth, bottom row first. Pixels of
    depths without alpha that are not opaque take the background colour."""
    stride = _stride(canvas.width, bits)
    rows = []
    index = _nearest(PALETTES[bits]) if bits <= 8 else None
    for y in range(canvas.height - 1, -1, -1):
        line = canvas.pixels[y * canvas.width:(y + 1) * canvas.width]
        if bits == 32:
            row = b''.join(struct.pack('<BBBB', b, g, r, a) for r, g, b, a in line)
        else:
            rgb = [p[:3] if p[3] >= 128 else background for p in line]
            if bits == 24:
                row = b''.join(struct.pack('<BBB', b, g, r) for r, g, b in rgb)
            else:
                row = _pack_row([index(c) for c in rgb], bits, stride)
        rows.append(row.ljust(stride, b'\0'))
    return b''.join(rows)


def _mask_rows(canvas):
    """The AND mask of an icon or cursor: 1 where the image is transparent."""
    stride = _stride(canvas.width, 1)
    rows = []
    for y in range(canvas.height - 1, -1, -1):
        line = canvas.pixels[y * canvas.width:(y + 1) * canvas.width]
        rows.append(_pack_row([1 if p[3] < 128 else 0 for p in line], 1, stride))
    return b''.join(rows)


def _info_header(width, height, bits, image_size):
    colours = len(PALETTES[bits]) if bits <= 8 else 0
    return struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, 0, image_size, 0, 0, colours, 0)


def _palette_bytes(bits):
    if bits > 8:
        return b''
    return b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTES[bits])


def bmp_file(canvas, bits):
    pixels = pixel_rows(canvas, bits)
    info = _info_header(canvas.width, canvas.height, bits, len(pixels)) + _palette_bytes(bits)
    offset = 14 + len(info)
    return b'BM' + struct.pack('<IHHI', offset + len(pixels), 0, 0, offset) + info + pixels


def icon_image(canvas, bits):
    """An icon or cursor image: the header counts the colour and mask rows
    together, so its height is twice the image's."""
    pixels = pixel_rows(canvas, bits)
    mask = _mask_rows(canvas)
    info = _info_header(canvas.width, canvas.height * 2, bits, len(pixels) + len(mask))
    return info + _palette_bytes(bits) + pixels + mask


def _directory_entry(size, bits, planes_or_x, bits_or_y, length):
    colours = 16 if bits == 4 else 2 if bits == 1 else 0
    return struct.pack('<BBBBHHI', size % 256, size % 256, colours, 0, planes_or_x, bits_or_y, length)


def ico_file(images):
    """An .ico file of square images given as (canvas, bits)."""
    data = [icon_image(canvas, bits) for canvas, bits in images]
    offset = 6 + 16 * len(images)
    out = struct.pack('<HHH', 0, 1, len(images))
    for (canvas, bits), image in zip(images, data):
        out += _directory_entry(canvas.width, bits, 1, bits, len(image)) + struct.pack('<I', offset)
        offset += len(image)
    return out + b''.join(data)


def cursor_resource(canvas, bits, hotspot):
    """A cursor image resource: the hot spot, then the image."""
    return struct.pack('<HH', *hotspot) + icon_image(canvas, bits)


def cursor_directory(entries):
    """A cursor group resource of (image id, canvas, bits, resource length)."""
    out = struct.pack('<HHH', 0, 2, len(entries))
    for image_id, canvas, bits, length in entries:
        out += struct.pack('<HHHHIH', canvas.width, canvas.height * 2, 1, bits, length, image_id)
    return out
