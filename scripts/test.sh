#!/usr/bin/env bash
# Installs, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
ctest --test-dir "${VARDOK_BUILD_DIR:-build}" -j"$(nproc)" --output-on-failure
