/*
 * Checks that audio files decode to float samples between -1 and 1 and that bad ones raise an
 * error naming the cause. WAV input is assembled byte by byte in memory, so each test states
 * exactly the encoding or the damage it needs, while Ogg Vorbis is read from a recorded tone. The
 * last test covers the limits on clips made directly from sample counts and values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFormatError.h"

using engine::AudioClip;
using engine::AudioFormatError;
using Bytes = std::vector<uint8_t>;

namespace {

// Low byte first, as WAV stores its numbers, whatever the machine's own order: 44100 is 0xAC44 and
// becomes 44 AC. Bits above the sixteenth are dropped.
void Put16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Writes exactly four characters and no terminator, so short names carry their space, as in 'fmt
// '.
void Tag(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
}

// A WAV file around raw sample bytes, with an odd-sized chunk before the data to exercise
// chunk padding.
Bytes Wav(uint16_t format, int channels, int rate, int bits, const Bytes& data, bool extensible = false) {
    Bytes fmt;
    Put16(fmt, extensible ? 0xFFFE : format);
    Put16(fmt, static_cast<uint32_t>(channels));
    Put32(fmt, static_cast<uint32_t>(rate));
    // Bytes a second, then bytes a frame: 16-bit stereo at 44100 gives 176400 and 4.
    Put32(fmt, static_cast<uint32_t>(rate * channels * bits / 8));
    Put16(fmt, static_cast<uint32_t>(channels * bits / 8));
    Put16(fmt, static_cast<uint32_t>(bits));
    // The extensible header puts 0xFFFE in the format field and moves the real format into the
    // first two bytes of a 16-byte identifier. The extension counts 2 + 4 + 16 = 22 bytes.
    if (extensible) {
        Put16(fmt, 22);
        Put16(fmt, static_cast<uint32_t>(bits));
        Put32(fmt, 0);
        Put16(fmt, format);
        fmt.insert(fmt.end(), 14, 0);
    }
    Bytes b;
    Tag(b, "RIFF");
    // The overall size stays 0, so these files decode only if the reader goes by the chunks and
    // not by this field.
    Put32(b, 0);
    Tag(b, "WAVE");
    Tag(b, "LIST");
    // The chunk declares 3 bytes and a pad byte follows. A reader that doesn't skip it would look
    // for 'fmt ' one byte too early.
    Put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});
    Tag(b, "fmt ");
    Put32(b, static_cast<uint32_t>(fmt.size()));
    b.insert(b.end(), fmt.begin(), fmt.end());
    Tag(b, "data");
    Put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

Bytes Floats(std::initializer_list<float> values) {
    Bytes b;
    for (float v : values) {
        // Copies the bit pattern, as converting the value would turn 0.25 into 0.
        uint32_t u;
        std::memcpy(&u, &v, 4);
        Put32(b, u);
    }
    return b;
}

std::vector<float> Samples(const AudioClip& clip) {
    // samples() counts frames, so the interleaved buffer needs that number times the channels.
    std::vector<float> out(static_cast<std::size_t>(clip.samples() * clip.channels()));
    clip.GetData(out, 0);
    return out;
}

}  // namespace

TEST(AudioClipDecoding, WavEncodingsDecodeToTheSameLevels) {
    struct Case {
        const char* name;
        Bytes file;
        int channels;
        std::vector<float> expected;
    };
    // 8-bit samples are unsigned around 128, so 192 gives (192 - 128) / 128 = 0.5. The wider
    // integers are signed: 0x4000 / 32768 = 0.5 and 0xC000 is -0.5.
    const std::vector<Case> cases = {
        {"8-bit mono", Wav(1, 1, 8000, 8, {128, 255, 0, 192}), 1, {0.0f, 127.0f / 128, -1.0f, 0.5f}},
        {"16-bit stereo", Wav(1, 2, 44100, 16, {0x00, 0x40, 0x00, 0xC0}), 2, {0.5f, -0.5f}},
        {"24-bit mono", Wav(1, 1, 48000, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}), 1, {0.5f, -0.5f}},
        {"32-bit float", Wav(3, 1, 48000, 32, Floats({0.25f, -0.75f})), 1, {0.25f, -0.75f}},
        {"extensible 16-bit", Wav(1, 1, 48000, 16, {0x00, 0x40}, true), 1, {0.5f}},
        {"float beyond full scale is held", Wav(3, 1, 48000, 32, Floats({3.0f, -2.0f})), 1, {1.0f, -1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto clip = AudioClip::Decode("test", c.file);
        EXPECT_EQ(clip->channels(), c.channels);
        const auto got = Samples(*clip);
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-6f) << i;
    }
}

TEST(AudioClipDecoding, DamagedOrUnsupportedWavIsAClearError) {
    Bytes truncated = Wav(1, 1, 8000, 16, {1, 2, 3, 4});
    // Cuts three of the four sample bytes while the header still declares four.
    truncated.resize(truncated.size() - 3);
    Bytes noData = Wav(1, 1, 8000, 16, {});
    // With no samples the file ends in the data chunk's 8-byte header, so this removes the chunk
    // entirely. The case 'empty samples' keeps the header and must give a different message.
    noData.resize(noData.size() - 8);
    struct Case {
        const char* name;
        Bytes file;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"truncated data", truncated, "truncated"},
        {"no data chunk", noData, "no audio data"},
        {"compressed", Wav(2, 1, 8000, 4, {0, 0}), "Unsupported WAV encoding"},
        {"six channels", Wav(1, 6, 8000, 16, Bytes(12, 0)), "channel count"},
        {"zero rate", Wav(1, 1, 0, 16, {0, 0}), "sample rate"},
        {"neither format", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6}, "neither WAV nor Ogg"},
        {"empty", Bytes{}, "neither WAV nor Ogg"},
        {"junk after the Ogg mark", Bytes{'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6, 7, 8}, "not a readable Vorbis"},
        {"empty samples", Wav(1, 1, 8000, 16, {}), "no samples"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            AudioClip::Decode("bad", c.file);
            // Reached only when nothing was thrown. An exception of another type isn't caught here
            // and fails the test too.
            ADD_FAILURE() << "decoded";
        } catch (const AudioFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(AudioClipDecoding, OggVorbisFileDecodesWithItsShape) {
    const auto path = std::filesystem::path(CARDSHOP_SOURCE_DIR) / "tests" / "engine" / "audio" / "data" / "tone.ogg";
    const auto clip = AudioClip::LoadFromFile(path.string());
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    // Lossy formats get tolerances, here and for the peak, instead of exact values.
    EXPECT_NEAR(clip->length(), 0.25f, 0.01f);
    // A 440 Hz tone at half scale, inverted on the right side.
    float peak = 0.0f, correlation = 0.0f;
    const auto s = Samples(*clip);
    // Samples alternate left and right. With one side inverted each product is zero or negative,
    // so the sum falls below zero; swapped or merged channels of equal sign would push it above.
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        peak = std::max(peak, std::fabs(s[i]));
        correlation += s[i] * s[i + 1];
    }
    EXPECT_NEAR(peak, 0.5f, 0.08f);
    EXPECT_LT(correlation, 0.0f);
}

TEST(AudioClipDecoding, MissingFileAndBadShapesAreErrors) {
    EXPECT_THROW(AudioClip::LoadFromFile("/nonexistent/sound.wav"), AudioFormatError);
    EXPECT_THROW(AudioClip::Create("x", 0, 1, 48000), std::invalid_argument);
    EXPECT_THROW(AudioClip::Create("x", 10, 3, 48000), std::invalid_argument);
    // Three values can't be split evenly over two channels.
    EXPECT_THROW(AudioClip::FromSamples("x", 2, 48000, {0.0f, 0.0f, 0.0f}), std::invalid_argument);
    auto clip = AudioClip::Create("x", 4, 1, 48000);
    // Offset 4 is already past the last of four samples, so nothing is written. From offset 2 only
    // two of the three values fit, and the first two samples keep the silence Create gave them.
    EXPECT_FALSE(clip->SetData(std::vector<float>{1.0f}, 4));
    EXPECT_TRUE(clip->SetData(std::vector<float>{1.0f, 1.0f, 1.0f}, 2));  // clipped at the end
    EXPECT_EQ(Samples(*clip), (std::vector<float>{0.0f, 0.0f, 1.0f, 1.0f}));
}
