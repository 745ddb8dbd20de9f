#!/usr/bin/env python3
"""Writes the accounting program's French string table (vizadu/res/strings.rc) and its id header
(vizadu/res/resource.h) from the three id tables (strings, commands, dialogs: tab-separated, header
line). Run once to start the files; they are edited by hand afterwards.

    tools/vizadu_res_gen.py <folder with strings.tsv, commands.tsv, dialogs.tsv> <vizadu/res folder>
"""
import csv
import re
import sys
import unicodedata
from pathlib import Path

PROGRAM = "vedrin32"

# Framework command ids the program's menus use, with their usual names.
STANDARD_COMMANDS = {
    57600: "ID_FILE_NEW", 57601: "ID_FILE_OPEN", 57602: "ID_FILE_CLOSE", 57603: "ID_FILE_SAVE",
    57604: "ID_FILE_SAVE_AS", 57606: "ID_FILE_PRINT_SETUP", 57607: "ID_FILE_PRINT",
    57616: "ID_FILE_MRU_FILE1", 57634: "ID_EDIT_COPY", 57635: "ID_EDIT_CUT", 57637: "ID_EDIT_PASTE",
    57643: "ID_EDIT_UNDO", 57649: "ID_WINDOW_ARRANGE", 57664: "ID_APP_ABOUT", 57665: "ID_APP_EXIT",
    57666: "ID_HELP_INDEX", 57668: "ID_HELP_USING", 57669: "ID_CONTEXT_HELP", 57670: "ID_HELP",
    57671: "ID_DEFAULT_HELP", 59393: "ID_VIEW_STATUS_BAR",
}
# Of those, the commands the window model answers itself: the resource compiler and the window model
# define them (platform/rc/styles.h), the header only names them.
FRAMEWORK_COMMANDS = {"ID_FILE_NEW", "ID_FILE_OPEN", "ID_FILE_CLOSE", "ID_FILE_PRINT", "ID_FILE_MRU_FILE1", "ID_HELP"}

# Strings other modules look up by meaning.
NAMED_STRINGS = [
    (2, "IDS_APP_TITLE", "window title of the program"),
    (32914, "IDS_WINDOW_LIST_TITLE", "title of the list of open windows"),
    (41200, "IDS_ERROR_FALLBACK", "text shown for an error number without text"),
    (56000, "IDS_DAY_FIRST", "Sunday; the other days follow"),
    (56007, "IDS_MONTH_FIRST", "January; the other months follow"),
    (56019, "IDS_LANGUAGE_CODE", "code of the resource set's own language"),
    (56020, "IDS_LANGUAGE_NAME_FIRST", "name and code of language 0 (French), then 1 and 2"),
    (56032, "IDS_LANGUAGE_TAG", "two-letter language tag of the resource set"),
    (57344, "IDS_APP_NAME", "application name"),
]

STOP_WORDS = {"de", "des", "du", "la", "le", "les", "l", "d", "et", "a", "un", "une", "pour", "en", "au",
              "aux", "sur", "par", "dans"}


def rows(folder, name):
    with open(Path(folder) / name, encoding="utf-8", newline="") as f:
        return [r for r in csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE) if r["program"] == PROGRAM]


def rc_text(text):
    """The census keeps \\n, \\t, \\r, \\" and \\\\ as escapes; any other backslash is a real one."""
    out, i = [], 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text) and text[i + 1] in 'ntr"\\':
            out.append(text[i:i + 2])
            i += 2
            continue
        out.append("\\\\" if c == "\\" else '""' if c == '"' else c)
        i += 1
    return '"' + "".join(out) + '"'


def words(text):
    text = unicodedata.normalize("NFKD", text).encode("ascii", "ignore").decode()
    return [w for w in re.split(r"[^A-Za-z0-9]+", text) if w]


