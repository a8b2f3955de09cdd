"""What the generator makes: every bitmap, icon group and cursor group of
the library, by id. The toolbar strips take their images from the toolbars'
buttons (toolbars.rc2); the words of the pictures are those of glyphs.py."""

# The depth of each toolbar's strip: mostly a 4-bit strip and a 24-bit twin.
TOOLBAR_BITS = {
    128: 4, 129: 24, 175: 4, 177: 4, 178: 24, 179: 4, 202: 4, 211: 24, 213: 4, 476: 4, 477: 24,
    543: 24, 544: 4, 548: 4, 550: 24, 553: 4, 555: 24, 572: 4, 574: 24, 601: 4, 602: 24, 604: 4,
    605: 24, 632: 4, 634: 4, 635: 24, 649: 4, 651: 4, 653: 4, 654: 24, 659: 4, 664: 4, 676: 4,
    692: 4, 694: 4, 713: 4, 739: 4, 740: 24, 761: 4, 788: 4, 800: 4, 830: 4, 2261: 4, 2262: 24,
    2263: 4, 2264: 24, 2267: 4, 2268: 24,
}

# Strips with more images than buttons: the commands of the images after
# the buttons', for the host's menus and customisation.
EXTRA_IMAGES = {
    179: [33098, 33099, 33100, 33101, 33102, 33103, 33104, 33105, 33106, 32773, 32774, 32775,
          32776, 32777, 33291, 33292, 33293, 33294, 32834, 32835, 57636, 57641],
    653: [33259],
    654: [33259],
}


def strip(height, *pictures):
    """A row of square images of one height."""
    return ('strip', height, pictures)


def buttons_of(toolbar, height=16):
    """A row of the pictures of a toolbar's buttons."""
    return ('buttons', height, toolbar)


def line_drawing(*shapes):
    """1-bit sketches of shapes with their dimensions, one 128 x 128 cell each."""
    return ('line_drawing', shapes)


def grid(columns, cell_height, kind, *items):
    """A dimension diagram: cells 200 wide, one per shape type, in rows of `columns`."""
    return ('grid', columns, cell_height, kind, items)


def twin_of(bitmap):
    """The same drawing as another bitmap's, at this bitmap's depth."""
    return ('twin', bitmap)


def diagram(kind, width, height):
    return ('diagram', kind, width, height)


def banner(edition, year):
    return ('banner', edition, year)


TOOL_TYPES = tuple(range(24))
TURNING_TOOLS = tuple(f'{kind}{hand}' for kind in 'CDVTSRW' for hand in 'RLN')

