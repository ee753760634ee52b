#!/usr/bin/env bash
# The game starts from any working folder: run a few headless frames from an empty temporary
# folder and check that the shop scene was built (its data found) and the game stopped cleanly.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR=${BUILD_DIR:-build}
game=$(realpath "$BUILD_DIR/cardshop")
cmake --build "$BUILD_DIR" --target cardshop >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cd "$out"
XDG_DATA_HOME="$out/home" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout 120 "$game" --shop --frames 30 \
  >"$out/stdout" 2>"$out/stderr" || { cat "$out/stderr" >&2; echo "the game failed when started from $out" >&2; exit 1; }
# The engine's log goes to a file in the game's folder; the console has its errors.
log="$out/home/CardShopStudio/Card Shop/cardshop.log"
[ -f "$log" ] || { echo "the game wrote no log file at $log" >&2; exit 1; }
if grep -q "No asset of type" "$out/stderr" "$log"; then
  grep -h "No asset of type" "$out/stderr" "$log" >&2
  echo "the game did not find its data when started from $out" >&2
  exit 1
fi
grep -q "stopped cleanly" "$out/stdout" || { echo "the game did not stop cleanly" >&2; exit 1; }
echo "the game ran from an empty folder and found its data"
