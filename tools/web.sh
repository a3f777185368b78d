#!/usr/bin/env bash
# Builds the web version of pellavo into build/web/site: index.html, the game's .js and .wasm,
# and its asset pack (pellavo.data), ready for any static web server (tools/web_serve.sh
# serves it here). Installs emscripten and the rest the first time, and builds the libraries
# from Debian's sources once (tools/web_libs.sh); later runs reuse them.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
web=$root/build/web
source "$root"/tools/jobs.sh
"$root"/tools/web_deps.sh
# emscripten's JavaScript tools need Debian's node modules (acorn), which a node from another
# vendor does not look for by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
"$root"/tools/web_libs.sh
emcmake cmake -S "$root" -B "$web/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$web/prefix" -DCMAKE_FIND_ROOT_PATH="$web/prefix" \
    -DPELLAVO_WEB_SITE_DIR="$web/site" -DPELLAVO_WERROR=ON >/dev/null
cmake --build "$web/game"
# The service worker, named after this build's files.
python3 "$root/tools/web_offline.py" "$root/web/page/sw.js" "$web/site"
# Every file is kept compressed beside itself as well, for a server to send as it is: gzip, and
# brotli where Debian's package is there (tools/web_serve.sh sends them with their encoding).
find "$web/site" -type f ! -name '*.gz' ! -name '*.br' | while read -r f; do
    gzip -9 -n -k -f "$f"
    if command -v brotli >/dev/null; then brotli -q 11 -k -f "$f"; fi
    # A compressed copy that saves nothing is not worth a request's encoding.
    for c in "$f.gz" "$f.br"; do
        if [ -f "$c" ] && [ "$(stat -c %s "$c")" -ge "$(stat -c %s "$f")" ]; then rm -f "$c"; fi
    done
done
echo "web.sh: the page is in $web/site (tools/web_serve.sh serves it)"
