#!/usr/bin/env bash
# Installs what the web build and its browser test need, if any of it is missing: Debian 12's
# emscripten, chromium and node, the tools that unpack Debian source packages, and a deb-src
# entry for the archive the machine already uses (the libraries are built from their sources).
set -euo pipefail

# fontTools subsets the fonts to the glyphs the game draws; brotli and gzip keep each file
# compressed beside itself.
packages=(emscripten chromium dpkg-dev cmake ninja-build python3 python3-fonttools brotli)
# A node that came with its own npm (another vendor's build) is kept; otherwise Debian's.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# deb-src lines for the same archive as the machine's deb lines.
src_list=/etc/apt/sources.list.d/pellavo-deb-src.sources
added_src=no
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed -E 's/^Types:.*$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$src_list" >/dev/null
    elif [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $sudo tee /etc/apt/sources.list.d/pellavo-deb-src.list >/dev/null
    else
        echo "web_deps.sh: no Debian archive is configured here" >&2
        exit 1
    fi
    added_src=yes
fi

[ ${#missing[@]} -eq 0 ] && [ "$added_src" = no ] && exit 0
# apt's key check runs as its own user and finds gpgv through /dev/null; a sandbox that keeps
# /dev/null from that user is told where gpgv is.
$sudo apt-get update -qq -o APT::Key::gpgvcommand=/usr/bin/gpgv
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
