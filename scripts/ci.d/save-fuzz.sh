#!/usr/bin/env bash
# Bounded fuzz run of the game's save reader (libFuzzer + AddressSanitizer + UBSan, clang): the
# codec over the game's own records, the checks on what a file holds and the re-write of a
# trusted root. Seeds are full slots as the game writes them. FUZZ_SECONDS overrides the run time
# (60 s by default), FUZZ_JOBS the compilers run at once (4).
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${FUZZ_BUILD_DIR:-build-fuzz}/save
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-4}
mkdir -p "$out/corpus" "$out/seeds-obj" "$out/fuzz-obj"
srcs=(fuzz/SaveReaderFuzz.cpp
      game/core/SaveUtility.cpp game/core/MathUtilities.cpp game/core/SceneCommunicatorUtility.cpp
      game/core/types/CardTypes.cpp game/core/types/MarketTypes.cpp game/core/types/RoomTypes.cpp
      game/core/LocalisationUtility.cpp game/core/RandomUtility.cpp
      engine/format/NrbfCodec.cpp engine/format/NrbfDocument.cpp engine/format/NrbfType.cpp
      engine/format/NrbfWriter.cpp engine/math/Decimal.cpp engine/math/Color.cpp engine/math/Color32.cpp
      engine/math/Mathf.cpp engine/math/Random.cpp engine/storage/File.cpp engine/storage/Directory.cpp
      engine/storage/Path.cpp engine/assets/Assets.cpp engine/core/Application.cpp engine/core/Log.cpp
      engine/core/TypeName.cpp)
export common="-std=c++20 -g -I. -Wall -Wextra"
export seeds="-O0 -DSAVE_FUZZ_WRITE_SEEDS"
# The records reach engine components only through pointers they never follow here; the vptr
# check would need those classes' type information linked in.
export fuzzing="-O1 -fsanitize=fuzzer,address,undefined -fno-sanitize=vptr -fno-sanitize-recover=undefined"
export out

# Each translation unit for both programs, a few compilers at a time.
compile() {
  local src=$1 obj
  obj=$(echo "${src%.cpp}" | tr / _).o
  # shellcheck disable=SC2086
  /usr/bin/clang++ $common $seeds -c "$src" -o "$out/seeds-obj/$obj" &&
    /usr/bin/clang++ $common $fuzzing -c "$src" -o "$out/fuzz-obj/$obj"
}
export -f compile
printf '%s\n' "${srcs[@]}" | xargs -P "$jobs" -I{} bash -c 'compile {}'

/usr/bin/clang++ "$out"/seeds-obj/*.o -o "$out/save-seeds"
/usr/bin/clang++ -fsanitize=fuzzer,address,undefined -fno-sanitize=vptr "$out"/fuzz-obj/*.o -o "$out/save-fuzz"
"$out/save-seeds" "$out/corpus"
# A damaged file may allocate what its bytes justify, never more than this.
"$out/save-fuzz" "$out/corpus" -max_total_time="$seconds" -rss_limit_mb=1024 -malloc_limit_mb=256 \
    -timeout=5 -print_final_stats=1
