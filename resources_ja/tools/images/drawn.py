"""The images as drawn, before any encoding: the tests compare what the
library holds with these, pixel for pixel, through a reader of their own.

Nothing here packs, quantises or masks; each canvas is written as it is.
The file is plain text:

    bitmap <id> <bits> <width> <height>
    icon <group> <index in the group> <bits> <width> <height>
    cursor <group> <bits> <width> <height>

each followed by one line per pixel row, top row first, of runs written as
<count>*<rrggbbaa>.
"""

import os


class DrawnImages:
    """Writes the images to a file, or nowhere when there is no path."""

    def __init__(self, path=None):
        self.out = None
        if path:
            os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
            self.out = open(path, 'w', encoding='ascii', newline='\n')
            self.out.write('# Written by tools/images/generate.py: the images of ztres_ja as drawn.\n')

    def __enter__(self):
        return self

    def __exit__(self, *error):
        if self.out:
            self.out.close()

    def _canvas(self, heading, canvas, bits):
        if not self.out:
            return
        lines = [f'{heading} {bits} {canvas.width} {canvas.height}']
        for y in range(canvas.height):
            row = canvas.pixels[y * canvas.width:(y + 1) * canvas.width]
            runs = []
            start = 0
            for x in range(1, len(row) + 1):
                if x == len(row) or row[x] != row[start]:
                    r, g, b, a = row[start]
                    runs.append(f'{x - start}*{r:02x}{g:02x}{b:02x}{a:02x}')
                    start = x
            lines.append(' '.join(runs))
        self.out.write('\n'.join(lines) + '\n')

    def bitmap(self, bitmap_id, canvas, bits):
        self._canvas(f'bitmap {bitmap_id}', canvas, bits)

    def icon(self, group, index, canvas, bits):
        self._canvas(f'icon {group} {index}', canvas, bits)

    def cursor(self, group, canvas, bits):
        self._canvas(f'cursor {group}', canvas, bits)
