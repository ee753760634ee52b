#!/usr/bin/env bash
# The login through the real game program and its own publisher service: a first start makes an
# account by e-mail with typed text and clicks and goes on to the language choice and the main
# menu; the second start goes straight on with the cached account; the service stops with the game
# each time.
#   login-journey.sh CARDSHOP JOURNEY_FOLDER [SCREENSHOT_FOLDER]
set -euo pipefail
game=$1
journeys=$2
shots=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/home" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
unset CARDSHOP_DATA_DIR CARDSHOP_ACCOUNT_SERVICE CARDSHOP_CLIENT_SECRET
mkdir -p "$work/shots"
for journey in login-create-account login-cached-account; do
  if ! timeout 240 "$game" --seed 7 --journey "$journeys/$journey.txt" --screenshot-dir "$work/shots" \
      >"$work/out" 2>"$work/err"; then
    echo "the journey $journey failed:"; cat "$work/err"; exit 1
  fi
  grep -q "stopped cleanly" "$work/out"
  if pgrep -f "cardshop-service --data $work/home" >/dev/null; then
    echo "the publisher service outlived the game"; exit 1
  fi
done
settings="$work/home/CardShopStudio/Card Shop/publisher-settings.json"
[ "$(stat -c %a "$settings")" = 600 ] || { echo "the settings file is not the owner's alone"; exit 1; }
grep -q "new account by e-mail" "$work/home/CardShopStudio/Card Shop/service/service.log"
[ "$(grep -c "log-in by e-mail" "$work/home/CardShopStudio/Card Shop/service/service.log")" = 1 ] ||
  { echo "the second start signed in again"; exit 1; }
if [ -n "$shots" ]; then mkdir -p "$shots" && cp "$work"/shots/*.png "$shots/"; fi
echo "ok"
