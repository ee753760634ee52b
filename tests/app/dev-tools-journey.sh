#!/usr/bin/env bash
# The developer scene through the real game program, opened from its command line: its menu, the
# set editor and the card editor played with the mouse and a finger, each left by its Back button.
#   dev-tools-journey.sh CARDSHOP JOURNEY_FOLDER [SCREENSHOT_FOLDER]
set -euo pipefail
game=$1
journeys=$2
shots=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/home" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
unset CARDSHOP_DATA_DIR
mkdir -p "$work/shots"
if ! timeout 240 "$game" --dev-tools --journey "$journeys/dev-tools-mouse.txt" \
    --screenshot-dir "$work/shots" >"$work/out" 2>"$work/err"; then
  echo "the developer scene's journey failed:"; cat "$work/err"; exit 1
fi
grep -q "stopped cleanly" "$work/out"
if [ -n "$shots" ]; then mkdir -p "$shots" && cp "$work"/shots/*.png "$shots/"; fi
echo "ok"
