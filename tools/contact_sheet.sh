#!/usr/bin/env bash
# A contact sheet of a playthrough: one picture of its frames, every 0.25 s of the virtual clock
# while something moves, and its own screenshots, each labelled with its time, so an engineer
# sees an activity move at a glance.
#
#   tools/contact_sheet.sh SCRIPT OUT.png   one playthrough
#   tools/contact_sheet.sh                  one sheet per demo playthrough, in build/contact-sheets/
#
# A frame the same as the one filmed before it is left out (nothing moved); the playthrough's own
# screenshots are always shown, labelled with their names. The sheet is PELLAVO_SHEET_COLUMNS
# frames wide (default 10), each frame PELLAVO_SHEET_FRAME pixels (default 274x160, a quarter of
# the screen each way; 548x320 shows more).
# Needs: python3, ImageMagick (tools/deps.sh), and the pellavo program (PELLAVO, default
# build/dev/runner/pellavo).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
pellavo=${PELLAVO:-$root/build/dev/runner/pellavo}
columns=${PELLAVO_SHEET_COLUMNS:-10}
frame=${PELLAVO_SHEET_FRAME:-274x160}
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
ground='#202020'

usage() {
    echo "usage: tools/contact_sheet.sh [SCRIPT OUT.png]" >&2
    exit 2
}

need() {  # tool, Debian package
    if ! command -v "$1" >/dev/null; then
        echo "contact_sheet.sh: '$1' is missing (Debian package: $2)" >&2
        exit 1
    fi
}
need python3 python3
need convert imagemagick
[ -x "$pellavo" ] || { echo "contact_sheet.sh: no program at $pellavo (build it, or set PELLAVO)" >&2; exit 1; }
[ -r "$font" ] || { echo "contact_sheet.sh: the label font $font is missing (fonts-dejavu-core)" >&2; exit 1; }

sheet() {  # script, out
    local script=$1 out=$2 work
    [ -r "$script" ] || { echo "contact_sheet.sh: cannot read the script $script" >&2; return 1; }
    work=$(mktemp -d)
    # shellcheck disable=SC2064  # the folder is known now
    trap "rm -rf '$work'" RETURN
    python3 "$root/tools/contact_sheet/film_script.py" "$script" --script "$work/film.txt" --frames "$work/frames.tsv" || return 1
    # Screenshots land in the working folder, drawn at the sheet's frame size; the settings are the
    # run's own.
    if ! (cd "$work" && "$pellavo" --headless --mute --size "$frame" --script film.txt --settings "$work/settings.xml" \
            >"$work/out.log" 2>&1); then
        echo "contact_sheet.sh: $script did not play to its end:" >&2
        tail -n 5 "$work/out.log" >&2
        return 1
    fi
    # Keep a filmed frame only when it differs from the frame filmed before it.
    local files=() labels=() previous="" file label kind sum
    while IFS=$'\t' read -r file label kind; do
        if [ ! -f "$work/$file" ]; then
            echo "contact_sheet.sh: $script: the frame $file was not written" >&2
            return 1
        fi
        # The same pixels make the same PNG bytes here: one renderer writes them all.
        sum=$(md5sum <"$work/$file")
        if [ "$kind" = own ] || [ "$sum" != "$previous" ]; then
            files+=("$file")
            labels+=("$label")
        fi
        [ "$kind" = own ] || previous=$sum
    done <"$work/frames.tsv"
    [ ${#files[@]} -gt 0 ] || { echo "contact_sheet.sh: $script filmed no frame" >&2; return 1; }
    # One labelled tile a frame, a row of tiles per $columns, the rows one under the other; a
    # picture stays within ImageMagick's 16000 pixels high by taking more columns.
    local n=${#files[@]} cols=$columns args=( '(' ) i
    [ $(( (n + cols - 1) / cols )) -le 80 ] || cols=$(( (n + 79) / 80 ))
    for i in "${!files[@]}"; do
        args+=( '(' "$work/${files[$i]}" -background "$ground" -gravity south -splice 0x22 -font "$font" -pointsize 14
                -fill white -annotate +0+3 "${labels[$i]}" -bordercolor "$ground" -border 4 ')' )
        if [ $(( (i + 1) % cols )) -eq 0 ] && [ $((i + 1)) -lt "$n" ]; then args+=( +append ')' '(' ); fi
    done
    args+=( +append ')' )
    convert "${args[@]}" -background "$ground" -gravity northwest -append +repage "$out" || return 1
    echo "contact_sheet.sh: $out (${#files[@]} frames)"
}

case $# in
    2) sheet "$1" "$2" ;;
    0)
        dir=$root/build/contact-sheets
        mkdir -p "$dir"
        failed=0
        for script in "$root"/demo/*.txt; do
            sheet "$script" "$dir/$(basename "$script" .txt).png" || failed=1
        done
        exit $failed
        ;;
    *) usage ;;
esac
