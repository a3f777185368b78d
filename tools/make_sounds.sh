#!/usr/bin/env bash
# Remakes the game's sounds in assets/pack/ from their recipes in assets/sounds/ and
# writes assets/sounds_made_from.tsv. Names (m_click.mp3 ...) remake only those sounds.
# Needs: python3, sox, libsox-fmt-mp3, lame (tools/deps.sh --assets).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
for tool in python3:python3 sox:sox lame:lame; do
    if ! command -v "${tool%%:*}" >/dev/null; then
        echo "make_sounds.sh: '${tool%%:*}' is missing (Debian package: ${tool##*:})" >&2
        exit 1
    fi
done
# Each sound is decoded again to be measured, so sox must read MP3.
if ! sox -h 2>&1 | grep "AUDIO FILE FORMATS" | grep -qw mp3; then
    echo "make_sounds.sh: sox cannot read MP3 (Debian package: libsox-fmt-mp3)" >&2
    exit 1
fi
exec python3 "$root/tools/sounds/make_sounds.py" "$@"
