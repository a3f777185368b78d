#!/usr/bin/env bash
# Builds the web version (tools/web.sh) and plays it in Debian's headless Chromium (tests/web/):
# the menus and the picture choice board by touch in real time, every activity's scripted
# playthrough frame for frame against the desktop program's trace, the page's loading bar,
# back button, hidden tab, reload, refused storage, and a browser without WebAssembly or WebGL;
# the picture's shape on pages of every shape, the upright phone, the exit dialog's way out, a
# first visit through a proxy that models a phone's line (its figures go to
# build/web/browser-test/web_figures.json), the line cut and brought back, a second visit with no
# network and new builds under open tabs. Before them, a rebuild with nothing changed must leave
# the site byte for byte as it was; beside them, the page's pack loader against a broken server
# and the pack splitter's own cases (node only). The driver, puppeteer-core, comes from npm into
# build/web/node, once. Screenshots go to build/web/browser-test/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
node_dir=$root/build/web/node
source "$root"/tools/jobs.sh
"$root"/tools/web.sh
# The same inputs build the same site: relinked and its packs made again with nothing changed,
# every file of it stays byte for byte as it was (and so the worker's cache keeps its name).
site=$root/build/web/site
sums() { (cd "$site" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
before=$(sums)
rm -f "$site/pellavo.js" "$root/build/web/game/packs.stamp"
"$root"/tools/web.sh >/dev/null
if ! diff <(echo "$before") <(sums) >/dev/null; then
    echo "web_test.sh: a rebuild with nothing changed changed these files of the site:" >&2
    diff <(echo "$before") <(sums) | sed -n 's/^[<>] [0-9a-f]*  \.\//  /p' | sort -u >&2
    exit 1
fi
echo "web_test.sh: a rebuild with nothing changed left every file of the site as it was"
# The desktop program plays the same scripts; the page's traces must match its traces.
(cd "$root" && tools/deps.sh && cmake --preset dev >/dev/null && cmake --build --preset dev --target pellavo_runner pellavo_activities_json >/dev/null)

# The driver is installed again only when its lock file changed.
if ! cmp -s "$root/tests/web/package-lock.json" "$node_dir/package-lock.json" ||
    [ ! -d "$node_dir/node_modules/puppeteer-core" ]; then
    rm -rf "$node_dir"
    mkdir -p "$node_dir"
    cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$node_dir/"
    # puppeteer-core brings no browser of its own; the test drives Debian's chromium.
    (cd "$node_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi

# Bounded: a browser that hangs ends the run rather than the CI's time.
PELLAVO_NODE=$node_dir PELLAVO_BINARY=$root/build/dev/runner/pellavo PELLAVO_ACTIVITIES=$root/build/dev/activities.json \
    timeout --kill-after=10 1500 node --test --test-reporter=tap "$root/tests/web/"
