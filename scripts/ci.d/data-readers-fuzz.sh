#!/usr/bin/env bash
# Bounded fuzz run of the readers of the shop's data files (the catalogue's four files, the shops,
# the news, the tags, the week, the dialogue string tables) with libFuzzer, AddressSanitizer and
# UBSan. The game's libraries are built with the fuzzer's coverage in a build folder of their own.
# Seeds are the shipped files, each behind the byte that picks its reader. FUZZ_SECONDS overrides
# the run time (60 s by default), FUZZ_JOBS the compilers run at once (one per core).
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${FUZZ_BUILD_DIR:-build-fuzz}/data
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-$(nproc)}
launcher=()
if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B "$out/build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCARDSHOP_SANITIZE=ON -DCARDSHOP_FUZZ=ON -DCARDSHOP_BUILD_TESTS=OFF -DCARDSHOP_BUILD_BENCH=OFF \
  "${launcher[@]}" >/dev/null
if ! cmake --build "$out/build" --target data_readers_fuzz -j "$jobs" >"$out/build.log" 2>&1; then
  tail -40 "$out/build.log"; exit 1
fi

# The readers' bytes, in the target's order.
mkdir -p "$out/corpus"
seed() {
  { printf "\\x$(printf %02x "$1")"; cat "$2"; } >"$out/corpus/seed-$1-$(basename "$2")"
}
seed 0 data/abilities.json
seed 1 data/cardList.json
seed 2 data/setList.json
seed 3 data/setDesciption.json
seed 4 data/scenes/zedoRoda/marketplaceShops.json
seed 5 data/scenes/zedoRoda/news.json
seed 6 data/scenes/zedoRoda/tags.json
seed 7 data/scenes/zedoRoda/week.json
for table in data/dialogue/translations/fr-FR/*.csv; do seed 8 "$table"; done

# A refused file may allocate what its text justifies, never more than this.
ASAN_OPTIONS=detect_leaks=1 "$out/build/data_readers_fuzz" "$out/corpus" -max_total_time="$seconds" \
  -max_len=65536 -rss_limit_mb=2048 -malloc_limit_mb=512 -timeout=10 -print_final_stats=1
