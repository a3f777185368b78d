#!/usr/bin/env python3
"""Makes every sound of assets/manifest.tsv as a WAV file from its source in assets/sounds/
("m_click.mp3" from "m_click.sound") with sox, at a modest loudness (peaks at -3 dBFS or less).

A source is plain text, one instruction a line, '#' starts a comment:

    voice                      starts a voice; the voices of a sound play together
    WAVE PITCH SECONDS [VOLUME] [DECAY]
                               a note of that voice: WAVE is a sox synth wave (sine, triangle,
                               square, sawtooth, pluck, noise, pinknoise, brownnoise), PITCH a note
                               name (C5, F#4, Bb3), a frequency in Hz, or a sweep "C5-G5";
                               VOLUME 0..1 (default 0.8); DECAY the fade-out in seconds (default
                               a quarter of the note)
    rest SECONDS               silence in that voice
    effects EFFECT...          sox effects for the mixed sound (lowpass 2000, tremolo 8 40, ...)
    peak DB                    the sound's loudest sample, in dBFS (default -3, at most -3)
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

RATE = 22050
WAVES = {"sine", "triangle", "square", "sawtooth", "pluck", "noise", "pinknoise", "brownnoise", "trapezium", "exp"}
NOTE = re.compile(r"^([A-G])([#b]?)(-?\d)$")
STEPS = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


class SourceError(Exception):
    pass


def frequency(text):
    m = NOTE.match(text)
    if m:
        step = STEPS[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)] + (int(m.group(3)) - 4) * 12
        return f"{440 * 2 ** (step / 12):.2f}"
    try:
        return f"{float(text):.2f}"
    except ValueError:
        raise SourceError(f"'{text}' is neither a note name nor a frequency")


def pitch(text):
    return "-".join(frequency(part) for part in text.split("-")) if "-" in text[1:] else frequency(text)


def parse(text, name):
    voices, effects, peak = [], [], -3.0
    for number, raw in enumerate(text.splitlines(), start=1):
        words = raw.split("#", 1)[0].split()
        if not words:
            continue
        where = f"{name}:{number}"
        try:
            if words[0] == "voice":
                voices.append([])
            elif words[0] == "effects":
                effects += words[1:]
            elif words[0] == "peak":
                peak = float(words[1])
                if peak > -3:
                    raise SourceError("peak must be -3 dBFS or less")
            elif words[0] == "rest":
                if not voices:
                    raise SourceError("a rest before any 'voice'")
                voices[-1].append(("rest", float(words[1])))
            elif words[0] in WAVES:
                if not voices:
                    raise SourceError("a note before any 'voice'")
                if len(words) < 3:
                    raise SourceError("a note needs a wave, a pitch and a length")
                seconds = float(words[2])
                volume = float(words[3]) if len(words) > 3 else 0.8
                decay = float(words[4]) if len(words) > 4 else seconds / 4
                if not (0 < seconds <= 30 and 0 < volume <= 1 and 0 <= decay <= seconds):
                    raise SourceError("length, volume or decay out of range")
                voices[-1].append((words[0], pitch(words[1]), seconds, volume, decay))
            else:
                raise SourceError(f"unknown instruction '{words[0]}'")
        except (SourceError, ValueError, IndexError) as error:
            raise SourceError(f"{where}: {error}")
    if not voices or not any(voices):
        raise SourceError(f"{name}: no notes")
    return voices, effects, peak


def sox(*args):
    # Repeatable (-R) and without dither (-D): the same source always makes the same bytes.
    result = subprocess.run(["sox", "-R", "-D", *args], capture_output=True, text=True)
    if result.returncode != 0:
        raise SourceError("sox " + " ".join(args) + ": " + result.stderr.strip())


def render(voices, effects, peak, out, scratch):
    mixed = []
    for v, notes in enumerate(voices):
        parts = []
        for n, note in enumerate(notes):
            part = os.path.join(scratch, f"v{v}n{n}.wav")
            if note[0] == "rest":
                sox("-n", "-r", str(RATE), "-c", "1", "-b", "16", part, "trim", "0", f"{note[1]}")
            else:
                wave, hz, seconds, volume, decay = note
                sox("-n", "-r", str(RATE), "-c", "1", "-b", "16", part, "synth", f"{seconds}", wave, hz,
                    "vol", f"{volume * 0.5}", "fade", "q", "0.004", f"{seconds}", f"{max(decay, 0.004)}")
            parts.append(part)
        voice = os.path.join(scratch, f"v{v}.wav")
        if len(parts) == 1:
            os.replace(parts[0], voice)
        else:
            sox(*parts, voice)
        mixed.append(voice)
    together = os.path.join(scratch, "mixed.wav")
    if len(mixed) == 1:
        os.replace(mixed[0], together)
    else:
        sox("-m", *mixed, together)
    # Effects first, then the loudness: the loudest sample lands exactly at `peak`.
    sox(together, "-r", str(RATE), "-c", "1", "-b", "16", out, *effects, "gain", "-n", f"{peak}")


def sounds_of(manifest):
    with open(manifest, encoding="utf-8") as f:
        lines = f.read().splitlines()
    return [line.split("\t")[0] for line in lines[1:] if line.strip() and line.split("\t")[1] == "sound"]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--manifest", required=True)
    parser.add_argument("--sources", required=True, help="folder of the sound sources (assets/sounds)")
    parser.add_argument("--out", required=True, help="where the WAV files go")
    args = parser.parse_args()

    os.makedirs(args.out, exist_ok=True)
    failed = 0
    names = sounds_of(args.manifest)
    for file in names:
        stem = os.path.splitext(file)[0]
        source = os.path.join(args.sources, stem + ".sound")
        try:
            if not os.path.exists(source):
                raise SourceError(f"{source}: missing (every sound of the manifest needs its source)")
            with open(source, encoding="utf-8") as f:
                voices, effects, peak = parse(f.read(), source)
            with tempfile.TemporaryDirectory() as scratch:
                render(voices, effects, peak, os.path.join(args.out, stem + ".wav"), scratch)
        except SourceError as error:
            print(f"make_sounds: {error}", file=sys.stderr)
            failed += 1
    print(f"make_sounds: {len(names) - failed} of {len(names)} sounds made")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
