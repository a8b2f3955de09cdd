"""Draws the library's bitmaps, icons and cursors and writes the resource
script fragment that names them.

    python3 generate.py <toolbars.rc2> <output folder> [<drawn images file>]

The drawn images file, when named, holds every image as drawn, before it
is encoded (see drawn.py).

The output is the same on every run: nothing depends on time, place or
the order of a directory listing.
"""

import math
import os
import re
import sys

import catalogue
import dib
import drawn
import drawings
import glyphs
import theme
from canvas import Canvas, Pen
from commands import PICTURES

OPAQUE = 255
BUTTON_FACE = (192, 192, 192, OPAQUE)
PAPER = (255, 255, 255, OPAQUE)


def read_toolbars(path):
    """The items of each toolbar of a script: {id: [command, ...]}."""
    toolbars = {}
    with open(path, encoding='utf-8') as script:
        for line in script:
            found = re.match(r'\s*(\d+)\s+241\s+BEGIN\s+(.*)\s+END\s*$', line)
            if found:
                numbers = [int(n) for n in found.group(2).split(',')]
                toolbars[int(found.group(1))] = numbers[4:]
    return toolbars


def picture_row(pictures, height, bits):
    row = Canvas(height * len(pictures), height, BUTTON_FACE)
    for index, picture in enumerate(pictures):
        pen = Pen(row, theme.for_depth(bits), index * height, 0, height / 16, (16, 16))
        glyphs.draw(pen, picture)
    return row


def button_pictures(toolbars, toolbar):
    return [PICTURES[command] for command in toolbars[toolbar] if command]


def toolbar_strip(toolbars, toolbar, bits):
    commands = [c for c in toolbars[toolbar] if c] + catalogue.EXTRA_IMAGES.get(toolbar, [])
    return picture_row([PICTURES[c] for c in commands], 16, bits)


def cells(columns, rows, width, height, bits, background=PAPER):
    """A canvas of cells and a pen for each, row by row."""
    sheet = Canvas(columns * width, rows * height, background)
    colours = theme.for_depth(bits)
    pens = [Pen(sheet, colours, column * width, row * height, 1, (width, height))
            for row in range(rows) for column in range(columns)]
    return sheet, pens


def line_drawing(shapes):
    sheet, pens = cells(len(shapes), 1, 128, 128, 1)
    for pen, name in zip(pens, shapes):
        drawings.LINE_SHAPES[name](pen)
    return sheet


def _draw_grid_cell(pen, kind, item, cell_height):
    if kind == 'rotating':
        drawings.rotating_tool(pen, *drawings.ROTATING_TOOLS[item])
    elif kind == 'turning':
        drawings.turning_tool(pen, item[0], item[1])
    elif kind == 'holder':
        drawings.holder_shape(pen, item)
    elif kind == 'attachment':
        drawings.attachment_shape(pen, item)
    else:
        drawings.insert_with_dimensions(pen, item, cell_height)


def grid(columns, cell_height, kind, items, bits):
    rows = math.ceil(len(items) / columns)
    sheet, pens = cells(columns, rows, 200, cell_height, bits)
    for pen, item in zip(pens, items):
        pen.rect(0, 0, 199, cell_height - 1, outline='grey')
        _draw_grid_cell(pen, kind, item, cell_height)
    return sheet


def banner(edition, year, bits):
    sheet = Canvas(576, 192, PAPER)
    # The 32-bit banners lie on a tinted background, the others on white.
    tint = ((255, 255, 255), (255, 255, 255)) if bits == 24 else ((228, 240, 238), (186, 214, 210))
    drawings.banner(Pen(sheet, theme.for_depth(bits)), edition, year, tint)
    return sheet


