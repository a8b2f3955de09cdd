#!/usr/bin/env python3
"""Writes the dialog and string-table fragments of ztres_ja from plain-text data.

The dialogs are described row by row in dialogs.txt and laid out by the tool,
so that nobody places 2,600 controls by hand; control ids that need no fixed number
are given one from their symbolic name. The string table is gathered from the
texts named in dialogs.txt (captions and control texts under their ids) and
the band files in strings/.

    resset.py --out DIR     write dialogs.rc2 and strings.rc2 into DIR
    resset.py --check DIR   fail unless the fragments in DIR are up to date
    resset.py --stats       print the totals that the resource test checks

The output depends on the data only: same data, same bytes. The work is split
into model.py (the dialog data), reading.py, layout.py and writing.py.
"""

import argparse
import collections
import pathlib
import sys

# The build runs the tool from the source tree; leave no byte-code there.
sys.dont_write_bytecode = True

from layout import layout
from model import DataError, all_controls
from reading import check_unique_ids, collect_strings, parse_dialogs, parse_strings, resolve_ids
from writing import COMMON_CONTROLS, dialogs_fragment, strings_fragment

HERE = pathlib.Path(__file__).resolve().parent
DIALOG_DATA = HERE / "dialogs.txt"
STRING_DATA = sorted((HERE / "strings").glob("*.txt"))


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
