#!/usr/bin/env python3
"""Makes every sound of assets/manifest.tsv from its recipe in assets/sounds/ ("m_click.mp3" from
"m_click.sound"; recipe.py describes them): sox plays the recipe into a WAV, lame encodes it to
mono MP3, sox decodes it again to measure it; then the MP3s go into the pack and the made-from
record is written. Names may be given to remake only those sounds."""

import argparse
import math
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keeps the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import record  # noqa: E402
from recipe import RecipeError, parse  # noqa: E402
from render import RATE, render  # noqa: E402

# What the suite requires of a made sound, kept with some margin so MP3 decoders that differ
# a little still pass.
MAX_PEAK_DB = -1.5
EFFECT_SECONDS = (0.05, 3.0)
LOOP_SECONDS = (8.0, 40.0)
SUFFIX = ".sound"


def recipe_of(sound):
    """The recipe of a sound: m_click.mp3 -> m_click.sound."""
    return os.path.splitext(sound)[0] + SUFFIX


def sounds_of(manifest):
    """{file: note} of every sound line; a note that says "loop" marks the looped tune."""
    with open(manifest, encoding="utf-8") as f:
        lines = f.read().splitlines()[1:]
    rows = [line.split("\t") for line in lines]
    return {fields[0]: fields[-1] for fields in rows if len(fields) > 1 and fields[1] == "sound"}


def measure(mp3):
    """(length s, peak dBFS, RMS dBFS) of the decoded MP3."""
    result = subprocess.run(["sox", mp3, "-n", "stat"], capture_output=True, text=True, check=True)
    values = {}
    for line in result.stderr.splitlines():
        key, _, value = line.partition(":")
        values[key.strip()] = value.strip()
    peak = max(abs(float(values["Maximum amplitude"])), abs(float(values["Minimum amplitude"])))
    rms = float(values["RMS     amplitude"])
    return float(values["Length (seconds)"]), 20 * math.log10(peak), 20 * math.log10(rms)


def make(name, recipe_path, scratch):
    with open(recipe_path, encoding="utf-8") as f:
        recipe = parse(f.read())
    work = os.path.join(scratch, name)
    os.makedirs(work)
    wav = os.path.join(work, "sound.wav")
    render(recipe, wav, work)
    mp3 = os.path.join(work, name)
    subprocess.run(["lame", "--quiet", "-m", "m", "-b", str(int(recipe.bitrate)), "--resample",
                    str(RATE / 1000), wav, mp3], check=True)
    return mp3


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--manifest", default=os.path.join(root, "assets", "manifest.tsv"))
    parser.add_argument("--recipes", default=os.path.join(root, "assets", "sounds"))
    parser.add_argument("--pack", default=os.path.join(root, "assets", "pack"))
    parser.add_argument("--record", default=os.path.join(root, "assets", "sounds_made_from.tsv"))
    parser.add_argument("names", nargs="*", help="only these sounds (default: all)")
    args = parser.parse_args()

    sounds = sounds_of(args.manifest)
    chosen = args.names or sounds
    recipes = {name[: -len(SUFFIX)] + ".mp3" for name in os.listdir(args.recipes) if name.endswith(SUFFIX)}
    problems = [f"{n}: not a sound of the manifest" for n in args.names if n not in sounds]
    problems += [f"{s}: no recipe {recipe_of(s)} in {args.recipes}" for s in chosen if s not in recipes]
    problems += [f"{recipe_of(r)}: the manifest has no sound {r}" for r in sorted(recipes - set(sounds))]
    if problems:
        sys.exit("make_sounds: " + "\n  ".join(problems))

    rows = record.read(args.record)
    made = {}
    with tempfile.TemporaryDirectory() as scratch:
        for name in chosen:
            recipe_path = os.path.join(args.recipes, recipe_of(name))
            try:
                mp3 = make(name, recipe_path, scratch)
            except (RecipeError, RuntimeError) as error:
                sys.exit(f"make_sounds: {recipe_of(name)}: {error}")
            length, peak, rms = measure(mp3)
            bounds = LOOP_SECONDS if "loop" in sounds[name] else EFFECT_SECONDS
            if peak > MAX_PEAK_DB or not bounds[0] <= length <= bounds[1]:
                sys.exit(f"make_sounds: {name}: {length:.2f} s, peak {peak:.1f} dBFS: outside"
                         f" {bounds[0]}..{bounds[1]} s or above {MAX_PEAK_DB} dBFS")
            made[name] = mp3
            print(f"{name:18} {length:6.2f} s  peak {peak:6.1f} dBFS  rms {rms:6.1f} dBFS")
        # Only now that every sound is made does the pack change.
        for name, mp3 in made.items():
            shutil.copyfile(mp3, os.path.join(args.pack, name))
            rows[name] = record.row(name, os.path.join(args.recipes, recipe_of(name)), args.record,
                                    os.path.join(args.pack, name))
    record.write(args.record, {s: rows[s] for s in sounds if s in rows}, sounds)


if __name__ == "__main__":
    main()
