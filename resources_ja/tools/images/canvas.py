"""An RGBA pixel canvas and a pen that draws on it in cell units.

A pen maps cells of its own grid onto pixels: cell (u, v) covers the pixels
from (x + u * scale, y + v * scale) to the next cell. Glyphs are written for a
grid of 16 cells and drawn at any scale, so one drawing serves a 16-pixel
button, a 32-pixel icon and a 256-pixel icon. Points name cell centres, so at
scale 1 a point is a pixel; rectangles include both corner cells. A pixel is
inked when its centre lies inside a shape.
"""

import math

import font

TRANSPARENT = (0, 0, 0, 0)


class Canvas:
    def __init__(self, width, height, fill=TRANSPARENT):
        self.width = width
        self.height = height
        self.pixels = [fill] * (width * height)

    def span(self, y, x0, x1, rgba, clip):
        """Inks the pixels x0 <= x < x1 of row y inside the clip box."""
        cx0, cy0, cx1, cy1 = clip
        if not cy0 <= y < cy1:
            return
        x0, x1 = max(x0, cx0), min(x1, cx1)
        if x0 < x1:
            row = y * self.width
            self.pixels[row + x0:row + x1] = [rgba] * (x1 - x0)

    def pixel(self, x, y):
        return self.pixels[y * self.width + x]

    def full_clip(self):
        return (0, 0, self.width, self.height)


