"""Drawings larger than a button: dimension sketches of shapes and tools,
small diagrams for dialogs, the product banners and the cursors. Each
function draws into a pen whose grid is the drawing's own pixel grid."""

import math

import font

# Dimension lines -------------------------------------------------------------


def _arrowhead(p, u, v, du, dv, colour):
    length = math.hypot(du, dv)
    du, dv = du / length, dv / length
    p.polygon([(u, v), (u - 6 * du + 3 * dv, v - 6 * dv - 3 * du),
               (u - 6 * du - 3 * dv, v - 6 * dv + 3 * du)], fill=colour)


def dimension(p, u0, v0, u1, v1, label, colour='red', size=2):
    """A dimension line with arrowheads at both ends and its label beside
    its middle."""
    p.line(u0, v0, u1, v1, colour)
    _arrowhead(p, u1, v1, u1 - u0, v1 - v0, colour)
    _arrowhead(p, u0, v0, u0 - u1, v0 - v1, colour)
    width = font.text_width(label) * size
    mu, mv = (u0 + u1) / 2, (v0 + v1) / 2
    if abs(v1 - v0) > abs(u1 - u0):
        p.text(label, mu + 4, mv - 7 * size / 2, colour, size)
    else:
        p.text(label, mu - width / 2, mv - 7 * size - 3, colour, size)


def _mirrored(profile, axis, tip):
    """A closed outline from a half profile of (radius, height) points."""
    right = [(axis + r, tip - h) for r, h in profile]
    left = [(axis - r, tip - h) for r, h in reversed(profile)]
    return right + left


# Line drawings: shapes with their dimensions, black on white, 128 x 128 -------

def _box(p):
    p.rect(24, 40, 103, 99, outline='black', width=2)
    dimension(p, 24, 112, 103, 112, 'W', 'black')
    dimension(p, 114, 40, 114, 99, 'H', 'black')


def _disc(p):
    p.ellipse(63.5, 66, 36, 36, outline='black', width=2)
    dimension(p, 27.5, 66, 99.5, 66, 'D', 'black')


def _slot(p):
    p.rect(36, 50, 91, 81, outline='black', width=2)
    p.rect(38, 52, 89, 79, fill='white')
    p.arc(36, 65.5, 15.5, 90, 270, 'black', 2)
    p.arc(91, 65.5, 15.5, 270, 90, 'black', 2)
    dimension(p, 20, 100, 107, 100, 'L', 'black')
    dimension(p, 116, 50, 116, 81, 'W', 'black')


def _triangle(p):
    p.polygon([(20, 100), (100, 100), (20, 30)], outline='black', width=2)
    dimension(p, 20, 112, 100, 112, 'A', 'black')
    dimension(p, 8, 30, 8, 100, 'B', 'black')


def _cylinder(p):
    p.ellipse(63.5, 36, 32, 10, outline='black', width=2)
    p.line(31.5, 36, 31.5, 96, 'black', 2)
    p.line(95.5, 36, 95.5, 96, 'black', 2)
    p.ellipse(63.5, 96, 32, 10, outline='black', width=2)
    dimension(p, 31.5, 116, 95.5, 116, 'D', 'black')
    dimension(p, 108, 36, 108, 96, 'H', 'black')


def _cone(p):
    p.polygon([(44, 30), (84, 30), (104, 100), (24, 100)], outline='black', width=2)
    dimension(p, 44, 18, 84, 18, 'D1', 'black')
    dimension(p, 24, 114, 104, 114, 'D2', 'black')


def _sphere(p):
    p.ellipse(63.5, 63.5, 40, 40, outline='black', width=2)
    p.ellipse(63.5, 63.5, 40, 10, outline='black')
    dimension(p, 63.5, 63.5, 103.5, 63.5, 'R', 'black')


def _chamfer(p):
    p.polygon([(20, 100), (20, 30), (80, 30), (104, 54), (104, 100)], outline='black', width=2)
    dimension(p, 80, 18, 104, 18, 'C', 'black')


def _fillet(p):
    p.polyline([(20, 100), (20, 30), (74, 30)], 'black', 2)
    p.arc(74, 60, 30, 0, 90, 'black', 2)
    p.line(104, 60, 104, 100, 'black', 2)
    dimension(p, 74, 60, 95, 39, 'R', 'black')


def _step(p):
    p.polyline([(16, 100), (16, 40), (64, 40), (64, 70), (112, 70), (112, 100), (16, 100)], 'black', 2)
    dimension(p, 16, 28, 64, 28, 'L', 'black')
    dimension(p, 120, 40, 120, 70, 'T', 'black')


