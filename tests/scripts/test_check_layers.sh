#!/usr/bin/env bash
# The layer check on copies of this checkout's src/, each changed by one case: the copy as it is
# passes; a planted upward include (between top folders or between a folder and a sub-folder with a
# place of its own) and a folder without a place fail, each naming what is wrong; downward and same-folder includes, an include in a comment
# and a quoted include of a file beside the includer pass.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each case changes the copy under $1/src.
plant_none() { :; }
plant_upward() { printf '#include "service/http_server.h"\n' >>"$1/src/core/messages.cpp"; }
plant_upward_header() { printf '#include "gis/maps/vore_map.h"\n' >>"$1/src/data/objects/vardok_object.h"; }
plant_downward() { printf '#include "core/messages.h"\n#include "model/framework/tv_vardok.h"\n' >>"$1/src/service/http_server.cpp"; }
plant_same_folder() { printf '#include "core/real_numbers.h"\n' >>"$1/src/core/messages.cpp"; }
plant_comment() { printf '// #include "service/http_server.h"\n' >>"$1/src/core/messages.cpp"; }
plant_beside() {
  mkdir -p "$1/src/core/classes/service"
  printf '#pragma once\n' >"$1/src/core/classes/service/local.h"
  printf '#include "service/local.h"\n' >>"$1/src/core/classes/render_context.cpp"
}
plant_base_on_config() { printf '#include "core/config/system_config.h"\n' >>"$1/src/core/messages.cpp"; }
plant_config_on_framework() { printf '#include "model/framework/vardok_stream.h"\n' >>"$1/src/core/config/main_ini.h"; }
plant_config_on_model() { printf '#include "model/tables/table.h"\n' >>"$1/src/core/config/main_ini.h"; }
plant_primitives_on_model() { printf '#include "model/tables/table.h"\n' >>"$1/src/graphics/primitives/font.cpp"; }
plant_model_on_primitives() { printf '#include "graphics/primitives/font.h"\n' >>"$1/src/model/tables/table.cpp"; }
plant_folder() { mkdir -p "$1/src/plugins" && printf 'int x;\n' >"$1/src/plugins/x.cpp"; }

# case | exit status | a text the output must hold
cases=(
  "none|0|no upward includes"
  "upward|1|upward: core/messages.cpp -> service/http_server.h"
  "upward_header|1|upward: data/objects/vardok_object.h -> gis/maps/vore_map.h"
  "downward|0|no upward includes"
  "same_folder|0|no upward includes"
  "comment|0|no upward includes"
  "beside|0|no upward includes"
  "base_on_config|1|upward: core/messages.cpp -> core/config/system_config.h"
  "config_on_framework|0|no upward includes"
  "config_on_model|1|upward: core/config/main_ini.h -> model/tables/table.h"
  "primitives_on_model|1|upward: graphics/primitives/font.cpp -> model/tables/table.h"
  "model_on_primitives|0|no upward includes"
  "folder|1|src/plugins has no place in the layer order"
)

failed=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name want text <<<"$entry"
  copy="$work/$name"
  mkdir -p "$copy/scripts"
  cp -r "$root/src" "$copy/src"
  cp "$root/scripts/check-layers.sh" "$copy/scripts/"
  "plant_$name" "$copy"
  set +e
  out=$(bash "$copy/scripts/check-layers.sh" "$copy" 2>&1)
  got=$?
  set -e
  if [ "$got" != "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL $name: exit $got (want $want), output:"
    echo "$out" | sed 's/^/    /'
    failed=1
  else
    echo "ok   $name"
  fi
  rm -rf "$copy"
done
exit "$failed"
