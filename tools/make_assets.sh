#!/usr/bin/env bash
# Rebuilds the asset pack assets/pack/ from assets/manifest.tsv and our sources:
#   1. tools/art/make_svg.py writes each picture's SVG source into assets/art/ from the drawings in
#      tools/art/pictures/ (shared palette, faces and button frames in tools/art/);
#   2. rsvg-convert (librsvg) renders every SVG at its manifest size;
#   3. pellavo_make_assets puts the pack together (pictures, particle files, fonts, and the sounds
#      as committed: tools/make_sounds.sh makes those), checks that every manifest file is made,
#      every picture at its size and none blank (each PNG recompressed by optipng, its pixels kept), every sound within its length and loudness bounds,
#      and writes assets/made_from.tsv (the pictures' record).
# The pack is made in a scratch folder and swapped in whole, so a failed run leaves the committed
# pack as it was.
#
# Needs: python3, librsvg2-bin, cmake and a C++20 compiler, SDL2, SDL2_image, SDL2_mixer,
# SDL2_ttf, fonts-dejavu-core, optipng (tools/deps.sh --assets installs them).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
manifest=$root/assets/manifest.tsv
pack=$root/assets/pack
art=$root/assets/art

need() {  # tool, Debian package
    if ! command -v "$1" >/dev/null; then
        echo "make_assets.sh: '$1' is missing (Debian package: $2)" >&2
        exit 1
    fi
}
need python3 python3
need rsvg-convert librsvg2-bin
need cmake cmake
need optipng optipng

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
        $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_mixer SDL2_ttf) -o "$own/pellavo_make_assets"
    tool=$own/pellavo_make_assets
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/pack" "$scratch/rendered"

# A new manifest picture needs its drawing; PELLAVO_DRAFT_ART=1 puts a plain stand-in in its place
# meanwhile (the tests refuse it).
draft=()
[ "${PELLAVO_DRAFT_ART:-}" = 1 ] && draft=(--draft)
python3 "$root/tools/art/make_svg.py" --manifest "$manifest" --out "$art" "${draft[@]}"

# Every picture line: file, kind, width, height, ...
tail -n +2 "$manifest" | while IFS=$'\t' read -r file kind width height _; do
    [ "$kind" = picture ] || continue
    rsvg-convert --width "$width" --height "$height" --output "$scratch/rendered/$file.png" "$art/$file.svg"
done

"$tool" --manifest "$manifest" --out "$scratch/pack" --rendered "$scratch/rendered" --art "$art" \
    --sounds "$pack" --record "$scratch/made_from.tsv"

rm -rf "$pack"
mv "$scratch/pack" "$pack"
mv "$scratch/made_from.tsv" "$root/assets/made_from.tsv"
echo "make_assets.sh: $(find "$pack" -type f | wc -l) files in assets/pack ($(du -sh "$pack" | cut -f1))"
