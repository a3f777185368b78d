#!/usr/bin/env bash
# The long monkey: a million random events (or $1) from seed $2 under AddressSanitizer and
# UndefinedBehaviorSanitizer, into every activity. Any sanitizer report, crash or stuck game
# fails it, and the script that reproduces the run is kept in build/monkey-SEED.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/jobs.sh
events=${1:-1000000}
seed=${2:-1}
cmake --preset asan >/dev/null
cmake --build --preset asan --target pellavo_runner >/dev/null
script=build/monkey-$seed.txt
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
if build/asan/runner/pellavo --monkey "$events" --seed "$seed" --monkey-script "$script"; then
    rm -f "$script"
else
    status=$?
    echo "monkey failed (exit status $status); the script that reproduces it: $script" >&2
    echo "  build/asan/runner/pellavo --headless --seed $seed --settings NEW_FILE --script $script" >&2
    exit 1
fi
