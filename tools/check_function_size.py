#!/usr/bin/env python3
"""Checks that no function under src/ grows too long or takes too many parameters.

A function whose body spans more than MAX_LINES lines (from its opening to its closing brace) or
that takes more than MAX_PARAMS parameters is a finding, unless it stands in EXCEPTIONS below
with its reason. Long routines are split into named steps; many parameters become a value.

Prints one line per finding (file:line: name, lines, parameters) and exits 1 when there is any.
Usage: tools/check_function_size.py [FILE...]   (no files: every tracked .cpp/.h under src/;
       files outside src/ are passed over)

The scanner is sound for brace matching: comments, string literals (with encoding prefixes),
raw strings, character literals (u' ', '\\'') and digit separators (1'000) are removed before
braces and parentheses are counted, so a brace in a text or a comment never opens a body.
"""

import os
import re
import subprocess
import sys

MAX_LINES = 150
MAX_PARAMS = 12

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))

# Name (as printed) -> reason. A function named here may take more parameters than the limit
# (never more lines); say why its signature must stay.
EXCEPTIONS = {
    # The program's named entry points: their callers pass these arguments one by one, so the
    # signature stays as the links' contract and the export driver call it.
    "cls_SW::CreatePlate": "a fixed contract (board and elements, 15 arguments)",
    "cls_AI::CreatePlate": "a fixed contract (board and elements, 15 arguments)",
    "cls_SW::CreateMonolith": "a fixed contract (19 arguments)",
    "cls_AI::CreateMonolith": "a fixed contract (19 arguments)",
    "cls_SW::CreateUpdateAssembly": "a fixed contract (16 arguments)",
    "cls_AI::CreateUpdateAssembly": "a fixed contract (17 arguments)",
    "cls_SW::AttrsAdd": "a fixed contract (24 arguments)",
    "cls_CA::AttrsAdd": "a fixed contract (19 arguments)",
    "cls_SW::CutClearances": "a fixed contract (16 arguments)",
    "cls_AI::CutClearances": "a fixed contract (15 arguments)",
    "cls_SW::ExtrudeSimpleFeature": "a fixed contract (13 arguments)",
    "cls_SW::InsertComponents": "a fixed contract (14 arguments)",
    "AddPad": "a fixed contract: the pad builder every reader calls (21 arguments)",
    "AddArcToEntity": "a fixed contract (13 arguments)",
    # Not a fixed contract: the item's BoundRect spelled out over its nine fields and four results,
    # for the slot outline's points that are no item; to take a value in its place.
    "clsEntity::BoundRectOf": "BoundRect over an item's fields (13 arguments); to take a value",
    "RectCorners": "a fixed contract: four corners returned through eight arguments",
    "RotatedRectCorners": "a fixed contract: four corners returned through eight "
                          "arguments",
    "ArcExtentsInFrame": "a fixed contract: the extents returned through arguments",
    "WriteIdfLayerOutlines": "a fixed contract (13 arguments)",
    "PCRead::OutlineComponent": "a fixed contract: the outline's extents, drawings and "
                                "circle returned through arguments (14 arguments)",
    # The stand-ins mirror the automation calls the links make, argument for argument.
    "SwDocument::FeatureCut": "a stand-in member mirroring the program's automation call "
                              "(20 arguments)",
    "SwDocument::FeatureExtrusion": "a stand-in member mirroring the program's automation call "
                                    "(20 arguments)",
    "SwDocument::CreateSketchSlot": "a stand-in member mirroring the program's automation call "
                                    "(14 arguments)",
}

# Being split into named steps right now in other branches; remove each when its split lands.
# A function named here is passed over whatever its length and parameters.
BEING_SPLIT = {}

KEYWORDS = {"if", "for", "while", "switch", "catch", "return", "sizeof", "alignof", "decltype",
            "alignas", "noexcept", "static_assert", "requires", "throw", "new", "delete",
            "__attribute__", "co_return", "co_await", "co_yield"}
SCOPE_WORDS = re.compile(r"\b(namespace|class|struct|union|enum)\b")
IDENT = re.compile(r"[A-Za-z_]\w*")
STRING_PREFIXES = {"u8", "u", "U", "L"}


