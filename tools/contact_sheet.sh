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
# the screen each way; 548x320 shows more). A playthrough too long for one picture makes several,
# OUT-1.png, OUT-2.png..., each of whole rows.
# Needs: python3, ImageMagick (tools/deps.sh), and the pellavo program (PELLAVO, default
# build/dev/runner/pellavo).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
pellavo=${PELLAVO:-$root/build/dev/runner/pellavo}
columns=${PELLAVO_SHEET_COLUMNS:-10}
frame=${PELLAVO_SHEET_FRAME:-274x160}
[[ $frame =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || { echo "contact_sheet.sh: PELLAVO_SHEET_FRAME is WIDTHxHEIGHT, not $frame" >&2; exit 2; }
[[ $columns =~ ^[1-9][0-9]*$ ]] || { echo "contact_sheet.sh: PELLAVO_SHEET_COLUMNS is a count, not $columns" >&2; exit 2; }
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
    # One labelled tile a frame, a row of tiles per $columns, the rows one under the other. A
    # picture stays within ImageMagick's limits (16000 pixels high, an area it holds in memory):
    # more rows than fit make several sheets, OUT-1.png, OUT-2.png..., each of whole rows.
    local n=${#files[@]} fw=${frame%x*} fh=${frame#*x}
    local tile_w=$((fw + 8)) tile_h=$((fh + 22 + 8))
    local rows=$(( (n + columns - 1) / columns ))
    local most=$(( 16000 / tile_h )) by_area=$(( 48000000 / (tile_w * columns * tile_h) ))
    [ "$by_area" -ge "$most" ] || most=$by_area
    [ "$most" -ge 1 ] || most=1
    local sheets=$(( (rows + most - 1) / most )) per=$(( most * columns )) k first last made=()
    for ((k = 0; k < sheets; k++)); do
        first=$((k * per))
        last=$((first + per < n ? first + per : n))
        local args=( '(' ) i
        for ((i = first; i < last; i++)); do
            args+=( '(' "$work/${files[$i]}" -background "$ground" -gravity south -splice 0x22 -font "$font" -pointsize 14
                    -fill white -annotate +0+3 "${labels[$i]}" -bordercolor "$ground" -border 4 ')' )
            if [ $(( (i - first + 1) % columns )) -eq 0 ] && [ $((i + 1)) -lt "$last" ]; then args+=( +append ')' '(' ); fi
        done
        args+=( +append ')' )
        # Made in the working folder: a picture ImageMagick could not make whole (it writes the
        # rows it has as pieces, OUT-0.png, OUT-1.png...) never reaches the sheets' folder.
        mkdir -p "$work/sheet"
        if ! convert "${args[@]}" -background "$ground" -gravity northwest -append +repage "$work/sheet/$k.png" ||
                [ "$(find "$work/sheet" -type f | wc -l)" -ne 1 ]; then
            echo "contact_sheet.sh: $script: ImageMagick did not make the sheet whole" >&2
            return 1
        fi
        mv "$work/sheet/$k.png" "$work/$k.sheet.png"
        made+=("$((last - first))")
    done
    if [ "$sheets" -eq 1 ]; then
        mv "$work/0.sheet.png" "$out"
        echo "contact_sheet.sh: $out (${#files[@]} frames)"
        return 0
    fi
    local stem=${out%.*} ext=.${out##*.}
    [ "$ext" != ".$out" ] || { stem=$out; ext=; }
    for ((k = 0; k < sheets; k++)); do
        mv "$work/$k.sheet.png" "$stem-$((k + 1))$ext"
        echo "contact_sheet.sh: $stem-$((k + 1))$ext (${made[$k]} of ${#files[@]} frames)"
    done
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
