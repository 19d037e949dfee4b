#!/usr/bin/env bash
# Installs, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/memory.sh
bash scripts/build.sh
# One test per core, within the memory budget at 800 MB each: a test program takes about 100 MB,
# at most some 500 MB with the service it starts, and the database servers run beside them.
ctest --test-dir "${VARDOK_BUILD_DIR:-build}" -j"$(memory_jobs "${VARDOK_TEST_MB:-800}" "$(nproc)")" \
  --output-on-failure
