#!/usr/bin/env bash
# Installs the Debian 12 packages pellavo needs to build, test and play, if any are missing.
# With --assets, also what remaking the asset pack needs (tools/make_assets.sh, tools/make_sounds.sh):
# the SVG renderer, the PNG recompressor, the sound synthesizer with its MP3 reader and the MP3 encoder.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    clang libclang-rt-14-dev
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
    libpugixml-dev libdeflate-dev libmpg123-dev libgtest-dev libgmock-dev libbenchmark-dev
    openjdk-17-jdk-headless
    xvfb xauth
    python3
    # the contact sheets of the playthroughs (tools/contact_sheet.sh), which the suite makes one of
    imagemagick fonts-dejavu-core
)
if [ "${1:-}" = "--assets" ]; then
    packages+=(librsvg2-bin optipng sox libsox-fmt-mp3 lame)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
