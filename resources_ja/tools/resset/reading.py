"""Reads dialogs.txt and the string band files into the data model, and gives
every control its id."""

import collections
import re

from model import FLAGS, FONTS, KINDS, WELL_KNOWN_IDS, FIRST_FREE_ID
from model import Control, DataError, Dialog, Group, all_controls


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
