#!/usr/bin/env bash
# The card pictures in data/ are what the card art tool paints from the card files: a fresh run
# into an empty folder gives the same art, frames, ability icons and overlays, byte for byte.
# (The power numbers and set icons are printed with the system's fonts, so they are left out.)
# The room's weather pictures and the letter paper come from the same run.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR=${BUILD_DIR:-build}
cmake --build "$BUILD_DIR" --target cardart >/dev/null
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cp data/cardList.json data/setList.json data/abilities.json "$out/"
mkdir -p "$out/scenes/zedoRoda"
cp data/scenes/zedoRoda/news.json "$out/scenes/zedoRoda/"
timeout 300 "$BUILD_DIR/tools/cardart" "$out"
status=0
for folder in "CardArt/Production" CardTemplates CardAbilities CardOverlays Room Letters; do
  if ! diff -rq "data/$folder" "$out/$folder"; then
    echo "data/$folder differs from what tools/CardArtGenerator.cpp paints; run: cmake --build build --target cardart && build/tools/cardart data" >&2
    status=1
  fi
done
[ $status -eq 0 ] && echo "the card pictures are the card art tool's"
exit $status
