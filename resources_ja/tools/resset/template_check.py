#!/usr/bin/env python3
"""Checks the dialog templates that resset writes word by word against windres.

For each of them the same dialog is written as an ordinary DIALOGEX statement
and compiled by windres with the build's own options; its template is then
compared, field by field, with the one in the built library. The only
difference allowed is the case of a class name, which windres turns into
capitals. The first difference of each dialog is reported.

    template_check.py --dll ztres_ja.dll --work DIR -- WINDRES [OPTION...]
"""

import argparse
import pathlib
import subprocess
import sys

# The build runs the tool from the source tree; leave no byte-code there.
sys.dont_write_bytecode = True

from model import DataError
from resource_binary import FormatError, pe_resources, res_resources, template_fields
from resset import build
from writing import control_statements, dialogex_lines, written_word_by_word

RT_DIALOG = 5

# As the library's top-level script opens.
SCRIPT_HEAD = [
    "#pragma code_page(65001)",
    "#include <windows.h>",
    "#include <commctrl.h>",
    "",
    "LANGUAGE LANG_JAPANESE, SUBLANG_DEFAULT",
    "",
]


def dialogex_script(dialogs):
    lines = list(SCRIPT_HEAD)
    for d in dialogs:
        lines += dialogex_lines(d, control_statements(d)) + [""]
    return "\n".join(lines)


def compile_script(windres, script, work):
    work.mkdir(parents=True, exist_ok=True)
    source, compiled = work / "dialogex.rc", work / "dialogex.res"
    source.write_text(script, encoding="utf-8", newline="\n")
    if subprocess.run(windres + ["-O", "res", "-i", str(source), "-o", str(compiled)]).returncode:
        sys.exit(f"template_check: windres could not compile {source}")
    return res_resources(compiled.read_bytes())


# The classes that a template may name by ordinal; windres writes any other
# class name in capitals, which is the one difference the words may make.
PREDEFINED_CLASSES = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"}


def same_value(name, written, compiled):
    if (name == "class" and isinstance(written, str) and isinstance(compiled, str)
            and compiled not in PREDEFINED_CLASSES):
        return written.upper() == compiled.upper()
    return type(written) is type(compiled) and written == compiled


def show(value):
    if isinstance(value, str):
        return '"' + value + '"'
    if value is None:
        return "none"
    if isinstance(value, bytes):
        return f"{len(value)} bytes" + (f" ({value[:8].hex()}...)" if value else "")
    return repr(value)


def where(index, ids):
    """The control as the message names it: by id, and by place where the id
    is not unique (IDC_STATIC) or not known."""
    if index is None:
        return ""
    if index >= len(ids):
        return f", item {index + 1}"
    if ids.count(ids[index]) > 1:
        return f", control {ids[index]} (item {index + 1})"
    return f", control {ids[index]}"


def first_difference(dialog_id, written, compiled):
    """None, or a line naming the dialog, the control and the field."""
    ours, theirs = list(template_fields(written)), list(template_fields(compiled))
    ids = [value for index, name, value in theirs if name == "id"]
    for (index, name, mine), (_, other_name, other) in zip(ours, theirs):
        if name != other_name:
            return (f"dialog {dialog_id}{where(index, ids)}: {name} {show(mine)} in the words "
                    f"where windres has {other_name} {show(other)}")
        if not same_value(name, mine, other):
            return (f"dialog {dialog_id}{where(index, ids)}: {name} {show(mine)} "
                    f"in the words, {show(other)} from windres")
    return None


def find_dialog(resources, dialog_id):
    """The template and language of a dialog, and whether it is there once."""
    found = [(lang, data) for (rtype, name, lang), data in resources.items()
             if rtype == RT_DIALOG and name == dialog_id]
    return found[0] if len(found) == 1 else (None, None)


def check(dialogs, library, compiled):
    problems = []
    for d in dialogs:
        lang, written = find_dialog(library, d.id)
        windres_lang, from_windres = find_dialog(compiled, d.id)
        if written is None or from_windres is None:
            problems.append(f"dialog {d.id}: not found once in "
                            + ("the library" if written is None else "windres's output"))
        elif lang != windres_lang:
            problems.append(f"dialog {d.id}: language {lang} in the library, {windres_lang} from windres")
        else:
            problem = first_difference(d.id, written, from_windres)
            if problem:
                problems.append(problem)
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dll", type=pathlib.Path, required=True)
    parser.add_argument("--work", type=pathlib.Path, required=True)
    parser.add_argument("windres", nargs=argparse.REMAINDER,
                        help="after --: the windres command with the build's options")
    args = parser.parse_args()
    windres = args.windres[1:] if args.windres[:1] == ["--"] else args.windres
    if not windres:
        parser.error("no windres command given")
    try:
        dialogs = sorted((d for d in build()[0] if written_word_by_word(d)), key=lambda d: d.id)
        library = pe_resources(args.dll.read_bytes())
    except (DataError, FormatError) as error:
        sys.exit(f"template_check: {error}")
    compiled = compile_script(windres, dialogex_script(dialogs), args.work)
    problems = check(dialogs, library, compiled)
    if problems:
        sys.exit(f"template_check: {len(problems)} of {len(dialogs)} templates written word by word "
                 "differ from windres's (the first difference of each):\n  " + "\n  ".join(problems))
    print(f"template_check: {len(dialogs)} templates written word by word match windres's")


if __name__ == "__main__":
    main()
