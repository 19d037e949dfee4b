#!/usr/bin/env bash
# Installs, builds and runs the service on its embedded default.
#
# The service keeps its system library, database, users and configuration in a data
# folder outside the build tree: $VARDOK_DATA_DIR, else $XDG_DATA_HOME/vardok, else
# ~/.local/share/vardok. The first start writes the default installation there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
DATA_DIR=${VARDOK_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/vardok}
mkdir -p "$DATA_DIR"
echo "Vardok data folder: $DATA_DIR" >&2
exec "${VARDOK_BUILD_DIR:-build}/src/app/vardok-service" "-af$DATA_DIR" "$@"
