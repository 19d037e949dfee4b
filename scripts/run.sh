#!/usr/bin/env bash
# Installs, builds and runs the service on its embedded default.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
exec "${VARDOK_BUILD_DIR:-build}/src/app/vardok-service" "$@"