def paint_bitmap(drawing, bits, toolbars):
    kind, *arguments = drawing
    if kind == 'twin':
        return paint_bitmap(catalogue.BITMAPS[arguments[0]][1], bits, toolbars)
    if kind == 'strip':
        height, pictures = arguments
        return picture_row(list(pictures), height, bits)
    if kind == 'buttons':
        height, toolbar = arguments
        return picture_row(button_pictures(toolbars, toolbar), height, bits)
    if kind == 'line_drawing':
        return line_drawing(*arguments)
    if kind == 'grid':
        return grid(*arguments, bits)
    if kind == 'diagram':
        name, width, height = arguments
        sheet = Canvas(width, height, PAPER)
        drawings.diagram(Pen(sheet, theme.for_depth(bits)), name, width, height)
        return sheet
    if kind == 'banner':
        return banner(*arguments, bits)
    raise KeyError(kind)


def icon_image(picture, size, bits):
    image = Canvas(size, size)
    glyphs.draw(Pen(image, theme.for_depth(bits), 0, 0, size / 16, (16, 16)), picture)
    return image


def cursor_image(bits, hot, kind, colour):
    image = Canvas(32, 32)
    drawings.cursor(Pen(image, theme.for_depth(bits)), kind, hot, colour)
    return image


def write(folder, name, data):
    path = os.path.join(folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as out:
        out.write(data)


def generate(toolbar_script, folder, drawn_path=None):
    with drawn.DrawnImages(drawn_path) as record:
        _generate(toolbar_script, folder, record)


def _generate(toolbar_script, folder, record):
    toolbars = read_toolbars(toolbar_script)
    missing = set(catalogue.TOOLBAR_BITS) ^ set(toolbars)
    if missing:
        raise SystemExit(f'toolbars without a strip or strips without a toolbar: {sorted(missing)}')

    lines = ['// Bitmaps, icons and cursors, sorted by id within each kind; written by',
             '// tools/images/generate.py, which draws the files named here.']
    bitmaps = {t: ('toolbar', bits) for t, bits in catalogue.TOOLBAR_BITS.items()}
    bitmaps.update({i: ('other', entry) for i, entry in catalogue.BITMAPS.items()})
    for bitmap_id in sorted(bitmaps):
        kind, entry = bitmaps[bitmap_id]
        if kind == 'toolbar':
            bits, image = entry, toolbar_strip(toolbars, bitmap_id, entry)
        else:
            bits, drawing = entry
            image = paint_bitmap(drawing, bits, toolbars)
        record.bitmap(bitmap_id, image, bits)
        write(folder, f'bmp/{bitmap_id}.bmp', dib.bmp_file(image, bits))
        lines.append(f'{bitmap_id} BITMAP "bmp/{bitmap_id}.bmp"')

    # windres numbers the images of the icon groups from 1 in this order.
    images = 0
    for group in sorted(catalogue.ICONS):
        picture, sizes = catalogue.ICONS[group]
        group_images = [(icon_image(picture, size, bits), bits) for size, bits in sizes]
        for index, (image, bits) in enumerate(group_images):
            record.icon(group, index, image, bits)
        ico = dib.ico_file(group_images)
        write(folder, f'ico/{group}.ico', ico)
        lines.append(f'{group} ICON "ico/{group}.ico"')
        images += len(sizes)

    # The cursor images follow the icons' images in the same numbering.
    # windres would start them at 1 again, so they and their directories
    # are written as raw resources of the cursor types (1 and 12).
    lines.append('// Cursor images (type 1) and cursor groups (type 12).')
    groups = []
    for group in sorted(catalogue.CURSORS):
        bits, hot, kind, colour = catalogue.CURSORS[group]
        images += 1
        image = cursor_image(bits, hot, kind, colour)
        record.cursor(group, image, bits)
        data = dib.cursor_resource(image, bits, hot)
        write(folder, f'cur/{images}.img', data)
        lines.append(f'{images} 1 "cur/{images}.img"')
        groups.append((group, dib.cursor_directory([(images, image, bits, len(data))])))
    for group, directory in groups:
        write(folder, f'cur/{group}.grp', directory)
        lines.append(f'{group} 12 "cur/{group}.grp"')

    write(folder, 'images.rc2', ('\n'.join(lines) + '\n').encode('utf-8'))


if __name__ == '__main__':
    if len(sys.argv) not in (3, 4):
        raise SystemExit(__doc__)
    generate(*sys.argv[1:])
