#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "engine/audio/AudioFormatError.h"
#include "engine/audio/OggDecoder.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kMaxFrequency = 384000;
constexpr std::uintmax_t kMaxFileBytes = 512u * 1024u * 1024u;

void CheckShape(int channels, int frequency) {
    if (channels < 1 || channels > 2) throw std::invalid_argument("An audio clip has 1 or 2 channels");
    if (frequency < 1 || frequency > kMaxFrequency) throw std::invalid_argument("Audio clip frequency out of range");
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      frames_(static_cast<int>(samples.size() / static_cast<std::size_t>(channels))),
      data_(std::make_shared<const std::vector<float>>(std::move(samples))) {}

AudioClip::AudioClip(std::string name, int channels, int frequency, int frames,
                     std::shared_ptr<const std::vector<uint8_t>> encoded)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), frames_(frames), encoded_(std::move(encoded)) {}

std::shared_ptr<AudioClip> AudioClip::DecodeOnFirstUse(std::string name, std::vector<uint8_t> bytes) {
    AudioShape shape;
    const bool ogg = OggDecoder::Recognises(bytes);
    if (WavDecoder::Recognises(bytes))
        shape = WavDecoder::ReadShape(bytes);
    else if (ogg)
        shape = OggDecoder::ReadShape(bytes);
    else
        throw AudioFormatError("Sound " + name + " is neither WAV nor Ogg Vorbis");
    if (shape.frames < 1) throw AudioFormatError("Sound " + name + " holds no samples");
    if (shape.frames > std::numeric_limits<int>::max()) throw AudioFormatError("Sound " + name + " is too long");
    auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), shape.channels, shape.frequency,
                                                         static_cast<int>(shape.frames),
                                                         std::make_shared<const std::vector<uint8_t>>(std::move(bytes))));
    clip->streamed_ = ogg && clip->length() >= kStreamedSeconds;
    return clip;
}

void AudioClip::MakeSamples() const {
    if (data_ || !encoded_) return;
    std::vector<float> samples;
    try {
        DecodedAudio decoded = WavDecoder::Recognises(*encoded_) ? WavDecoder::Decode(*encoded_) : OggDecoder::Decode(*encoded_);
        samples = std::move(decoded.samples);
    } catch (const AudioFormatError& e) {
        Log::Error("Sound " + name_ + " cannot be decoded: " + e.what());
    }
    // The length the headers gave stands: what the file holds beyond it is cut, what it lacks is silent.
    samples.resize(static_cast<std::size_t>(frames_) * static_cast<std::size_t>(channels_), 0.0f);
    data_ = std::make_shared<const std::vector<float>>(std::move(samples));
    if (!streamed_) encoded_.reset();
}

std::unique_ptr<detail::ClipStream> AudioClip::OpenStream() const {
    return std::make_unique<detail::ClipStream>(channels_, frames_, encoded_);
}