def _pocket(p):
    p.rect(16, 30, 111, 101, outline='black', width=2)
    p.rect(36, 48, 91, 83, outline='black', width=2)
    dimension(p, 36, 114, 91, 114, 'W', 'black')
    dimension(p, 100, 48, 100, 83, 'L', 'black')


def _hexagon(p):
    points = [(63.5 + 38 * math.cos(math.radians(a)), 66 + 38 * math.sin(math.radians(a)))
              for a in range(0, 360, 60)]
    p.polygon(points, outline='black', width=2)
    dimension(p, 30.6, 114, 96.4, 114, 'S', 'black')


LINE_SHAPES = {
    'box': _box, 'disc': _disc, 'slot': _slot, 'triangle': _triangle, 'cylinder': _cylinder,
    'cone': _cone, 'sphere': _sphere, 'chamfer': _chamfer, 'fillet': _fillet, 'step': _step,
    'pocket': _pocket, 'hexagon': _hexagon,
}


# Rotating tools, drawn upright with the tip down in a 200 x 200 cell --------

def _tip(kind, radius):
    """The half profile of a tool's end, from the axis outwards."""
    if kind == 'flat':
        return [(0, 0), (radius, 0)]
    if kind == 'ball':
        return [(radius * math.sin(math.radians(a)), radius - radius * math.cos(math.radians(a)))
                for a in range(0, 91, 15)]
    if kind == 'bull':
        corner = radius / 3
        return [(0, 0)] + [(radius - corner + corner * math.sin(math.radians(a)),
                            corner - corner * math.cos(math.radians(a))) for a in range(0, 91, 30)]
    angle = float(kind)  # a point: the included angle in degrees
    return [(0, 0), (radius, radius / math.tan(math.radians(angle / 2)))]


