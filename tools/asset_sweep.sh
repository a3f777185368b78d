#!/usr/bin/env bash
# The whole asset sweep: every file of the manifest deleted, emptied, filled with garbage and
# made a PNG claiming a huge size, each played in the playthrough that uses it (the suite
# sweeps a sample). Runs in as many shards as
# tools/jobs.sh allows.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/jobs.sh
cmake --preset dev >/dev/null
cmake --build --preset dev --target e2e_tests >/dev/null
shards=$PELLAVO_JOBS
logs=$(mktemp -d)
export PELLAVO_ASSET_SWEEP=all SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy GTEST_TOTAL_SHARDS=$shards
pids=()
for ((i = 0; i < shards; ++i)); do
    GTEST_SHARD_INDEX=$i build/dev/tests/e2e_tests --gtest_filter='Manifest/AssetSweep.*' >"$logs/$i.log" 2>&1 &
    pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
# Failures with their messages, then the files no playthrough uses (nothing to sweep them in).
cat "$logs"/*.log | grep -E -A12 "Failure$" || true
unused=$(cat "$logs"/*.log | grep -o "^[^ ]* is used by no playthrough" | cut -d' ' -f1 | sort -u | tr '\n' ' ' || true)
swept=$(cat "$logs"/*.log | grep -c "^\[       OK \]" || true)
failures=$(cat "$logs"/*.log | grep -c "^\[  FAILED  \] Manifest.*ms)$" || true)
echo "asset sweep: $swept files swept, $failures failed; used by no playthrough: ${unused:-none}"
rm -rf "$logs"
exit $failed