def strip(text):
    """The text with comments, literals and preprocessor lines blanked; newlines are kept."""
    out = []
    i, n = 0, len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if c == "\n":
            out.append(c)
            i += 1
            at_line_start = True
            continue
        if at_line_start and c in " \t":
            out.append(c)
            i += 1
            continue
        if at_line_start and c == "#":
            # A directive runs to the end of its line, with its continuations.
            j = i
            while j < n:
                k = text.find("\n", j)
                if k < 0:
                    k = n
                if k > j and text[k - 1] == "\\":
                    out.append("\n")
                    j = k + 1
                    continue
                j = k
                break
            i = j
            continue
        at_line_start = False
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
            continue
        if text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j) + " ")
            i = j
            continue
        if c.isdigit():
            # A number with its digit separators (1'000), exponents and suffixes.
            m = re.match(r"[0-9](?:[eEpP][+-]|'[0-9A-Za-z_]|[0-9A-Za-z_.])*", text[i:])
            out.append("0")
            i += m.end()
            continue
        if c.isalpha() or c == "_":
            m = IDENT.match(text, i)
            word = m.group(0)
            j = m.end()
            if j < n and text[j] == '"' and word.endswith("R") and word[:-1] in STRING_PREFIXES | {""}:
                i = skip_raw(text, j, out)
                continue
            if j < n and text[j] in "\"'" and word in STRING_PREFIXES:
                i = skip_quoted(text, j, out)
                continue
            out.append(word)
            i = j
            continue
        if c in "\"'":
            i = skip_quoted(text, i, out)
            continue
        out.append(c)
        i += 1
    return "".join(out)


def skip_quoted(text, i, out):
    quote = text[i]
    j = i + 1
    n = len(text)
    while j < n and text[j] != quote and text[j] != "\n":
        j += 2 if text[j] == "\\" else 1
    out.append(quote + quote)
    return j + 1


def skip_raw(text, i, out):
    m = re.match(r'"([^()\\\s]{0,16})\(', text[i:])
    if not m:
        return skip_quoted(text, i, out)
    end = ")" + m.group(1) + '"'
    j = text.find(end, i + m.end())
    j = len(text) if j < 0 else j + len(end)
    out.append('""' + "\n" * text.count("\n", i, j))
    return j


def declarator(header):
    """(name, parameter count, offset of the name) of a function header, or None."""
    depth_angle = 0
    depth_square = 0
    i = 0
    n = len(header)
    while i < n:
        ch = header[i]
        if ch == "[":
            depth_square += 1
        elif ch == "]":
            depth_square -= 1
        elif ch == "<" and depth_square == 0 and not header.startswith("<<", i):
            before = header[:i].rstrip()
            if before.endswith("operator"):
                pass
            elif re.search(r"[\w>:]$", before):
                depth_angle += 1
        elif ch == ">" and depth_angle > 0 and not header[:i].rstrip().endswith("operator"):
            if not header.startswith("->", i - 1):
                depth_angle -= 1
        elif ch == "(" and depth_angle == 0 and depth_square == 0:
            close = matching(header, i)
            before = header[:i].rstrip()
            m = re.search(r"(operator\s*(?:\(\)|[^\s\w(]+|\s\w[\w\s:<>*&]*)|~?[A-Za-z_][\w]*"
                          r"(?:\s*<[^()]*>)?(?:\s*::\s*~?[A-Za-z_]\w*(?:\s*<[^()]*>)?)*)$", before)
            if m:
                name = re.sub(r"\s+", "", m.group(1))
                last = re.split(r"::", name)[-1]
                if last not in KEYWORDS:
                    return name, count_params(header[i + 1:close]), m.start(1), close
            i = close
        i += 1
    return None


def matching(text, i):
    depth = 0
    for j in range(i, len(text)):
        if text[j] == "(":
            depth += 1
        elif text[j] == ")":
            depth -= 1
            if depth == 0:
                return j
    return len(text) - 1


def count_params(inner):
    if inner.strip() in ("", "void"):
        return 0
    depth = 0
    count = 1
    prev = ""
    for k, ch in enumerate(inner):
        if ch in "([{":
            depth += 1
        elif ch in ")]}":
            depth -= 1
        elif ch == "<" and re.search(r"[\w:]\s*$", inner[:k]) and not inner.startswith("<<", k) \
                and prev != "<":
            depth += 1
        elif ch == ">" and depth > 0 and prev != "-":
            depth -= 1
        elif ch == "," and depth == 0:
            count += 1
        prev = ch
    return count


class Frame:
    def __init__(self, kind, name=None, line=0, params=0, init_list=False):
        self.kind = kind  # scope, func, block, init
        self.name = name
        self.line = line
        self.params = params
        self.init_list = init_list


