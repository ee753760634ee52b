#!/usr/bin/env bash
# A journey played through the game program as a player would start it, headless: a fresh home
# for its save, no display, no sound card. It passes when the journey ends with all its checks
# held and the game stops cleanly (and, built with the sanitizers, without a leak).
#   journey.sh CARDSHOP JOURNEY SCREENSHOT_FOLDER
set -euo pipefail
game=$1
journey=$2
shots=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$shots"
export XDG_DATA_HOME="$work/home" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
unset CARDSHOP_DATA_DIR
status=0
"$game" --shop --journey "$journey" --screenshot-dir "$shots" >"$work/out" 2>"$work/err" || status=$?
if [ "$status" -ne 0 ]; then
  echo "the journey $(basename "$journey") stopped with status $status:"; cat "$work/err"; exit 1
fi
if grep -q "LeakSanitizer" "$work/err"; then
  echo "the game leaked:"; cat "$work/err"; exit 1
fi
grep -q "stopped cleanly" "$work/out"
echo "ok: $(basename "$journey")"
