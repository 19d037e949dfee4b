#!/usr/bin/env bash
# Installs, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
# One test per core, but no more than one per GB of memory: the heaviest tests (drawings, servers)
# take several hundred MB each, and the plain stage once peaked within 100 MB of the whole memory.
jobs=$(nproc)
mem_gb=$(awk '/^MemTotal:/ {print int($2 / 1048576)}' /proc/meminfo)
[ "$mem_gb" -ge 1 ] && [ "$mem_gb" -lt "$jobs" ] && jobs=$mem_gb
ctest --test-dir "${VARDOK_BUILD_DIR:-build}" -j"$jobs" --output-on-failure
