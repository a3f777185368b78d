#!/usr/bin/env bash
# Builds the libraries the web version links, for WebAssembly, from Debian 12's source
# packages: SDL2, SDL2_image (its own PNG and JPEG decoder), SDL2_mixer (its own MP3 decoder),
# FreeType and SDL2_ttf, and pugixml. Installs them into build/web/prefix. A library already
# built there (its stamp file says which source) is not built again.
#
# Needs: tools/web_deps.sh (emscripten, dpkg-dev, a deb-src entry).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
web=$root/build/web
src=$web/src
prefix=$web/prefix
# emscripten keeps its own libraries in its cache (Debian ships it built).
source "$root"/tools/jobs.sh
jobs=$PELLAVO_JOBS
mkdir -p "$src" "$prefix"

# The source folder of a Debian source package, fetched once.
fetch() {
    local package=$1 dir
    dir=$(find "$src" -maxdepth 1 -type d -name "$package-[0-9]*" | sort | tail -1)
    if [ -z "$dir" ]; then
        # apt's key check runs as its own user and finds gpgv through /dev/null; a sandbox
        # that keeps /dev/null from that user is told where gpgv is.
        (cd "$src" && apt-get source -qq -o APT::Key::gpgvcommand=/usr/bin/gpgv "$package" >/dev/null 2>"$src/$package.log") || {
            echo "web_libs.sh: apt-get source $package failed:" >&2
            cat "$src/$package.log" >&2
            exit 1
        }
        dir=$(find "$src" -maxdepth 1 -type d -name "$package-[0-9]*" | sort | tail -1)
    fi
    echo "$dir"
}

# Configures, builds and installs one CMake project for WebAssembly, unless its stamp is there.
build() {
    local package=$1 dir name stamp
    shift
    dir=$(fetch "$package")
    name=$(basename "$dir")
    stamp=$prefix/.built-$name
    [ -f "$stamp" ] && return 0
    echo "web_libs.sh: building $name for WebAssembly"
    local out=$web/libs-build/$name
    rm -rf "$out"
    mkdir -p "$web/libs-build"
    emcmake cmake -S "$dir" -B "$out" -G Ninja -Wno-dev \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        "$@" >"$out.log" 2>&1 || { tail -40 "$out.log" >&2; exit 1; }
    { cmake --build "$out" -j"$jobs" && cmake --install "$out"; } >>"$out.log" 2>&1 || { tail -40 "$out.log" >&2; exit 1; }
    touch "$stamp"
}

build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
    -DSDL2IMAGE_XV=OFF
build libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
build freetype -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
    -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE
build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
build pugixml -DPUGIXML_BUILD_TESTS=OFF
echo "web_libs.sh: the libraries are in $prefix"
