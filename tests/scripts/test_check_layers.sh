#!/usr/bin/env bash
# The layer check on copies of this checkout's src/, each changed by one case: the copy as it is
# passes; a planted upward include (between top folders or between the steps inside one), a folder
# or file without a place and an order whose steps of one top folder are not together fail, each
# naming what is wrong; downward and same-step includes, an include in a comment and a quoted
# include of a file beside the includer pass.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each case changes the copy under $1 (its src/ or its scripts/check-layers.sh).
plant_none() { :; }
plant_upward() { printf '#include "service/http_server.h"\n' >>"$1/src/core/messages.cpp"; }
plant_upward_header() { printf '#include "gis/maps/vore_map.h"\n' >>"$1/src/data/objects/vardok_object.h"; }
plant_downward() { printf '#include "core/messages.h"\n#include "framework/persistent/tv_vardok.h"\n' >>"$1/src/service/http_server.cpp"; }
plant_same_folder() { printf '#include "core/real_numbers.h"\n' >>"$1/src/core/messages.cpp"; }
plant_comment() { printf '// #include "service/http_server.h"\n' >>"$1/src/core/messages.cpp"; }
plant_beside() {
  mkdir -p "$1/src/framework/classes/service"
  printf '#pragma once\n' >"$1/src/framework/classes/service/local.h"
  printf '#include "service/local.h"\n' >>"$1/src/framework/classes/render_context.cpp"
}
plant_base_on_config() { printf '#include "framework/config/system_config.h"\n' >>"$1/src/core/messages.cpp"; }
plant_config_on_framework() { printf '#include "framework/persistent/vardok_stream.h"\n' >>"$1/src/framework/config/main_ini.h"; }
plant_config_on_model() { printf '#include "model/tables/table.h"\n' >>"$1/src/framework/config/main_ini.h"; }
plant_persistent_on_config() { printf '#include "framework/config/main_ini.h"\n' >>"$1/src/framework/persistent/vardok_stream.cpp"; }
plant_classes_on_drawing() { printf '#include "drawing/font.h"\n' >>"$1/src/framework/classes/render_context.cpp"; }
plant_drawing_on_framework() { printf '#include "framework/classes/render_context.h"\n' >>"$1/src/drawing/font.cpp"; }
plant_drawing_on_model() { printf '#include "model/tables/table.h"\n' >>"$1/src/drawing/font.cpp"; }
plant_model_on_drawing() { printf '#include "drawing/font.h"\n' >>"$1/src/model/tables/table.cpp"; }
plant_folder() { mkdir -p "$1/src/plugins" && printf 'int x;\n' >"$1/src/plugins/x.cpp"; }
plant_step_folder() { mkdir -p "$1/src/framework/extra" && printf 'int x;\n' >"$1/src/framework/extra/x.cpp"; }
plant_step_file() { printf 'int x;\n' >"$1/src/framework/loose.cpp"; }
# The classes step below the drawing: the framework would stand both under and over it.
plant_interleaved() {
  sed -i 's#framework/config framework/classes drawing #framework/config drawing framework/classes #' "$1/scripts/check-layers.sh"
}

# case | exit status | a text the output must hold
cases=(
  "none|0|no upward includes"
  "upward|1|upward: core/messages.cpp -> service/http_server.h"
  "upward_header|1|upward: data/objects/vardok_object.h -> gis/maps/vore_map.h"
  "downward|0|no upward includes"
  "same_folder|0|no upward includes"
  "comment|0|no upward includes"
  "beside|0|no upward includes"
  "base_on_config|1|upward: core/messages.cpp -> framework/config/system_config.h"
  "config_on_framework|0|no upward includes"
  "persistent_on_config|1|upward: framework/persistent/vardok_stream.cpp -> framework/config/main_ini.h"
  "classes_on_drawing|1|upward: framework/classes/render_context.cpp -> drawing/font.h"
  "drawing_on_framework|0|no upward includes"
  "config_on_model|1|upward: framework/config/main_ini.h -> model/tables/table.h"
  "drawing_on_model|1|upward: drawing/font.cpp -> model/tables/table.h"
  "model_on_drawing|0|no upward includes"
  "folder|1|src/plugins has no place in the layer order"
  "step_folder|1|src/framework/extra has no place in the layer order"
  "step_file|1|src/framework/loose.cpp has no place in the layer order"
  "interleaved|1|the steps of framework are not together in LAYERS"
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
