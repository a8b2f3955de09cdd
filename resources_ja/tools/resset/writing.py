"""Writes the dialog templates and the string table as resource-script
fragments."""

import collections
import re

from model import COMBO_DROP_HEIGHT, DIALOG_STYLES, FONTS, TEXT_KINDS
from model import DataError, all_controls
from template_words import resource_lines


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
    # LTEXT without a style is SS_LEFT | WS_GROUP: every label opens a group.
    return f"LTEXT {rc_quote(control_text(c))}, {c.id}, {position(c)}"


def value_statement(c, group):
    return (f"LTEXT {rc_quote(control_text(c))}, {c.id}, {position(c)}, "
            f"{styles('SS_SUNKEN | SS_CENTERIMAGE', group)}")


def picture_statement(c, group):
    kind_style = "SS_ICON" if c.kind == "icon" else "SS_BITMAP"
    image = c.image if c.image is not None else '""'  # set at run time
    return f'CONTROL {image}, {c.id}, "Static", {styles(kind_style, group)}, {position(c)}'


def frame_statement(c, group):
    return f'CONTROL "", {c.id}, "Static", {styles("SS_BLACKFRAME", group)}, {position(c)}'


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
    return with_styles(f"{keyword} {rc_quote(control_text(c))}, {c.id}, {position(c)}", group)


def radio_statement(c, group):
    return with_styles(f"AUTORADIOBUTTON {rc_quote(control_text(c))}, {c.id}, {position(c)}",
                       "WS_GROUP | WS_TABSTOP" if group else "")


def common_control_statement(c, group):
    window_class, style = COMMON_CONTROLS[c.kind]
    return (f'CONTROL {rc_quote(control_text(c))}, {c.id}, "{window_class}", '
            f'{styles(style, group)}, {position(c)}')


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


def control_statements(dialog):
    statements = []
    previous = None
    for c in all_controls(dialog):
        # A run of option buttons is one group: it opens one and the control
        # after it opens the next.
        starts_group = (c.kind == "radio") != (previous == "radio")
        statements.append(STATEMENTS[c.kind](c, "WS_GROUP" if starts_group else ""))
        previous = c.kind
    return statements


def written_word_by_word(dialog):
    """Whether a control names a window class of its own, which windres
    would store in capitals: such a template is written word by word."""
    return any(c.kind in COMMON_CONTROLS for c in all_controls(dialog))


def dialogex_lines(dialog, statements):
    """The template as an ordinary DIALOGEX statement."""
    weight, charset = FONTS[dialog.font]
    lines = [
        f"{dialog.id} DIALOGEX 0, 0, {dialog.width}, {dialog.height}",
        f"STYLE {DIALOG_STYLES[dialog.style]}",
    ]
    if dialog.caption:
        lines.append(f"CAPTION {rc_quote(dialog.caption)}")
    lines += [f'FONT 8, "MS Shell Dlg", {weight}, 0, 0x{charset:X}', "BEGIN"]
    lines += ["    " + s for s in statements]
    lines.append("END")
    return lines


def dialog_lines(dialog):
    """The template as a DIALOGEX, or word by word where it must be."""
    keys = mnemonics(dialog)
    summary = ("mnemonics " + " ".join(keys)) if keys else "no mnemonics"
    name = dialog.caption or "(no caption)"
    heading = f"// {dialog.id} {name}: {summary}"
    statements = control_statements(dialog)
    if not written_word_by_word(dialog):
        return [heading] + dialogex_lines(dialog, statements)
    weight, charset = FONTS[dialog.font]
    header = (0, 0, dialog.width, dialog.height, DIALOG_STYLES[dialog.style], dialog.caption,
              (8, "MS Shell Dlg", weight, 0, charset))
    return [heading] + resource_lines(dialog.id, header, statements)


def dialogs_fragment(dialogs):
    out = [
        "// Dialog templates, sorted by id. Written by tools/resset/resset.py from",
        "// dialogs.txt: edit the data there and run the tool again.",
        "//",
        "// A template with a control of a window class of its own is written word by",
        "// word as resource type 5 (RT_DIALOG), since windres would store the class",
        "// name in capitals. Its first line holds version 1, 0xFFFF, help id, extended",
        "// style, style, control count, x, y, cx, cy, menu, class, caption, point size,",
        "// weight, italic and character set, typeface; each further line one control",
        "// under its DIALOGEX statement: help id, extended style, style, x, y, cx, cy,",
        "// id, class, text, extra bytes; a last 0 pads to the next 4-byte boundary.",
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
