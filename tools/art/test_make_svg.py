"""Tests of the picture generator: full-scene drawings land at the scene's design points, and the
check names stale, missing and unknown SVG sources."""

import io
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stderr, redirect_stdout
from unittest import mock

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_svg  # noqa: E402
from svg import Scene  # noqa: E402


class DesignPoints(unittest.TestCase):
    def test_a_design_point_counts_from_the_bottom_of_the_screen(self):
        self.assertEqual(Scene.put(548, 520, "<x/>"), '<g transform="translate(548 120)"><x/></g>')
        self.assertEqual(Scene.put(0, 0, "<x/>"), '<g transform="translate(0 640)"><x/></g>')


MANIFEST = ("file\tkind\twidth\theight\tshape\tcolour\tnote\n"
            "a.png\tpicture\t10\t10\tround\t#ffffff\tone\n"
            "b.png\tpicture\t20\t10\trect\t#ffffff\ttwo\n"
            "m.mp3\tsound\t\t\t\t#ffffff\ta sound\n")
DRAWINGS = {"a.png": lambda w, h: f'<circle r="{w}"/>', "b.png": lambda w, h: f'<rect width="{w}"/>'}


class Check(unittest.TestCase):
    def run_tool(self, *args):
        out, err = io.StringIO(), io.StringIO()
        with mock.patch.object(make_svg, "drawings", return_value=DRAWINGS), \
                mock.patch.object(sys, "argv", ["make_svg.py", "--manifest", self.manifest, "--out", self.out, *args]), \
                redirect_stdout(out), redirect_stderr(err):
            status = make_svg.main()
        return status, err.getvalue()

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.manifest = os.path.join(self.folder.name, "manifest.tsv")
        self.out = os.path.join(self.folder.name, "art")
        with open(self.manifest, "w", encoding="utf-8") as f:
            f.write(MANIFEST)

    def tearDown(self):
        self.folder.cleanup()

    def test_sources_made_now_match(self):
        self.assertEqual(self.run_tool()[0], 0)
        self.assertEqual(sorted(os.listdir(self.out)), ["a.png.svg", "b.png.svg"])
        self.assertEqual(self.run_tool("--check"), (0, ""))

    def test_the_check_names_each_stale_missing_or_unknown_source(self):
        self.run_tool()
        with open(os.path.join(self.out, "a.png.svg"), "a", encoding="utf-8") as f:
            f.write("<!-- edited -->")
        os.remove(os.path.join(self.out, "b.png.svg"))
        open(os.path.join(self.out, "old.png.svg"), "w").close()
        status, err = self.run_tool("--check")
        self.assertEqual(status, 1)
        self.assertIn("a.png.svg: stale (its drawing changed)", err)
        self.assertIn("b.png.svg: missing", err)
        self.assertIn("old.png.svg: no manifest picture has this source", err)

    def test_a_picture_without_a_drawing_is_named(self):
        with open(self.manifest, "a", encoding="utf-8") as f:
            f.write("c.png\tpicture\t5\t5\trect\t#ffffff\tthree\n")
        status, err = self.run_tool()
        self.assertEqual(status, 1)
        self.assertIn("no drawing for c.png", err)

    def test_words_in_a_picture_are_refused(self):
        words = dict(DRAWINGS, **{"b.png": lambda w, h: "<text>b.png</text>"})
        with mock.patch.object(make_svg, "drawings", return_value=words):
            out, err = io.StringIO(), io.StringIO()
            with mock.patch.object(sys, "argv", ["make_svg.py", "--manifest", self.manifest, "--out", self.out]), \
                    redirect_stdout(out), redirect_stderr(err):
                self.assertEqual(make_svg.main(), 1)
        self.assertIn("b.png has words in it", err.getvalue())


if __name__ == "__main__":
    unittest.main()
