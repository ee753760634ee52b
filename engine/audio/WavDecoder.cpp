#include "engine/audio/WavDecoder.h"

#include <cstring>
#include <optional>
#include <string>

#include "engine/audio/AudioFormatError.h"

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxFrequency = 384000;

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

bool Is(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

struct Format {
    uint16_t tag;
    int channels;
    int frequency;
    int bits;
    int blockAlign;
};

float Sample(const uint8_t* p, const Format& f) {
    if (f.tag == kFormatFloat) {
        if (f.bits == 32) {
            float v;
            std::memcpy(&v, p, 4);
            return v;
        }
        double v;
        std::memcpy(&v, p, 8);
        return static_cast<float>(v);
    }
    switch (f.bits) {
        case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        case 16: return static_cast<float>(static_cast<int16_t>(Le16(p))) / 32768.0f;
        case 24: {
            int32_t v = static_cast<int32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
            if (v & 0x800000) v -= 0x1000000;
            return static_cast<float>(v) / 8388608.0f;
        }
        default: return static_cast<float>(static_cast<double>(static_cast<int32_t>(Le32(p))) / 2147483648.0);
    }
}

}  // namespace

bool WavDecoder::Recognises(std::span<const uint8_t> bytes) {
    return bytes.size() >= 12 && Is(bytes.data(), "RIFF") && Is(bytes.data() + 8, "WAVE");
}

namespace {

struct Parsed {
    Format format;
    std::span<const uint8_t> data;
    std::size_t frames;
};

Parsed Parse(std::span<const uint8_t> bytes) {
    if (!WavDecoder::Recognises(bytes)) throw AudioFormatError("Not a WAV file");
    std::optional<Format> format;
    std::span<const uint8_t> data;
    bool haveData = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* header = bytes.data() + at;
        const std::size_t size = Le32(header + 4);
        const std::size_t body = at + 8;
        if (size > bytes.size() - body) throw AudioFormatError("WAV file is truncated");
        if (Is(header, "fmt ")) {
            if (size < 16) throw AudioFormatError("WAV format chunk is too short");
            const uint8_t* p = bytes.data() + body;
            Format f{Le16(p), Le16(p + 2), static_cast<int>(Le32(p + 4)), Le16(p + 14), Le16(p + 12)};
            if (f.tag == kFormatExtensible) {
                if (size < 40) throw AudioFormatError("WAV extensible format chunk is too short");
                f.tag = Le16(p + 24);  // the sub-format's leading code
            }
            format = f;
        } else if (Is(header, "data")) {
            data = bytes.subspan(body, size);
            haveData = true;
        }
        at = body + size + (size & 1);  // chunks are padded to even lengths
    }
    if (!format) throw AudioFormatError("WAV file has no format chunk");
    if (!haveData) throw AudioFormatError("WAV file has no audio data");
    const Format& f = *format;
    const bool pcm = f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool flt = f.tag == kFormatFloat && (f.bits == 32 || f.bits == 64);
    if (!pcm && !flt)
        throw AudioFormatError("Unsupported WAV encoding (format " + std::to_string(f.tag) + ", " +
                               std::to_string(f.bits) + " bits)");
    if (f.channels < 1 || f.channels > 2)
        throw AudioFormatError("Unsupported WAV channel count " + std::to_string(f.channels));
    if (f.frequency < 1 || f.frequency > kMaxFrequency)
        throw AudioFormatError("Unsupported WAV sample rate " + std::to_string(f.frequency));
    if (f.blockAlign != f.channels * f.bits / 8) throw AudioFormatError("WAV block size does not match its format");
    return {f, data, data.size() / static_cast<std::size_t>(f.blockAlign)};  // a partial last frame is dropped
}

}  // namespace

AudioShape WavDecoder::ReadShape(std::span<const uint8_t> bytes) {
    const Parsed p = Parse(bytes);
    return {p.format.channels, p.format.frequency, static_cast<long long>(p.frames)};
}

DecodedAudio WavDecoder::Decode(std::span<const uint8_t> bytes) {
    const Parsed p = Parse(bytes);
    const Format& f = p.format;
    const std::span<const uint8_t> data = p.data;
    DecodedAudio out;
    out.channels = f.channels;
    out.frequency = f.frequency;
    const std::size_t frames = p.frames;
    const std::size_t bytesPerSample = static_cast<std::size_t>(f.bits / 8);
    out.samples.resize(frames * static_cast<std::size_t>(f.channels));
    for (std::size_t i = 0; i < out.samples.size(); ++i) {
        const float v = Sample(data.data() + i * bytesPerSample, f);
        out.samples[i] = v != v ? 0.0f : (v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v));
    }
    return out;
}

}  // namespace engine
