#!/usr/bin/env python3
"""Checks the include rules that keep the layers apart (docs/architecture.md, "Guardrails").

  1. Nothing below src/ui/ includes a ui/ header: only src/ui/ and src/app/ may.
  2. Outside src/ui/, src/app/ and src/platform/qt/ the code uses QtCore alone: no header of
     another Qt module (<QtGui/...>, <QtWidgets>, <QImage>, <QWidget>, <qpainter.h>, ...).
  3. The links and readers never include a stand-in server: no file under src/mcad/ or src/ecad/
     includes platform/cad_standin/ or a server's own header (platform/solidworks/sw_standin.h,
     platform/standin_session.h, ...).

Prints one line per finding (file:line: the include, and why) and exits 1 when there is any.
Usage: tools/check_layering.py [FILE...]   (no files: every tracked .cpp/.h under src/; files
       outside src/ are passed over)

Which class header belongs to which Qt module is read from the installed Qt headers (the
folder `qtpaths6 --query QT_INSTALL_HEADERS` names, or $QT6_INCLUDE_DIR), so a class added in a
later Qt is known without a list kept by hand. Without those headers the check stops with an
error rather than passing unseen.
"""

import glob
import os
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

# Folders that may use widgets and paint (and, for ui and app, include ui/).
GUI_FOLDERS = ("src/ui/", "src/app/", "src/platform/qt/")
UI_FOLDERS = ("src/ui/", "src/app/")
NO_STANDIN_FOLDERS = ("src/mcad/", "src/ecad/")
ALLOWED_QT_MODULES = {"QtCore"}


def qt_include_dir():
    configured = os.environ.get("QT6_INCLUDE_DIR")
    if configured:
        return configured
    try:
        out = subprocess.run(["qtpaths6", "--query", "QT_INSTALL_HEADERS"], capture_output=True,
                             text=True, check=True).stdout.strip()
        if out and os.path.isdir(os.path.join(out, "QtCore")):
            return out
    except (OSError, subprocess.CalledProcessError):
        pass
    found = sorted(glob.glob("/usr/include/*/qt6/QtCore")) + sorted(glob.glob("/usr/include/qt6/QtCore"))
    return os.path.dirname(found[0]) if found else None


def qt_header_modules(include_dir):
    """Maps every header name a Qt module installs (QImage, qimage.h, QtGui/QImage) to it."""
    modules = {}
    for module in sorted(os.listdir(include_dir)):
        folder = os.path.join(include_dir, module)
        if not module.startswith("Qt") or not os.path.isdir(folder):
            continue
        modules[module] = module
        for name in os.listdir(folder):
            if os.path.isfile(os.path.join(folder, name)):
                modules.setdefault(name, module)
    return modules


def qt_module_of(path, modules):
    """The Qt module an include names, or None when it is no Qt header."""
    head = path.split("/", 1)[0]
    if "/" in path and head.startswith("Qt"):
        return head if head in modules else None
    return modules.get(path)


ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def is_standin_header(path):
    """The stand-in servers' shared folder, or one server's own header (sw_standin.h, ...)."""
    name = path.rsplit("/", 1)[-1]
    return "cad_standin/" in path or re.search(r"(^|_)standin(_|\.)", name) is not None


def tracked_sources():
    out = subprocess.run(["git", "ls-files", "--", "src/*.cpp", "src/*.h"], cwd=ROOT,
                         capture_output=True, text=True, check=True).stdout
    return [os.path.join(ROOT, line) for line in out.splitlines() if line]


def findings_in(path, modules):
    rel = os.path.relpath(os.path.abspath(path), ROOT).replace(os.sep, "/")
    in_gui = rel.startswith(GUI_FOLDERS)
    in_ui = rel.startswith(UI_FOLDERS)
    below_links = rel.startswith(NO_STANDIN_FOLDERS)
    with open(path, encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            bracket, included = match.groups()
            shown = f"<{included}>" if bracket == "<" else f'"{included}"'
            # Paths relative to the file or to the repository name the same folders.
            plain = re.sub(r"^(\.\./)+", "", included)
            plain = plain[len("src/"):] if plain.startswith("src/") else plain
            if not in_ui and plain.startswith("ui/"):
                yield (f"{rel}:{number}: {shown}: a window header below src/ui/; reach the form "
                       f"through a sink interface the form implements")
            if below_links and is_standin_header(plain):
                yield (f"{rel}:{number}: {shown}: links and readers must not include the stand-in "
                       f"servers; take what they share from a header of src/platform/ outside "
                       f"platform/cad_standin/")
            if not in_gui and bracket == "<":
                module = qt_module_of(included, modules)
                if module and module not in ALLOWED_QT_MODULES:
                    yield (f"{rel}:{number}: {shown}: {module} outside src/ui/, src/app/ and "
                           f"src/platform/qt/, which alone may go beyond QtCore")


def main(argv):
    include_dir = qt_include_dir()
    if not include_dir or not os.path.isdir(os.path.join(include_dir, "QtGui")):
        print("check_layering: Qt 6 headers not found (install qt6-base-dev or set "
              "QT6_INCLUDE_DIR)", file=sys.stderr)
        return 2
    modules = qt_header_modules(include_dir)
    files = [f for f in (argv[1:] or tracked_sources())
             if os.path.relpath(os.path.abspath(f), ROOT).replace(os.sep, "/").startswith("src/")]
    count = 0
    for path in files:
        for finding in findings_in(path, modules):
            print(finding)
            count += 1
    if count:
        print(f"check_layering: {count} forbidden include(s) in {len(files)} file(s)")
        return 1
    # Files outside src/ are passed over: the rules are the program's layers, and the tests and
    # benchmarks may use every layer.
    print(f"check_layering: {len(files)} file(s) under src/, layering holds")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
