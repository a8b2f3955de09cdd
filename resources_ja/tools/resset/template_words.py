"""Extended dialog templates (DLGTEMPLATEEX) written out word by word.

windres stores the window class of a CONTROL statement in capitals
("SYSLISTVIEW32"), whatever the script says. A dialog with such a class is
therefore written as the words of a user-defined resource of type 5, which is
RT_DIALOG: the same bytes windres would store for the DIALOGEX, with the class
names spelt as given. Each control keeps its DIALOGEX statement as a comment
above its record, so that the words stay reviewable; the styles that windres
adds to each kind of statement are added here likewise.
"""

import re

from model import DataError

RT_DIALOG = 5

# The style names the statements use, with their values.
STYLE_VALUES = {
    "WS_POPUP": 0x80000000, "WS_CHILD": 0x40000000, "WS_VISIBLE": 0x10000000,
    "WS_DISABLED": 0x08000000, "WS_CAPTION": 0x00C00000, "WS_BORDER": 0x00800000,
    "WS_VSCROLL": 0x00200000, "WS_SYSMENU": 0x00080000, "WS_THICKFRAME": 0x00040000,
    "WS_GROUP": 0x00020000, "WS_TABSTOP": 0x00010000,
    "DS_FIXEDSYS": 0x0008, "DS_SETFONT": 0x0040, "DS_MODALFRAME": 0x0080, "DS_CONTROL": 0x0400,
    "SS_LEFT": 0x0000, "SS_ICON": 0x0003, "SS_BLACKFRAME": 0x0007, "SS_BITMAP": 0x000E,
    "SS_CENTERIMAGE": 0x0200, "SS_SUNKEN": 0x1000,
    "ES_LEFT": 0x0000, "ES_MULTILINE": 0x0004, "ES_AUTOHSCROLL": 0x0080, "ES_READONLY": 0x0800,
    "ES_WANTRETURN": 0x1000, "ES_NUMBER": 0x2000,
    "CBS_SIMPLE": 0x0001, "CBS_DROPDOWN": 0x0002, "CBS_DROPDOWNLIST": 0x0003,
    "BS_PUSHBUTTON": 0x0000, "BS_DEFPUSHBUTTON": 0x0001, "BS_AUTOCHECKBOX": 0x0003,
    "BS_GROUPBOX": 0x0007, "BS_AUTORADIOBUTTON": 0x0009,
    "LVS_REPORT": 0x0001, "LVS_SHOWSELALWAYS": 0x0008,
    "TVS_HASBUTTONS": 0x0001, "TVS_HASLINES": 0x0002, "TVS_LINESATROOT": 0x0004,
    "TVS_SHOWSELALWAYS": 0x0020,
    "UDS_SETBUDDYINT": 0x0002, "UDS_ALIGNRIGHT": 0x0004, "UDS_AUTOBUDDY": 0x0010,
    "UDS_ARROWKEYS": 0x0020,
    "TBS_BOTH": 0x0008, "TBS_NOTICKS": 0x0010,
}

# The predefined classes, which a template names by ordinal.
CLASS_ORDINALS = {"BUTTON": 0x80, "EDIT": 0x81, "STATIC": 0x82, "LISTBOX": 0x83,
                  "SCROLLBAR": 0x84, "COMBOBOX": 0x85}

# What windres makes of each statement, as read off its output: the class, the
# style it stores when the statement gives none, and the style it adds to one
# that is given.
STATEMENT_RULES = {
    "LTEXT": ("STATIC", "SS_LEFT | WS_GROUP", "SS_LEFT"),
    "EDITTEXT": ("EDIT", "ES_LEFT | WS_BORDER | WS_TABSTOP", "ES_LEFT | WS_BORDER | WS_TABSTOP"),
    "COMBOBOX": ("COMBOBOX", "CBS_SIMPLE | WS_TABSTOP", ""),
    "PUSHBUTTON": ("BUTTON", "BS_PUSHBUTTON | WS_TABSTOP", "BS_PUSHBUTTON | WS_TABSTOP"),
    "DEFPUSHBUTTON": ("BUTTON", "BS_DEFPUSHBUTTON | WS_TABSTOP", "BS_DEFPUSHBUTTON | WS_TABSTOP"),
    "AUTOCHECKBOX": ("BUTTON", "BS_AUTOCHECKBOX | WS_TABSTOP", "BS_AUTOCHECKBOX | WS_TABSTOP"),
    "AUTORADIOBUTTON": ("BUTTON", "BS_AUTORADIOBUTTON | WS_TABSTOP", "BS_AUTORADIOBUTTON"),
    "GROUPBOX": ("BUTTON", "BS_GROUPBOX", "BS_GROUPBOX"),
}
# Statements with a text before the id.
TEXT_STATEMENTS = {"LTEXT", "PUSHBUTTON", "DEFPUSHBUTTON", "AUTOCHECKBOX", "AUTORADIOBUTTON",
                   "GROUPBOX", "CONTROL"}
