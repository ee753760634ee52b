#!/usr/bin/env bash
# The login through the real game program and its own publisher service: a first start makes an
# account by e-mail with typed text and clicks and goes on to the language choice, the main menu
# and a new game's shop; the second start goes straight on with the cached account; a third plays
# into the shop and logs out from the pause menu's account page, back at the login; the service
# stops with the game each time.
# Then, in a fresh home, an account made on the web sign-in page in a stand-in browser.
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
for journey in login-create-account login-cached-account login-log-out; do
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

# The web sign-in: the stand-in browser answers the game's "open this address".
mkdir -p "$work/bin"
ln -s "$(cd "$(dirname "$0")" && pwd)/stand-in-browser.sh" "$work/bin/xdg-open"
export XDG_DATA_HOME="$work/web-home" STANDIN_ACTION=register STANDIN_EMAIL=kai@example.org STANDIN_PASSWORD="warm lamps 9"
export STANDIN_CA="$work/web-home/CardShopStudio/Card Shop/service/tls-cert.pem"
if ! PATH="$work/bin:$PATH" timeout 240 "$game" --seed 7 --journey "$journeys/login-web.txt" --screenshot-dir "$work/shots" \
    >"$work/out" 2>"$work/err"; then
  echo "the journey login-web failed:"; cat "$work/err"; exit 1
fi
log="$work/web-home/CardShopStudio/Card Shop/service/service.log"
grep -q "new account by e-mail on the web page" "$log"
grep -q "web sign-in code exchanged" "$log"

if [ -n "$shots" ]; then mkdir -p "$shots" && cp "$work"/shots/*.png "$shots/"; fi
echo "ok"