namespace detail {

ClipStream::ClipStream(int channels, int frames, std::shared_ptr<const std::vector<uint8_t>> encoded)
    : channels_(channels), frames_(frames) {
    try {
        stream_ = std::make_unique<OggDecoder::Stream>(std::move(encoded));
        if (!Refill(0)) failed_ = true;
        else std::copy_n(window_.begin(), channels_, first_);
    } catch (const AudioFormatError&) {
        failed_ = true;
    }
}

ClipStream::~ClipStream() = default;

bool ClipStream::Frames(int i, int j, float* a, float* b) {
    if (failed_) return false;
    try {
        if (!Frame(i, a) || !Frame(j, b)) failed_ = true;
    } catch (const AudioFormatError&) {
        failed_ = true;
    }
    return !failed_;
}

bool ClipStream::Frame(int i, float* out) {
    if (i == 0) {  // (a looping voice's last frame blends into the first)
        std::copy_n(first_, channels_, out);
        return true;
    }
    // A voice slower than the output blends the last frame of a piece with the first of the next
    // more than once: that frame is kept, so moving on never sends the stream back to its start.
    if (i == windowStart_ - 1 && hasLast_) {
        std::copy_n(last_, channels_, out);
        return true;
    }
    if (i < windowStart_ || i >= windowStart_ + windowFrames_)
        if (!Refill(i)) return false;
    std::copy_n(window_.begin() + static_cast<std::ptrdiff_t>(i - windowStart_) * channels_, channels_, out);
    return true;
}

// Decodes on from where the stream stands (from its start again for a frame behind it) up to the
// piece that holds frame i.
bool ClipStream::Refill(int i) {
    constexpr int kPiece = 4096;
    if (i < windowStart_) {
        stream_->Rewind();
        next_ = 0;
        windowFrames_ = 0;
    }
    window_.resize(static_cast<std::size_t>(kPiece) * static_cast<std::size_t>(channels_));
    do {
        hasLast_ = windowFrames_ > 0;
        if (hasLast_)
            std::copy_n(window_.begin() + static_cast<std::ptrdiff_t>(windowFrames_ - 1) * channels_, channels_, last_);
        windowStart_ = next_;
        int got = stream_->Read(window_.data(), kPiece);
        if (got < kPiece) {  // the end: silence up to the promised length
            std::fill(window_.begin() + static_cast<std::ptrdiff_t>(got) * channels_, window_.end(), 0.0f);
            got = std::min(kPiece, frames_ - windowStart_);
            if (got <= 0) return false;
        }
        windowFrames_ = got;
        next_ = windowStart_ + got;
    } while (i >= next_);
    return true;
}

}  // namespace detail

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    CheckShape(channels, frequency);
    if (lengthSamples < 1) throw std::invalid_argument("An audio clip is at least one sample long");
    std::vector<float> samples(static_cast<std::size_t>(lengthSamples) * static_cast<std::size_t>(channels), 0.0f);
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, frequency, std::move(samples)));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels, int frequency,
                                                  std::vector<float> interleaved) {
    CheckShape(channels, frequency);
    if (interleaved.empty() || interleaved.size() % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument("Audio clip samples must be whole, non-empty frames");
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, frequency, std::move(interleaved)));
}

std::shared_ptr<AudioClip> AudioClip::Decode(std::string name, std::span<const uint8_t> bytes) {
    DecodedAudio decoded;
    if (WavDecoder::Recognises(bytes))
        decoded = WavDecoder::Decode(bytes);
    else if (OggDecoder::Recognises(bytes))
        decoded = OggDecoder::Decode(bytes);
    else
        throw AudioFormatError("Sound " + name + " is neither WAV nor Ogg Vorbis");
    if (decoded.frames() < 1) throw AudioFormatError("Sound " + name + " holds no samples");
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), decoded.channels, decoded.frequency, std::move(decoded.samples)));
}

std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) throw AudioFormatError("Sound file " + path + " cannot be read: " + ec.message());
    if (size > kMaxFileBytes) throw AudioFormatError("Sound file " + path + " is too large");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AudioFormatError("Sound file " + path + " cannot be opened");
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        throw AudioFormatError("Sound file " + path + " cannot be read");
    try {
        return Decode(std::filesystem::path(path).stem().string(), bytes);
    } catch (const AudioFormatError& e) {
        throw AudioFormatError(path + ": " + e.what());
    }
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    if (offsetSamples < 0 || offsetSamples >= frames_) return false;
    MakeSamples();
    auto copy = std::make_shared<std::vector<float>>(*data_);
    const std::size_t start = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(channels_);
    const std::size_t n = std::min(data.size(), copy->size() - start);
    std::copy_n(data.begin(), n, copy->begin() + static_cast<std::ptrdiff_t>(start));
    data_ = std::move(copy);
    return true;
}

bool AudioClip::GetData(std::span<float> out, int offsetSamples) const {
    if (offsetSamples < 0 || offsetSamples >= frames_) return false;
    MakeSamples();
    const std::size_t start = static_cast<std::size_t>(offsetSamples) * static_cast<std::size_t>(channels_);
    const std::size_t n = std::min(out.size(), data_->size() - start);
    std::copy_n(data_->begin() + static_cast<std::ptrdiff_t>(start), n, out.begin());
    return true;
}

}  // namespace engine
