#!/usr/bin/env bash
# Every benchmark in bench/ runs once, briefly (CARDSHOP_BENCH_SMOKE: a fixed count of runs
# becomes one), so that a benchmark that no longer works fails CI. A benchmark fails when its
# program exits with an error or reports an error for one of its cases.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR=${BUILD_DIR:-build}
cmake --build "$BUILD_DIR" >/dev/null
shopt -s nullglob
benches=("$BUILD_DIR"/bench/bench_*)
[ ${#benches[@]} -gt 0 ] || { echo "no benchmark was built in $BUILD_DIR/bench" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0
for bench in "${benches[@]}"; do
  [ -x "$bench" ] || continue
  name=$(basename "$bench")
  start=$(date +%s)
  if ! CARDSHOP_BENCH_SMOKE=1 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$out/home" \
      timeout 600 "$bench" --benchmark_min_time=0.01 >"$out/$name.log" 2>&1; then
    echo "$name failed:" >&2
    tail -n 20 "$out/$name.log" >&2
    failed=1
    continue
  fi
  if grep -q "ERROR OCCURRED" "$out/$name.log"; then
    echo "$name reported an error:" >&2
    grep "ERROR OCCURRED" "$out/$name.log" >&2
    failed=1
    continue
  fi
  echo "$name ran ($(( $(date +%s) - start )) s)"
done
exit $failed