def _tip_label(p, tip, radius, profile, label):
    """Names the tip's own dimension: the point angle with an arc at the
    point, a corner radius or a taper angle with a leader."""
    if tip not in ('flat', 'ball', 'bull'):
        rise = math.degrees(math.atan2(profile[1][1], profile[1][0]))
        p.arc(100, 172, 22, rise, 180 - rise, 'green', 2)
        p.text(label, 94, 172 - 50, 'green', 2)
        return
    if tip == 'flat' and label != 'A':
        return
    corner = profile[len(profile) // 2] if tip != 'flat' else profile[-3]
    u, v = 100 - corner[0], 172 - corner[1]
    p.line(30, v - 30, u, v, 'green')
    p.text(label, 18, v - 48, 'green', 2)


def rotating_tool(p, tip, diameter, flute, shank, taper=0, label='R'):
    radius = diameter / 2
    profile = _tip(tip, radius)
    top = profile[-1][1] + flute
    profile.append((radius + taper, top))
    profile += [(shank / 2, top + 8), (shank / 2, 150)]
    p.polygon(_mirrored(profile, 100, 172), fill='silver', outline='black')
    for h in range(int(profile[-4][1]) + 8, int(top), 14):
        p.line(100 - radius, 172 - h, 100 + radius, 172 - h - 10, 'grey')
    dimension(p, 100 - radius, 186, 100 + radius, 186, 'D', 'red')
    right = 100 + max(radius + max(taper, 0), shank / 2) + 14
    dimension(p, right, 172, right, 172 - top, 'L', 'blue')
    _tip_label(p, tip, radius, profile, label)


# (tip, cutting diameter, flute length, shank diameter, taper, tip label)
ROTATING_TOOLS = [
    ('flat', 60, 70, 50, 0, 'R'), ('ball', 60, 70, 50, 0, 'R'), ('bull', 60, 70, 50, 0, 'R'),
    ('118', 50, 90, 50, 0, 'A'), ('90', 40, 30, 50, 0, 'A'), ('140', 30, 20, 50, 0, 'A'),
    ('flat', 40, 80, 40, 0, 'R'), ('flat', 70, 40, 50, 0, 'R'), ('60', 80, 20, 40, 0, 'A'),
    ('flat', 90, 20, 40, 0, 'R'), ('flat', 100, 30, 50, 0, 'R'), ('ball', 70, 10, 30, 0, 'R'),
    ('flat', 30, 70, 50, 14, 'A'), ('ball', 30, 70, 50, 14, 'R'), ('flat', 50, 50, 50, 0, ''),
    ('flat', 60, 20, 40, 0, 'R'), ('90', 70, 10, 50, 0, 'A'), ('bull', 50, 50, 50, 8, 'R'),
    ('30', 40, 30, 30, 0, 'A'), ('flat', 120, 8, 30, 0, ''), ('bull', 80, 30, 50, 0, 'R'),
    ('ball', 40, 40, 40, -6, 'R'), ('flat', 40, 60, 50, 0, ''), ('60', 36, 16, 30, 0, 'A'),
]

# Inserts: polygons around (0, 0) with the inscribed circle's radius 1.


def _regular(sides, start=-90):
    r = 1 / math.cos(math.pi / sides)
    return [(r * math.cos(math.radians(start + 360 * i / sides)),
             r * math.sin(math.radians(start + 360 * i / sides))) for i in range(sides)]


def _rhombus_points(angle):
    """A rhombus with its acute corners left and right."""
    a = math.radians(angle / 2)
    side = 2 / math.sin(2 * a)  # the side of a rhombus with inscribed radius 1
    return [(-side * math.cos(a), 0), (0, -side * math.sin(a)), (side * math.cos(a), 0),
            (0, side * math.sin(a))]


def _trigon():
    """A triangle with its sides bent outwards: six corners, long and short."""
    return [((1.6 if i % 2 == 0 else 1.05) * math.cos(math.radians(-90 + 60 * i)),
             (1.6 if i % 2 == 0 else 1.05) * math.sin(math.radians(-90 + 60 * i))) for i in range(6)]


INSERTS = {
    'C': _rhombus_points(80), 'D': _rhombus_points(55), 'V': _rhombus_points(35),
    'T': _regular(3), 'S': _regular(4, -45), 'W': _trigon(),
    'P': _regular(5), 'H': _regular(6), 'O': _regular(8, -67.5),
    'L': [(-1.8, -1), (1.8, -1), (1.8, 1), (-1.8, 1)],
    'A': [(-1.6, -1), (1.2, -1), (1.6, 1), (-1.2, 1)],
}


def insert(p, kind, cu, cv, reach, fill='yellow'):
    """An insert whose farthest corner lies `reach` from its centre; returns
    the radius of its inscribed circle."""
    if kind == 'R':
        p.ellipse(cu, cv, reach, reach, fill=fill, outline='black')
        return reach
    points = INSERTS[kind]
    size = reach / max(math.hypot(u, v) for u, v in points)
    p.polygon([(cu + u * size, cv + v * size) for u, v in points], fill=fill, outline='black')
    return size


def turning_tool(p, kind, hand):
    """A turning holder seen from above with its insert at the cutting
    corner; the hand flips it."""
    flip = {'R': 1, 'L': -1, 'N': 1}[hand]
    shank = [(100 - 24, 190), (100 + 24, 190), (100 + 24, 90), (100 - 24, 70)]
    p.polygon([(100 + (u - 100) * flip, v) for u, v in shank], fill='grey', outline='black')
    corner = 100 - 24 * flip if hand != 'N' else 100
    inscribed = insert(p, kind, corner, 56, 36)
    p.text(hand, 150, 150, 'navy', 3)
    p.text(kind, 20, 150, 'navy', 3)
    dimension(p, corner - inscribed, 12, corner + inscribed, 12, 'IC', 'red')


def insert_with_dimensions(p, kind, height=200):
    """An insert with its inscribed circle and, in a taller cell, its
    thickness seen from the side."""
    middle = 92
    inscribed = insert(p, kind, 100, middle, 64)
    p.ellipse(100, middle, inscribed, inscribed, outline='red')
    dimension(p, 100 - inscribed, 176, 100 + inscribed, 176, 'IC', 'red')
    if height > 200:
        p.rect(100 - inscribed, 220, 100 + inscribed, 244, fill='yellow', outline='black')
        dimension(p, 100 + inscribed + 16, 220, 100 + inscribed + 16, 244, 'S', 'blue')
    p.text(kind, 12, 12, 'navy', 3)


def holder_shape(p, kind):
    """Holders, spindle side up, tool side down."""
    outlines = {
        'BT': [(20, 10), (28, 70), (50, 74), (50, 96), (22, 100), (22, 180), (0, 190)],
        'HSK': [(26, 10), (30, 40), (50, 44), (50, 70), (22, 76), (22, 180), (0, 190)],
        'ER': [(20, 10), (28, 70), (50, 74), (50, 96), (40, 110), (40, 150), (20, 170), (0, 175)],
        'SF': [(20, 10), (28, 70), (50, 74), (50, 96), (20, 104), (14, 180), (0, 182)],
        'SL': [(20, 10), (28, 70), (50, 74), (50, 96), (34, 100), (34, 160), (0, 166)],
    }[kind]
    p.polygon(_mirrored([(0, 0)] + [(r, 190 - v) for r, v in outlines], 100, 190), fill='silver',
              outline='black')
    dimension(p, 150, 10, 150, 190 - 0, 'L', 'blue')
    p.text(kind, 8, 8, 'navy', 3)


def attachment_shape(p, kind):
    if kind == 'angle':
        p.rect(70, 10, 129, 110, fill='grey', outline='black')
        p.rect(129, 70, 180, 100, fill='silver', outline='black')
        dimension(p, 100, 130, 180, 130, 'L', 'blue')
    elif kind == 'extension':
        p.rect(80, 10, 119, 180, fill='silver', outline='black')
        dimension(p, 140, 10, 140, 180, 'L', 'blue')
    elif kind == 'reducer':
        p.polygon([(60, 10), (139, 10), (120, 100), (120, 180), (79, 180), (79, 100)], fill='silver',
                  outline='black')
        dimension(p, 79, 192, 120, 192, 'D', 'red')
    elif kind == 'boring':
        p.rect(60, 10, 139, 80, fill='grey', outline='black')
        p.rect(90, 80, 109, 180, fill='silver', outline='black')
        insert(p, 'T', 112, 170, 8)
        dimension(p, 60, 192, 139, 192, 'D', 'red')
    else:  # tapping
        p.rect(70, 10, 129, 100, fill='grey', outline='black')
        p.rect(88, 100, 111, 180, fill='silver', outline='black')
        for v in range(130, 180, 8):
            p.line(88, v, 111, v + 4, 'black')
        dimension(p, 140, 100, 140, 180, 'L', 'blue')


# Diagrams for dialogs ------------------------------------------------------------

def diagram(p, kind, width, height):
    p.rect(0, 0, width - 1, height - 1, fill='white', outline='grey')
    margin = 16
    if kind in ('graph', 'load'):
        p.line(margin, margin, margin, height - margin, 'black')
        p.line(margin, height - margin, width - margin, height - margin, 'black')
        for i in range(1, 5):
            v = margin + (height - 2 * margin) * i / 5
            p.line(margin + 1, v, width - margin, v, 'silver')
        steps = 24
        points = []
        for i in range(steps + 1):
            t = i / steps
            wave = math.sin(t * math.pi * (3 if kind == 'load' else 1.5)) * 0.35 + 0.45
            points.append((margin + t * (width - 2 * margin), height - margin - wave * (height - 2 * margin)))
        p.polyline(points, 'red' if kind == 'load' else 'blue', 2)
    elif kind == 'bars':
        count = 6
        slot = (width - 2 * margin) / count
        for i in range(count):
            top = margin + (height - 2 * margin) * (0.1 + 0.13 * ((i * 5) % 6))
            p.rect(margin + i * slot + 3, top, margin + (i + 1) * slot - 4, height - margin,
                   fill=('blue', 'teal', 'green')[i % 3])
        p.line(margin, height - margin, width - margin, height - margin, 'black')
    elif kind == 'tool_length':
        axis = width / 2
        p.rect(axis - 30, margin, axis + 30, margin + 24, fill='grey', outline='black')
        p.rect(axis - 8, margin + 24, axis + 8, height - margin - 10, fill='silver', outline='black')
        dimension(p, axis + 44, margin + 24, axis + 44, height - margin - 10, 'L', 'red', 1)
    elif kind == 'coordinates':
        p.rect(margin + 20, height / 3, width - margin - 20, height - margin - 10, fill='yellow',
               outline='olive')
        u, v = margin + 20, height - margin - 10
        p.line(u, v, u + 60, v, 'red', 2)
        p.line(u, v, u, v - 60, 'blue', 2)
        p.text('X', u + 64, v - 8, 'red')
        p.text('Z', u - 3, v - 74, 'blue')
    elif kind == 'holes':
        p.rect(margin, margin, width - margin, height - margin, fill='silver', outline='black')
        for i in range(3):
            u = margin + (width - 2 * margin) * (i + 1) / 4
            p.ellipse(u, height / 2, 8, 8, fill='white', outline='black')
        dimension(p, margin, height - margin + 8, margin + (width - 2 * margin) / 4, height - margin + 8,
                  'P', 'red', 1)
    elif kind in ('fillet', 'chamfer'):
        corner = (width - margin - 30, margin + 30)
        p.line(margin, margin, corner[0], margin, 'black', 2)
        p.line(width - margin, corner[1], width - margin, height - margin, 'black', 2)
        if kind == 'fillet':
            p.arc(corner[0], corner[1], 30, 0, 90, 'red', 2)
            p.text('R', corner[0] - 20, corner[1] + 4, 'red', 2)
        else:
            p.line(corner[0], margin, width - margin, corner[1], 'red', 2)
            p.text('C', corner[0] - 20, corner[1] + 4, 'red', 2)
    elif kind == 'offset':
        points = [(margin, height - margin), (width / 3, margin + 10), (2 * width / 3, height - margin - 10),
                  (width - margin, margin)]
        p.polyline(points, 'blue', 2)
        for u, v in points[1:3]:
            p.ellipse(u, v - 14, 10, 10, outline='red')
    else:
        raise KeyError(kind)


# Banners -------------------------------------------------------------------------

def logo(p, cu, cv, radius):
    """The product's mark: a ring around a tool path that ends in a point."""
    p.ellipse(cu, cv, radius, radius, fill='navy')
    p.ellipse(cu, cv, radius * 0.8, radius * 0.8, fill='white')
    r = radius * 0.5
    path = [(cu - r, cv - r), (cu + r, cv - r), (cu - r, cv + r), (cu + r, cv + r)]
    p.polyline(path, 'blue', radius * 0.16)
    p.ellipse(cu + r, cv + r, radius * 0.12, radius * 0.12, fill='red')


def banner(p, edition, year, tint):
    width, height = 576, 192
    for v in range(height):
        t = v / height
        colour = tuple(round(a + (b - a) * t) for a, b in zip(tint[0], tint[1]))
        p.rect(0, v, width - 1, v, fill=colour)
    logo(p, 96, 96, 64)
    name = 'ZELTRA'
    p.text(name, 184, 48, 'navy', 7)
    if edition:
        p.text(edition, 184 + (font.text_width(name) + 3) * 7, 76, 'blue', 4)
    p.text(year, width - font.text_width(year) * 4 - 24, height - 28 - 16, 'grey', 4)


# Cursors: 32 x 32, each drawn around its hot spot ----------------------------------

def _outlined_lines(p, segments, colour, halo):
    for u0, v0, u1, v1 in segments:
        p.line(u0, v0, u1, v1, halo, 3)
    for u0, v0, u1, v1 in segments:
        p.line(u0, v0, u1, v1, colour, 1)


def cursor(p, kind, hot, colour='black', halo='white'):
    u, v = hot
    if kind == 'cross':
        _outlined_lines(p, [(u - 12, v, u - 3, v), (u + 3, v, u + 12, v), (u, v - 12, u, v - 3),
                            (u, v + 3, u, v + 12)], colour, halo)
    elif kind == 'move':
        _outlined_lines(p, [(u - 11, v, u + 11, v), (u, v - 11, u, v + 11)], colour, halo)
        for du, dv in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            tip = (u + 13 * du, v + 13 * dv)
            p.polygon([tip, (tip[0] - 4 * du + 4 * dv, tip[1] - 4 * dv + 4 * du),
                       (tip[0] - 4 * du - 4 * dv, tip[1] - 4 * dv - 4 * du)], fill=colour, outline=halo)
    elif kind == 'rotate':
        p.arc(u, v, 10, 30, 330, halo, 4)
        p.arc(u, v, 9, 30, 330, colour, 2)
        p.polygon([(u + 9, v - 10), (u + 15, v - 3), (u + 6, v - 2)], fill=colour, outline=halo)
        p.ellipse(u, v, 1, 1, fill=colour)
    elif kind == 'zoom':
        p.line(u + 6, v + 6, u + 12, v + 12, colour, 3)
        p.ellipse(u, v, 7, 7, fill=halo, outline=colour, width=2)
        p.line(u - 3, v, u + 3, v, colour)
        p.line(u, v - 3, u, v + 3, colour)
    elif kind == 'arrow':
        p.polygon([(u, v), (u, v + 16), (u + 4, v + 12), (u + 7, v + 19), (u + 9, v + 18), (u + 6, v + 11),
                   (u + 11, v + 11)], fill=colour, outline=halo)
    elif kind == 'hand':
        # The pointing finger's tip is the hot spot.
        p.rect(u - 2, v + 6, u + 10, v + 16, fill=halo, outline=colour)
        p.rect(u - 2, v, u + 2, v + 8, fill=halo, outline=colour)
        p.polygon([(u - 2, v + 9), (u - 6, v + 6), (u - 7, v + 8), (u - 2, v + 14)], fill=halo, outline=colour)
        for i in range(3):
            p.line(u + 3 + 3 * i, v + 6, u + 3 + 3 * i, v + 9, colour)
    elif kind == 'pencil':
        p.polygon([(u, v), (u + 3, v - 8), (u + 20, v - 25), (u + 25, v - 20), (u + 8, v - 3)], fill='yellow',
                  outline=colour)
        p.polygon([(u, v), (u + 3, v - 8), (u + 8, v - 3)], fill=colour)
    else:
        raise KeyError(kind)
