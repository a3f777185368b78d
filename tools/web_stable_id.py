#!/usr/bin/env python3
"""Gives the game's script the same package id at every link: emscripten's file packager writes a
random one into pellavo.js, which would make every relink a new build to the service worker (and
every returning player fetch the whole game again). The id becomes one read from the launch pack's
bytes, so it changes when the pack does. Usage: web_stable_id.py SCRIPT PACK"""

import hashlib
import re
import sys
import uuid


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: web_stable_id.py SCRIPT PACK")
    script, pack = sys.argv[1:]
    with open(pack, "rb") as f:
        stable = uuid.UUID(bytes=hashlib.sha256(f.read()).digest()[:16], version=4)
    with open(script, encoding="utf-8") as f:
        text = f.read()
    text, found = re.subn(r'"package_uuid":\s*"[0-9a-fA-F-]+"', f'"package_uuid":"{stable}"', text)
    if found != 1:
        sys.exit(f"web_stable_id: {script} has {found} package ids, not one")
    with open(script, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
