"""Pictograms drawn on a grid of 16 x 16 cells, and the small marks that
are laid over them.

A picture is described by a short text of words drawn one over the other:
"folder_open +P" is an open folder with the badge P, "tool gear" a tool
with a gear in its corner, "window ~play" a window with a small play
button in its corner, "text:XY" the letters XY. A word is a shape's name,
with its arguments after colons; "~" before a shape draws it at half size
in the lower right quarter; a word that begins with "+" is a badge of one
or two letters or digits.
"""

import math

import font

SHAPES = {}
MARKS = {}


def shape(function):
    SHAPES[function.__name__] = function
    return function


def mark(function):
    """Marks sit in the lower right quarter, over whatever is below them."""
    MARKS[function.__name__] = function
    return function


def draw(pen, picture):
    for word in picture.split():
        if word.startswith('+'):
            badge(pen, word[1:])
            continue
        target = pen
        if word.startswith('~'):
            target = pen.cell(8, 8, 8, 8, 0.5)
            word = word[1:]
        name, *arguments = word.split(':')
        function = SHAPES.get(name) or MARKS.get(name)
        if function is None:
            raise KeyError(f'no shape or mark named {name!r} in {picture!r}')
        function(target, *arguments)


def badge(pen, letters):
    width = font.text_width(letters, font.SMALL)
    left = 15 - width - 1
    pen.rect(left, 9, 15, 15, fill='navy')
    pen.text(letters, left + 1, 10, 'white', face=font.SMALL)


# Documents and files ---------------------------------------------------------

@shape
def page(p):
    p.polygon([(3, 1), (10, 1), (13, 4), (13, 14), (3, 14)], fill='white', outline='black')
    p.polyline([(10, 1), (10, 4), (13, 4)], 'black')


@shape
def lines(p):
    for v in (6, 8, 10, 12):
        p.line(5, v, 11, v, 'grey')


@shape
def folder(p):
    p.rect(1, 3, 6, 5, fill='yellow', outline='olive')
    p.rect(1, 5, 14, 13, fill='yellow', outline='olive')


@shape
def folder_open(p):
    p.rect(1, 3, 6, 13, fill='olive')
    p.rect(1, 5, 12, 13, fill='olive')
    p.polygon([(1, 13), (4, 7), (15, 7), (12, 13)], fill='yellow', outline='olive')


@shape
def disk(p):
    p.rect(2, 2, 13, 13, fill='navy')
    p.rect(4, 2, 11, 6, fill='white')
    p.rect(9, 3, 10, 5, fill='navy')
    p.rect(5, 9, 10, 13, fill='silver')


@shape
def sheet(p):
    """A table: a report or a process sheet."""
    p.rect(2, 2, 13, 13, fill='white', outline='black')
    p.rect(3, 3, 12, 4, fill='teal')
    for v in (7, 10):
        p.line(3, v, 12, v, 'grey')
    p.line(7, 5, 7, 12, 'grey')


@shape
def chart(p):
    p.line(2, 1, 2, 13, 'black')
    p.line(2, 13, 14, 13, 'black')
    for u, top, colour in ((4, 8, 'blue'), (7, 4, 'red'), (10, 6, 'green')):
        p.rect(u, top, u + 1, 12, fill=colour)
    p.polyline([(3, 9), (6, 5), (9, 7), (13, 2)], 'maroon')


@shape
def clipboard(p):
    p.rect(2, 2, 12, 14, fill='olive')
    p.rect(4, 4, 10, 12, fill='white')
    p.rect(5, 1, 9, 3, fill='grey')


@shape
def pages(p):
    p.rect(1, 1, 8, 10, fill='white', outline='black')
    p.rect(6, 5, 13, 14, fill='white', outline='black')
    for v in (8, 10, 12):
        p.line(8, v, 11, v, 'grey')


@shape
def archive(p):
    p.rect(2, 3, 13, 13, fill='yellow', outline='olive')
    for v in range(3, 13, 2):
        p.rect(7, v, 8, v, fill='black')
    p.rect(6, 9, 9, 12, fill='grey')


@shape
def printer(p):
    p.rect(4, 1, 11, 5, fill='white', outline='black')
    p.rect(1, 5, 14, 11, fill='grey', outline='black')
    p.rect(4, 9, 11, 14, fill='white', outline='black')
    p.rect(11, 7, 12, 7, fill='lime')


