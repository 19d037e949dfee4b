#!/usr/bin/env bash
# Keeps the folders of src/ layered: a file may include headers of its own step and of the steps
# below it in LAYERS, never of one above. A step is a top folder of src/ (model) or a sub-folder of
# one (framework/config); a path belongs to the longest step it lies in. The steps of one top folder
# stand together in LAYERS, so the top folders alone are in layer order too; a top folder made of
# sub-folder steps holds nothing outside them. A folder of src/ that has no place in LAYERS fails.
#
# Usage: scripts/check-layers.sh [TREE]    TREE holds src/ (default: this checkout).
# Exit status: 0 when the tree follows the order, 1 when it does not, 2 on a usage error.
set -euo pipefail

# Lowest first; the order is the one written at the top of docs/architecture.md.
LAYERS=(core framework/persistent framework/config framework/classes drawing model modules data objectmanager graphics gis
        exchange service app)

tree=${1:-"$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"}
if [ ! -d "$tree/src" ]; then
  echo "check-layers: no src/ folder under $tree" >&2
  exit 2
fi
cd "$tree/src"

status=0

# The top folders in the order of their steps; a top folder whose steps another one's interrupt
# would stand both below and above it.
tops=()
split=()
for layer in "${LAYERS[@]}"; do
  top=${layer%%/*}
  [ "$layer" != "$top" ] && split+=("$top")
  if [ "${#tops[@]}" -gt 0 ] && [ "${tops[-1]}" = "$top" ]; then continue; fi
  for seen in "${tops[@]}"; do
    if [ "$seen" = "$top" ]; then
      echo "check-layers: the steps of $top are not together in LAYERS (scripts/check-layers.sh)"
      status=1
    fi
  done
  tops+=("$top")
done
for layer in "${LAYERS[@]}"; do
  for top in "${split[@]}"; do
    if [ "$layer" = "$top" ]; then
      echo "check-layers: $top is a step and has sub-folder steps too (scripts/check-layers.sh LAYERS)"
      status=1
    fi
  done
done

for dir in */; do
  dir=${dir%/}
  found=0
  for top in "${tops[@]}"; do [ "$top" = "$dir" ] && found=1; done
  if [ "$found" = 0 ]; then
    echo "check-layers: src/$dir has no place in the layer order (scripts/check-layers.sh LAYERS)"
    status=1
  fi
done

# A top folder made of steps: every entry of it is one of its steps.
for top in $(printf '%s\n' "${split[@]}" | sort -u); do
  [ -d "$top" ] || continue
  for entry in "$top"/*; do
    [ -e "$entry" ] || continue
    found=0
    for layer in "${LAYERS[@]}"; do [ "$layer" = "$entry" ] && [ -d "$entry" ] && found=1; done
    if [ "$found" = 0 ]; then
      echo "check-layers: src/$entry has no place in the layer order (scripts/check-layers.sh LAYERS)"
      status=1
    fi
  done
done

# Every quoted include whose path lies in a higher step than the including file's own.
# A quoted include that names a file beside the including one is not a folder include.
upward=$(mktemp)
trap 'rm -f "$upward"' EXIT
{ grep -rHE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' . || true; } |
  awk -v layers="${LAYERS[*]}" '
    BEGIN { n = split(layers, names, " "); for (i = 1; i <= n; ++i) rank[names[i]] = i }
    # The rank of the longest entry the path lies in; 0 outside every entry.
    function rank_of(path,    parts, k, m, prefix, best) {
      m = split(path, parts, "/")
      best = 0
      prefix = ""
      for (k = 1; k < m; ++k) {
        prefix = prefix (k > 1 ? "/" : "") parts[k]
        if (prefix in rank) best = rank[prefix]
      }
      return best
    }
    {
      file = substr($0, 3, index($0, ":") - 3)
      header = $0
      sub(/^[^"]*"/, "", header)
      sub(/".*$/, "", header)
      from = rank_of(file)
      to = rank_of(header)
      if (from && to && to > from) print file " -> " header
    }' |
  while read -r file _ header; do
    [ -e "$(dirname "$file")/$header" ] || echo "$file -> $header"
  done | LC_ALL=C sort -u >"$upward"
if [ -s "$upward" ]; then
  echo "check-layers: these files include a header of a higher step (order: ${LAYERS[*]});"
  echo "move what the lower folder needs down, or reach up through an interface it owns:"
  sed 's/^/  upward: /' "$upward"
  status=1
fi
[ "$status" = 0 ] && echo "check-layers: no upward includes"
exit "$status"
