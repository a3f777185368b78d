"""Note names to frequencies: "A4" is 440 Hz, equal temperament; "C#5", "Bb3"; a plain number
is already Hz."""

import re

_STEPS = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
_NAME = re.compile(r"^([A-G])([#b]?)(-?\d)$")


def hz(token):
    """The frequency of a note name or a number, or ValueError."""
    match = _NAME.match(token)
    if not match:
        value = float(token)  # raises ValueError for anything else
        if value <= 0:
            raise ValueError(token)
        return value
    letter, accidental, octave = match.groups()
    semitones = _STEPS[letter] + {"": 0, "#": 1, "b": -1}[accidental] + 12 * (int(octave) - 4)
    return 440.0 * 2 ** (semitones / 12)
