#!/usr/bin/env bash
# Keeps the layers of game/ as game/README.md draws them: core includes no other folder of the
# game, nothing includes the scene (the composition on top), and no folders include each other,
# directly or around a loop. Reads the #include "game/..." lines only; builds nothing.
set -euo pipefail
game=${1:?usage: check_layers.sh GAME_FOLDER}
cd "$game"

# One "from to" line per folder pair that an include connects.
edges=$(grep -rHoE --include='*.cpp' --include='*.hpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]+"game/[^/"]+/' . |
  sed -E 's|^\./([^/]+)/.*"game/([^/"]+)/$|\1 \2|' | awk '$1 != $2' | sort -u)

failed=0
while read -r from to; do
  [[ -z "$from" ]] && continue
  if [[ "$from" == core ]]; then
    echo "game/core includes game/$to: core is the ground and includes no other game folder" >&2
    failed=1
  fi
  if [[ "$to" == scene ]]; then
    echo "game/$from includes game/scene: the scene composes the others and nothing includes it" >&2
    failed=1
  fi
done <<<"$edges"

# tsort names the folders of a loop on its error output.
if ! loop=$(tsort <<<"$edges" 2>&1 >/dev/null) || [[ -n "$loop" ]]; then
  echo "folders of game/ include each other around a loop:" >&2
  echo "$loop" >&2
  failed=1
fi

if ((failed)); then
  echo "The layers and who may include whom: game/README.md" >&2
  exit 1
fi
echo "game/ layers hold: $(wc -l <<<"$edges") folder dependencies, all one way"
