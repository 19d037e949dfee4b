#!/usr/bin/env bash
# Keeps the folders of src/ layered: a file may include headers of its own folder and of the
# folders below it in LAYERS, never of one above. An entry may name a sub-folder (core/config);
# a path belongs to the longest entry it lies in. A folder of src/ that has no place in LAYERS
# fails as well.
#
# Usage: scripts/check-layers.sh [TREE]    TREE holds src/ (default: this checkout).
# Exit status: 0 when the tree follows the order, 1 when it does not, 2 on a usage error.
set -euo pipefail

# Lowest first; the order is the one written at the top of docs/architecture.md.
LAYERS=(core model/framework core/config core/classes graphics/primitives model modules data objectmanager graphics gis exchange
        service app)

tree=${1:-"$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"}
if [ ! -d "$tree/src" ]; then
  echo "check-layers: no src/ folder under $tree" >&2
  exit 2
fi
cd "$tree/src"

status=0
for dir in */; do
  dir=${dir%/}
  found=0
  for layer in "${LAYERS[@]}"; do [ "$layer" = "$dir" ] && found=1; done
  if [ "$found" = 0 ]; then
    echo "check-layers: src/$dir has no place in the layer order (scripts/check-layers.sh LAYERS)"
    status=1
  fi
done

# Every quoted include whose first part names a higher folder than the including file's own.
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
  echo "check-layers: these files include a header of a higher folder (order: ${LAYERS[*]});"
  echo "move what the lower folder needs down, or reach up through an interface it owns:"
  sed 's/^/  upward: /' "$upward"
  status=1
fi
[ "$status" = 0 ] && echo "check-layers: no upward includes"
exit "$status"
