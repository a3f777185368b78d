"""Tests of the contact sheet: the filming script plays a playthrough exactly as the runner would
while it films it, and the sheet shows each frame that moved and every screenshot.

Usage: test_contact_sheet.py PELLAVO (the program the sheet plays)."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import film_script  # noqa: E402

SHEET = os.path.join(HERE, "..", "contact_sheet.sh")
PELLAVO = None


class FilmScript(unittest.TestCase):
    def waited(self, lines):
        return sum(film_script.frames_for(float(line.split()[1])) for line in lines if line.startswith("wait "))

    def test_waits_and_drags_last_as_long_as_in_the_playthrough_and_are_filmed_on_the_grid(self):
        f = film_script.film(["wait 0.6", "drag 0 0 60 30 0.5", "screenshot x.png", "tap 1 2", "quit", "wait 9"], 0.25)
        self.assertEqual(self.waited(f.lines), 36 + 30)  # nothing after quit is played
        self.assertEqual([(file, own) for file, _, own in f.shots],
                         [("f000015.png", False), ("f000030.png", False), ("f000045.png", False),
                          ("f000060.png", False), ("s000066_4.png", True)])
        self.assertEqual(f.shots[4][1], "1.10 s  x.png")
        self.assertIn("tap 1 2", f.lines)
        self.assertEqual(f.lines[-1], "quit")

    def test_a_drag_moves_the_finger_after_each_of_its_frames_and_lets_go_at_its_end(self):
        f = film_script.film(["drag 10 20 70 80 0.1"], 0.25)
        played = [line for line in f.lines if not line.startswith("screenshot")]
        moves = [tuple(map(float, line.split()[1:])) for line in played if line.startswith("move ")]
        self.assertEqual(played[0], "down 10.0 20.0")
        self.assertEqual(moves, [(10 + 10 * i, 20 + 10 * i) for i in range(1, 7)])
        self.assertEqual(played[-1], "up 70.0 80.0")
        self.assertEqual(self.waited(played), 6)

    def test_a_drag_of_no_time_is_one_frame_as_in_the_runner(self):
        f = film_script.film(["drag 0 0 5 5"], 0.25)
        self.assertEqual(self.waited(f.lines), 1)


class Sheet(unittest.TestCase):
    def setUp(self):
        if not PELLAVO:
            self.skipTest("needs the pellavo program")
        self.folder = tempfile.TemporaryDirectory()
        self.env = dict(os.environ, PELLAVO=PELLAVO, PELLAVO_SHEET_COLUMNS="10")

    def tearDown(self):
        self.folder.cleanup()

    def sheet(self, script_text):
        script = os.path.join(self.folder.name, "play.txt")
        with open(script, "w", encoding="utf-8") as f:
            f.write(script_text)
        out = os.path.join(self.folder.name, "sheet.png")
        run = subprocess.run(["bash", SHEET, script, out], env=self.env, capture_output=True, text=True, timeout=120)
        return run, out

    def test_the_sheet_shows_each_frame_that_moved_and_the_screenshot(self):
        # The splash stands still for its first second, then fades to Home: of the frames at
        # 0.25, 0.50 and 0.75 s only the first shows, then 1.00, 1.25 and 1.50 s, and the screenshot.
        run, out = self.sheet("wait 0.5\nscreenshot splash.png\nwait 1.0\nquit\n")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertIn("(5 frames)", run.stdout)
        size = subprocess.run(["identify", "-format", "%w %h", out], capture_output=True, text=True, check=True)
        # One row of five tiles: 274 x 160 frames with their 22-point label, 4 points around.
        self.assertEqual(size.stdout, f"{5 * 282} {160 + 22 + 8}")

    def test_a_sheet_too_tall_for_one_picture_is_split_into_whole_sheets_and_leaves_no_pieces(self):
        # Home moves for the whole of its 14 s: at 548 x 320 a frame, one a row, 45 rows of 350
        # pixels is the most a picture 16000 pixels high holds.
        self.env.update(PELLAVO_SHEET_FRAME="548x320", PELLAVO_SHEET_COLUMNS="1")
        run, out = self.sheet("wait 14\nquit\n")
        self.assertEqual(run.returncode, 0, run.stderr)
        made = sorted(os.listdir(self.folder.name))
        self.assertEqual(made, ["play.txt", "sheet-1.png", "sheet-2.png"])
        frames = int(run.stdout.split(" of ")[1].split()[0])
        self.assertGreater(frames, 45)
        heights = []
        for name in made[1:]:
            size = subprocess.run(["identify", "-format", "%w %h", os.path.join(self.folder.name, name)],
                                  capture_output=True, text=True, check=True).stdout.split()
            self.assertEqual(int(size[0]), 548 + 8)
            heights.append(int(size[1]))
        self.assertEqual(heights, [45 * 350, (frames - 45) * 350])

    def test_a_playthrough_that_does_not_play_is_named(self):
        run, out = self.sheet("wait 0.5\njump 3\n")
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("play.txt did not play to its end", run.stderr)
        self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    if len(sys.argv) > 1:
        PELLAVO = os.path.abspath(sys.argv.pop(1))
    unittest.main()
