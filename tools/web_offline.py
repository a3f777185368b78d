#!/usr/bin/env python3
"""Writes the page's service worker (web/page/sw.js) into the built site, named after this
build: its cache's name is a hash of every file of the site, so a new build is a new worker
with a cache of its own. Usage: web_offline.py SOURCE_SW SITE"""

import hashlib
import os
import sys


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: web_offline.py SOURCE_SW SITE")
    source, site = sys.argv[1:]
    digest = hashlib.sha256()
    for folder, _, files in sorted(os.walk(site)):
        for name in sorted(files):
            if name == "sw.js" or name.endswith((".gz", ".br")):
                continue
            path = os.path.join(folder, name)
            digest.update(os.path.relpath(path, site).encode() + b"\0")
            with open(path, "rb") as f:
                digest.update(f.read())
    with open(source, encoding="utf-8") as f:
        text = f.read()
    if "@BUILD@" not in text:
        sys.exit(f"web_offline: {source} names no @BUILD@")
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(text.replace("@BUILD@", digest.hexdigest()[:16]))


if __name__ == "__main__":
    main()
