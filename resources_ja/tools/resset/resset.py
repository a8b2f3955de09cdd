#!/usr/bin/env python3
"""Writes the dialog and string-table fragments of ztres_ja from plain-text data.

The dialogs are described row by row in dialogs.txt and laid out here, so that
nobody places 2,600 controls by hand; control ids that need no fixed number
are given one from their symbolic name. The string table is gathered from the
texts named in dialogs.txt (captions and control texts under their ids) and
the band files in strings/.

    resset.py --out DIR     write dialogs.rc2 and strings.rc2 into DIR
    resset.py --check DIR   fail unless the fragments in DIR are up to date
    resset.py --stats       print the totals that the resource test checks

The output depends on the data only: same data, same bytes.
"""

import argparse
import collections
import pathlib
import re
import sys

HERE = pathlib.Path(__file__).resolve().parent
DIALOG_DATA = HERE / "dialogs.txt"
STRING_DATA = sorted((HERE / "strings").glob("*.txt"))


class DataError(Exception):
    pass


# ---------------------------------------------------------------------------
# Dialog data model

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


# ---------------------------------------------------------------------------
# Parsing

TOKEN = re.compile(r'"[^"]*"|\S+')
SYMBOL = re.compile(r"^[A-Z][A-Z0-9_]*$")


def split_translation(text):
    """'left = 日本語' -> ('left', '日本語'); the translation may be absent."""
    left, sep, right = text.partition(" = ")
    return left.strip(), (right.strip() if sep else None)


def parse_cell(text, line):
    spec, ja = split_translation(text)
    tokens = TOKEN.findall(spec)
    if not tokens or tokens[0] not in KINDS:
        raise DataError(f"line {line}: unknown control kind in '{text}'")
    c = Control(tokens[0], line)
    c.ja = ja
    for tok in tokens[1:]:
        if tok.startswith('"'):
            c.text = tok[1:-1]
        elif re.fullmatch(r"-?\d+", tok):
            c.id = int(tok)
        elif tok == "-":
            c.id = -1
        elif SYMBOL.match(tok):
            c.symbol = tok
        elif "=" in tok:
            key, value = tok.split("=", 1)
            if key == "w":
                c.width = int(value)
            elif key == "h":
                c.height = value if value == "fill" else int(value)
            elif key in ("icon", "bitmap"):
                c.image = int(value)
            else:
                raise DataError(f"line {line}: unknown option '{tok}'")
        elif tok in FLAGS:
            c.flags.add(tok)
        else:
            raise DataError(f"line {line}: cannot read '{tok}'")
    if ja is not None and c.id is None:
        raise DataError(f"line {line}: a text under an id needs the id written out")
    return c


def parse_row(text, line):
    return [parse_cell(cell, line) for cell in text.split(" | ")]


def parse_dialog_header(text, line):
    spec, title = split_translation(text)
    tokens = TOKEN.findall(spec)
    if len(tokens) < 5:
        raise DataError(f"line {line}: dialog needs id, kind, size and caption")
    d = Dialog(line)
    d.id = int(tokens[1])
    d.kind = tokens[2]
    if d.kind not in ("page", "panel", "popup"):
        raise DataError(f"line {line}: unknown dialog kind '{d.kind}'")
    d.width, d.height = (int(n) for n in tokens[3].split("x"))
    d.caption = "" if tokens[4] == "-" else tokens[4].strip('"')
    d.title = title
    d.style = d.kind
    for tok in tokens[5:]:
        key, _, value = tok.partition("=")
        if key == "font" and value in FONTS:
            d.font = value
        elif key == "margin":
            d.margin = int(value)
        elif tok == "resizable":
            d.style = "popup-resizable"
        else:
            raise DataError(f"line {line}: unknown dialog option '{tok}'")
    if d.kind == "popup" and not d.caption:
        d.style = "popup-bare"
    return d


