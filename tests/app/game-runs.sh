#!/usr/bin/env bash
# The game program itself, run headless as a player would start it (the video back-end chosen by
# SDL, no display): straight into the shop (--shop, --slot 2) and from the login scene, which
# starts and stops the game's own publisher service, it runs its frames and stops with status 0, and with
# no leak when built with the sanitizers, and with a quiet console; --help stops with status 0 and a click outside the
# window is refused; with a scene data file or the card list broken it stops with a non-zero
# status and the reason.
#   game-runs.sh CARDSHOP DATA_FOLDER
set -euo pipefail
game=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/home" SDL_AUDIODRIVER=dummy DISPLAY= WAYLAND_DISPLAY=
unset SDL_VIDEODRIVER CARDSHOP_DATA_DIR

for start in --shop "--slot 2" ""; do
  if ! "$game" $start --frames 30 >"$work/out" 2>"$work/err"; then
    echo "the game ($start) stopped with an error:"; cat "$work/err"; exit 1
  fi
  if grep -q "LeakSanitizer" "$work/err"; then
    echo "the game ($start) leaked:"; cat "$work/err"; exit 1
  fi
  grep -q "stopped cleanly" "$work/out"
  # The console keeps to what the player needs: the log's own file is named, and the engine's
  # lines (parts not built, no sound card, no display server) are in it.
  grep -qF "the log is written to $work/home/CardShopStudio/Card Shop/cardshop.log" "$work/out"
  if [ -s "$work/err" ]; then
    echo "the game ($start) printed more than the player needs:"; cat "$work/err"; exit 1
  fi
done
# The login run started the local service, which stops with the game.
if pgrep -f "cardshop-service --data $work/home" >/dev/null; then
  echo "the publisher service outlived the game"; exit 1
fi

"$game" --help >"$work/out" || { echo "--help did not stop with status 0"; exit 1; }
grep -q -- "--journey FILE" "$work/out" || { echo "--help does not list the options"; cat "$work/out"; exit 1; }
status=0
"$game" --click 10:5000,5 >"$work/out" 2>"$work/err" || status=$?
if [ "$status" -eq 0 ] || ! grep -q "lies outside the" "$work/err"; then
  echo "a click outside the window was not refused with a message:"; cat "$work/err"; exit 1
fi

# The game on the data folder copied to $work/data stops with a non-zero status and the reason.
expect_stop() {
  local reason=$1 status=0
  CARDSHOP_DATA_DIR="$work/data" "$game" --shop --frames 30 >"$work/out" 2>"$work/err" || status=$?
  if [ "$status" -eq 0 ]; then
    echo "a shop that could not be built still stopped with status 0"; cat "$work/err"; exit 1
  fi
  if ! grep -qF "cardshop: the shop could not be built: $reason" "$work/err"; then
    echo "the reason ($reason) is missing:"; cat "$work/err"; exit 1
  fi
}

cp -r "$data" "$work/data"
printf '{"days":[' >"$work/data/scenes/zedoRoda/week.json"
expect_stop "scenes/zedoRoda/week.json"

# A card list with one number out of range stops the game the same way: a shop without its
# catalogue would save every slot without its cards.
cp "$data/scenes/zedoRoda/week.json" "$work/data/scenes/zedoRoda/week.json"
sed -i '0,/"power": [0-9]*/s//"power": 1e20/' "$work/data/cardList.json"
expect_stop "cardList.json, row 0, field power"
echo "ok"
