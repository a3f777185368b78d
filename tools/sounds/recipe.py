"""Reads a sound's recipe: plain text, one statement a line; `#` at the start of a line or after a
space starts a comment.

    length 0.6                  seconds; the sound is cut or padded to it
    peak -8                     dBFS of its loudest sample after mixing
    tempo 96                    beats a minute for the times of `note` and `notes` (default 60)
    bitrate 64                  kbit/s of the MP3 (default 48)
    voice NAME key=value ... [| sox effects]
                                how a note is played: wave= (sine, triangle, square, sawtooth,
                                pluck, whitenoise, pinknoise, brownnoise), fade= (sox fade shape:
                                q, h, t, l, p; l dies fast, so a ringing bell wants a long hold=),
                                in= and out= (seconds of fade in and out; out=all
                                fades out over the whole note), hold= (a note sounds this many
                                times its written length), partials= (ratio@dB,...: extra tones
                                above the note, e.g. 2@-9,3@-16); after `|` sox effects for each note
    note VOICE AT LENGTH PITCH [dB]   one note; AT and LENGTH in beats; PITCH a note name or Hz,
                                FROM~TO a glide, x for noise
    notes VOICE AT [dB]: TOKEN ...  notes one after another, one beat each; TOKEN/N lasts N beats,
                                A+B+C is a chord, r a rest
    master sox effects          effects on the whole mix before its peak is set
"""

import re
import shlex
from dataclasses import dataclass, field

from pitch import hz

WAVES = {"sine", "triangle", "square", "sawtooth", "pluck", "whitenoise", "pinknoise", "brownnoise"}
NOISES = {"whitenoise", "pinknoise", "brownnoise"}
FADES = {"q", "h", "t", "l", "p"}


# A comment starts with "#" at the start of a line or after a space, so "C#5" is a note.
_COMMENT = re.compile(r"(?:^|\s)#")


class RecipeError(Exception):
    pass


@dataclass
class Voice:
    wave: str
    fade: str = "h"
    fade_in: float = 0.005
    fade_out: float | None = 0.05  # None: over the whole note
    hold: float = 1.0
    partials: list = field(default_factory=list)  # (ratio, dB)
    effects: list = field(default_factory=list)


@dataclass
class Note:
    voice: str
    at: float  # seconds
    length: float  # seconds, as it sounds
    start_hz: float | None  # None for noise
    end_hz: float | None
    gain: float  # dB


@dataclass
class Recipe:
    length: float = 0.0
    peak: float = -6.0
    tempo: float = 60.0
    bitrate: float = 48.0
    voices: dict = field(default_factory=dict)
    notes: list = field(default_factory=list)
    master: list = field(default_factory=list)


def _number(text, what):
    try:
        return float(text)
    except ValueError:
        raise RecipeError(f"{what} should be a number, not {text!r}") from None


def _voice(words, effects):
    if len(words) < 2:
        raise RecipeError("voice needs a name and wave=")
    settings = dict(word.split("=", 1) for word in words[1:] if "=" in word)
    if len(settings) != len(words) - 1:
        raise RecipeError("voice settings are key=value")
    voice = Voice(wave=settings.pop("wave", ""), effects=effects)
    if voice.wave not in WAVES:
        raise RecipeError(f"wave= should be one of {', '.join(sorted(WAVES))}")
    voice.fade = settings.pop("fade", voice.fade)
    if voice.fade not in FADES:
        raise RecipeError(f"fade= should be one of {', '.join(sorted(FADES))}")
    voice.fade_in = _number(settings.pop("in", voice.fade_in), "in=")
    out = settings.pop("out", None)
    voice.fade_out = None if out == "all" else _number(out, "out=") if out is not None else voice.fade_out
    voice.hold = _number(settings.pop("hold", voice.hold), "hold=")
    for part in filter(None, settings.pop("partials", "").split(",")):
        ratio, _, db = part.partition("@")
        voice.partials.append((_number(ratio, "a partial's ratio"), _number(db or "0", "a partial's dB")))
    if settings:
        raise RecipeError(f"unknown voice setting {sorted(settings)[0]}=")
    return words[0], voice


def _pitches(token, voice):
    """(start Hz, end Hz) of one pitch token; noise has no pitch."""
    if voice.wave in NOISES:
        return None, None
    start, _, end = token.partition("~")
    try:
        return hz(start), hz(end or start)
    except ValueError:
        raise RecipeError(f"{token!r} is not a note name, a glide or Hz") from None


def _add(recipe, voice_name, at, beats, token, gain):
    voice = recipe.voices.get(voice_name)
    if voice is None:
        raise RecipeError(f"no voice {voice_name!r} before this line")
    beat = 60.0 / recipe.tempo
    for part in token.split("+"):
        start, end = _pitches(part, voice)
        recipe.notes.append(Note(voice_name, at * beat, beats * beat * voice.hold, start, end, gain))


def _note_list(recipe, head, tokens):
    if len(head) not in (2, 3):
        raise RecipeError("notes VOICE AT [dB]: TOKEN ...")
    voice, at = head[0], _number(head[1], "AT")
    gain = _number(head[2], "dB") if len(head) == 3 else 0.0
    for token in tokens:
        pitch, _, steps = token.partition("/")
        beats = _number(steps, "a token's beats") if steps else 1.0
        if pitch != "r":
            _add(recipe, voice, at, beats, pitch, gain)
        at += beats


def parse(text):
    """The Recipe of a recipe's text, or RecipeError naming the line."""
    recipe = Recipe()
    for number, line in enumerate(text.splitlines(), start=1):
        line = _COMMENT.split(line, 1)[0].strip()
        if not line:
            continue
        keyword, _, rest = line.partition(" ")
        try:
            if keyword == "notes":
                head, colon, tokens = rest.partition(":")
                if not colon:
                    raise RecipeError("notes needs a colon before its notes")
                _note_list(recipe, head.split(), tokens.split())
                continue
            sound, _, effects = rest.partition("|")
            words = sound.split()
            effects = shlex.split(effects)
            if keyword in ("length", "peak", "tempo", "bitrate"):
                if len(words) != 1:
                    raise RecipeError(f"{keyword} takes one number")
                setattr(recipe, keyword, _number(words[0], keyword))
            elif keyword == "voice":
                name, voice = _voice(words, effects)
                recipe.voices[name] = voice
            elif keyword == "note":
                if len(words) not in (4, 5):
                    raise RecipeError("note VOICE AT LENGTH PITCH [dB]")
                gain = _number(words[4], "dB") if len(words) == 5 else 0.0
                _add(recipe, words[0], _number(words[1], "AT"), _number(words[2], "LENGTH"), words[3], gain)
            elif keyword == "master":
                recipe.master = shlex.split(rest)
            else:
                raise RecipeError(f"unknown statement {keyword!r}")
        except RecipeError as error:
            raise RecipeError(f"line {number}: {error}") from None
    if recipe.length <= 0:
        raise RecipeError("length is missing")
    if not recipe.notes:
        raise RecipeError("there are no notes")
    if recipe.tempo <= 0:
        raise RecipeError("tempo should be above 0")
    return recipe