# id: (bits, drawing)
BITMAPS = {
    176: (4, buttons_of(175)),
    180: (4, strip(16, 'window +1', 'window +2', 'window +3', 'window +4', 'window +5', 'page lines', 'breakpoint', 'bookmark')),
    185: (4, strip(16, 'info', 'warning', 'error', 'check', 'cross')),
    195: (4, strip(16, 'tool', 'tool:wire', 'holder', 'attachment', 'pages ~tool', 'fixture')),
    196: (24, twin_of(195)),
    200: (4, strip(32, 'cube:work', 'tool', 'holder', 'fixture', 'machine', 'attachment', 'path', 'triad')),
    201: (24, twin_of(200)),
    203: (4, buttons_of(202)),
    208: (4, strip(16, 'plane:XY', 'plane:YZ', 'plane:ZX', 'cube:wire +Z', 'cube:wire +X')),
    212: (24, strip(16, 'point', 'point plus', 'point cross', 'point +U')),
    214: (4, buttons_of(213)),
    351: (24, diagram('load', 240, 160)),
    352: (24, diagram('tool_length', 160, 200)),
    353: (24, diagram('coordinates', 200, 160)),
    354: (24, diagram('holes', 240, 120)),
    355: (24, diagram('fillet', 160, 120)),
    356: (24, diagram('chamfer', 160, 120)),
    377: (4, strip(32, 'step', 'play', 'stop', 'turn:ccw:red', 'breakpoint', 'record')),
    378: (24, twin_of(377)),
    413: (4, strip(16, 'listing', 'sheet', 'chart', 'graph')),
    451: (4, strip(16, 'machine', 'triad', 'fixture', 'cube:work', 'tool', 'attachment', 'holder')),
    452: (24, twin_of(451)),
    454: (4, strip(16, 'pick', 'point +E', 'point +M', 'point +P', 'measure', 'caliper')),
    455: (24, twin_of(454)),
    456: (1, line_drawing('box', 'disc', 'slot', 'triangle')),
    457: (1, line_drawing('cylinder', 'cone', 'sphere')),
    458: (1, line_drawing('chamfer', 'fillet')),
    463: (4, strip(16, 'info', 'warning', 'error', 'bubble')),
    464: (24, twin_of(463)),
    465: (24, strip(64, 'info', 'warning', 'error', 'question')),
    467: (4, diagram('graph', 120, 90)),
    468: (4, diagram('bars', 120, 90)),
    469: (24, diagram('offset', 200, 100)),
    470: (24, diagram('graph', 200, 100)),
    471: (4, strip(16, 'sheet', 'chart', 'sheet +H', 'sheet +O', 'sheet +Z')),
    472: (4, strip(9, 'box_sign:plus', 'box_sign:minus', 'checkbox', 'checkbox:on')),
    473: (24, twin_of(472)),
    474: (24, banner('', '2026')),
    475: (24, banner('Veko', '2026')),
    480: (24, banner('KT9', '2026')),
    481: (32, banner('', '2020')),
    482: (32, banner('Veko', '2020')),
    483: (32, banner('KT9', '2020')),
    523: (4, strip(16, 'cube', 'cube:wire', 'turned', 'path', 'path:rapid')),
    525: (1, line_drawing('step', 'pocket', 'box', 'disc', 'hexagon')),
    526: (24, strip(16, 'tool', 'tool:wire', 'tool:glass', 'holder', 'attachment')),
    530: (24, strip(32, 'play gear', 'cube:work gear', 'tool gear', 'machine gear', 'fixture gear', 'triad gear')),
    537: (4, grid(8, 200, 'rotating', *TOOL_TYPES)),
    547: (4, grid(5, 200, 'holder', 'BT', 'HSK', 'ER', 'SF', 'SL')),
    552: (4, grid(7, 200, 'turning', *TURNING_TOOLS)),
    569: (4, strip(16, 'info', 'warning', 'error')),
    586: (24, strip(16, 'record', 'stop', 'play', 'pause', 'skip:left', 'skip:right')),
    603: (4, strip(16, 'play gear', 'cube:work gear', 'tool gear', 'machine gear', 'graph', 'graph check')),
    614: (4, strip(16, 'bug', 'stack', 'listing', 'highlight', 'turn:cw', 'arrow:up:green')),
    615: (24, twin_of(614)),
    616: (4, strip(32, 'window', 'window ~listing', 'window ~play', 'window ~stack')),
    617: (24, twin_of(616)),
    619: (4, strip(16, 'page', 'page lines', 'folder', 'folder_open', 'disk', 'archive')),
    620: (24, twin_of(619)),
    621: (4, strip(16, 'scissors', 'pages', 'clipboard', 'turn:ccw', 'turn:cw', 'zoom')),
    622: (24, twin_of(621)),
    624: (4, strip(16, 'bookmark', 'bookmark ~arrow:left', 'bookmark ~arrow:right', 'bookmark cross')),
    626: (4, strip(16, 'breakpoint', 'breakpoint cross', 'breakpoint +S')),
    627: (4, strip(16, 'pick', 'measure', 'caliper', 'ruler', 'compare', 'hole')),
    628: (24, twin_of(627)),
    633: (4, buttons_of(632)),
    637: (4, strip(16, 'skarvel', 'skarvel +H', 'skarvel +I')),
    650: (4, buttons_of(649, 32)),
    652: (4, buttons_of(651)),
    660: (4, buttons_of(659)),
    662: (4, strip(15, 'triangle:right', 'triangle:down', 'dot')),
    665: (4, buttons_of(664)),
    666: (4, strip(15, 'checkbox', 'checkbox:on', 'dot', 'diamond')),
    667: (24, twin_of(666)),
    668: (24, strip(16, 'tool gear', 'tool +E', 'holder plus')),
    670: (4, strip(9, 'triangle:right', 'triangle:down', 'dot', 'diamond')),
    671: (24, twin_of(670)),
    674: (4, strip(16, 'window +1', 'window +2', 'window +3', 'window +4', 'window +5', 'bubble')),
    675: (24, twin_of(674)),
    677: (24, buttons_of(676)),
    693: (24, buttons_of(692)),
    695: (24, buttons_of(694)),
    714: (24, buttons_of(713)),
    716: (24, strip(16, 'machine', 'triad +M', 'triad +D', 'triad +G', 'triad +S')),
    719: (24, strip(16, 'arrow:left minus', 'arrow:right plus', 'triad +0')),
    720: (1, line_drawing('box', 'cylinder', 'slot', 'pocket', 'step', 'hexagon')),
    721: (24, strip(32, 'machine', 'triad', 'collision', 'fixture')),
    722: (1, line_drawing('fillet', 'chamfer')),
    745: (4, strip(16, 'holder', 'attachment', 'holder plus')),
    746: (24, twin_of(745)),
    749: (4, strip(16, 'calendar', 'clock', 'tile:#', 'folder ~page')),
    762: (24, buttons_of(761)),
    772: (4, strip(16, 'sheet', 'chart', 'sheet +H', 'sheet +O')),
    773: (24, twin_of(772)),
    774: (24, strip(16, 'graph', 'graph check', 'chart')),
    780: (4, strip(16, 'film +R', 'record', 'stop', 'play', 'skip:left', 'skip:right')),
    781: (24, twin_of(780)),
    785: (24, strip(9, 'dot', 'diamond', 'triangle:right')),
    801: (24, buttons_of(800)),
    810: (4, strip(16, 'archive', 'page lines', 'folder_open', 'refresh')),
    811: (24, grid(5, 300, 'insert', 'C', 'T', 'S', 'R', 'W')),
    814: (24, strip(16, 'cube:wire +U', 'cube:wire gear', 'turn:ccw')),
    816: (4, grid(5, 200, 'attachment', 'extension', 'reducer', 'angle', 'boring', 'tapping')),
    817: (24, grid(9, 200, 'insert', 'R', 'T', 'S', 'P', 'H', 'O', 'D', 'L', 'A')),
    819: (24, strip(15, 'checkbox', 'checkbox:on', 'box_sign:plus', 'box_sign:minus')),
    831: (24, buttons_of(830)),
}