@shape
def scissors(p):
    p.line(4, 1, 10, 10, 'black')
    p.line(11, 1, 5, 10, 'black')
    p.ellipse(4, 12, 2, 2, outline='blue')
    p.ellipse(11, 12, 2, 2, outline='blue')


@shape
def calendar(p):
    p.rect(2, 3, 13, 14, fill='white', outline='black')
    p.rect(2, 3, 13, 5, fill='red')
    for u in (4, 7, 10):
        for v in (8, 11):
            p.rect(u, v, u + 1, v + 1, fill='grey')


@shape
def clock(p):
    p.ellipse(7.5, 7.5, 6.5, 6.5, fill='white', outline='black')
    p.line(7.5, 7.5, 7.5, 3, 'black')
    p.line(7.5, 7.5, 11, 7.5, 'black')


# Marks -----------------------------------------------------------------------

@mark
def plus(p):
    p.rect(9, 11, 15, 13, fill='green')
    p.rect(11, 9, 13, 15, fill='green')


@mark
def minus(p):
    p.rect(9, 11, 15, 13, fill='red')


@mark
def cross(p):
    p.line(9, 9, 14, 14, 'red', 2)
    p.line(14, 9, 9, 14, 'red', 2)


@mark
def check(p):
    p.polyline([(9, 12), (11, 14), (15, 9)], 'green', 2)


@mark
def gear(p):
    for angle in range(0, 360, 45):
        du, dv = 3.5 * math.cos(math.radians(angle)), 3.5 * math.sin(math.radians(angle))
        p.line(12, 12, 12 + du, 12 + dv, 'grey', 2)
    p.ellipse(12, 12, 2.5, 2.5, fill='grey')
    p.ellipse(12, 12, 0.5, 0.5, fill='white')


@mark
def lens(p):
    p.line(13, 13, 15, 15, 'black', 2)
    p.ellipse(11, 11, 2.5, 2.5, fill='cyan', outline='black')


@mark
def eye(p):
    p.ellipse(12, 12, 3.5, 2, fill='white', outline='black')
    p.ellipse(12, 12, 1, 1, fill='blue')


@mark
def query(p):
    p.text('?', 10, 8, 'blue')


@mark
def star(p):
    p.polygon([(12, 8), (13, 11), (15.5, 11), (13.5, 13), (14.5, 15.5), (12, 14), (9.5, 15.5),
               (10.5, 13), (8.5, 11), (11, 11)], fill='yellow', outline='olive')


# Arrows ----------------------------------------------------------------------

_ARROW = [(0, -6), (6, 0), (0, 6), (0, 2), (-6, 2), (-6, -2), (0, -2)]


@shape
def arrow(p, direction='right', colour='blue'):
    """A block arrow pointing right, left, up or down."""
    turn = {'right': 0, 'down': 90, 'left': 180, 'up': 270}[direction]
    c, s = math.cos(math.radians(turn)), math.sin(math.radians(turn))
    p.polygon([(7.5 + u * c - v * s, 7.5 + u * s + v * c) for u, v in _ARROW], fill=colour)


@shape
def turn(p, way='ccw', colour='blue'):
    """A circular arrow: undo and rotation (ccw) or redo (cw)."""
    p.arc(7.5, 8, 5, 200 if way == 'ccw' else -20, 340 if way == 'ccw' else 160, colour, 2)
    tip = [(1, 5), (6, 5), (3, 10)] if way == 'ccw' else [(14, 5), (9, 5), (12, 10)]
    p.polygon(tip, fill=colour)


@shape
def refresh(p):
    p.arc(7.5, 7.5, 5.5, 30, 180, 'green', 2)
    p.arc(7.5, 7.5, 5.5, 210, 360, 'green', 2)
    p.polygon([(11, 1), (14, 5), (10, 6)], fill='green')
    p.polygon([(4, 14), (1, 10), (5, 9)], fill='green')


@shape
def move(p):
    """Arrows to all four sides."""
    p.line(2, 7.5, 13, 7.5, 'blue', 2)
    p.line(7.5, 2, 7.5, 13, 'blue', 2)
    for tip, left, right in (((7.5, 0), (4.5, 3.5), (10.5, 3.5)), ((7.5, 15), (4.5, 11.5), (10.5, 11.5)),
                             ((0, 7.5), (3.5, 4.5), (3.5, 10.5)), ((15, 7.5), (11.5, 4.5), (11.5, 10.5))):
        p.polygon([tip, left, right], fill='blue')


