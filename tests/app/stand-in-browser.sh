#!/usr/bin/env bash
# Plays the system browser for the web sign-in journey (put on PATH as "xdg-open"): it takes the
# sign-in page the game opened, registers or signs in there, and follows the page's redirect
# back to the game's loopback listener; on the account's deletion page it deletes the account. It speaks to the game's own service only, trusting its
# certificate alone.
#   STANDIN_CA  the service's certificate; STANDIN_ACTION register|login|ignore; STANDIN_EMAIL, STANDIN_PASSWORD
set -euo pipefail
url=$1
# A browser the player leaves alone.
[ "${STANDIN_ACTION:-}" = ignore ] && exit 0
case "$url" in
  https://127.0.0.1:*/account/delete)
    # The account's deletion page: the e-mail address and the password again.
    curl -sS --fail --cacert "$STANDIN_CA" -o /dev/null "$url"
    curl -sS --fail --cacert "$STANDIN_CA" --data action=delete --data-urlencode "email=$STANDIN_EMAIL" \
      --data-urlencode "password=$STANDIN_PASSWORD" "$url" | grep -q "Your account is deleted."
    exit 0 ;;
  https://127.0.0.1:*/authorize\?*) ;;
  *) echo "stand-in browser: not a page of the game's service: $url" >&2; exit 1 ;;
esac
page=${url%%\?*}
query=${url#*\?}
curl -sS --fail --cacert "$STANDIN_CA" -o /dev/null "$url"
location=$(curl -sS --cacert "$STANDIN_CA" -o /dev/null -w '%{redirect_url}' --data "$query" --data "action=$STANDIN_ACTION" \
  --data-urlencode "email=$STANDIN_EMAIL" --data-urlencode "password=$STANDIN_PASSWORD" "$page")
case "$location" in http://127.0.0.1:*) ;; *) echo "stand-in browser: no way back to the game: $location" >&2; exit 1 ;; esac
curl -sS --fail -o /dev/null "$location"
