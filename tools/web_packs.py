#!/usr/bin/env python3
"""Splits the asset pack for the web page: the launch pack (only the splash's own files, the
fonts and what the page itself draws at its start) goes into a folder that the game's own
loader fetches before it starts; the menus pack (every other file no activity claims for
itself: Home, the exit dialog, the picker, the loading screen, the activity frame, the
completion panel, the gate, their sounds) comes while the splash is up; each activity's files
(the activity table's patterns, as the desktop's build writes them into activities.json) go
into one pack of their own, which the page fetches while the game runs. The fonts keep only the glyphs the game draws (the list
beside the manifest, assets/glyphs.tsv), subset by fontTools (Debian's python3-fonttools).

A pack is the files one after another; packs.json names each pack's file (named by its
content, so a new build never mixes with an old one), size and files (name, offset, size). The
last build's packs stay beside this build's, for its open tabs; the build after removes them.
A build with nothing changed leaves every file as it was."""

import argparse
import fnmatch
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile


GLYPHS_HEADER = "font\tcharacters"


def read_glyphs(path):
    """{font file: the characters it must draw}. Every fault is a message naming the line."""
    with open(path, "rb") as f:
        data = f.read()
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as e:
        line = data[:e.start].count(b"\n") + 1
        sys.exit(f"{path}:{line}: not UTF-8 (byte 0x{data[e.start]:02x}); the file must be UTF-8 text")
    lines = text.split("\n")
    if lines[0].rstrip("\r") != GLYPHS_HEADER:
        sys.exit(f"{path}:1: expected the header line 'font<TAB>characters', found {lines[0]!r}")
    glyphs = {}
    first_line = {}
    for number, line in enumerate(lines[1:], start=2):
        if not line.strip():
            continue
        font, _, chars = line.partition("\t")
        if not chars:
            sys.exit(f"{path}:{number}: expected a font, a tab and its characters")
        if font in glyphs:
            sys.exit(f"{path}:{number}: a second row for {font} (its first is line {first_line[font]}); "
                     "give each font one row")
        glyphs[font] = chars
        first_line[font] = number
    return glyphs


def write_if_changed(path, data):
    """Leaves a file that already holds `data` as it is, its time included."""
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except FileNotFoundError:
        pass
    with open(path, "wb") as f:
        f.write(data)


def pack_files(index_path):
    """The pack files a packs.json names; none when there is none or it cannot be read."""
    try:
        with open(index_path, encoding="utf-8") as f:
            index = json.load(f)
        return {p["file"] for p in index["packs"]}
    except FileNotFoundError:
        return set()
    except (ValueError, KeyError, TypeError) as e:
        print(f"web_packs: {index_path} cannot be read ({e}); its packs are not kept", file=sys.stderr)
        return set()


def claimed(name, patterns):
    return any(fnmatch.fnmatchcase(name, p) for p in patterns)


def subset_font(source, target, text):
    # The characters are given as code points, so no space or sign is lost to the shell.
    unicodes = ",".join(f"U+{ord(c):04X}" for c in sorted(set(text)))
    subprocess.run([sys.executable, "-m", "fontTools.subset", source, f"--unicodes={unicodes}",
                    f"--output-file={target}", "--no-hinting", "--desubroutinize", "--layout-features=",
                    "--name-IDs=*", "--notdef-outline"], check=True)


