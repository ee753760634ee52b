#!/usr/bin/env bash
# Bounded fuzz run of what the publisher services read from outside: the account service's token
# answer and error bodies, access-token payloads and the stored offline analytics queue
# (libFuzzer + AddressSanitizer + UndefinedBehaviorSanitizer, built with clang). Seeded with a
# valid answer, token and stored queue. FUZZ_SECONDS overrides the run time (60 s by default).
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${FUZZ_BUILD_DIR:-build-fuzz}/publisher
seconds=${FUZZ_SECONDS:-60}
mkdir -p "$out/obj" "$out/seed-obj" "$out/corpus"
srcs=(fuzz/PublisherAnswersFuzz.cpp publisher/Jwt.cpp publisher/ServiceResponses.cpp publisher/SegmentOfflineEvent.cpp
      engine/crypto/Base64.cpp engine/format/Json.cpp engine/format/NrbfCodec.cpp engine/format/NrbfDocument.cpp
      engine/format/NrbfType.cpp engine/format/NrbfWriter.cpp engine/math/Decimal.cpp)
flags=(-std=c++20 -g -O1 -I. -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
seed=(-std=c++20 -g -O0 -I. -DPUBLISHER_FUZZ_WRITE_SEED)
pids=()
for src in "${srcs[@]}"; do
  obj=$(basename "${src%.cpp}").o
  /usr/bin/clang++ "${flags[@]}" -c "$src" -o "$out/obj/$obj" & pids+=($!)
  /usr/bin/clang++ "${seed[@]}" -c "$src" -o "$out/seed-obj/$obj" & pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
/usr/bin/clang++ -fsanitize=fuzzer,address,undefined "$out"/obj/*.o -o "$out/publisher-fuzz"
/usr/bin/clang++ "$out"/seed-obj/*.o -o "$out/publisher-seed"

# Seeds: a token answer, an error body, a token, and a stored queue of two events as the game
# writes it.
printf '\x00{"access_token":"a.b.c","country":"AU","expires_in":3600}' >"$out/corpus/token"
printf '\x01{"code":"invalid_grant","message":"The e-mail address or the password is wrong."}' >"$out/corpus/error"
printf '\x02eyJhbGciOiJIUzI1NiJ9.eyJzY29wZXMiOnsicWwiOnsiYWNjX2lkIjoicGwtMSIsImV4dF9pZCI6ImFjY3QtMSJ9fX0.c2ln' >"$out/corpus/jwt"
"$out/publisher-seed" "$out/corpus/queue"
"$out/publisher-fuzz" "$out/corpus" -max_total_time="$seconds" -rss_limit_mb=1024 -malloc_limit_mb=256 -timeout=5 \
    -print_final_stats=1 2>&1 | tail -12
