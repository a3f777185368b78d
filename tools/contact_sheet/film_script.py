#!/usr/bin/env python3
"""Turns a playthrough into one that also films it: a screenshot every STEP seconds of the
virtual clock (in waits and in the middle of drags), besides the playthrough's own screenshots.

Writes the filming script and a frame list, one line a picture: its file, then its label (the
time, and the playthrough's own screenshot name where it is one). The playthrough plays exactly
as before: waits are cut at the filming times, a drag is played frame by frame as the runner
plays one (the finger down, a move after each frame, up at its end), at the game's 60 frames a
second.
"""
import argparse
import math
import sys

FPS = 60


def frames_for(seconds):
    # As the runner counts a wait: whole frames, rounded half away from zero.
    return int(math.floor(max(seconds, 0.0) * FPS + 0.5))


def number(x):
    return repr(float(x))


class Film:
    def __init__(self, step_frames):
        self.step = step_frames
        self.frame = 0
        self.lines = []
        self.shots = []  # (file, label, own)

    def label(self):
        return "%.2f s" % (self.frame / FPS)

    def shoot(self, name=None):
        if name is None:
            file = "f%06d.png" % self.frame
            label = self.label()
        else:
            file = "s%06d_%d.png" % (self.frame, len(self.shots))
            label = self.label() + "  " + name
        self.lines.append("screenshot " + file)
        self.shots.append((file, label, name is not None))

    def advance(self, frames, between=None):
        """Runs FRAMES frames, filming on the grid; BETWEEN(i) gives lines after frame i."""
        for i in range(1, frames + 1):
            self.lines.append("wait " + number(1 / FPS))
            self.frame += 1
            if between:
                self.lines.extend(between(i))
            if self.frame % self.step == 0:
                self.shoot()

    def wait(self, frames):
        # Long stretches in as few lines as the grid allows.
        while frames > 0:
            to_grid = self.step - self.frame % self.step
            n = min(frames, to_grid)
            self.lines.append("wait " + number(n / FPS))
            self.frame += n
            frames -= n
            if self.frame % self.step == 0:
                self.shoot()


def film(lines, step_seconds):
    f = Film(max(1, frames_for(step_seconds)))
    for number_, raw in enumerate(lines, 1):
        text = raw.split("#", 1)[0].split()
        if not text:
            continue
        word, args = text[0], text[1:]
        if word == "wait":
            f.wait(frames_for(float(args[0])))
        elif word == "drag":
            x1, y1, x2, y2 = (float(a) for a in args[:4])
            steps = max(1, frames_for(float(args[4]) if len(args) > 4 else 0.0))
            f.lines.append("down %s %s" % (number(x1), number(y1)))

            def move(i, steps=steps, x1=x1, y1=y1, x2=x2, y2=y2):
                t = i / steps
                return ["move %s %s" % (number(x1 + (x2 - x1) * t), number(y1 + (y2 - y1) * t))]

            f.advance(steps, move)
            f.lines.append("up %s %s" % (number(x2), number(y2)))
        elif word == "screenshot":
            f.shoot(args[0] if args else "?")
        elif word == "quit":
            f.lines.append("quit")
            break
        else:
            f.lines.append(" ".join(text))
    return f


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("playthrough")
    p.add_argument("--step", type=float, default=0.25, help="seconds between filmed frames")
    p.add_argument("--script", required=True, help="the filming script to write")
    p.add_argument("--frames", required=True, help="the frame list to write")
    a = p.parse_args()
    try:
        with open(a.playthrough, encoding="utf-8") as src:
            f = film(src.read().splitlines(), a.step)
    except (OSError, ValueError) as e:
        print("film_script.py: %s: %s" % (a.playthrough, e), file=sys.stderr)
        return 2
    with open(a.script, "w", encoding="utf-8") as out:
        out.write("\n".join(f.lines) + "\n")
    with open(a.frames, "w", encoding="utf-8") as out:
        for file, label, own in f.shots:
            out.write("%s\t%s\t%s\n" % (file, label, "own" if own else "film"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
