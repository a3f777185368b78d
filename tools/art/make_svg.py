#!/usr/bin/env python3
"""Writes the SVG source of every picture of assets/manifest.tsv from the drawings in pictures/,
one file per picture named after it ("h_play_p.png" -> "h_play_p.png.svg") at its manifest size.
With --check it only compares the sources in the folder with what the drawings make now, and names
the stale ones."""

import argparse
import importlib
import os
import pkgutil
import sys

sys.dont_write_bytecode = True  # the tests run it in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svg import document  # noqa: E402
from draft import draft  # noqa: E402
import pictures  # noqa: E402

# One module of drawings for the menus, one for the frame every activity shares and one for each
# activity, named after its folder under scenes/; a new module is drawn without being listed.
MODULES = [importlib.import_module(f"pictures.{m.name}") for m in sorted(pkgutil.iter_modules(pictures.__path__),
                                                                       key=lambda m: m.name)]


def drawings():
    table = {}
    for module in MODULES:
        for name, draw in module.PICTURES.items():
            if name in table:
                raise SystemExit(f"make_svg: {name} is drawn twice ({module.__name__})")
            table[name] = draw
    return table


def pictures_of(manifest):
    """(file, width, height, shape, colour) of every picture line of the manifest."""
    rows = []
    with open(manifest, encoding="utf-8") as f:
        lines = f.read().splitlines()
    for number, text in enumerate(lines[1:], start=2):
        if not text.strip():
            continue
        fields = text.split("\t")
        if len(fields) < 4:
            raise SystemExit(f"{manifest}:{number}: expected tab-separated columns")
        if fields[1] == "picture":
            rows.append((fields[0], int(fields[2]), int(fields[3]), fields[4], fields[5]))
    return rows


def source_name(file):
    return file + ".svg"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--manifest", required=True)
    parser.add_argument("--out", required=True, help="folder of the SVG sources (assets/art)")
    parser.add_argument("--check", action="store_true", help="compare only; write nothing")
    parser.add_argument("--draft", action="store_true",
                        help="draw a plain stand-in for pictures not drawn yet (the check refuses them)")
    args = parser.parse_args()

    table = drawings()
    rows = pictures_of(args.manifest)
    undrawn = [row[0] for row in rows if row[0] not in table]
    if undrawn and not args.draft:
        for file in undrawn:
            print(f"make_svg: no drawing for {file} (add one to tools/art/pictures/)", file=sys.stderr)
        return 1

    made = {}
    worded = []
    for file, width, height, shape, colour in rows:
        draw = table.get(file) or (lambda w, h, s=shape, c=colour: draft(s, c, w, h))
        made[source_name(file)] = document(width, height, draw(width, height))
        if "<text" in made[source_name(file)]:
            worded.append(file)
    # The game is played by pictures alone: a word in a picture is a mistake.
    for file in worded:
        print(f"make_svg: {file} has words in it; pictures show things, not words", file=sys.stderr)
    if worded:
        return 1

    if args.check:
        problems = []
        present = set(os.listdir(args.out)) if os.path.isdir(args.out) else set()
        for name, text in made.items():
            path = os.path.join(args.out, name)
            if name not in present:
                problems.append(f"{name}: missing")
            else:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        problems.append(f"{name}: stale (its drawing changed)")
        problems += [f"{name}: no manifest picture has this source" for name in sorted(present - set(made))]
        for problem in problems:
            print(f"{args.out}/{problem}", file=sys.stderr)
        if problems:
            print(f"{len(problems)} problems; tools/make_assets.sh remakes the sources and the pack", file=sys.stderr)
            return 1
        print(f"the SVG sources match their drawings ({len(made)} pictures)")
        return 0

    os.makedirs(args.out, exist_ok=True)
    for name in os.listdir(args.out):
        if name.endswith(".svg") and name not in made:
            os.remove(os.path.join(args.out, name))
    for name, text in made.items():
        with open(os.path.join(args.out, name), "w", encoding="utf-8") as f:
            f.write(text)
    print(f"make_svg: {len(made)} SVG sources in {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
