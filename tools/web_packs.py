#!/usr/bin/env python3
"""Splits the asset pack for the web page: the launch pack (every file no activity claims for
itself: the splash, Home, the exit dialog, the picker, the loading screen, the activity frame,
the completion panel, the gate, the sounds and the fonts) goes into a folder that the game's
own loader fetches before it starts; each activity's files (the activity table's patterns, as
the desktop's build writes them into activities.json) go into one pack of their own, which the
page fetches while the game runs. The fonts keep only the glyphs the game draws (the list
beside the manifest, assets/glyphs.tsv), subset by fontTools (Debian's python3-fonttools).

A pack is the files one after another; packs.json names each pack's file (named by its
content, so a new build never mixes with an old one), size and files (name, offset, size)."""

import argparse
import fnmatch
import hashlib
import json
import os
import shutil
import subprocess
import sys


def read_glyphs(path):
    """{font file: the characters it must draw}."""
    glyphs = {}
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for number, line in enumerate(lines[1:], start=2):
        if not line.strip():
            continue
        font, _, text = line.partition("\t")
        if not text:
            sys.exit(f"{path}:{number}: expected a font, a tab and its characters")
        glyphs[font] = text
    return glyphs


def claimed(name, patterns):
    return any(fnmatch.fnmatchcase(name, p) for p in patterns)


def subset_font(source, target, text):
    # The characters are given as code points, so no space or sign is lost to the shell.
    unicodes = ",".join(f"U+{ord(c):04X}" for c in sorted(set(text)))
    subprocess.run([sys.executable, "-m", "fontTools.subset", source, f"--unicodes={unicodes}",
                    f"--output-file={target}", "--no-hinting", "--desubroutinize", "--layout-features=",
                    "--name-IDs=*", "--notdef-outline"], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--assets", required=True, help="the whole pack (assets/pack)")
    parser.add_argument("--activities", required=True, help="the activity table as JSON")
    parser.add_argument("--glyphs", required=True, help="the glyphs each font must keep")
    parser.add_argument("--launch", required=True, help="the folder for the launch pack")
    parser.add_argument("--site", required=True, help="the page's folder: packs/ and packs.json go there")
    args = parser.parse_args()

    with open(args.activities, encoding="utf-8") as f:
        activities = json.load(f)
    glyphs = read_glyphs(args.glyphs)
    names = sorted(n for n in os.listdir(args.assets) if os.path.isfile(os.path.join(args.assets, n)))
    everyPattern = [p for a in activities for p in a["assets"]]

    shutil.rmtree(args.launch, ignore_errors=True)
    os.makedirs(args.launch)
    for name in names:
        if claimed(name, everyPattern):
            continue
        source = os.path.join(args.assets, name)
        if name in glyphs:
            subset_font(source, os.path.join(args.launch, name), glyphs[name])
        elif os.path.splitext(name)[1].lower() in (".ttf", ".otf"):
            sys.exit(f"web_packs: {name} has no line in {args.glyphs}")
        else:
            shutil.copyfile(source, os.path.join(args.launch, name))

    packs_dir = os.path.join(args.site, "packs")
    shutil.rmtree(packs_dir, ignore_errors=True)
    os.makedirs(packs_dir)
    index = {"packs": []}
    for activity in activities:
        files = [n for n in names if claimed(n, activity["assets"])]
        if not files:
            sys.exit(f"web_packs: the activity {activity['folder']} claims no file")
        body = bytearray()
        entries = []
        for n in files:
            with open(os.path.join(args.assets, n), "rb") as f:
                data = f.read()
            entries.append([n, len(body), len(data)])
            body += data
        digest = hashlib.sha256(body).hexdigest()[:16]
        file = f"packs/{activity['folder']}.{digest}.pack"
        with open(os.path.join(args.site, file), "wb") as f:
            f.write(body)
        index["packs"].append({"name": activity["folder"], "file": file, "bytes": len(body), "files": entries})
    with open(os.path.join(args.site, "packs.json"), "w", encoding="utf-8") as f:
        json.dump(index, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