def parse_dialogs(path):
    dialogs = []
    dialog = None
    group = None
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        text = raw.strip()
        if not text or text.startswith("#"):
            continue
        word = text.split()[0]
        if word == "dialog":
            if group:
                raise DataError(f"line {group.box.line}: group not closed")
            dialog = parse_dialog_header(text, number)
            dialogs.append(dialog)
            continue
        if dialog is None:
            raise DataError(f"line {number}: control outside a dialog")
        if word == "column":
            width = re.search(r"w=(\d+)", text)
            if not dialog.explicit_columns and dialog.columns[0]:
                dialog.explicit_columns.append(None)  # the rows before the first 'column'
            if dialog.explicit_columns:
                dialog.columns.append([])
            dialog.explicit_columns.append(int(width.group(1)) if width else None)
        elif word == "group":
            if group:
                raise DataError(f"line {number}: groups do not nest")
            group = Group(parse_cell(text, number))
            dialog.columns[-1].append(group)
        elif word == "end":
            if not group:
                raise DataError(f"line {number}: 'end' without a group")
            group = None
        elif word == "footer":
            dialog.footer = parse_row(text[len("footer"):].strip(), number)
        else:
            (group.rows if group else dialog.columns[-1]).append(parse_row(text, number))
    if group:
        raise DataError(f"line {group.box.line}: group not closed")
    return dialogs


def parse_strings(paths):
    """Band files: one string a line, '<id> <text>', the text as a resource
    script writes it (\\n, \\r and \\t escapes); a text that must keep its
    blanks at either end is written in double quotes."""
    strings = {}
    for path in paths:
        for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            if not raw.strip() or raw.lstrip().startswith("#"):
                continue
            ident, _, text = raw.partition(" ")
            text = text.strip()
            if len(text) >= 2 and text[0] == text[-1] == '"':
                text = text[1:-1]
            add_string(strings, int(ident), text, f"{path.name}:{number}")
    return strings


def add_string(strings, ident, text, where):
    if ident in strings and strings[ident][0] != text:
        raise DataError(f"{where}: string {ident} given twice ({strings[ident][1]})")
    if not text:
        raise DataError(f"{where}: string {ident} is empty")
    strings[ident] = (text, where)


# ---------------------------------------------------------------------------
# Control ids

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


def resolve_ids(dialogs, strings):
    """Fixed ids stay; a symbol seen with an id keeps it everywhere; the other
    symbols take, in the order of the data, the next id that no fixed id and
    no string uses, so that a control never picks up a string by accident."""
    by_symbol = dict(WELL_KNOWN_IDS)
    taken = set(strings)
    for d in dialogs:
        for c in all_controls(d):
            if c.id is None:
                continue
            taken.add(c.id)
            if c.symbol:
                if by_symbol.setdefault(c.symbol, c.id) != c.id:
                    raise DataError(f"line {c.line}: {c.symbol} is {by_symbol[c.symbol]} elsewhere")
    next_id = FIRST_FREE_ID
    for d in dialogs:
        for c in all_controls(d):
            if c.id is not None:
                continue
            if c.symbol is None:
                c.id = -1
                continue
            if c.symbol not in by_symbol:
                while next_id in taken:
                    next_id += 1
                by_symbol[c.symbol] = next_id
                taken.add(next_id)
            c.id = by_symbol[c.symbol]


def check_unique_ids(dialog):
    counts = collections.Counter(c.id for c in all_controls(dialog) if c.id != -1)
    twice = sorted(i for i, n in counts.items() if n > 1)
    if twice:
        raise DataError(f"dialog {dialog.id}: control ids used twice: {twice}")


def collect_strings(dialogs, strings):
    for d in dialogs:
        if d.title:
            add_string(strings, d.id, d.title, f"dialogs.txt:{d.line}")
        for c in all_controls(d):
            if c.ja:
                add_string(strings, c.id, c.ja, f"dialogs.txt:{c.line}")


# ---------------------------------------------------------------------------
# Layout

def row_height(row):
    return max(c.layout_height() for c in row)


def block_height(block):
    if isinstance(block, Group):
        inner = sum(row_height(r) for r in block.rows) + ROW_GAP * (len(block.rows) - 1)
        return GROUP_TOP + inner + GROUP_BOTTOM
    return row_height(block)


def column_height(blocks):
    return sum(block_height(b) for b in blocks) + ROW_GAP * max(len(blocks) - 1, 0)


