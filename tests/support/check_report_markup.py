#!/usr/bin/python3
"""Checks that every section of the reports the tests wrote closes what it opens.

The tests keep a copy of each report (~vextout.htm) they leave in their folders in one folder (see
TempDir.cpp); this reads them all. A section runs from its anchor line (<a name="...">) to the next
one: the view shows it as a part of its own and a reader may save or copy it alone, so a table, a
row, a cell, a heading or a <center> left open spills over into whatever follows. The markup is
read by html5lib's tokenizer, the one a browser's parser follows, so that comments, attributes and
text that only looks like a tag are read as a browser reads them.

Usage: check_report_markup.py FOLDER checks; exit 0 when every section is well formed, 1 when any
is not (each one named with its file, first lines and what is wrong), 77 when html5lib is missing.
check_report_markup.py --reset FOLDER empties the folder (made when missing) before the tests."""

import collections
import os
import re
import shutil
import sys

# The elements a section must close itself: those whose end the report's readers rely on. Others
# (<p>, <b>, <br>) close themselves or do no harm when left open.
TRACKED = {"table", "tr", "td", "th", "caption", "center",
           "h1", "h2", "h3", "h4", "h5", "h6"}
SECTION_START = re.compile(r"^<a name=\"", re.MULTILINE)


def problems_of(section, HTMLTokenizer, tokenTypes):
    """What is wrong with one section's markup, in the order it is met."""
    found = []
    open_elements = []
    for token in HTMLTokenizer(section):
        kind = token["type"]
        if kind not in (tokenTypes["StartTag"], tokenTypes["EndTag"]):
            continue
        name = token["name"].lower()
        if name not in TRACKED:
            continue
        if kind == tokenTypes["StartTag"]:
            if not token.get("selfClosing"):
                open_elements.append(name)
            continue
        if open_elements and open_elements[-1] == name:
            open_elements.pop()
        elif name in open_elements:
            unclosed = open_elements[open_elements.index(name) + 1:]
            found.append("</%s> while %s is open" % (name, ", ".join("<%s>" % e for e in unclosed)))
            del open_elements[open_elements.index(name):]
        else:
            found.append("</%s> without its <%s>" % (name, name))
    if open_elements:
        found.append("left open: " + ", ".join("<%s>" % e for e in open_elements))
    return found


def sections_of(text):
    starts = [m.start() for m in SECTION_START.finditer(text)]
    for i, start in enumerate(starts):
        end = starts[i + 1] if i + 1 < len(starts) else len(text)
        yield text[start:end]


def main(folder):
    try:
        from html5lib._tokenizer import HTMLTokenizer
        from html5lib.constants import tokenTypes
    except ImportError:
        print("html5lib is missing (Debian package python3-html5lib): report markup not checked")
        return 77
    if not os.path.isdir(folder):
        print("no reports were kept in " + folder)
        return 0
    files = sorted(f for f in os.listdir(folder) if f.endswith(".htm"))
    failures = 0
    sections = 0
    for name in files:
        with open(os.path.join(folder, name), "rb") as f:
            # The report is 8-bit text passed through unchanged; Latin-1 reads every byte.
            text = f.read().decode("latin-1")
        for section in sections_of(text):
            sections += 1
            found = problems_of(section, HTMLTokenizer, tokenTypes)
            if found:
                failures += 1
                first = section.split("\n", 2)
                print("%s: %s" % (name, " | ".join(line.strip() for line in first[:2])))
                for problem, times in collections.Counter(found).items():
                    print("    %s%s" % (problem, " (%d times)" % times if times > 1 else ""))
    print("%d sections of %d reports checked, %d not well formed" % (sections, len(files), failures))
    return 1 if failures else 0


def reset(folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return 0


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--reset":
        sys.exit(reset(sys.argv[2]))
    sys.exit(main(sys.argv[1]))
