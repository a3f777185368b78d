#!/usr/bin/env bash
# Fuzzes the settings reader, the particle file reader, the script parser, the picture
# header reader and the table of cut pictures with libFuzzer, $1 seconds each (default 30),
# starting from the seed corpora in fuzz/corpus/. A crash, a sanitizer report or a broken
# invariant fails it and leaves the input in build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/jobs.sh
seconds=${1:-30}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null
findings=build/fuzz/findings
mkdir -p "$findings"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in settings_reader particle_reader script_parser picture_header cut_table; do
    case $target in
        settings_reader) corpus=settings ;;
        particle_reader) corpus=particles ;;
        script_parser) corpus=script ;;
        picture_header) corpus=pictures ;;
        cut_table) corpus=cuts ;;
    esac
    # New inputs go to a scratch corpus; the repository's seeds stay as they are.
    scratch=$(mktemp -d)
    echo "fuzzing the $target for $seconds s"
    if ! build/fuzz/fuzz/fuzz_$target -max_total_time="$seconds" -max_len=4096 -print_final_stats=0 \
        -artifact_prefix="$findings/$target-" "$scratch" "fuzz/corpus/$corpus" 2>"$scratch.log"; then
        tail -n 60 "$scratch.log" >&2
        echo "the $target fuzzer found a fault; its input is in $findings/" >&2
        rm -rf "$scratch" "$scratch.log"
        exit 1
    fi
    grep -E "^#[0-9]+ *DONE" "$scratch.log" || tail -n 1 "$scratch.log"
    rm -rf "$scratch" "$scratch.log"
done
