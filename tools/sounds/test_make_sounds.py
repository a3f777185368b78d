"""Tests of the sound recipes' reader: pitches in tune, notes where and as long as written, and a
clear message for a bad recipe."""

import os
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pitch import hz  # noqa: E402
from recipe import RecipeError, parse  # noqa: E402

VOICE = "voice bell wave=sine\n"


class Pitches(unittest.TestCase):
    def test_note_names_are_in_tune(self):
        for name, expected in (("A4", 440.0), ("C5", 523.25), ("C4", 261.63), ("F#4", 369.99),
                               ("Bb3", 233.08), ("G7", 3135.96), ("600", 600.0)):
            with self.subTest(name=name):
                self.assertAlmostEqual(hz(name), expected, places=2)


class Notes(unittest.TestCase):
    def test_a_note_list_plays_one_beat_a_token_with_chords_rests_and_longer_notes(self):
        recipe = parse("length 3\ntempo 120\n" + VOICE + "notes bell 1 -6: C5 r E5+G5/2 A4\n")
        played = [(n.at, n.length, round(n.start_hz), n.gain) for n in recipe.notes]
        self.assertEqual(played, [(0.5, 0.5, 523, -6), (1.5, 1.0, 659, -6), (1.5, 1.0, 784, -6),
                                  (2.5, 0.5, 440, -6)])

    def test_a_glide_a_held_voice_and_noise(self):
        recipe = parse("length 1\nvoice ring wave=sine hold=3\nvoice hiss wave=pinknoise\n"
                       "note ring 0 0.2 C5~C6\nnote hiss 0.5 0.1 x -3\n")
        ring, hiss = recipe.notes
        self.assertEqual((round(ring.start_hz), round(ring.end_hz)), (523, 1047))
        self.assertAlmostEqual(ring.length, 0.6)
        self.assertEqual((hiss.start_hz, hiss.at, hiss.gain), (None, 0.5, -3))

    def test_a_sharp_is_a_note_and_a_hash_after_a_space_a_comment(self):
        recipe = parse("length 1\n" + VOICE + "note bell 0 1 C#5 # the top\n")
        self.assertAlmostEqual(recipe.notes[0].start_hz, 554.37, places=2)

    def test_a_voice_takes_its_overtones_and_effects(self):
        voice = parse("length 1\nvoice b wave=sine fade=l out=all partials=2@-9,3@-18 | lowpass 3000\n"
                      "note b 0 1 C5\n").voices["b"]
        self.assertEqual((voice.fade, voice.fade_out, voice.partials, voice.effects),
                         ("l", None, [(2.0, -9.0), (3.0, -18.0)], ["lowpass", "3000"]))


class BadRecipes(unittest.TestCase):
    def test_a_bad_recipe_says_where_and_what(self):
        cases = {
            "length 1\n" + VOICE + "whistle bell 0 1 C5\n": "line 3: unknown statement 'whistle'",
            "length 1\nnote bell 0 1 C5\n": "line 2: no voice 'bell' before this line",
            "length 1\n" + VOICE + "note bell 0 1 H5\n": "line 3: 'H5' is not a note name, a glide or Hz",
            "length 1\nvoice b wave=hum\n":
                "line 2: wave= should be one of brownnoise, pinknoise, pluck, sawtooth, sine, square, triangle, "
                "whitenoise",
            "length 1\nvoice b wave=sine loud=yes\n": "line 2: unknown voice setting loud=",
            "length 1\n" + VOICE + "notes bell 0 C5 E5\n": "line 3: notes needs a colon before its notes",
            "length soon\n": "line 1: length should be a number, not 'soon'",
            VOICE + "note bell 0 1 C5\n": "length is missing",
            "length 1\n" + VOICE: "there are no notes",
        }
        for text, message in cases.items():
            with self.subTest(message=message):
                with self.assertRaises(RecipeError) as raised:
                    parse(text)
                self.assertEqual(str(raised.exception), message)


if __name__ == "__main__":
    unittest.main()