@shape
def mirror(p):
    p.line(7.5, 1, 7.5, 14, 'black')
    p.polygon([(1, 12), (6, 12), (6, 3)], fill='blue')
    p.polygon([(14, 12), (9, 12), (9, 3)], outline='blue')


# Simulation ------------------------------------------------------------------

@shape
def play(p):
    p.polygon([(4, 2), (4, 13), (12, 7.5)], fill='green', outline='green')


@shape
def step(p):
    p.polygon([(2, 3), (2, 12), (8, 7.5)], fill='green')
    p.rect(10, 3, 12, 12, fill='green')


@shape
def stop(p):
    p.rect(3, 3, 12, 12, fill='red', outline='maroon')


@shape
def pause(p):
    p.rect(3, 3, 6, 12, fill='blue')
    p.rect(9, 3, 12, 12, fill='blue')


@shape
def record(p):
    p.ellipse(7.5, 7.5, 5, 5, fill='red', outline='maroon')


@shape
def skip(p, direction):
    """Previous (left) or next (right): a triangle against a bar."""
    if direction == 'left':
        p.rect(2, 3, 3, 12, fill='blue')
        p.polygon([(12, 3), (12, 12), (5, 7.5)], fill='blue')
    else:
        p.rect(12, 3, 13, 12, fill='blue')
        p.polygon([(3, 3), (3, 12), (10, 7.5)], fill='blue')


@shape
def speed(p, count):
    for i in range(int(count)):
        u = 2 + i * 4
        p.polygon([(u, 3), (u, 12), (u + 4, 7.5)], fill='teal')


@shape
def breakpoint(p):
    p.ellipse(6.5, 6.5, 4.5, 4.5, fill='red', outline='maroon')


@shape
def bookmark(p):
    p.polygon([(4, 1), (11, 1), (11, 13), (7.5, 10), (4, 13)], fill='cyan', outline='blue')


@shape
def film(p):
    p.rect(1, 3, 14, 12, fill='black')
    for u in range(2, 14, 3):
        p.rect(u, 4, u + 1, 4, fill='white')
        p.rect(u, 11, u + 1, 11, fill='white')
    p.rect(3, 6, 12, 9, fill='cyan')


@shape
def slash(p):
    p.line(1, 14, 14, 1, 'red', 2)


# Machining -------------------------------------------------------------------

@shape
def tool(p, style='solid'):
    """An end mill: shank and fluted cutting part."""
    fill = {'solid': 'grey', 'wire': None, 'glass': 'cyan'}[style]
    outline = 'teal' if style == 'glass' else 'black'
    p.rect(5, 0, 10, 6, fill=fill, outline=outline)
    p.rect(4, 7, 11, 14, fill=fill, outline=outline)
    for v in (9, 12):
        p.line(4, v, 11, v - 2, outline)


@shape
def holder(p):
    p.polygon([(2, 1), (13, 1), (10, 9), (5, 9)], fill='grey', outline='black')
    p.rect(6, 9, 9, 14, fill='silver', outline='black')


@shape
def attachment(p):
    p.rect(2, 1, 8, 8, fill='grey', outline='black')
    p.rect(8, 5, 14, 10, fill='white', outline='black')
    p.rect(10, 10, 12, 14, fill='black')


@shape
def cube(p, style='solid'):
    top = [(7.5, 1), (14, 4), (7.5, 7), (1, 4)]
    left = [(1, 4), (7.5, 7), (7.5, 14), (1, 11)]
    right = [(7.5, 7), (14, 4), (14, 11), (7.5, 14)]
    if style == 'wire':
        for face in (top, left, right):
            p.polygon(face, outline='blue')
        return
    colours = {'solid': ('cyan', 'blue', 'navy'), 'work': ('yellow', 'olive', 'maroon')}[style]
    for face, colour in zip((top, left, right), colours):
        p.polygon(face, fill=colour, outline='black')


@shape
def turned(p):
    """A turned part: a stepped shaft around its axis."""
    p.rect(1, 4, 5, 11, fill='white', outline='black')
    p.rect(5, 2, 10, 13, fill='white', outline='black')
    p.rect(10, 5, 14, 10, fill='white', outline='black')
    p.line(0, 7.5, 15, 7.5, 'red')


