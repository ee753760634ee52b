#!/usr/bin/env bash
# A bounded fuzz run of the WAV and Ogg Vorbis decoders, seeded with the test sound.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
/usr/bin/clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I"$root" \
    "$root/tests/fuzz/AudioClipFuzz.cpp" "$root/engine/audio/AudioClip.cpp" \
    "$root/engine/audio/WavDecoder.cpp" "$root/engine/audio/OggDecoder.cpp" "$root/engine/core/Log.cpp" \
    $(pkg-config --cflags --libs vorbisfile) -o "$out/audio_fuzz"
mkdir -p "$out/corpus"
cp "$root/tests/engine/audio/data/tone.ogg" "$out/corpus/"
printf 'RIFF\x2c\x00\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x40\x1f\x00\x00\x80\x3e\x00\x00\x02\x00\x10\x00data\x04\x00\x00\x00\x00\x40\x00\xc0' \
    > "$out/corpus/tone.wav"
"$out/audio_fuzz" -max_total_time=60 -max_len=8192 -rss_limit_mb=2048 "$out/corpus" 2>&1 | tail -20