def asset_bytes(assets, glyphs, glyphs_path, name):
    """A file as the page gets it: a font keeps only its glyphs."""
    source = os.path.join(assets, name)
    if name in glyphs:
        with tempfile.TemporaryDirectory() as scratch:
            subset = os.path.join(scratch, name)
            subset_font(source, subset, glyphs[name])
            with open(subset, "rb") as f:
                return f.read()
    if os.path.splitext(name)[1].lower() in (".ttf", ".otf"):
        sys.exit(f"web_packs: {name} has no line in {glyphs_path}")
    with open(source, "rb") as f:
        return f.read()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--assets", required=True, help="the whole pack (assets/pack)")
    parser.add_argument("--activities", required=True, help="the activity table as JSON")
    parser.add_argument("--glyphs", required=True, help="the glyphs each font must keep")
    parser.add_argument("--launch", required=True, help="the folder for the launch pack")
    parser.add_argument("--launch-only", nargs="*", metavar="PATTERN",
                        help="what the launch pack keeps (the splash's own files); the rest no activity "
                             "claims becomes the menus pack. Without it the launch pack keeps all of it")
    parser.add_argument("--site", required=True, help="the page's folder: packs/ and packs.json go there")
    args = parser.parse_args()

    with open(args.activities, encoding="utf-8") as f:
        activities = json.load(f)
    glyphs = read_glyphs(args.glyphs)
    names = sorted(n for n in os.listdir(args.assets) if os.path.isfile(os.path.join(args.assets, n)))
    everyPattern = [p for a in activities for p in a["assets"]]
    unclaimed = [n for n in names if not claimed(n, everyPattern)]
    if args.launch_only is None:
        launch, menus = unclaimed, []
    else:
        launch = [n for n in unclaimed if claimed(n, args.launch_only)]
        menus = [n for n in unclaimed if not claimed(n, args.launch_only)]

    # The launch folder is brought up to date in place rather than made afresh, so that a build
    # with nothing changed packs the very same folder into the very same launch pack.
    os.makedirs(args.launch, exist_ok=True)
    for name in launch:
        write_if_changed(os.path.join(args.launch, name), asset_bytes(args.assets, glyphs, args.glyphs, name))
    for name in os.listdir(args.launch):
        if name not in launch:
            path = os.path.join(args.launch, name)
            if os.path.isdir(path) and not os.path.islink(path):
                shutil.rmtree(path)
            else:
                os.remove(path)

    # A tab of the last build may still ask for its packs: they stay beside the new ones, and go
    # only at the build after (the record beside the launch folder says which they are).
    packs_dir = os.path.join(args.site, "packs")
    os.makedirs(packs_dir, exist_ok=True)
    index_path = os.path.join(args.site, "packs.json")
    record = os.path.join(os.path.dirname(os.path.abspath(args.launch)), "packs.previous.json")
    shown = pack_files(index_path)
    index = {"packs": []}
    # The menus first: the splash waits for them.
    wanted = ([("menus", menus)] if menus else []) + \
        [(a["folder"], [n for n in names if claimed(n, a["assets"])]) for a in activities]
    for pack, files in wanted:
        if not files:
            sys.exit(f"web_packs: the activity {pack} claims no file")
        body = bytearray()
        entries = []
        for n in files:
            data = asset_bytes(args.assets, glyphs, args.glyphs, n)
            entries.append([n, len(body), len(data)])
            body += data
        digest = hashlib.sha256(body).hexdigest()[:16]
        file = f"packs/{pack}.{digest}.pack"
        write_if_changed(os.path.join(args.site, file), bytes(body))
        index["packs"].append({"name": pack, "file": file, "bytes": len(body), "files": entries})
    ours = {p["file"] for p in index["packs"]}
    if shown and shown != ours:
        previous = shown
        write_if_changed(record, (json.dumps({"files": sorted(previous)}, indent=1) + "\n").encode())
    else:
        try:
            with open(record, encoding="utf-8") as f:
                previous = set(json.load(f)["files"])
        except (FileNotFoundError, ValueError, KeyError, TypeError):
            previous = set()
    for name in os.listdir(packs_dir):
        # Each with its compressed copies.
        file = "packs/" + re.sub(r"\.(gz|br)$", "", name)
        if file not in ours and file not in previous:
            os.remove(os.path.join(packs_dir, name))
    write_if_changed(index_path, (json.dumps(index, indent=1) + "\n").encode())


if __name__ == "__main__":
    main()