@shape
def fixture(p):
    p.rect(1, 10, 14, 14, fill='grey', outline='black')
    p.rect(1, 4, 4, 10, fill='teal', outline='black')
    p.rect(11, 4, 14, 10, fill='teal', outline='black')
    p.rect(5, 6, 10, 10, fill='yellow', outline='olive')


@shape
def machine(p):
    p.rect(1, 12, 14, 14, fill='grey', outline='black')
    p.rect(2, 1, 5, 12, fill='white', outline='black')
    p.rect(5, 2, 13, 5, fill='white', outline='black')
    p.rect(10, 5, 12, 8, fill='black')
    p.rect(8, 10, 13, 11, fill='yellow')


@shape
def path(p, style='feed'):
    colour, width = {'feed': ('blue', 1), 'rapid': ('red', 1), 'bold': ('blue', 2)}[style]
    points = [(1, 13), (4, 4), (7, 11), (10, 3), (14, 9)]
    if style == 'rapid':
        for (u0, v0), (u1, v1) in zip(points, points[1:]):
            p.line(u0, v0, (u0 + u1) / 2, (v0 + v1) / 2, colour)
    else:
        p.polyline(points, colour, width)


@shape
def triad(p):
    """Coordinate axes: X red, Y green, Z blue."""
    p.line(3, 12, 14, 12, 'red')
    p.line(3, 12, 3, 1, 'blue')
    p.line(3, 12, 9, 6, 'green')
    p.polygon([(14, 10), (14, 14), (15.5, 12)], fill='red')
    p.polygon([(1, 2), (5, 2), (3, 0)], fill='blue')


@shape
def point(p):
    p.line(7.5, 2, 7.5, 13, 'black')
    p.line(2, 7.5, 13, 7.5, 'black')
    p.ellipse(7.5, 7.5, 2, 2, fill='red')


@shape
def pointer(p):
    p.polygon([(1, 1), (1, 11), (4, 8), (6, 12), (8, 11), (6, 7), (10, 7)], fill='white',
              outline='black')


@shape
def pick(p):
    """The arrow pointer with a target."""
    p.ellipse(10, 10, 4, 4, outline='red')
    pointer(p)


@shape
def measure(p):
    p.ellipse(2, 12, 1.5, 1.5, fill='red')
    p.ellipse(13, 3, 1.5, 1.5, fill='red')
    p.line(2, 12, 13, 3, 'blue')
    p.line(1, 14, 4, 14, 'black')
    p.line(11, 1, 14, 1, 'black')


@shape
def ruler(p):
    p.polygon([(0, 11), (11, 0), (15, 4), (4, 15)], fill='yellow', outline='olive')
    for i in range(2, 11, 2):
        p.line(i, 11 - i + 1, i + 1, 11 - i + 2, 'black')


@shape
def caliper(p):
    p.rect(1, 2, 14, 4, fill='grey', outline='black')
    p.rect(1, 4, 3, 12, fill='grey', outline='black')
    p.rect(9, 4, 11, 10, fill='white', outline='black')
    p.rect(4, 6, 8, 9, fill='yellow')


@shape
def compare(p):
    p.rect(1, 1, 9, 9, fill='blue')
    p.rect(6, 6, 14, 14, outline='red', width=2)


@shape
def hole(p):
    p.ellipse(7.5, 7.5, 5.5, 5.5, fill='white', outline='black')
    p.ellipse(7.5, 7.5, 2.5, 2.5, fill='black')
    p.line(0, 7.5, 15, 7.5, 'red')
    p.line(7.5, 0, 7.5, 15, 'red')


@shape
def collision(p):
    p.rect(1, 1, 8, 8, fill='grey', outline='black')
    p.rect(7, 7, 14, 14, fill='white', outline='black')
    p.polygon([(7.5, 3), (9, 6.5), (12, 6), (9.5, 8.5), (11, 12), (7.5, 10), (4, 12), (5.5, 8.5),
               (3, 6), (6, 6.5)], fill='yellow', outline='red')


@shape
def solidcut(p):
    cube(p, 'work')
    p.polygon([(5, 3), (9, 5), (9, 8), (5, 6)], fill='black')
    p.rect(6, 0, 8, 3, fill='grey')


@shape
def section(p):
    cube(p, 'solid')
    p.polygon([(4, 3), (12, 7), (12, 15), (4, 11)], outline='red')


@shape
def graph(p):
    p.line(1, 1, 1, 14, 'black')
    p.line(1, 14, 14, 14, 'black')
    p.polyline([(2, 12), (5, 6), (8, 9), (11, 3), (14, 5)], 'red', 1)


