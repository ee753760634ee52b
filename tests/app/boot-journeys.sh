#!/usr/bin/env bash
# The player's first two runs of the game binary, played by journeys with the mouse, a touch
# screen and a controller (docs/journeys/boot-*), in a home that holds an earlier game's save in
# the second slot (played into its second day by sample_save) but no options yet, started past
# the login scene (--skip-login; the login has journeys of its own): the first run
# goes from the logos through the language choice and the main menu into a new game in that slot
# (past the overwrite warning), its intro cutscene and shop, changes options in the pause menu
# and quits; the second continues the slot's saved day. Screenshots go to the folder given.
#   boot-journeys.sh CARDSHOP JOURNEY_FOLDER SAMPLE_SAVE [SCREENSHOT_FOLDER]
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
for device in mouse touch controller; do
  export XDG_DATA_HOME="$work/$device"
  "$sample_save" "$XDG_DATA_HOME" 2 >/dev/null 2>"$work/err" || { echo "no sample save:"; cat "$work/err"; exit 1; }
  for run in first-run second-run; do
    if ! "$game" --skip-login --journey "$journeys/boot-$device-$run.txt" --screenshot-dir "$shots" >"$work/out" 2>"$work/err"; then
      echo "the $device journey's $run failed:"; grep -v "Not built yet" "$work/err"; exit 1
    fi
    if grep -q "LeakSanitizer" "$work/err"; then
      echo "the $device journey's $run leaked:"; cat "$work/err"; exit 1
    fi
  done
done
echo "ok"
