#!/usr/bin/env bash
# Peak resident memory of the game as `make run` starts it on a machine without a display: the
# default headless run of the shop (120 frames, then a clean stop), with no display, video or audio driver
# chosen. Prints the figure and fails above the limit.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR=${BUILD_DIR:-build}
LIMIT_KB=$((100 * 1024))
cmake --build "$BUILD_DIR" --target cardshop >/dev/null
game=$(realpath "$BUILD_DIR/cardshop")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER XDG_DATA_HOME="$out/home" \
  /usr/bin/time -f "%M" -o "$out/peak" timeout 120 "$game" --shop >"$out/stdout" 2>"$out/stderr" ||
  { cat "$out/stderr" >&2; echo "the game failed" >&2; exit 1; }
grep -q "stopped cleanly" "$out/stdout" || { echo "the game did not stop cleanly" >&2; exit 1; }
peak_kb=$(tail -n 1 "$out/peak")
echo "peak resident memory of the headless run: $((peak_kb / 1024)) MB (${peak_kb} KB; limit $((LIMIT_KB / 1024)) MB)"
if [ "$peak_kb" -gt "$LIMIT_KB" ]; then
  echo "the game uses more than $((LIMIT_KB / 1024)) MB" >&2
  exit 1
fi
