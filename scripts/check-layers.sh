#!/usr/bin/env bash
# Checks that every include between the folders of src/ runs down the layer order below
# (ARCHITECTURE.md explains it): a file may include its own layer and the layers under it,
# never one above; and that only platform/ includes the engine's libraries. Prints every
# offending line and fails when there is one.
#
# usage: scripts/check-layers.sh [SRC_DIR]     (default: the repository's src/)
set -euo pipefail
src=${1:-"$(cd "$(dirname "$0")/.." && pwd)/src"}
src=${src%/}

# Bottom to top. Folders on one line are one layer and may include each other.
layers=(
  "platform"
  "core"
  "data"
  "profile"
  "presentation"
  "world"
  "enemies"
  "skills"
  "vehicle"
  "run"
  "ui ads"
  "app"
)

declare -A rank
for i in "${!layers[@]}"; do
  for folder in ${layers[$i]}; do rank[$folder]=$i; done
done
top=${#layers[@]}  # files directly under src/ (main.cpp) sit above everything

if [ ! -d "$src" ]; then
  echo "check-layers: no source folder $src" >&2
  exit 2
fi

bad=0
declare -A unplaced
while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  text=${rest#*:}
  rel=${file#"$src"/}
  if [[ $rel == */* ]]; then
    own=${rel%%/*}
    if [ -z "${rank[$own]+x}" ]; then
      unplaced[$own]=1
      continue
    fi
    ownRank=${rank[$own]}
  else
    ownRank=$top
  fi
  target=${text#*\"}
  target=${target%%\"*}
  [[ $target == */* ]] || continue
  folder=${target%%/*}
  # Not one of our folders (a test helper, a library's own quoted header): not ours to order.
  [ -n "${rank[$folder]+x}" ] || continue
  if (( rank[$folder] > ownRank )); then
    echo "$rel:$line: ${own:-src}/ includes $target, but $folder/ sits above ${own:-it} in the layer order"
    bad=1
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' --include='*.h' --include='*.hpp' \
           --include='*.cpp' "$src" | sort)

# The libraries platform/ wraps; everything above sees only its interfaces.
while IFS= read -r hit; do
  rel=${hit#"$src"/}
  [[ $rel == platform/* ]] && continue
  file=${rel%%:*}
  rest=${rel#*:}
  header=${rest#*<}
  echo "$file:${rest%%:*}: includes <${header%%>*}>, which only platform/ may include"
  bad=1
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<(SDL|GL/|epoxy/|box2d/|Recast|Detour|DetourCrowd|sqlite3|tweeny/|png\.h|librsvg/)' \
           --include='*.h' --include='*.hpp' --include='*.cpp' "$src" | sort)

for own in "${!unplaced[@]}"; do
  echo "src/$own/ has no place in the layer order: add it to the list in scripts/check-layers.sh and ARCHITECTURE.md"
  bad=1
done

if (( bad )); then
  echo "check-layers: failed (see ARCHITECTURE.md)"
  exit 1
fi
echo "check-layers: every include runs down the layer order"