def place_row(row, x, y, width, height):
    fixed = [c.width or FIXED_WIDTHS.get(c.kind) for c in row]
    free = width - CELL_GAP * (len(row) - 1) - sum(w for w in fixed if w)
    flexible = sum(1 for w in fixed if not w)
    share = free // flexible if flexible else 0
    for c, w in zip(row, fixed):
        w = w or share
        h = height if c.height == "fill" else c.layout_height()
        # Small controls line up with the first line of a tall neighbour.
        c.rect = (x, y + max(0, (min(height, HEIGHTS["edit"]) - h) // 2), w, h)
        x += w + CELL_GAP


def place_block(block, x, y, width, height):
    if not isinstance(block, Group):
        place_row(block, x, y, width, height)
        return
    block.box.rect = (x, y, width, height)
    inner_y = y + GROUP_TOP
    for row in block.rows:
        h = row_height(row)
        place_row(row, x + GROUP_SIDE, inner_y, width - 2 * GROUP_SIDE, h)
        inner_y += h + ROW_GAP


def fill_rows(blocks):
    return [b for b in blocks if not isinstance(b, Group) and any(c.height == "fill" for c in b)]


def place_column(blocks, x, y, width, available, dialog):
    spare = available - column_height(blocks)
    fills = fill_rows(blocks)
    if spare < 0:
        raise DataError(f"dialog {dialog.id}: a column is {-spare} units too tall")
    for block in blocks:
        h = block_height(block)
        if block in fills:
            h += spare // len(fills)
        place_block(block, x, y, width, h)
        y += h + ROW_GAP


def flow_columns(blocks, available):
    """Blocks in order, a new column whenever the next one would not fit."""
    columns, current = [], []
    for block in blocks:
        if current and column_height(current + [block]) > available:
            columns.append(current)
            current = []
        current.append(block)
    columns.append(current)
    return columns


def layout(dialog):
    m = dialog.margin
    footer_height = FOOTER_BUTTON[1] + ROW_GAP + 2 if dialog.footer else 0
    available = dialog.height - 2 * m - footer_height
    inner_width = dialog.width - 2 * m
    if dialog.explicit_columns:
        columns = dialog.columns
        widths = dialog.explicit_columns
    else:
        columns = flow_columns(dialog.columns[0], available)
        widths = [None] * len(columns)
    given = sum(w for w in widths if w)
    shared = sum(1 for w in widths if not w)
    share = (inner_width - given - CELL_GAP * 2 * (len(columns) - 1)) // max(shared, 1)
    x = m
    for blocks, w in zip(columns, widths):
        w = w or share
        place_column(blocks, x, m, w, available, dialog)
        x += w + CELL_GAP * 2
    bw, bh = FOOTER_BUTTON
    x = dialog.width - m - len(dialog.footer) * (bw + CELL_GAP) + CELL_GAP
    for c in dialog.footer:
        w = c.width or bw
        c.rect = (x, dialog.height - m - bh, w, bh)
        x += w + CELL_GAP
    for c in all_cells(dialog):
        cx, cy, cw, ch = c.rect
        if cx < 0 or cy < 0 or cw <= 0 or ch <= 0 or cx + cw > dialog.width or cy + ch > dialog.height:
            raise DataError(f"dialog {dialog.id}: control on line {c.line} does not fit: {c.rect}")


# ---------------------------------------------------------------------------
# Resource script

def rc_quote(text):
    return '"' + text.replace('"', '""') + '"'


def control_text(c):
    if c.text is not None:
        return c.text
    if c.kind in TEXT_KINDS and c.symbol:
        return c.symbol
    return ""


EDIT_FLAGS = {"ro": "ES_READONLY", "number": "ES_NUMBER"}
COMMON_CONTROLS = {
    "list": ("SysListView32", "LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP"),
    "tree": ("SysTreeView32", "TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | "
                              "TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP"),
    "tab": ("SysTabControl32", "WS_TABSTOP"),
    "spin": ("msctls_updown32", "UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS"),
    "progress": ("msctls_progress32", "WS_BORDER"),
    "slider": ("msctls_trackbar32", "TBS_BOTH | TBS_NOTICKS | WS_TABSTOP"),
    "link": ("MfcLink", "WS_TABSTOP"),
    "menubutton": ("MfcMenuButton", "WS_TABSTOP"),
}


def styles(*parts):
    return " | ".join(p for p in parts if p)


def with_styles(statement, *parts):
    extra = styles(*parts)
    return f"{statement}, {extra}" if extra else statement


def position(c):
    return ", ".join(str(n) for n in c.rect)


# One function a kind of control, each giving one line of a DIALOGEX body.
# Predefined classes use the statements that store the class as an ordinal;
# the others name their window class. `group` is WS_GROUP or nothing.

def label_statement(c, group):
    return f"LTEXT {rc_quote(control_text(c))}, {c.id}, {position(c)}"


def value_statement(c, group):
    return f"LTEXT {rc_quote(control_text(c))}, {c.id}, {position(c)}, SS_SUNKEN | SS_CENTERIMAGE"


def picture_statement(c, group):
    kind_style = "SS_ICON" if c.kind == "icon" else "SS_BITMAP"
    image = c.image if c.image is not None else '""'  # set at run time
    return f'CONTROL {image}, {c.id}, "Static", {kind_style}, {position(c)}'


def frame_statement(c, group):
    return f'CONTROL "", {c.id}, "Static", SS_BLACKFRAME, {position(c)}'


def edit_statement(c, group):
    kind_styles = ["ES_MULTILINE", "ES_WANTRETURN", "WS_VSCROLL"] if c.kind == "memo" else ["ES_AUTOHSCROLL"]
    extra = [EDIT_FLAGS[f] for f in sorted(c.flags) if f in EDIT_FLAGS]
    return f"EDITTEXT {c.id}, {position(c)}, {styles(*kind_styles, *extra, group)}"


def combo_statement(c, group):
    # The height of a combo box in a template is that of its drop-down list.
    x, y, w, _ = c.rect
    kind_style = "CBS_DROPDOWN" if "editable" in c.flags else "CBS_DROPDOWNLIST"
    return (f"COMBOBOX {c.id}, {x}, {y}, {w}, {COMBO_DROP_HEIGHT}, "
            f"{styles(kind_style, 'WS_VSCROLL | WS_TABSTOP', group)}")


def button_statement(c, group):
    keyword = {"default": "DEFPUSHBUTTON", "button": "PUSHBUTTON", "check": "AUTOCHECKBOX",
               "group": "GROUPBOX"}[c.kind]
    return with_styles(f"{keyword} {rc_quote(control_text(c))}, {c.id}, {position(c)}",
                       "" if c.kind == "group" else group)


def radio_statement(c, group):
    return with_styles(f"AUTORADIOBUTTON {rc_quote(control_text(c))}, {c.id}, {position(c)}",
                       "WS_GROUP | WS_TABSTOP" if group else "")


def common_control_statement(c, group):
    window_class, style = COMMON_CONTROLS[c.kind]
    return f'CONTROL {rc_quote(control_text(c))}, {c.id}, "{window_class}", {style}, {position(c)}'


STATEMENTS = {
    "label": label_statement, "text": value_statement, "icon": picture_statement,
    "bitmap": picture_statement, "frame": frame_statement, "edit": edit_statement,
    "memo": edit_statement, "combo": combo_statement, "button": button_statement,
    "default": button_statement, "check": button_statement, "group": button_statement,
    "radio": radio_statement, **{k: common_control_statement for k in COMMON_CONTROLS},
}


def mnemonics(dialog):
    letters = []
    for c in all_controls(dialog):
        match = re.search(r"&([^&])", control_text(c))
        if match:
            letters.append(match.group(1).upper())
    clashes = sorted(k for k, n in collections.Counter(letters).items() if n > 1)
    if clashes:
        raise DataError(f"dialog {dialog.id}: mnemonics used twice: {', '.join(clashes)}")
    return sorted(letters)


def dialog_lines(dialog):
    keys = mnemonics(dialog)
    summary = ("mnemonics " + " ".join(keys)) if keys else "no mnemonics"
    weight, charset = FONTS[dialog.font]
    name = dialog.caption or "(no caption)"
    lines = [
        f"// {dialog.id} {name}: {summary}",
        f"{dialog.id} DIALOGEX 0, 0, {dialog.width}, {dialog.height}",
        f"STYLE {DIALOG_STYLES[dialog.style]}",
    ]
    if dialog.caption:
        lines.append(f"CAPTION {rc_quote(dialog.caption)}")
    lines += [f'FONT 8, "MS Shell Dlg", {weight}, 0, 0x{charset:X}', "BEGIN"]
    previous = None
    for c in all_controls(dialog):
        # A run of option buttons is one group: it opens one and the control
        # after it opens the next.
        starts_group = (c.kind == "radio") != (previous == "radio")
        lines.append("    " + STATEMENTS[c.kind](c, "WS_GROUP" if starts_group else ""))
        previous = c.kind
    lines.append("END")
    return lines


def dialogs_fragment(dialogs):
    out = [
        "// Dialog templates, sorted by id. Written by tools/resset/resset.py from",
        "// dialogs.txt: edit the data there and run the tool again.",
        "#include <commctrl.h>",
        "",
    ]
    for d in sorted(dialogs, key=lambda d: d.id):
        out += dialog_lines(d) + [""]
    return "\n".join(out)


def strings_fragment(strings):
    out = [
        "// The string table in blocks of 16 ids, sorted by id. Written by",
        "// tools/resset/resset.py from dialogs.txt and strings/*.txt.",
        "",
    ]
    blocks = collections.defaultdict(list)
    for ident in sorted(strings):
        blocks[ident // 16].append(ident)
    for block, idents in sorted(blocks.items()):
        out += [f"// block {block + 1}: ids {block * 16} to {block * 16 + 15}",
                "STRINGTABLE", "BEGIN"]
        out += [f"    {i} {rc_quote(strings[i][0])}" for i in idents]
        out += ["END", ""]
    return "\n".join(out)


# ---------------------------------------------------------------------------

def build():
    strings = parse_strings(STRING_DATA)
    dialogs = parse_dialogs(DIALOG_DATA)
    seen = collections.Counter(d.id for d in dialogs)
    twice = sorted(i for i, n in seen.items() if n > 1)
    if twice:
        raise DataError(f"dialogs given twice: {twice}")
    collect_strings(dialogs, strings)
    resolve_ids(dialogs, strings)
    for d in dialogs:
        check_unique_ids(d)
        layout(d)
    fragments = {
        "dialogs.rc2": dialogs_fragment(dialogs),
        "strings.rc2": strings_fragment(strings),
    }
    return dialogs, strings, fragments


WINDOW_CLASSES = {
    "label": "STATIC", "text": "STATIC", "icon": "STATIC", "bitmap": "STATIC",
    "frame": "STATIC", "edit": "EDIT", "memo": "EDIT", "combo": "COMBOBOX",
    "button": "BUTTON", "default": "BUTTON", "check": "BUTTON", "radio": "BUTTON",
    "group": "BUTTON", **{k: v[0] for k, v in COMMON_CONTROLS.items()},
}


def stats(dialogs, strings):
    classes = collections.Counter()
    ids = set()
    for d in dialogs:
        for c in all_controls(d):
            classes[WINDOW_CLASSES[c.kind]] += 1
            ids.add(c.id)
    print("dialogs", len(dialogs), "controls", sum(classes.values()))
    for window_class, n in classes.most_common():
        print(f"  {window_class:18} {n}")
    print("distinct control ids", len(ids), "with a string", len(ids & set(strings)))
    print("captions with a string", sum(1 for d in dialogs if d.id in strings))
    print("strings", len(strings), "blocks", len({i // 16 for i in strings}))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    action = parser.add_mutually_exclusive_group(required=True)
    action.add_argument("--out", type=pathlib.Path)
    action.add_argument("--check", type=pathlib.Path)
    action.add_argument("--stats", action="store_true")
    args = parser.parse_args()
    try:
        dialogs, strings, fragments = build()
    except DataError as error:
        sys.exit(f"resset: {error}")
    if args.stats:
        stats(dialogs, strings)
        return
    if args.out:
        for name, text in fragments.items():
            (args.out / name).write_text(text, encoding="utf-8", newline="\n")
        return
    stale = [name for name, text in fragments.items()
             if (args.check / name).read_text(encoding="utf-8") != text]
    if stale:
        sys.exit(f"resset: {', '.join(stale)} in {args.check} differ from the data; "
                 f"run {pathlib.Path(__file__).name} --out {args.check}")


if __name__ == "__main__":
    main()
