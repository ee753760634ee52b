#include "engine/audio/OggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/AudioFormatError.h"

namespace engine {

namespace {

struct Reader {
    std::span<const uint8_t> bytes;
    std::size_t at = 0;
};

size_t Read(void* out, size_t size, size_t count, void* source) {
    auto& r = *static_cast<Reader*>(source);
    if (size == 0 || count > SIZE_MAX / size) return 0;
    const std::size_t wanted = size * count;
    const std::size_t n = std::min(wanted, r.bytes.size() - r.at) / size * size;
    std::memcpy(out, r.bytes.data() + r.at, n);
    r.at += n;
    return n / size;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
    auto& r = *static_cast<Reader*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(r.at);
    if (whence == SEEK_END) base = static_cast<ogg_int64_t>(r.bytes.size());
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(r.bytes.size())) return -1;
    r.at = static_cast<std::size_t>(target);
    return 0;
}

long Tell(void* source) { return static_cast<long>(static_cast<Reader*>(source)->at); }

constexpr int kMaxFrequency = 384000;
constexpr std::size_t kMaxSeconds = 3600;

}  // namespace

bool OggDecoder::Recognises(std::span<const uint8_t> bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

namespace {

// An open Vorbis stream over bytes in memory, its format checked.
struct Opened {
    Reader reader;
    OggVorbis_File file{};
    int channels = 0;
    int frequency = 0;
    std::size_t maxFrames = 0;

    explicit Opened(std::span<const uint8_t> bytes) : reader{bytes} {
        if (!OggDecoder::Recognises(bytes)) throw AudioFormatError("Not an Ogg file");
        const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
        if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0)
            throw AudioFormatError("Ogg file is not a readable Vorbis stream");
        const vorbis_info* info = ov_info(&file, -1);
        if (!info) {
            ov_clear(&file);
            throw AudioFormatError("Ogg Vorbis stream has no header");
        }
        channels = info->channels;
        frequency = static_cast<int>(info->rate);
        if (channels < 1 || channels > 2) {
            ov_clear(&file);
            throw AudioFormatError("Unsupported Ogg channel count " + std::to_string(channels));
        }
        if (frequency < 1 || frequency > kMaxFrequency) {
            ov_clear(&file);
            throw AudioFormatError("Unsupported Ogg sample rate " + std::to_string(frequency));
        }
        maxFrames = kMaxSeconds * static_cast<std::size_t>(frequency);
    }
    ~Opened() { ov_clear(&file); }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;

    // The next piece of the stream, appended to out as clamped interleaved samples: the frames
    // added, 0 at the end. `decoded` counts the frames so far, for the length limit.
    long Next(std::vector<float>& out, std::size_t decoded, long most = 4096) {
        for (;;) {
            float** pcm = nullptr;
            int section = 0;
            const long frames = ov_read_float(&file, &pcm, static_cast<int>(most), &section);
            if (frames == 0) return 0;
            if (frames == OV_HOLE) continue;  // a gap in the data; decoding goes on after it
            if (frames < 0) throw AudioFormatError("Ogg Vorbis stream is damaged");
            const vorbis_info* now = ov_info(&file, section);
            if (!now || now->channels != channels || now->rate != frequency)
                throw AudioFormatError("Ogg Vorbis stream changes its format part way");
            if (decoded + static_cast<std::size_t>(frames) > maxFrames) throw AudioFormatError("Ogg Vorbis stream is too long");
            for (long i = 0; i < frames; ++i)
                for (int c = 0; c < channels; ++c) out.push_back(std::clamp(pcm[c][i], -1.0f, 1.0f));
            return frames;
        }
    }
};

}  // namespace

DecodedAudio OggDecoder::Decode(std::span<const uint8_t> bytes) {
    Opened opened(bytes);
    DecodedAudio out;
    out.channels = opened.channels;
    out.frequency = opened.frequency;
    const ogg_int64_t total = ov_pcm_total(&opened.file, -1);
    if (total > 0)
        out.samples.reserve(std::min<std::size_t>(static_cast<std::size_t>(total), opened.maxFrames) *
                            static_cast<std::size_t>(out.channels));
    std::size_t decoded = 0;
    while (const long frames = opened.Next(out.samples, decoded)) decoded += static_cast<std::size_t>(frames);
    return out;
}

AudioShape OggDecoder::ReadShape(std::span<const uint8_t> bytes) {
    Opened opened(bytes);
    const ogg_int64_t total = ov_pcm_total(&opened.file, -1);
    if (total < 0) throw AudioFormatError("Ogg Vorbis stream has no length");
    if (static_cast<std::size_t>(total) > opened.maxFrames) throw AudioFormatError("Ogg Vorbis stream is too long");
    return {opened.channels, opened.frequency, static_cast<long long>(total)};
}

struct OggDecoder::Stream::State {
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    std::unique_ptr<Opened> opened;
    std::size_t decoded = 0;
    std::vector<float> pending;  // decoded and not yet read
    std::size_t pendingAt = 0;
};

OggDecoder::Stream::Stream(std::shared_ptr<const std::vector<uint8_t>> bytes) : state_(std::make_unique<State>()) {
    state_->bytes = std::move(bytes);
    Rewind();
}

OggDecoder::Stream::~Stream() = default;

void OggDecoder::Stream::Rewind() {
    state_->opened.reset();
    state_->opened = std::make_unique<Opened>(std::span<const uint8_t>(*state_->bytes));
    state_->decoded = 0;
    state_->pending.clear();
    state_->pendingAt = 0;
}

int OggDecoder::Stream::Read(float* out, int frames) {
    State& s = *state_;
    const int channels = s.opened->channels;
    int done = 0;
    while (done < frames) {
        if (s.pendingAt == s.pending.size()) {
            s.pending.clear();
            s.pendingAt = 0;
            const long got = s.opened->Next(s.pending, s.decoded);
            if (got == 0) break;
            s.decoded += static_cast<std::size_t>(got);
        }
        const std::size_t available = (s.pending.size() - s.pendingAt) / static_cast<std::size_t>(channels);
        const std::size_t n = std::min<std::size_t>(available, static_cast<std::size_t>(frames - done));
        std::copy_n(s.pending.begin() + static_cast<std::ptrdiff_t>(s.pendingAt), n * static_cast<std::size_t>(channels),
                    out + static_cast<std::size_t>(done) * static_cast<std::size_t>(channels));
        s.pendingAt += n * static_cast<std::size_t>(channels);
        done += static_cast<int>(n);
    }
    return done;
}

}  // namespace engine
