"""The dialog data of resset: dialogs, groups and controls as read from
dialogs.txt, with the sizes and styles that reading, laying out and writing
share."""


class DataError(Exception):
    pass


# Window styles of the three kinds of template, by the role of the window.
DIALOG_STYLES = {
    "page": "DS_SETFONT | DS_FIXEDSYS | WS_CHILD | WS_DISABLED | WS_CAPTION",
    "panel": "DS_SETFONT | DS_FIXEDSYS | DS_CONTROL | WS_CHILD",
    "popup": "DS_SETFONT | DS_FIXEDSYS | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU",
    "popup-resizable": "DS_SETFONT | DS_FIXEDSYS | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME",
    "popup-bare": "DS_SETFONT | DS_FIXEDSYS | WS_POPUP",
}

# font= of a dialog: weight and character set of "MS Shell Dlg" at 8 points.
FONTS = {"default": (400, 0x1), "sjis": (400, 0x80), "legacy": (0, 0x0)}

# Ids that the dialog manager itself knows.
WELL_KNOWN_IDS = {"IDOK": 1, "IDCANCEL": 2, "IDC_STATIC": -1}
FIRST_FREE_ID = 1000

# Height of each kind of control in dialog units, and fixed widths.
HEIGHTS = {
    "label": 8, "text": 12, "edit": 14, "memo": 40, "combo": 14, "button": 14,
    "default": 14, "check": 10, "radio": 10, "list": 60, "tree": 60, "tab": 60,
    "spin": 14, "progress": 12, "slider": 15, "link": 10, "menubutton": 14,
    "icon": 20, "bitmap": 40, "frame": 40, "gap": 8,
}
FIXED_WIDTHS = {"spin": 10, "icon": 21}
# Kinds whose text defaults to the symbolic name when the data gives none.
TEXT_KINDS = {"label", "text", "button", "default", "check", "radio", "group",
              "link", "menubutton"}
KINDS = set(HEIGHTS) | {"group"}
FLAGS = {"ro", "number", "editable"}

MARGIN = 7
CELL_GAP = 4
ROW_GAP = 4
GROUP_TOP = 11
GROUP_SIDE = 6
GROUP_BOTTOM = 6
FOOTER_BUTTON = (50, 14)
COMBO_DROP_HEIGHT = 80


class Control:
    def __init__(self, kind, line):
        self.kind = kind
        self.line = line
        self.id = None        # int once resolved
        self.symbol = None
        self.text = None
        self.ja = None        # string-table text under the control's id
        self.flags = set()
        self.width = None
        self.height = None    # int, "fill" or None
        self.image = None     # icon or bitmap id of a picture static
        self.rect = None

    def layout_height(self):
        if isinstance(self.height, int):
            return self.height
        return HEIGHTS[self.kind]


class Group:
    def __init__(self, box):
        self.box = box
        self.rows = []


class Dialog:
    def __init__(self, line):
        self.line = line
        self.id = 0
        self.kind = ""
        self.width = 0
        self.height = 0
        self.caption = ""
        self.font = "default"
        self.margin = MARGIN
        self.style = ""
        self.title = None     # string-table text under the dialog's id
        self.columns = [[]]   # each column a list of blocks: row (list) or Group
        self.explicit_columns = []  # widths (None: share) when columns are given
        self.footer = []


def all_cells(dialog):
    for column in dialog.columns:
        for block in column:
            if isinstance(block, Group):
                yield block.box
                for row in block.rows:
                    yield from row
            else:
                yield from block
    yield from dialog.footer


def all_controls(dialog):
    """The controls in tab order; a gap only takes room in its row."""
    return (c for c in all_cells(dialog) if c.kind != "gap")