def scan(text):
    """Every function definition: (name, line of its name, lines of its body, parameters)."""
    code = strip(text)
    found = []
    stack = []
    last = 0  # start of the current header: after the last ; { } or access label
    line = 1
    pending = None  # a constructor whose initializer list is being read: (name, line, params)
    line_at = [0]
    for k, ch in enumerate(code):
        if ch == "\n":
            line_at.append(k + 1)
    import bisect

    def line_of(offset):
        return bisect.bisect_right(line_at, offset)

    for i, ch in enumerate(code):
        if ch not in "{};":
            continue
        if ch == "{":
            in_func = any(f.kind == "func" for f in stack)
            if in_func:
                stack.append(Frame("block"))
                last = i + 1
                continue
            header = code[last:i]
            header = re.sub(r"^\s*(public|private|protected)\s*:", "", header).strip()
            if pending is not None:
                # Inside a constructor's initializer list: a brace after a member's name
                # initializes it; any other brace opens the body.
                if after_name(code, i):
                    stack.append(Frame("init"))
                    continue
                name, name_line, params = pending
                pending = None
                stack.append(Frame("func", name, line_of(i), params))
                last = i + 1
                continue
            # A brace inside parentheses or after "=" at this level initializes a variable.
            initializer = header.count("(") > header.count(")") or re.search(
                r"(?<![=!<>])=(?!=)", re.sub(r"operator\s*\S+\s*\(", "", header.split("(")[0]))
            decl = declarator(header) if "(" in header and not initializer else None
            if SCOPE_WORDS.search(header.split("(")[0]) and not decl:
                m = re.search(r"\b(?:class|struct|union)\s+(?:\[\[.*?\]\]\s*)?"
                              r"([A-Za-z_]\w*)[^;]*$", header)
                stack.append(Frame("scope", m.group(1) if m else None))
            elif decl:
                name, params, _, close = decl
                after = header[close + 1:].lstrip()
                if after.startswith(":") and not after.startswith("::"):
                    pending = (qualify(stack, name), None, params)
                    if after_name(code, i):
                        stack.append(Frame("init"))
                        continue
                    pending = None
                stack.append(Frame("func", qualify(stack, name), line_of(i), params))
            else:
                stack.append(Frame("scope"))
            last = i + 1
        elif ch == "}":
            if not stack:
                last = i + 1
                continue
            frame = stack.pop()
            if frame.kind == "init":
                continue
            if frame.kind == "func":
                found.append((frame.name, frame.line, line_of(i) - frame.line + 1, frame.params))
            last = i + 1
        else:  # ;
            if pending is None and not any(f.kind == "init" for f in stack):
                last = i + 1
    return found


def after_name(code, i):
    """Whether the brace at i follows a name or a template's ">" (a member initialized)."""
    j = i - 1
    while j >= 0 and code[j].isspace():
        j -= 1
    return j >= 0 and (code[j].isalnum() or code[j] in "_>")


def qualify(stack, name):
    if "::" in name:
        return name
    owners = [f.name for f in stack if f.kind == "scope" and f.name]
    # Namespaces have no name on their frames: the names listed are the class-qualified ones.
    return "::".join(owners[-1:] + [name]) if owners else name


def tracked_sources():
    out = subprocess.run(["git", "ls-files", "--", "src/*.cpp", "src/*.h"], cwd=ROOT,
                         capture_output=True, text=True, check=True).stdout
    return [os.path.join(ROOT, line) for line in out.splitlines() if line]


def main(argv):
    files = [f for f in (argv[1:] or tracked_sources())
             if os.path.relpath(os.path.abspath(f), ROOT).replace(os.sep, "/").startswith("src/")]
    count = 0
    needed = set()
    for path in files:
        rel = os.path.relpath(os.path.abspath(path), ROOT).replace(os.sep, "/")
        with open(path, encoding="utf-8", errors="replace") as source:
            text = source.read()
        for name, line, lines, params in scan(text):
            what = []
            if lines > MAX_LINES:
                if name in BEING_SPLIT:
                    needed.add(name)
                else:
                    what.append(f"over {MAX_LINES} lines")
            if params > MAX_PARAMS:
                if name in EXCEPTIONS:
                    needed.add(name)
                elif name in BEING_SPLIT:
                    needed.add(name)
                else:
                    what.append(f"over {MAX_PARAMS} parameters")
            if what:
                print(f"{rel}:{line}: {name}: {lines} lines, {params} parameters "
                      f"({' and '.join(what)}; split it into named steps or pass a value)")
                count += 1
    if not argv[1:]:
        # A split that has landed leaves its entry behind: say so, without failing.
        for name in sorted((set(EXCEPTIONS) | set(BEING_SPLIT)) - needed):
            print(f"check_function_size: {name} is within the limits now; remove it from the "
                  f"exception list")
    if count:
        print(f"check_function_size: {count} function(s) too long or with too many parameters "
              f"in {len(files)} file(s)")
        return 1
    print(f"check_function_size: {len(files)} file(s) under src/, every function within "
          f"{MAX_LINES} lines and {MAX_PARAMS} parameters or listed with its reason")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
