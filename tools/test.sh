#!/usr/bin/env bash
# Builds and runs every test: a debug build with GCC, then the same suite built with clang under
# ASan and UBSan (so each compiler builds every file once, warnings as errors), then the suite
# and a short monkey under ThreadSanitizer, then half a minute of fuzzing for each reader of
# outside input, then the web build in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/jobs.sh
tools/deps.sh
cmake --workflow --preset dev
cmake --workflow --preset asan
tools/tsan.sh
tools/fuzz.sh 30
tools/web_test.sh
