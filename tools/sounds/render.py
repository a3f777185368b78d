"""Plays a recipe into a WAV file with sox: each tone of each note is one `sox -n ... synth`,
placed at its time; the tones are mixed, cut to the sound's length, faded at the very end (so a
cut never clicks) and scaled to the recipe's peak. Fades name their stop time: sox misjudges
lengths after some effects."""

import os
import subprocess
from concurrent.futures import ThreadPoolExecutor

from recipe import NOISES

RATE = 22050
# Each tone starts this far below full scale, so filters that boost and a mix of many tones
# never clip before the final scaling.
HEADROOM_DB = -24
END_FADE = 0.01
# -R: the same noise every run; -D: no dither, so the same recipe makes the same file.
SOX = ["sox", "-R", "-D", "-V1"]
FORMAT = ["-r", str(RATE), "-c", "1", "-e", "floating-point", "-b", "32"]


def _tone_command(recipe, note, ratio, gain, path):
    voice = recipe.voices[note.voice]
    if voice.wave in NOISES:
        synth = ["synth", f"{note.length:.6f}", voice.wave]
    else:
        start, end = note.start_hz * ratio, note.end_hz * ratio
        freq = f"{start:.4f}" if start == end else f"{start:.4f}:{end:.4f}"
        synth = ["synth", f"{note.length:.6f}", voice.wave, freq]
    fade_in = min(voice.fade_in, note.length / 2)
    rest = note.length - fade_in
    fade_out = rest if voice.fade_out is None else min(voice.fade_out, rest)
    return (SOX + ["-n"] + FORMAT + [path] + synth + ["gain", str(HEADROOM_DB)] + voice.effects +
            ["fade", voice.fade, f"{fade_in:.6f}", f"{note.length:.6f}", f"{fade_out:.6f}",
             "gain", f"{note.gain + gain:.3f}", "pad", f"{note.at:.6f}"])


def _run(command):
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"{' '.join(command)}\n{result.stderr.strip()}")


def render(recipe, wav, scratch):
    """Writes the recipe's sound as 16-bit mono PCM at RATE into `wav`."""
    commands, tones = [], []
    for n, note in enumerate(recipe.notes):
        voice = recipe.voices[note.voice]
        for k, (ratio, gain) in enumerate([(1.0, 0.0)] + voice.partials):
            path = os.path.join(scratch, f"tone{n}_{k}.wav")
            commands.append(_tone_command(recipe, note, ratio, gain, path))
            tones.append(path)
    # Silence of the full length, so the mix is never shorter than the sound.
    silence = os.path.join(scratch, "silence.wav")
    commands.append(SOX + ["-n"] + FORMAT + [silence, "trim", "0", f"{recipe.length:.6f}"])
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        list(pool.map(_run, commands))
    mixed = os.path.join(scratch, "mix.wav")
    inputs = [silence] + tones
    if len(inputs) > 1:
        args = []
        for path in inputs:
            args += ["-v", "1", path]
        _run(SOX + ["-m"] + args + FORMAT + [mixed])
    else:
        mixed = silence
    _run(SOX + [mixed, "-r", str(RATE), "-c", "1", "-b", "16", "-e", "signed-integer", wav] + recipe.master +
         ["trim", "0", f"{recipe.length:.6f}", "fade", "q", "0", f"{recipe.length:.6f}", str(END_FADE),
          "gain", "-n", f"{recipe.peak:.2f}"])