ALWAYS = STYLE_VALUES["WS_CHILD"] | STYLE_VALUES["WS_VISIBLE"]

# One argument of a statement: a quoted text (commas inside it included) or
# whatever stands before the next comma.
ARGUMENT = re.compile(r'\s*("(?:[^"]|"")*"|[^,]+)\s*(?:,|$)')


def style_value(expression):
    value = 0
    for name in (n.strip() for n in expression.split("|")):
        if not name:
            continue
        if name not in STYLE_VALUES:
            raise DataError(f"no value known for the style {name}")
        value |= STYLE_VALUES[name]
    return value


def unquote(text):
    return text[1:-1].replace('""', '"')


# The words of a record are kept as (script text, bytes) pairs, so that the
# padding to the next record can be counted.

def word(value):
    return (str(value), 2)


def dword(value):
    return (f"0x{value & 0xFFFFFFFF:08X}L", 4)


def wide_text(text):
    """A NUL-terminated UTF-16 text as a wide string of the script; windres
    does not convert the characters of user data from UTF-8, so those outside
    ASCII are written as escapes (four digits, which is all windres reads)."""
    out = []
    for ch in text:
        if ch == '"':
            out.append('""')
        elif ch == "\\" or not " " <= ch <= "~":
            if ord(ch) > 0xFFFF:
                raise DataError(f"no character beyond the basic plane in a template: {text!r}")
            out.append(f"\\x{ord(ch):04x}")
        else:
            out.append(ch)
    return ('L"' + "".join(out) + '\\0"', 2 * (len(text) + 1))


def name_or_ordinal(value):
    """A quoted text, or a number written as an ordinal (0xFFFF and the number);
    an empty text is the single NUL."""
    if not value.startswith('"'):
        return [word("0xFFFF"), word(int(value))]
    text = unquote(value)
    return [wide_text(text) if text else word(0)]


def control_words(statement):
    """The words of one DLGITEMTEMPLATEEX, from its DIALOGEX statement."""
    keyword, _, rest = statement.partition(" ")
    args = [a.strip() for a in ARGUMENT.findall(rest)]
    text = args.pop(0) if keyword in TEXT_STATEMENTS else '""'
    ident = int(args.pop(0))
    if keyword == "CONTROL":
        window_class, style = unquote(args[0]), ALWAYS | style_value(args[1])
        rect = args[2:6]
    else:
        window_class, default_style, base_style = STATEMENT_RULES[keyword]
        rect = args[:4]
        given = args[4] if len(args) > 4 else None
        style = ALWAYS | (style_value(base_style) | style_value(given) if given is not None
                          else style_value(default_style))
    if keyword != "CONTROL":
        class_words = [word("0xFFFF"), word(f"0x{CLASS_ORDINALS[window_class]:04X}")]
    elif window_class.upper() in CLASS_ORDINALS:
        class_words = [wide_text(window_class.upper())]  # as windres stores a predefined name
    else:
        class_words = [wide_text(window_class)]
    return ([dword(0), dword(0), dword(style)] + [word(int(n)) for n in rect] + [dword(ident)]
            + class_words + name_or_ordinal(text) + [word(0)])


def header_words(header, count):
    """The words of the DLGTEMPLATEEX header, font included."""
    x, y, width, height, style, caption, font = header
    point_size, typeface, weight, italic, charset = font
    dialog_style = style_value(style) | STYLE_VALUES["DS_SETFONT"]
    if caption:
        dialog_style |= STYLE_VALUES["WS_CAPTION"]
    return ([word("0x0001"), word("0xFFFF"), dword(0), dword(0), dword(dialog_style), word(count)]
            + [word(n) for n in (x, y, width, height)] + [word(0), word(0)]
            + [wide_text(caption) if caption else word(0)]
            + [word(point_size), word(weight), word(f"0x{charset << 8 | italic:04X}"),
               wide_text(typeface)])


def resource_lines(dialog_id, header, statements):
    """The resource: a header record and then one record a control, each
    control on a 4-byte boundary as the format asks."""
    x, y, width, height, style, caption, font = header
    point_size, typeface, weight, italic, charset = font
    caption_comment = f', CAPTION "{caption}"' if caption else ""
    records = [(f"{x}, {y}, {width}, {height}, {style}{caption_comment}, "
                f'FONT {point_size}, "{typeface}", {weight}, {italic}, 0x{charset:X}',
                header_words(header, len(statements)))]
    records += [(s, control_words(s)) for s in statements]
    lines = [f"{dialog_id} {RT_DIALOG}", "BEGIN"]
    at = 0
    for number, (comment, words) in enumerate(records):
        at += sum(size for _, size in words)
        last = number == len(records) - 1
        if not last and at % 4:
            words.append(word(0))  # the next control starts on a 4-byte boundary
            at += 2
        text = ", ".join(literal for literal, _ in words)
        lines += [f"    // {comment}", f"    {text}" + ("" if last else ",")]
    lines.append("END")
    return lines
