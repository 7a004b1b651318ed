#!/usr/bin/env bash
# Fails when a file under src/ includes a header of a floor above its own.
# Floors, lowest first: base model calc files ui screens shell.
set -euo pipefail
src=${1:-$(dirname "$0")/../src}
floors=(base model calc files ui screens shell)
rank() {
  local i
  for i in "${!floors[@]}"; do [ "${floors[$i]}" = "$1" ] && { echo "$i"; return; }; done
  echo -1
}
bad=0
for dir in "$src"/*/; do
  me=$(basename "$dir")
  my_rank=$(rank "$me")
  if [ "$my_rank" -lt 0 ]; then
    echo "src/$me is no floor (floors: ${floors[*]})"
    bad=1
    continue
  fi
  while IFS=: read -r file line inc; do
    floor=${inc%%/*}
    r=$(rank "$floor")
    if [ "$r" -gt "$my_rank" ]; then
      echo "${file#"$src"/}:$line includes $inc, a floor above $me"
      bad=1
    fi
  done < <(grep -HnoE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z_]+/[^"]+"' "$dir"*.h "$dir"*.cpp 2>/dev/null |
           sed -E 's/^([^:]+):([0-9]+):.*"([^"]+)"/\1:\2:\3/')
done
[ "$bad" = 0 ] && echo "floors: every include stays on its floor or below"
exit "$bad"
