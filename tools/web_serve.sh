#!/usr/bin/env bash
# Serves the web build (tools/web.sh makes it) at http://127.0.0.1:PORT/ for a person to open,
# each file brotli- or gzip-compressed as the build kept it, where the browser takes that;
# PORT is 8080 unless given. Ctrl-C stops it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
site=$root/build/web/site
if [ ! -f "$site/index.html" ]; then
    echo "web_serve.sh: nothing to serve yet: run tools/web.sh first" >&2
    exit 1
fi
exec node "$root/tools/web_server.mjs" "$site" "${1:-8080}"
