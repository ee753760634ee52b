#!/usr/bin/env bash
# The login through the real game program and its own publisher service: a first start makes an
# account by e-mail with typed text and clicks and goes on to the language choice, the main menu
# and a new game's shop; the second start goes straight on with the cached account; a third plays
# into the shop and logs out from the pause menu's account page, back at the login; the service
# stops with the game each time.
# Then, in a fresh home, an account made on the web sign-in page in a stand-in browser; in
# another, an account made and then deleted from the pause menu; in a third, an account made by
# phone with the code the service wrote to the test's file, which logs out and in again by phone.
#   login-journey.sh CARDSHOP JOURNEY_FOLDER [SCREENSHOT_FOLDER]
set -euo pipefail
game=$1
journeys=$2
shots=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/home" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
unset CARDSHOP_DATA_DIR CARDSHOP_ACCOUNT_SERVICE CARDSHOP_CLIENT_SECRET
mkdir -p "$work/shots" "$work/bin"
# The stand-in browser answers the game's "open this address".
ln -s "$(cd "$(dirname "$0")" && pwd)/stand-in-browser.sh" "$work/bin/xdg-open"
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
# A fourth start, logged out, types the e-mail address and the password on the on-screen keyboard
# with a controller alone.
if ! timeout 240 "$game" --seed 7 --journey "$journeys/login-keyboard-pad.txt" --screenshot-dir "$work/shots" \
    >"$work/out" 2>"$work/err"; then
  echo "the journey login-keyboard-pad failed:"; cat "$work/err"; exit 1
fi
[ "$(grep -c "log-in by e-mail" "$work/home/CardShopStudio/Card Shop/service/service.log")" = 2 ] ||
  { echo "the controller's log-in did not reach the service"; exit 1; }
# A fifth goes through the pause menu's account page with the controller alone and logs out
# there; a sixth walks the login scene's views with the controller alone (the stand-in browser
# leaves the web sign-in unanswered, as a player who comes back to the game does).
for journey in login-pause-controller login-controller-walk; do
  if ! PATH="$work/bin:$PATH" STANDIN_ACTION=ignore timeout 240 "$game" --seed 7 --journey "$journeys/$journey.txt" \
      --screenshot-dir "$work/shots" >"$work/out" 2>"$work/err"; then
    echo "the journey $journey failed:"; cat "$work/err"; exit 1
  fi
done

# The web sign-in: the stand-in browser answers the game's "open this address".
export XDG_DATA_HOME="$work/web-home" STANDIN_ACTION=register STANDIN_EMAIL=kai@example.org STANDIN_PASSWORD="warm lamps 9"
export STANDIN_CA="$work/web-home/CardShopStudio/Card Shop/service/tls-cert.pem"
if ! PATH="$work/bin:$PATH" timeout 240 "$game" --seed 7 --journey "$journeys/login-web.txt" --screenshot-dir "$work/shots" \
    >"$work/out" 2>"$work/err"; then
  echo "the journey login-web failed:"; cat "$work/err"; exit 1
fi
log="$work/web-home/CardShopStudio/Card Shop/service/service.log"
grep -q "new account by e-mail on the web page" "$log"
grep -q "web sign-in code exchanged" "$log"

# The account deleted from the pause menu: a fresh home makes it, a later start deletes it on the
# service's page in the stand-in browser, and the start after that has no account to go on with;
# a finger on the on-screen keyboard makes a new one with the same address.
export XDG_DATA_HOME="$work/delete-home" STANDIN_EMAIL=mia@example.org STANDIN_PASSWORD="tidy shelves 42"
export STANDIN_CA="$work/delete-home/CardShopStudio/Card Shop/service/tls-cert.pem"
for journey in login-create-account login-delete-account login-after-delete login-keyboard-touch; do
  if ! PATH="$work/bin:$PATH" timeout 240 "$game" --seed 7 --journey "$journeys/$journey.txt" --screenshot-dir "$work/shots" \
      >"$work/out" 2>"$work/err"; then
    echo "the journey $journey failed:"; cat "$work/err"; exit 1
  fi
done
log="$work/delete-home/CardShopStudio/Card Shop/service/service.log"
grep -q "account deleted on the web page" "$log" || { echo "the service kept the deleted account"; exit 1; }
[ "$(grep -c "new account by e-mail" "$log")" = 2 ] || { echo "the finger's new account did not reach the service"; exit 1; }

# An account made by phone: the service writes the code it sends to a file in the test's own
# folder, which the journey types; the code shows in no log and on no console.
export XDG_DATA_HOME="$work/phone-home" CARDSHOP_SERVICE_CODE_FILE="$work/codes/sent-code.txt"
mkdir -p -m 700 "$work/codes"
# A later start logs out from the pause menu, and the one after logs in by phone again.
for journey in login-phone login-log-out login-phone-log-in; do
  if ! timeout 240 "$game" --seed 7 --journey "$journeys/$journey.txt" --screenshot-dir "$work/shots" \
      >"$work/out" 2>"$work/err"; then
    echo "the journey $journey failed:"; cat "$work/err"; exit 1
  fi
  code=$(head -n 1 "$CARDSHOP_SERVICE_CODE_FILE")
  log="$work/phone-home/CardShopStudio/Card Shop/service/service.log"
  if grep -rqw -- "$code" "$log" "$work/out" "$work/err" "$work/phone-home/CardShopStudio/Card Shop/"*.log 2>/dev/null; then
    echo "the one-time code was logged"; exit 1
  fi
done
[ "$(stat -c %a "$CARDSHOP_SERVICE_CODE_FILE")" = 600 ] || { echo "the code file is not the owner's alone"; exit 1; }
grep -q "one-time code for +61412345678 (new account" "$log"
grep -q "one-time code for +61412345678 (log-in" "$log"
unset CARDSHOP_SERVICE_CODE_FILE

if [ -n "$shots" ]; then mkdir -p "$shots" && cp "$work"/shots/*.png "$shots/"; fi
echo "ok"
