#!/usr/bin/env python3
"""The function-size scanner: braces and commas in literals and comments never count, and a
planted long or wide function is found under its qualified name."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_function_size as cfs  # noqa: E402

LONG_BODY = "\n".join(f"  x += {i};" for i in range(150))


class ScanTest(unittest.TestCase):
    def scan(self, text):
        return {name: (line, lines, params) for name, line, lines, params in cfs.scan(text)}

    def test_literals_and_comments_open_no_body(self):
        # Each case: a function whose text holds a brace that is not code, then one after it.
        cases = [
            ("char literal with prefix", "int F() { return u'{'; }"),
            ("char literal", "int F() { return '}' + '\\''; }"),
            ("digit separator", "int F() { return 1'000 + 0x1'f; }"),
            ("string", 'const char* F() { return "}{\\"}"; }'),
            ("prefixed string", 'auto F() { return u8"}" L"{"; }'),
            ("raw string", 'auto F() { return R"x(} )" {)x"; }'),
            ("raw string with prefix", 'auto F() { return uR"(})"; }'),
            ("line comment", "int F() { // }\n return 0; }"),
            ("block comment", "int F() { /* } */ return 0; }"),
            ("directive", "#define OPEN {\nint F() { return 0; }"),
        ]
        for what, text in cases:
            with self.subTest(what):
                found = self.scan(text + "\nint G(int a, int b) {\n  return a;\n}\n")
                self.assertEqual(found.get("F", (0, 0, 0))[1], text.count("\n") + 1 -
                                 text.startswith("#"), found)
                self.assertEqual(found.get("G"), (text.count("\n") + 2, 3, 2), found)

    def test_constructors_members_and_initializers(self):
        text = """namespace n {
struct S : Base {
  S(int v) : v_{v}, w_(2) { if (v) { v_ = 1; } }
  int f(std::function<void(int, int)> g, std::map<int, int> m) const { return 0; }
  int v_, w_;
};
static const auto kRows = std::to_array<int>({1, 2});
const int kArr[] = {1, 2};
}
S::S(int q) : v_(q), w_{q} {
}
bool operator==(const S& a, const S& b) { return true; }
"""
        found = self.scan(text)
        self.assertEqual(found["S::S"], (10, 2, 1))
        self.assertEqual(found["S::f"], (4, 1, 2))
        self.assertEqual(found["operator=="], (12, 1, 2))
        self.assertNotIn("std::to_array<int>", found)
        self.assertEqual(len(found), 3, found)

    def test_planted_long_and_wide_functions_fail_the_check(self):
        wide = ", ".join(f"int a{i}" for i in range(13))
        planted = (f"int Planted(int a) {{\n  int x = a;\n{LONG_BODY}\n  return x;\n}}\n"
                   f"int Wide({wide}) {{ return 0; }}\n"
                   f"int Fine(int a) {{ return a; }}\n")
        with tempfile.TemporaryDirectory() as root:
            os.mkdir(os.path.join(root, "src"))
            path = os.path.join(root, "src", "planted.cpp")
            with open(path, "w") as f:
                f.write(planted)
            saved, cfs.ROOT = cfs.ROOT, root
            out = io.StringIO()
            try:
                with contextlib.redirect_stdout(out):
                    status = cfs.main(["check_function_size.py", path])
            finally:
                cfs.ROOT = saved
        self.assertEqual(status, 1, out.getvalue())
        self.assertIn("src/planted.cpp:1: Planted: 154 lines, 1 parameters", out.getvalue())
        self.assertIn("src/planted.cpp:155: Wide: 1 lines, 13 parameters", out.getvalue())
        self.assertNotIn("Fine", out.getvalue())

    def test_listed_functions_pass(self):
        wide = ", ".join(f"int a{i}" for i in range(20))
        found = [r for r in cfs.scan(f"void SwDocument::FeatureCut({wide}) {{}}\n")]
        self.assertEqual(found, [("SwDocument::FeatureCut", 1, 1, 20)])
        self.assertIn("SwDocument::FeatureCut", cfs.EXCEPTIONS)


if __name__ == "__main__":
    unittest.main()
