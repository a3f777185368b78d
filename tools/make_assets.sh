#!/usr/bin/env bash
# Rebuilds the placeholder asset pack assets/pack/ from assets/manifest.tsv:
# builds pellavo_make_assets, runs it (pictures, particle files, fonts, sounds as WAV) and
# encodes the sounds to MP3 with lame. The pack is made in a scratch folder and swapped in
# whole, so a failed run leaves the committed pack as it was.
#
# Needs: cmake and a C++20 compiler, SDL2, SDL2_image, SDL2_ttf, lame, fonts-dejavu-core.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
manifest=$root/assets/manifest.tsv
pack=$root/assets/pack

for tool in lame cmake; do
    if ! command -v "$tool" >/dev/null; then
        echo "make_assets.sh: '$tool' is missing (Debian package: $tool)" >&2
        exit 1
    fi
done

# The tool is a target of the main build; when that does not configure, build it on its own.
tool=""
if (cd "$root" && cmake --preset dev >/dev/null 2>&1 &&
    cmake --build build/dev --target pellavo_make_assets >/dev/null 2>&1); then
    tool=$root/build/dev/tools/pellavo_make_assets
else
    echo "make_assets.sh: the main build is not ready; building the tool on its own" >&2
    own=$root/build/make_assets
    mkdir -p "$own"
    # shellcheck disable=SC2046  # pkg-config prints several flags
    c++ -std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror "$root"/tools/make_assets/*.cpp \
        $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf) -o "$own/pellavo_make_assets"
    tool=$own/pellavo_make_assets
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/pack" "$scratch/wav"

"$tool" --manifest "$manifest" --out "$scratch/pack" --wav-dir "$scratch/wav"

# Mono, 22.05 kHz, constant 48 kbit/s: small files that every MP3 decoder reads.
for wav in "$scratch"/wav/*.wav; do
    name=$(basename "$wav" .wav)
    lame --quiet -m m -b 48 --resample 22.05 "$wav" "$scratch/pack/$name.mp3"
done

rm -rf "$pack"
mv "$scratch/pack" "$pack"
echo "make_assets.sh: $(find "$pack" -type f | wc -l) files in assets/pack ($(du -sh "$pack" | cut -f1))"
