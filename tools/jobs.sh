# Sourced by the tools: how many jobs the builds and the suite run at once. PELLAVO_JOBS when it
# is set (on a machine shared with others, their share), else the processors this process may
# use. The builds (CMAKE_BUILD_PARALLEL_LEVEL) and ctest (CTEST_PARALLEL_LEVEL) both follow it.
PELLAVO_JOBS=${PELLAVO_JOBS:-$(nproc)}
if ! [[ $PELLAVO_JOBS =~ ^[1-9][0-9]*$ ]]; then
    echo "PELLAVO_JOBS must be a number of jobs, such as 4 (it is '$PELLAVO_JOBS')" >&2
    exit 2
fi
export PELLAVO_JOBS CMAKE_BUILD_PARALLEL_LEVEL=$PELLAVO_JOBS CTEST_PARALLEL_LEVEL=$PELLAVO_JOBS