class Pen:
    def __init__(self, canvas, theme, x=0, y=0, scale=1.0, cells=None):
        """A pen over `cells` (columns, rows) of the canvas from pixel (x, y);
        it never inks outside them."""
        self.canvas = canvas
        self.theme = theme
        self.x = x
        self.y = y
        self.scale = scale
        if cells is None:
            self.clip = canvas.full_clip()
        else:
            cols, rows = cells
            self.clip = (max(0, x), max(0, y),
                         min(canvas.width, x + round(cols * scale)),
                         min(canvas.height, y + round(rows * scale)))

    def cell(self, u, v, cols, rows, scale=1.0):
        """A pen over a box of this pen's grid, with a finer or coarser grid."""
        pen = Pen(self.canvas, self.theme, round(self.x + u * self.scale),
                  round(self.y + v * self.scale), self.scale * scale,
                  (cols / scale, rows / scale))
        return pen

    def colour(self, name):
        if isinstance(name, tuple):
            return name if len(name) == 4 else name + (255,)
        rgb = self.theme[name]
        return rgb + (255,)

    # Shapes in pixel space -------------------------------------------------

    def _fill_polygon_px(self, points, rgba):
        ys = [p[1] for p in points]
        top = max(self.clip[1], math.floor(min(ys)))
        bottom = min(self.clip[3], math.ceil(max(ys)))
        edges = list(zip(points, points[1:] + points[:1]))
        for py in range(top, bottom):
            yc = py + 0.5
            xs = sorted(x0 + (yc - y0) * (x1 - x0) / (y1 - y0)
                        for (x0, y0), (x1, y1) in edges
                        if (y0 <= yc < y1) or (y1 <= yc < y0))
            for a, b in zip(xs[0::2], xs[1::2]):
                self.canvas.span(py, math.ceil(a - 0.5), math.ceil(b - 0.5), rgba, self.clip)

    def _px(self, u, v):
        """The pixel position of the centre of cell (u, v)."""
        return self.x + (u + 0.5) * self.scale, self.y + (v + 0.5) * self.scale

    def _stroke_px(self, p0, p1, width_px, rgba):
        (x0, y0), (x1, y1) = p0, p1
        length = math.hypot(x1 - x0, y1 - y0)
        half = max(width_px, 1.0) / 2
        if length == 0:
            dx, dy = half, 0.0
        else:
            dx, dy = (x1 - x0) / length * half, (y1 - y0) / length * half
        # A rectangle around the segment with square caps.
        nx, ny = -dy, dx
        self._fill_polygon_px([(x0 - dx + nx, y0 - dy + ny), (x1 + dx + nx, y1 + dy + ny),
                               (x1 + dx - nx, y1 + dy - ny), (x0 - dx - nx, y0 - dy - ny)], rgba)

    # Shapes in cells -------------------------------------------------------

    def rect(self, u0, v0, u1, v1, fill=None, outline=None, width=1):
        """The cells u0..u1, v0..v1, both ends included."""
        s = self.scale
        x0, y0 = self.x + u0 * s, self.y + v0 * s
        x1, y1 = self.x + (u1 + 1) * s, self.y + (v1 + 1) * s
        if fill is not None:
            self._fill_polygon_px([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], self.colour(fill))
        if outline is not None:
            w = width * s
            rgba = self.colour(outline)
            for box in ((x0, y0, x1, y0 + w), (x0, y1 - w, x1, y1),
                        (x0, y0, x0 + w, y1), (x1 - w, y0, x1, y1)):
                bx0, by0, bx1, by1 = box
                self._fill_polygon_px([(bx0, by0), (bx1, by0), (bx1, by1), (bx0, by1)], rgba)

    def line(self, u0, v0, u1, v1, colour, width=1):
        self._stroke_px(self._px(u0, v0), self._px(u1, v1), width * self.scale, self.colour(colour))

    def polyline(self, points, colour, width=1, closed=False):
        if closed:
            points = list(points) + [points[0]]
        for p0, p1 in zip(points, points[1:]):
            self.line(*p0, *p1, colour, width)

    def polygon(self, points, fill=None, outline=None, width=1):
        """A filled polygon through cell centres; its edge cells are inked
        too, in the outline colour or else the fill colour."""
        if fill is not None:
            self._fill_polygon_px([self._px(u, v) for u, v in points], self.colour(fill))
        edge = outline if outline is not None else fill
        if edge is not None:
            self.polyline(points, edge, width, closed=True)

    def ellipse(self, cu, cv, ru, rv, fill=None, outline=None, width=1):
        s = self.scale
        cx, cy = self._px(cu, cv)
        rx, ry = ru * s + s / 2, rv * s + s / 2
        w = width * s
        rings = []
        if fill is not None:
            rings.append((rx, ry, 0, 0, self.colour(fill)))
        if outline is not None:
            rings.append((rx, ry, max(rx - w, 0), max(ry - w, 0), self.colour(outline)))
        for orx, ory, irx, iry, rgba in rings:
            for py in range(max(self.clip[1], math.floor(cy - ory)),
                            min(self.clip[3], math.ceil(cy + ory))):
                t = (py + 0.5 - cy) / ory
                if abs(t) > 1:
                    continue
                half = orx * math.sqrt(1 - t * t)
                a, b = math.ceil(cx - half - 0.5), math.ceil(cx + half - 0.5)
                ti = (py + 0.5 - cy) / iry if iry else 2
                if abs(ti) < 1:
                    inner = irx * math.sqrt(1 - ti * ti)
                    c, d = math.ceil(cx - inner - 0.5), math.ceil(cx + inner - 0.5)
                    self.canvas.span(py, a, c, rgba, self.clip)
                    self.canvas.span(py, d, b, rgba, self.clip)
                else:
                    self.canvas.span(py, a, b, rgba, self.clip)

    def arc(self, cu, cv, r, start, end, colour, width=1):
        """A circular arc from `start` to `end` degrees, counter-clockwise
        with 0 pointing right and y pointing down the screen."""
        s = self.scale
        cx, cy = self._px(cu, cv)
        outer, inner = r * s + s / 2, max(r * s + s / 2 - width * s, 0)
        rgba = self.colour(colour)
        sweep = (end - start) % 360 or 360
        for py in range(max(self.clip[1], math.floor(cy - outer)),
                        min(self.clip[3], math.ceil(cy + outer))):
            for px in range(max(self.clip[0], math.floor(cx - outer)),
                            min(self.clip[2], math.ceil(cx + outer))):
                dx, dy = px + 0.5 - cx, cy - (py + 0.5)
                if not inner <= math.hypot(dx, dy) <= outer:
                    continue
                if (math.degrees(math.atan2(dy, dx)) - start) % 360 <= sweep:
                    self.canvas.span(py, px, px + 1, rgba, self.clip)

    def text(self, text, u, v, colour, size=1, face=font.LARGE):
        """A text with its top left cell at (u, v); each font pixel is
        size x size cells."""
        for fx, fy in font.inked(text, face):
            self.rect(u + fx * size, v + fy * size, u + fx * size + size - 1,
                      v + fy * size + size - 1, fill=colour)

    def text_centred(self, text, cu, v, colour, size=1, face=font.LARGE):
        width = font.text_width(text, face) * size
        self.text(text, cu - width / 2 + 0.5, v, colour, size, face)