@shape
def skarvel(p):
    p.polygon([(7.5, 0), (15, 7.5), (7.5, 15), (0, 7.5)], fill='purple')
    p.text('S', 5.5, 4, 'white')


# Windows and views -----------------------------------------------------------

@shape
def window(p):
    p.rect(1, 2, 14, 13, fill='white', outline='navy')
    p.rect(1, 2, 14, 4, fill='navy')


@shape
def windows(p, layout):
    """Window arrangements: cascade, rows or columns."""
    if layout == 'cascade':
        for i in range(3):
            p.rect(1 + 3 * i, 1 + 3 * i, 8 + 3 * i, 8 + 3 * i, fill='white', outline='navy')
            p.rect(1 + 3 * i, 1 + 3 * i, 8 + 3 * i, 2 + 3 * i, fill='navy')
        return
    for i in range(2):
        box = (1, 1 + 7 * i, 14, 6 + 7 * i) if layout == 'rows' else (1 + 7 * i, 1, 6 + 7 * i, 14)
        p.rect(*box, fill='white', outline='navy')
        p.rect(box[0], box[1], box[2], box[1] + 1, fill='navy')


_SPLITS = {
    # view layouts on a 12 x 12 screen: each a list of boxes (u0, v0, u1, v1)
    '1': [(0, 0, 12, 12)],
    '2h': [(0, 0, 6, 12), (6, 0, 12, 12)],
    '2v': [(0, 0, 12, 6), (0, 6, 12, 12)],
    '3l': [(0, 0, 6, 12), (6, 0, 12, 6), (6, 6, 12, 12)],
    '3t': [(0, 0, 12, 6), (0, 6, 6, 12), (6, 6, 12, 12)],
    '4': [(0, 0, 6, 6), (6, 0, 12, 6), (0, 6, 6, 12), (6, 6, 12, 12)],
    '4l': [(0, 0, 6, 12), (6, 0, 12, 4), (6, 4, 12, 8), (6, 8, 12, 12)],
    '6h': [(0, 0, 4, 6), (4, 0, 8, 6), (8, 0, 12, 6), (0, 6, 4, 12), (4, 6, 8, 12), (8, 6, 12, 12)],
    '6v': [(0, 0, 6, 4), (6, 0, 12, 4), (0, 4, 6, 8), (6, 4, 12, 8), (0, 8, 6, 12), (6, 8, 12, 12)],
}


@shape
def split(p, layout):
    p.rect(1, 1, 14, 14, fill='white')
    for u0, v0, u1, v1 in _SPLITS[layout]:
        p.rect(u0 + 1, v0 + 1, u1 + 2, v1 + 2, outline='navy')


@shape
def columns(p, count):
    p.rect(1, 1, 14, 14, fill='white', outline='black')
    p.text_centred(count, 7.5, 4.5, 'navy')


@shape
def plane(p, axes):
    p.polygon([(4, 2), (14, 2), (11, 13), (1, 13)], fill='white', outline='grey')
    p.text_centred(axes, 7.5, 4.5, 'navy', face=font.SMALL if len(axes) > 2 else font.LARGE)


@shape
def zoom(p, way='none'):
    """A magnifier, plain or with a plus (in) or a minus (out)."""
    p.line(10, 10, 14, 14, 'black', 2)
    p.ellipse(6, 6, 5, 5, fill='white', outline='black')
    if way != 'none':
        p.rect(3, 5, 9, 7, fill='blue')
    if way == 'in':
        p.rect(5, 3, 7, 9, fill='blue')


@shape
def fit(p):
    for u, v, du, dv in ((1, 1, 1, 1), (14, 1, -1, 1), (1, 14, 1, -1), (14, 14, -1, -1)):
        p.line(u, v, u + 3 * du, v, 'black')
        p.line(u, v, u, v + 3 * dv, 'black')
    p.rect(4, 5, 11, 10, fill='blue')


@shape
def target(p):
    p.ellipse(7.5, 7.5, 5, 5, outline='red')
    p.line(7.5, 0, 7.5, 15, 'black')
    p.line(0, 7.5, 15, 7.5, 'black')


@shape
def camera(p):
    p.rect(1, 4, 14, 13, fill='grey', outline='black')
    p.rect(4, 2, 8, 4, fill='grey', outline='black')
    p.ellipse(7.5, 8.5, 3, 3, fill='cyan', outline='black')


