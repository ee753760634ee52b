#!/usr/bin/env bash
# Runs saved on the island, played through the real game program from the logos. Screenshots go to
# the folder given.
# - docs/journeys/island-continue-mouse.txt: a home whose second slot holds a run on the island
#   (sample_save ... island), continued from the main menu to the node's battle;
# - docs/journeys/island-lost-mouse.txt, then island-lost-continue-mouse.txt in the same home: a run
#   of a player back on the island (sample_save ... island-again) lost at the table and left for the
#   shop; the game started again continues into the shop, not the island;
# - docs/journeys/island-run-mouse.txt: the same player's run standing before the campfire
#   (sample_save ... island-again 3): the campfire's coin, the deck view, quit to the main menu from the pause menu, and Continue back on the same node with the same coins.
# With CARDSHOP_JOURNEYS_SHORT set (the sanitizer build, which cannot play a whole match at the
# table in the time), the lost run is left to the scene tests, which play it there.
#   island-journey.sh CARDSHOP JOURNEY_FOLDER SAMPLE_SAVE [SCREENSHOT_FOLDER]
set -euo pipefail
game=$1
journeys=$2
sample_save=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=${4:-$work/shots}
mkdir -p "$shots"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
unset CARDSHOP_DATA_DIR

# A new home for the journeys that follow, its second slot saved on the island as sample_save's
# words say (the variant, and the node where it stands).
new_home() {
  export XDG_DATA_HOME="$work/home-$1${2:+-$2}"
  "$sample_save" "$XDG_DATA_HOME" 2 "$@" >/dev/null 2>"$work/err" || { echo "no sample save:"; cat "$work/err"; exit 1; }
}

play() {
  if ! timeout 300 "$game" --skip-login --journey "$journeys/$1" --screenshot-dir "$shots" \
      >"$work/out" 2>"$work/err"; then
    echo "the journey $1 failed:"; grep -v "Not built yet" "$work/err"; exit 1
  fi
  grep -q "stopped cleanly" "$work/out" || { echo "the journey $1 did not stop cleanly"; exit 1; }
  if grep -q "LeakSanitizer" "$work/err"; then echo "the journey $1 leaked:"; cat "$work/err"; exit 1; fi
}

new_home island
play island-continue-mouse.txt
if [ -z "${CARDSHOP_JOURNEYS_SHORT:-}" ]; then
  new_home island-again
  play island-lost-mouse.txt
  play island-lost-continue-mouse.txt
fi
new_home island-again 3
play island-run-mouse.txt
echo "ok"
