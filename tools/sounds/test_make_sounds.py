"""Tests of the sound sources' reader: pitches in tune, and a clear message for a bad source."""

import os
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from make_sounds import SourceError, parse, pitch  # noqa: E402


class Pitches(unittest.TestCase):
    def test_note_names_are_in_tune(self):
        for name, hz in (("A4", "440.00"), ("C5", "523.25"), ("C4", "261.63"), ("F#4", "369.99"), ("Bb3", "233.08"),
                         ("G7", "3135.96"), ("600", "600.00")):
            with self.subTest(name=name):
                self.assertEqual(pitch(name), hz)

    def test_a_sweep_goes_from_one_pitch_to_the_other(self):
        self.assertEqual(pitch("C5-G5"), "523.25-783.99")
        self.assertEqual(pitch("1400-700"), "1400.00-700.00")


class Sources(unittest.TestCase):
    def test_voices_notes_rests_effects_and_peak(self):
        voices, effects, peak = parse("peak -6\nvoice\nsine C5 0.2\nrest 0.1\nvoice\npluck G4 0.3 0.5 0.1\n"
                                      "effects lowpass 2000\n", "s")
        self.assertEqual(voices, [[("sine", "523.25", 0.2, 0.8, 0.05), ("rest", 0.1)],
                                  [("pluck", "392.00", 0.3, 0.5, 0.1)]])
        self.assertEqual(effects, ["lowpass", "2000"])
        self.assertEqual(peak, -6.0)

    def test_a_bad_source_says_where_and_what(self):
        cases = {
            "voice\nsine C5 0.2\nwhistle C5 0.2\n": "s:3: unknown instruction 'whistle'",
            "sine C5 0.2\n": "s:1: a note before any 'voice'",
            "voice\nsine H5 0.2\n": "s:2: 'H5' is neither a note name nor a frequency",
            "voice\nsine C5 0.2 1.5\n": "s:2: length, volume or decay out of range",
            "peak -1\nvoice\nsine C5 0.2\n": "s:1: peak must be -3 dBFS or less",
            "# only a comment\n": "s: no notes",
        }
        for text, message in cases.items():
            with self.subTest(message=message):
                with self.assertRaises(SourceError) as raised:
                    parse(text, "s")
                self.assertEqual(str(raised.exception), message)


if __name__ == "__main__":
    unittest.main()
