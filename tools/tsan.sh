#!/usr/bin/env bash
# The suite and a short monkey (20 000 random events, or $1, from seed $2) under
# ThreadSanitizer, built with clang. Any report fails it: a data race, a lock-order cycle, a
# thread left running. What TSan is told to leave alone, and why, is in tools/tsan.supp.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/jobs.sh
events=${1:-20000}
seed=${2:-1}
tools/deps.sh
cmake --preset tsan >/dev/null
cmake --build --preset tsan
ctest --preset tsan
script=build/tsan-monkey-$seed.txt
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tools/tsan.supp"
if build/tsan/runner/pellavo --monkey "$events" --seed "$seed" --monkey-script "$script"; then
    rm -f "$script"
else
    status=$?
    echo "the monkey under TSan failed (exit status $status); the script that reproduces it: $script" >&2
    echo "  build/tsan/runner/pellavo --headless --seed $seed --settings NEW_FILE --script $script" >&2
    exit 1
fi
