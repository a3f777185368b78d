#!/usr/bin/env bash
# Builds pellavo and plays it: in a window where there is a display, otherwise it runs the
# scripted playthroughs on the virtual clock and writes their screenshots to demo-out/.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/jobs.sh
tools/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target pellavo_runner
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec build/release/runner/pellavo "$@"
fi
echo "No display here: running the demo playthroughs instead (screenshots in demo-out/)."
exec build/release/runner/pellavo --demo demo-out "$@"