def camel_to_snake(name):
    return "_".join(w.upper() for w in re.findall(r"[A-Z]+(?![a-z])|[A-Z]?[a-z0-9]+", name))


def caption_name(caption):
    kept = [w.upper() for w in words(caption.split("\\t")[0].replace("&", "")) if w.lower() not in STOP_WORDS]
    return "_".join(kept[:4])


def unique(names):
    """Names used twice get their id appended."""
    count = {}
    for _, n, _ in names:
        count[n] = count.get(n, 0) + 1
    return [(i, f"{n}_{i}" if count[n] > 1 else n, c) for i, n, c in names]


def command_names(commands):
    names = []
    for r in commands:
        ident = int(r["id"])
        if ident in STANDARD_COMMANDS:
            names.append((ident, STANDARD_COMMANDS[ident], r["menu_text"]))
        elif r["handler"].startswith("On"):
            names.append((ident, "ID_" + camel_to_snake(r["handler"][2:]), r["menu_text"] or r["handler"]))
        elif r["menu_text"] and caption_name(r["menu_text"]):
            names.append((ident, "ID_" + caption_name(r["menu_text"]), r["menu_text"]))
    return unique(names)


def dialog_names(dialogs):
    names = []
    for r in dialogs:
        ident, cls, caption = int(r["id"]), r["class"], r["caption"]
        if cls.startswith("C") and len(cls) > 1:
            base = re.sub(r"(Dlg|Dialog)$", "", cls[1:]) or cls[1:]
            names.append((ident, "IDD_" + camel_to_snake(base), caption or cls))
        elif caption and caption != "Dialog" and caption_name(caption):
            names.append((ident, "IDD_" + caption_name(caption), caption))
    return unique(names)


def comment(text):
    return text.replace("\\t", " ").replace("\\n", " ").replace("*/", "* /")[:70]


def write_header(path, commands, dialogs, strings):
    lines = [
        "// Resource ids of the accounting program: strings with a meaning of their own, commands and dialog",
        "// templates. Read by the resource compiler and by C++ code alike; ids without a name here are used",
        "// as plain numbers.",
        "#pragma once",
        "",
        "// Strings",
    ]
    known = {int(r["id"]) for r in strings}
    for ident, name, what in NAMED_STRINGS:
        assert ident in known, ident
        lines.append(f"#define {name:<40} {ident:<6} // {what}")
    lines += ["", "// Commands"]
    framework = [name for _, name, _ in command_names(commands) if name in FRAMEWORK_COMMANDS]
    if framework:
        lines += ["// The window model's own commands are defined with it and known to the resource compiler:",
                  "// " + ", ".join(framework) + "."]
    for ident, name, what in command_names(commands):
        if name in FRAMEWORK_COMMANDS:
            continue
        lines.append(f"#define {name:<40} {ident:<6} // {comment(what)}")
    lines += ["", "// Dialog templates"]
    for ident, name, what in dialog_names(dialogs):
        lines.append(f"#define {name:<40} {ident:<6} // {comment(what)}")
    Path(path).write_text("\n".join(lines) + "\n", encoding="utf-8")


def write_strings(path, strings):
    lines = [
        "// French string table of the accounting program, the texts the program shows and the Parts quote.",
        "// Started by tools/vizadu_res_gen.py; edited by hand from now on.",
        "",
        "STRINGTABLE",
        "BEGIN",
    ]
    for r in sorted(strings, key=lambda r: int(r["id"])):
        lines.append(f"    {int(r['id']):<6} {rc_text(r['text'])}")
    lines.append("END")
    Path(path).write_text("\n".join(lines) + "\n", encoding="utf-8")


def main():
    census, out = sys.argv[1], Path(sys.argv[2])
    strings = rows(census, "strings.tsv")
    write_strings(out / "strings.rc", strings)
    write_header(out / "resource.h", rows(census, "commands.tsv"), rows(census, "dialogs.tsv"), strings)


if __name__ == "__main__":
    main()
