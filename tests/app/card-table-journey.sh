#!/usr/bin/env bash
# A match at the island's card table through the real game program, opened from its command line:
# the mouse drags a card onto the creature area and moves the turn on to its battles.
#   card-table-journey.sh CARDSHOP JOURNEY_FOLDER [SCREENSHOT_FOLDER]
set -euo pipefail
game=$1
journeys=$2
shots=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/home" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
unset CARDSHOP_DATA_DIR
mkdir -p "$work/shots"
if ! timeout 240 "$game" --card-table Rizir --seed 7 --journey "$journeys/card-table-mouse.txt" \
    --screenshot-dir "$work/shots" >"$work/out" 2>"$work/err"; then
  echo "the card table's journey failed:"; cat "$work/err"; exit 1
fi
grep -q "stopped cleanly" "$work/out"
if [ -n "$shots" ]; then mkdir -p "$shots" && cp "$work"/shots/*.png "$shots/"; fi
echo "ok"
