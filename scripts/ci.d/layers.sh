#!/usr/bin/env bash
# The layers, and what each may include (a quoted include names its folder first):
#   engine <- qblib <- game <- island, publisher, devtools <- scenes <- app
#   engine <- service (the publisher service, a program of its own: never the game)
# Inside the game the folders are strata too:
#   game/core <- game/ui <- the subsystems (cards, market, shop, events, dialogue, room,
#   islandtrip, which may include each other) <- game/flow
# game/core includes no other game folder, game/ui includes only game/core, and no game folder
# but game/flow itself includes game/flow. An include that must break these rules is listed in
# inner_exceptions below with its reason.
# Tests and benchmarks follow the layer they test (the game's suites stand up whole shops, so the
# strata inside the game bind its sources only); tools and fuzz targets are not checked.
# Run from anywhere; with a folder argument it checks that tree instead of the checkout.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../.." && pwd)}
cd "$root"

# The first folders each layer may include.
allowed_for() {
  case "$1" in
    engine)    echo "engine" ;;
    service)   echo "engine service" ;;
    qblib)     echo "engine qblib" ;;
    game)      echo "engine qblib game" ;;
    island)    echo "engine qblib game island" ;;
    publisher) echo "engine qblib game publisher" ;;
    devtools)  echo "engine qblib game devtools" ;;
    scenes)    echo "engine qblib game island publisher devtools scenes" ;;
    app)       echo "engine qblib game island publisher devtools scenes app" ;;
  esac
}

# Includes allowed across the game's strata, one "file -> header: reason" a line. None today.
inner_exceptions=(
)

inner_exception() {
  local entry
  for entry in "${inner_exceptions[@]}"; do
    [[ "${entry%%:*}" == "$1 -> $2" ]] && return 0
  done
  return 1
}

failures=0
report() {
  echo "layer check: $1:$2 includes \"$3\" ($4)" >&2
  failures=$((failures + 1))
}

# check FILE LAYER: every quoted include of FILE must start with a folder the layer allows.
# Test and benchmark sources may also include the shared test support.
check() {
  local file=$1 layer=$2 extra=${3:-}
  local allowed
  allowed="$(allowed_for "$layer") $extra"
  while IFS=: read -r line target; do
    # A relative include is read from the including file's folder.
    if [[ "$target" == ./* || "$target" == ../* ]]; then
      target=$(realpath -m --relative-to=. "$(dirname "$file")/$target")
      [[ "$target" == tests/* ]] && target=${target#tests/}
    fi
    [[ "$target" == */* ]] || continue  # a header beside the file
    local top=${target%%/*}
    local ok=0
    for a in $allowed; do [[ "$top" == "$a" ]] && ok=1; done
    if [[ $ok -eq 0 ]]; then
      report "$file" "$line" "$target" "$layer may include only: $allowed"
    elif [[ "$file" == game/* && "$target" == game/* ]] && ! inner_exception "$file" "$target"; then
      if [[ "$file" == game/core/* && "$target" != game/core/* ]]; then
        report "$file" "$line" "$target" "game/core includes no other game folder"
      elif [[ "$file" == game/ui/* && "$target" != game/core/* && "$target" != game/ui/* ]]; then
        report "$file" "$line" "$target" "game/ui includes only game/core"
      elif [[ "$file" != game/flow/* && "$target" == game/flow/* ]]; then
        report "$file" "$line" "$target" "only game/flow includes game/flow"
      fi
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "$file" |
           sed -E 's/^([0-9]+):[^"]*"([^"]+)".*/\1:\2/')
}

sources() { find "$@" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) 2>/dev/null | sort; }

for layer in engine service qblib game island publisher devtools scenes app; do
  [[ -d "$layer" ]] || continue
  while read -r f; do check "$f" "$layer"; done < <(sources "$layer")
  if [[ -d "tests/$layer" ]]; then
    extra="support tests"
    # The engine's suite links the engine alone: its helpers must not reach the game.
    while read -r f; do check "$f" "$layer" "$extra"; done < <(sources "tests/$layer")
  fi
done
# The shared test support links the game.
while read -r f; do check "$f" game "support tests"; done < <(sources tests/support)
# The engine's and the studio library's suites may use the header-only helpers of the support
# folder; those must then stay in that suite's layer themselves.
for layer in engine qblib; do
  while read -r f; do
    while IFS= read -r helper; do
      [[ -f "tests/$helper" ]] && check "tests/$helper" "$layer" "support tests"
    done < <(grep -hoE '#include "support/[^"]+"' "$f" | sed -E 's/#include "([^"]+)"/\1/')
  done < <(sources "tests/$layer")
done

if [[ $failures -gt 0 ]]; then
  echo "layer check: $failures include(s) reach up a layer" >&2
  exit 1
fi
echo "layer check: every include stays in its layer"
