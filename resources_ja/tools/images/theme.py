"""The colours drawings are made of, by name. Images of 1 to 8 bits use the
classic sixteen colours exactly; images of 24 and 32 bits get softer tones of
the same names. Silver stays the same in both: it is the button face that
toolbars map to the system colour."""

CLASSIC = {
    'black': (0, 0, 0), 'maroon': (128, 0, 0), 'green': (0, 128, 0), 'olive': (128, 128, 0),
    'navy': (0, 0, 128), 'purple': (128, 0, 128), 'teal': (0, 128, 128), 'silver': (192, 192, 192),
    'grey': (128, 128, 128), 'red': (255, 0, 0), 'lime': (0, 255, 0), 'yellow': (255, 255, 0),
    'blue': (0, 0, 255), 'magenta': (255, 0, 255), 'cyan': (0, 255, 255), 'white': (255, 255, 255),
}

SOFT = {
    'black': (32, 32, 40), 'maroon': (140, 42, 42), 'green': (46, 139, 58), 'olive': (154, 138, 42),
    'navy': (36, 64, 122), 'purple': (122, 58, 138), 'teal': (42, 138, 138), 'silver': (192, 192, 192),
    'grey': (110, 114, 122), 'red': (224, 60, 49), 'lime': (92, 200, 92), 'yellow': (242, 201, 76),
    'blue': (47, 111, 214), 'magenta': (192, 64, 192), 'cyan': (86, 180, 233), 'white': (255, 255, 255),
}


def for_depth(bits):
    return CLASSIC if bits <= 8 else SOFT
