#!/usr/bin/env bash
# A run saved on the island continued from the main menu through the real game program: a home
# whose second slot holds a run on the island (sample_save ... island), the journey
# docs/journeys/island-continue-mouse.txt from the logos to the node's battle. Screenshots go to
# the folder given.
#   island-journey.sh CARDSHOP JOURNEY_FOLDER SAMPLE_SAVE [SCREENSHOT_FOLDER]
set -euo pipefail
game=$1
journeys=$2
sample_save=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=${4:-$work/shots}
mkdir -p "$shots"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/home"
unset CARDSHOP_DATA_DIR
"$sample_save" "$XDG_DATA_HOME" 2 island >/dev/null 2>"$work/err" || { echo "no sample save:"; cat "$work/err"; exit 1; }
if ! timeout 300 "$game" --skip-login --journey "$journeys/island-continue-mouse.txt" --screenshot-dir "$shots" \
    >"$work/out" 2>"$work/err"; then
  echo "the island journey failed:"; grep -v "Not built yet" "$work/err"; exit 1
fi
grep -q "stopped cleanly" "$work/out"
if grep -q "LeakSanitizer" "$work/err"; then echo "the island journey leaked:"; cat "$work/err"; exit 1; fi
echo "ok"