# Icon groups: id: (picture, [(size, bits), ...]). Their images are numbered
# from 1 in the order of the groups.
_SMALL = [(16, 4)]
_PAIR = [(32, 4), (16, 4)]
_FIFTEEN = [(size, bits) for size in (16, 24, 32, 64, 256)
            for bits in ((4, 8, 24) if size == 24 else (4, 8, 32))]
ICONS = {
    128: ('logo', [(32, 8), (16, 8), (32, 32), (16, 32)]),
    130: ('page logo', [(32, 4), (16, 4), (32, 8), (16, 8)]),
    161: ('cube:work', _PAIR),
    162: ('tool', _PAIR),
    163: ('holder', _SMALL),
    164: ('attachment', _SMALL),
    165: ('machine', _PAIR),
    166: ('fixture', _PAIR),
    186: ('info', _PAIR),
    187: ('warning', _PAIR),
    188: ('error', _PAIR),
    189: ('question', _PAIR),
    205: ('folder', _SMALL),
    206: ('page lines', _SMALL),
    571: ('play', [(16, 4), (16, 8), (16, 32), (48, 24), (48, 4)]),
    572: ('stop', [(16, 4), (16, 8), (16, 32), (48, 24), (48, 4)]),
    573: ('record', [(16, 4), (16, 8), (16, 32), (48, 24), (48, 4)]),
    576: ('camera', [(16, 8), (16, 32), (48, 32)]),
    672: ('bookmark', _SMALL),
    673: ('breakpoint', _PAIR),
    678: ('zoom:in', _SMALL),
    679: ('zoom:out', _SMALL),
    680: ('fit', _SMALL),
    681: ('target', _SMALL),
    686: ('split:1', _SMALL),
    687: ('split:2h', _SMALL),
    688: ('split:2v', _SMALL),
    689: ('split:4', _SMALL),
    690: ('split:6h', _SMALL),
    691: ('split:6v', _SMALL),
    696: ('check', _SMALL),
    697: ('cross', _SMALL),
    797: ('logo', _FIFTEEN),
    798: ('skarvel', _FIFTEEN),
    825: ('listing', _SMALL),
    826: ('sheet', _SMALL),
}

# Cursor groups, one 32 x 32 image each: id: (bits, hot spot, kind, colour).
# Their images are numbered after the icons' images.
CURSORS = {
    310: (1, (15, 15), 'cross', 'black'),
    459: (1, (16, 16), 'rotate', 'black'),
    460: (1, (15, 19), 'zoom', 'black'),
    462: (1, (18, 12), 'hand', 'black'),
    575: (24, (15, 6), 'hand', 'navy'),
    585: (24, (15, 15), 'cross', 'red'),
    588: (24, (0, 0), 'arrow', 'black'),
    589: (24, (7, 15), 'arrow', 'blue'),
    608: (1, (11, 1), 'hand', 'black'),
    638: (24, (15, 15), 'rotate', 'blue'),
    639: (24, (15, 15), 'move', 'blue'),
    640: (24, (7, 24), 'pencil', 'black'),
    641: (24, (15, 15), 'cross', 'blue'),
    642: (24, (7, 24), 'pencil', 'blue'),
    643: (24, (15, 15), 'zoom', 'blue'),
    644: (24, (15, 15), 'move', 'green'),
    699: (24, (7, 24), 'pencil', 'green'),
    700: (24, (7, 24), 'pencil', 'red'),
}