@shape
def dashed(p):
    for u in range(1, 15, 3):
        p.line(u, 1, u + 1, 1, 'black')
        p.line(u, 14, u + 1, 14, 'black')
    for v in range(1, 15, 3):
        p.line(1, v, 1, v + 1, 'black')
        p.line(14, v, 14, v + 1, 'black')


@shape
def bug(p):
    for v in (5, 8, 11):
        p.line(2, v, 13, v, 'black')
    p.ellipse(7.5, 8.5, 4, 5.5, fill='maroon', outline='black')
    p.ellipse(7.5, 2.5, 2, 2, fill='black')


@shape
def listing(p):
    p.rect(1, 1, 14, 14, fill='white', outline='black')
    for v in (4, 7, 10):
        p.rect(3, v, 4, v + 1, fill='blue')
        p.line(6, v, 12, v, 'black')


@shape
def highlight(p):
    listing(p)
    p.rect(2, 6, 13, 8, fill='yellow')
    p.line(6, 7, 12, 7, 'black')


@shape
def stack(p):
    for i, colour in enumerate(('blue', 'teal', 'green', 'olive')):
        p.rect(2, 2 + 3 * i, 13, 3 + 3 * i, fill=colour)


@shape
def bubble(p):
    p.polygon([(1, 2), (14, 2), (14, 10), (7, 10), (3, 14), (4, 10), (1, 10)], fill='white', outline='black')
    p.text('!', 5.5, 2.5, 'red')


@shape
def info(p):
    p.ellipse(7.5, 7.5, 6.5, 6.5, fill='blue')
    p.rect(7, 3, 8, 4, fill='white')
    p.rect(7, 6, 8, 12, fill='white')


@shape
def error(p):
    p.ellipse(7.5, 7.5, 6.5, 6.5, fill='red')
    p.line(5, 5, 10, 10, 'white', 2)
    p.line(10, 5, 5, 10, 'white', 2)


@shape
def warning(p):
    p.polygon([(7.5, 1), (14, 13), (1, 13)], fill='yellow', outline='black')
    p.rect(7, 5, 8, 9, fill='black')
    p.rect(7, 11, 8, 11, fill='black')


@shape
def question(p):
    p.ellipse(7.5, 7.5, 6.5, 6.5, fill='blue')
    p.text('?', 5.5, 4, 'white')


@shape
def text(p, letters):
    """Letters, in the large font when they fit a button."""
    face = font.LARGE if font.text_width(letters) <= 15 else font.SMALL
    height = len(next(iter(face.values())))
    p.text_centred(letters, 7.5, (16 - height) // 2, 'navy', face=face)


@shape
def tile(p, letters):
    """A command with nothing to picture: its label on a plain tile."""
    p.rect(1, 1, 14, 14, fill='white', outline='teal')
    text(p, letters)


# Small marks for the 9- and 15-pixel strips: bold enough to survive the scale.

@shape
def checkbox(p, state='off'):
    p.rect(1, 1, 14, 14, fill='white', outline='black', width=2)
    if state == 'on':
        p.polyline([(4, 8), (7, 11), (12, 4)], 'black', 3)


@shape
def box_sign(p, sign):
    """The expand (+) and collapse (-) boxes of a tree."""
    p.rect(1, 1, 14, 14, fill='white', outline='grey', width=2)
    p.rect(4, 7, 11, 8, fill='black')
    if sign == 'plus':
        p.rect(7, 4, 8, 11, fill='black')


@shape
def dot(p):
    p.ellipse(7.5, 7.5, 5, 5, fill='blue')


@shape
def diamond(p):
    p.polygon([(7.5, 1), (14, 7.5), (7.5, 14), (1, 7.5)], fill='teal')


@shape
def triangle(p, direction):
    points = [(4, 1), (12, 7.5), (4, 14)] if direction == 'right' else [(1, 4), (14, 4), (7.5, 12)]
    p.polygon(points, fill='black')


# The product ----------------------------------------------------------------

@shape
def logo(p):
    """The product's mark: a ring around a tool path that ends in a point."""
    p.ellipse(7.5, 7.5, 7, 7, fill='navy')
    p.ellipse(7.5, 7.5, 5, 5, fill='white')
    p.polyline([(4, 4), (11, 4), (4, 11), (11, 11)], 'blue', 2)
    p.ellipse(11, 11, 1, 1, fill='red')
