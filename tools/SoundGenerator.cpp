// Generates the game's sounds into the data folder, and the sound catalogue that names them: short
// effects as 16-bit WAV files in audio/sfx, longer loops and music cues as Ogg Vorbis files in
// audio/loops and audio/music, the radio's tracks in Music/MusicWeMade, and audio/catalogue.json
// with each sound's playback settings. The sounds are made from tones, sweeps and filtered noise
// with a fixed seed, so every run writes the same samples.
//
//   soundgen <data folder>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/format/Json.h"
#include "engine/storage/File.h"

namespace {

constexpr int kRate = 22050;
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

using Samples = std::vector<float>;

// A small deterministic generator so the sounds never depend on the game's random state.
struct Lcg {
    std::uint32_t s;
    float Next() {  // -1 .. 1
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / 8388608.0f - 1.0f;
    }
};

// The seed of the next noise burst; sounds are made in catalogue order, so each gets the same one
// on every run.
std::uint32_t g_noiseSeed = 1;

int Frames(float seconds) { return static_cast<int>(seconds * kRate); }

Samples Silence(float seconds) { return Samples(static_cast<std::size_t>(Frames(seconds)), 0.0f); }

// Adds b into a from the given time, growing a when b runs past its end.
void MixAt(Samples& a, const Samples& b, float at, float gain = 1.0f) {
    const auto offset = static_cast<std::size_t>(Frames(at));
    if (a.size() < offset + b.size()) a.resize(offset + b.size(), 0.0f);
    for (std::size_t i = 0; i < b.size(); ++i) a[offset + i] += b[i] * gain;
}

enum class Wave { Sine, Triangle, Square, Saw };

float Osc(Wave wave, float phase) {
    const float p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return std::sin(kTau * p);
        case Wave::Triangle: return 4.0f * std::fabs(p - 0.5f) - 1.0f;
        case Wave::Square: return p < 0.5f ? 0.6f : -0.6f;
        case Wave::Saw: return 2.0f * p - 1.0f;
    }
    return 0.0f;
}

// A tone gliding from f0 to f1 with a short attack and an exponential decay (decay per second).
Samples Tone(float f0, float f1, float seconds, Wave wave = Wave::Sine, float decay = 6.0f, float attack = 0.004f,
             float vibrato = 0.0f) {
    Samples out = Silence(seconds);
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float k = t / seconds;
        const float f = f0 * std::pow(f1 / f0, k) * (1.0f + vibrato * std::sin(kTau * 6.0f * t));
        phase += f / kRate;
        const float env = std::min(1.0f, t / attack) * std::exp(-decay * t) * std::min(1.0f, (seconds - t) / 0.01f);
        out[i] = Osc(wave, phase) * env;
    }
    return out;
}

// Noise through a one-pole low-pass whose cut-off moves from c0 to c1 (0..1 of the band).
Samples Noise(float seconds, float c0, float c1, float decay, std::uint32_t seed, float attack = 0.003f) {
    Samples out = Silence(seconds);
    Lcg rng{seed};
    float y = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float c = c0 + (c1 - c0) * t / seconds;
        y += c * (rng.Next() - y);
        const float env = std::min(1.0f, t / attack) * std::exp(-decay * t) * std::min(1.0f, (seconds - t) / 0.01f);
        out[i] = y * env * 2.0f;
    }
    return out;
}

Samples NoiseBurst(float seconds, float c0, float c1, float decay) { return Noise(seconds, c0, c1, decay, g_noiseSeed++); }

// A bell-like note: a fundamental and two inharmonic partials.
Samples Bell(float f, float seconds, float decay = 5.0f) {
    Samples out = Tone(f, f, seconds, Wave::Sine, decay);
    MixAt(out, Tone(f * 2.76f, f * 2.76f, seconds, Wave::Sine, decay * 1.6f), 0.0f, 0.35f);
    MixAt(out, Tone(f * 5.4f, f * 5.4f, seconds, Wave::Sine, decay * 2.5f), 0.0f, 0.15f);
    return out;
}

// Notes one after the other, each a bell or a tone.
Samples Arpeggio(const std::vector<float>& notes, float step, float length, Wave wave, bool bell) {
    Samples out;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const Samples note = bell ? Bell(notes[i], length) : Tone(notes[i], notes[i], length, wave, 5.0f);
        MixAt(out, note, step * static_cast<float>(i), 0.8f);
    }
    return out;
}

float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

// Scales the loudest sample to the peak.
Samples Normalised(Samples s, float peak = 0.8f) {
    float max = 0.0f;
    for (float v : s) max = std::max(max, std::fabs(v));
    if (max > 0.0f)
        for (float& v : s) v *= peak / max;
    return s;
}

// A loop whose end fades into its start, so it repeats without a click.
Samples Looped(Samples s, float crossfade = 0.25f) {
    const auto n = static_cast<std::size_t>(Frames(crossfade));
    if (s.size() <= 2 * n) return s;
    for (std::size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        s[i] = s[i] * k + s[s.size() - n + i] * (1.0f - k);
    }
    s.resize(s.size() - n);
    return s;
}

void WriteWav(const std::filesystem::path& path, const Samples& samples) {
    std::vector<std::uint8_t> out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    tag("RIFF");
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (float v : samples) {
        const auto s = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
        u16(static_cast<std::uint16_t>(s));
    }
    std::filesystem::create_directories(path.parent_path());
    engine::File::WriteAllBytes(path.string(), out);
}

void WriteOgg(const std::filesystem::path& path, const Samples& samples) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kRate, 0.2f) != 0) throw std::runtime_error("vorbis encoder refused its settings");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 20240601);
    std::vector<std::uint8_t> out;
    auto append = [&](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) append(page);

    std::size_t at = 0;
    bool ended = false;
    while (!ended) {
        const std::size_t n = std::min<std::size_t>(1024, samples.size() - at);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            std::memcpy(buffer[0], samples.data() + at, n * sizeof(float));
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            at += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    append(page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        if (n == 0 && !ended) {
            while (ogg_stream_flush(&stream, &page) != 0) append(page);
            ended = true;
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    std::filesystem::create_directories(path.parent_path());
    engine::File::WriteAllBytes(path.string(), out);
}

// A short tune: a bass line and a melody over a chord progression, repeated.
Samples Tune(const std::vector<int>& chords, const std::vector<int>& melody, float beat, Wave lead, int bars,
             std::uint32_t seed) {
    Samples out;
    Lcg rng{seed};
    float t = 0.0f;
    for (int bar = 0; bar < bars; ++bar) {
        const int root = chords[static_cast<std::size_t>(bar) % chords.size()];
        MixAt(out, Tone(Note(root - 24), Note(root - 24), beat * 4, Wave::Triangle, 0.8f, 0.01f), t, 0.5f);
        for (int third : {0, 4, 7}) MixAt(out, Tone(Note(root + third), Note(root + third), beat * 4, Wave::Sine, 1.2f, 0.05f), t, 0.12f);
        for (int b = 0; b < 4; ++b) {
            const std::size_t i = static_cast<std::size_t>(bar * 4 + b) % melody.size();
            if (melody[i] > -100) MixAt(out, Tone(Note(melody[i] + root), Note(melody[i] + root), beat * 0.9f, lead, 4.0f, 0.01f, 0.004f), t + beat * b, 0.3f);
            MixAt(out, Noise(0.05f, 0.9f, 0.4f, 60.0f, rng.s + static_cast<std::uint32_t>(b)), t + beat * b, b % 2 ? 0.05f : 0.1f);
            rng.Next();
        }
        t += beat * 4;
    }
    return Normalised(out, 0.7f);
}

struct Entry {
    std::string name;
    std::function<Samples()> make;
    std::string group = "SFX";
    float volume = 1.0f;
    float randomizeVolume = 0.0f;
    bool randomisePitch = false;
    float randomPitchRange = 0.0f;
    bool loop = false;
    bool oneShot = false;
    bool ogg = false;  // long sounds are compressed
    std::string folder = "audio/sfx";
};

std::vector<Entry> Catalogue() {
    std::vector<Entry> e;
    auto sfx = [&](std::string name, std::function<Samples()> make, float volume = 0.8f, bool randomPitch = false) {
        Entry entry{std::move(name), std::move(make)};
        entry.volume = volume;
        entry.randomisePitch = randomPitch;
        entry.randomPitchRange = randomPitch ? 2.0f : 0.0f;
        e.push_back(std::move(entry));
    };
    auto loop = [&](std::string name, std::function<Samples()> make, float volume, std::string group = "SFX") {
        Entry entry{std::move(name), std::move(make), std::move(group)};
        entry.volume = volume;
        entry.loop = true;
        entry.oneShot = true;
        entry.ogg = true;
        entry.folder = "audio/loops";
        e.push_back(std::move(entry));
    };
    auto music = [&](std::string name, std::function<Samples()> make, bool looping) {
        Entry entry{std::move(name), std::move(make), "Music"};
        entry.volume = 0.7f;
        entry.loop = looping;
        entry.oneShot = true;
        entry.ogg = true;
        entry.folder = "audio/music";
        e.push_back(std::move(entry));
    };

    // Buttons and screens.
    sfx("CleanUISelect", [] { return Tone(1400, 1100, 0.05f, Wave::Triangle, 40); }, 0.5f);
    sfx("PauseButtonClick", [] { return Tone(900, 700, 0.06f, Wave::Square, 40); }, 0.5f);
    sfx("SideBarOpen", [] { auto s = NoiseBurst(0.22f, 0.05f, 0.5f, 8); MixAt(s, Tone(400, 900, 0.2f, Wave::Sine, 10), 0, 0.3f); return s; }, 0.6f);
    sfx("SideBarClose", [] { auto s = NoiseBurst(0.22f, 0.5f, 0.05f, 8); MixAt(s, Tone(900, 400, 0.2f, Wave::Sine, 10), 0, 0.3f); return s; }, 0.6f);
    sfx("TagHover", [] { return Tone(1800, 2000, 0.05f, Wave::Sine, 50); }, 0.4f, true);
    sfx("TagHover2", [] { return Tone(2100, 2300, 0.05f, Wave::Sine, 50); }, 0.4f, true);
    sfx("WindowClick", [] { return Tone(2400, 1600, 0.03f, Wave::Square, 80); }, 0.5f);
    sfx("CalendarAppear", [] { return Arpeggio({Note(3), Note(7), Note(10)}, 0.06f, 0.3f, Wave::Sine, true); }, 0.6f);
    sfx("MagazinePageTurn", [] { return NoiseBurst(0.3f, 0.3f, 0.1f, 6); }, 0.6f, true);
    sfx("BinderPageTurn", [] { auto s = Tone(700, 380, 0.16f, Wave::Triangle, 22); MixAt(s, Tone(1400, 900, 0.08f, Wave::Sine, 40), 0.06f, 0.4f); return s; }, 0.6f, true);
    sfx("LetterOpen", [] { auto s = NoiseBurst(0.25f, 0.6f, 0.2f, 10); MixAt(s, NoiseBurst(0.15f, 0.4f, 0.2f, 12), 0.12f, 0.7f); return s; }, 0.6f);
    sfx("BinderDrop", [] { auto s = Tone(120, 60, 0.25f, Wave::Sine, 14); MixAt(s, NoiseBurst(0.1f, 0.3f, 0.05f, 30), 0, 0.6f); return s; }, 0.8f);
    sfx("SpeechBubbleAppear2", [] { return Tone(600, 1300, 0.12f, Wave::Sine, 18); }, 0.5f, true);
    sfx("MouthPop", [] { return Tone(300, 900, 0.06f, Wave::Sine, 40); }, 0.6f, true);
    sfx("mouth_pop", [] { return Tone(350, 1000, 0.06f, Wave::Sine, 40); }, 0.6f, true);
    sfx("emotion_happy", [] { return Arpeggio({Note(7), Note(12)}, 0.07f, 0.2f, Wave::Triangle, false); }, 0.6f);
    sfx("emotion_surprised", [] { return Tone(500, 1500, 0.18f, Wave::Triangle, 8, 0.004f, 0.02f); }, 0.6f);
    sfx("emotion_question", [] { return Arpeggio({Note(0), Note(5)}, 0.09f, 0.18f, Wave::Triangle, false); }, 0.6f);
    sfx("HeartLoss", [] { return Tone(600, 250, 0.35f, Wave::Triangle, 5, 0.004f, 0.03f); }, 0.6f);

    // Cards and boosters.
    sfx("CardAppear2", [] { auto s = Tone(800, 1600, 0.15f, Wave::Sine, 14); MixAt(s, NoiseBurst(0.12f, 0.6f, 0.2f, 20), 0, 0.3f); return s; }, 0.5f, true);
    sfx("CardAppear3", [] { auto s = Tone(900, 1900, 0.15f, Wave::Sine, 14); MixAt(s, NoiseBurst(0.12f, 0.7f, 0.2f, 20), 0, 0.3f); return s; }, 0.5f, true);
    sfx("CardFlick3", [] { return NoiseBurst(0.07f, 0.9f, 0.4f, 50); }, 0.6f, true);
    sfx("CardPlace", [] { auto s = NoiseBurst(0.08f, 0.5f, 0.1f, 40); MixAt(s, Tone(220, 160, 0.08f, Wave::Sine, 40), 0, 0.5f); return s; }, 0.7f, true);
    sfx("PlaceCardForSale", [] { auto s = NoiseBurst(0.08f, 0.5f, 0.1f, 40); MixAt(s, Bell(Note(12), 0.25f), 0.05f, 0.4f); return s; }, 0.7f);
    sfx("CardCollect", [] { return Arpeggio({Note(0), Note(4), Note(7), Note(12)}, 0.05f, 0.25f, Wave::Sine, true); }, 0.6f);
    sfx("UpgradeCard", [] { return Arpeggio({Note(0), Note(5), Note(9), Note(12), Note(17)}, 0.06f, 0.3f, Wave::Triangle, false); }, 0.6f);
    sfx("CardboardImpact", [] { auto s = Tone(90, 50, 0.3f, Wave::Sine, 12); MixAt(s, NoiseBurst(0.15f, 0.2f, 0.05f, 20), 0, 0.8f); return s; }, 0.8f);
    sfx("BoosterGrab", [] { return NoiseBurst(0.15f, 0.7f, 0.3f, 15); }, 0.6f, true);
    sfx("BoosterTouch", [] { return NoiseBurst(0.08f, 0.8f, 0.5f, 30); }, 0.5f, true);
    sfx("BoosterPopOpen", [] { auto s = NoiseBurst(0.2f, 0.9f, 0.2f, 12); MixAt(s, Tone(300, 1200, 0.12f, Wave::Sine, 14), 0, 0.5f); return s; }, 0.7f);
    sfx("BoxParticlesOpen", [] { return Arpeggio({Note(12), Note(16), Note(19), Note(24)}, 0.04f, 0.3f, Wave::Sine, true); }, 0.6f);

    // Money and the counter.
    auto coins = [&](int count, float step, int pitch) {
        return [=] {
            Samples s;
            for (int i = 0; i < count; ++i) MixAt(s, Bell(Note(pitch + 24 + (i * 5) % 7), 0.2f, 14.0f), step * static_cast<float>(i), 0.6f);
            MixAt(s, NoiseBurst(0.05f, 0.9f, 0.6f, 60), 0, 0.2f);
            return s;
        };
    };
    sfx("CoinOnTable", coins(2, 0.05f, 3), 0.7f, true);
    sfx("CoinsShort", coins(3, 0.04f, 5), 0.7f);
    sfx("CoinsLong", coins(9, 0.045f, 2), 0.7f);
    sfx("CoinsLongCollect", coins(12, 0.035f, 7), 0.7f);
    sfx("NoSale", [] { return Arpeggio({Note(-5), Note(-9)}, 0.12f, 0.25f, Wave::Square, false); }, 0.5f);
    sfx("CounterBell", [] { return Bell(Note(15), 0.9f, 3.5f); }, 0.7f);
    sfx("Request_SFX", [] { return Arpeggio({Note(5), Note(12)}, 0.08f, 0.4f, Wave::Sine, true); }, 0.6f);
    sfx("DazeAdd", [] { return Tone(700, 1100, 0.1f, Wave::Triangle, 20); }, 0.6f);
    sfx("DazeRemove", [] { return Tone(1100, 700, 0.1f, Wave::Triangle, 20); }, 0.6f);
    sfx("DazeCheckout", [] { return Arpeggio({Note(7), Note(11), Note(14)}, 0.06f, 0.3f, Wave::Sine, true); }, 0.6f);

    // Reputation, goals and the day's moments.
    sfx("repIncrease", [] { return Tone(500, 1000, 0.25f, Wave::Sine, 8); }, 0.6f);
    sfx("LoseRep", [] { return Tone(500, 220, 0.35f, Wave::Saw, 7); }, 0.5f);
    sfx("RepImpact", [] { auto s = Tone(160, 80, 0.3f, Wave::Sine, 10); MixAt(s, NoiseBurst(0.1f, 0.3f, 0.1f, 30), 0, 0.5f); return s; }, 0.7f);
    sfx("RepLossQuick", [] { return Tone(420, 260, 0.15f, Wave::Triangle, 14); }, 0.6f);
    sfx("RepRelease", [] { return NoiseBurst(0.4f, 0.1f, 0.6f, 5); }, 0.5f);
    sfx("WeeklyGoalTickSingle", [] { return Tone(1500, 1500, 0.04f, Wave::Square, 60); }, 0.5f, true);
    sfx("WeeklyGoalTickFinish", [] { return Bell(Note(19), 0.4f, 7); }, 0.6f);
    sfx("WeeklyGoalComplete", [] { return Arpeggio({Note(0), Note(4), Note(7), Note(12), Note(16)}, 0.08f, 0.5f, Wave::Triangle, false); }, 0.7f);
    loop("WeeklyGoalTicking", [] { Samples s; for (int i = 0; i < 8; ++i) MixAt(s, Tone(1500, 1500, 0.03f, Wave::Square, 60), 0.125f * static_cast<float>(i), 0.6f); s.resize(static_cast<std::size_t>(Frames(1.0f)), 0.0f); return s; }, 0.5f);
    sfx("VictoryTrumpet", [] { return Arpeggio({Note(0), Note(0), Note(7), Note(12)}, 0.14f, 0.35f, Wave::Saw, false); }, 0.6f);
    sfx("TrumpetStampede", [] { return Arpeggio({Note(7), Note(7), Note(7), Note(12), Note(7), Note(12)}, 0.1f, 0.2f, Wave::Saw, false); }, 0.6f);
    sfx("SetReleaseStart", [] { return Arpeggio({Note(0), Note(4), Note(7), Note(11), Note(14)}, 0.1f, 0.6f, Wave::Sine, true); }, 0.7f);
    sfx("RushHourStart", [] { return Arpeggio({Note(12), Note(7), Note(12), Note(19)}, 0.09f, 0.3f, Wave::Square, false); }, 0.6f);
    sfx("CardBattleEnd", [] { return Arpeggio({Note(12), Note(7), Note(4), Note(0)}, 0.12f, 0.4f, Wave::Triangle, false); }, 0.6f);
    sfx("CardBattleFinalBlow", [] { auto s = Tone(200, 60, 0.5f, Wave::Saw, 6); MixAt(s, NoiseBurst(0.4f, 0.6f, 0.05f, 6), 0, 0.6f); return s; }, 0.7f);
    sfx("CardBattlePlay", [] { auto s = NoiseBurst(0.1f, 0.7f, 0.2f, 25); MixAt(s, Tone(600, 300, 0.1f, Wave::Triangle, 20), 0, 0.5f); return s; }, 0.6f, true);

    // The room.
    sfx("DoorOpen", [] { auto s = Tone(180, 260, 0.4f, Wave::Saw, 5, 0.004f, 0.05f); MixAt(s, NoiseBurst(0.3f, 0.2f, 0.1f, 8), 0, 0.4f); return Normalised(s); }, 0.6f);
    sfx("DoorClose", [] { auto s = Tone(140, 90, 0.3f, Wave::Sine, 12); MixAt(s, NoiseBurst(0.12f, 0.4f, 0.05f, 25), 0.02f, 0.8f); return s; }, 0.7f);
    sfx("CustomerEnter", [] { return Arpeggio({Note(19), Note(15)}, 0.15f, 0.7f, Wave::Sine, true); }, 0.6f);
    sfx("PhonePickup", [] { auto s = NoiseBurst(0.08f, 0.6f, 0.2f, 30); MixAt(s, Tone(300, 200, 0.1f, Wave::Square, 30), 0.02f, 0.4f); return s; }, 0.6f);
    loop("PhoneRing", [] { Samples s; for (int i = 0; i < 12; ++i) MixAt(s, Tone(i % 2 ? 880.0f : 1040.0f, i % 2 ? 880.0f : 1040.0f, 0.05f, Wave::Square, 2), 0.05f * static_cast<float>(i), 0.4f); s.resize(static_cast<std::size_t>(Frames(2.0f)), 0.0f); return s; }, 0.5f);
    sfx("Whistle", [] { return Tone(1800, 2600, 0.5f, Wave::Sine, 2, 0.02f, 0.02f); }, 0.5f);
    sfx("QuickWhistle", [] { return Tone(2000, 2800, 0.18f, Wave::Sine, 4, 0.01f, 0.02f); }, 0.5f);
    sfx("Stretch", [] { return Tone(200, 500, 0.45f, Wave::Triangle, 2, 0.02f, 0.06f); }, 0.5f);
    sfx("Slime", [] { auto s = Tone(300, 120, 0.4f, Wave::Sine, 4, 0.01f, 0.15f); MixAt(s, NoiseBurst(0.3f, 0.1f, 0.05f, 6), 0, 0.4f); return s; }, 0.6f);
    sfx("Boomerang", [] { return Tone(300, 900, 0.5f, Wave::Sine, 2, 0.02f, 0.25f); }, 0.5f);
    sfx("Impact", [] { auto s = Tone(110, 40, 0.35f, Wave::Sine, 10); MixAt(s, NoiseBurst(0.2f, 0.5f, 0.05f, 18), 0, 0.7f); return s; }, 0.8f, true);
    sfx("Whoosh", [] { return NoiseBurst(0.35f, 0.05f, 0.45f, 4); }, 0.6f, true);
    sfx("KogCrownNudge", [] { return Bell(Note(22), 0.35f, 8); }, 0.5f, true);
    sfx("DecorationSpawn", [] { return Arpeggio({Note(9), Note(14), Note(21)}, 0.05f, 0.35f, Wave::Sine, true); }, 0.6f);
    sfx("BrushShort", [] { return NoiseBurst(0.15f, 0.5f, 0.3f, 10); }, 0.5f, true);
    sfx("BrushFinish", [] { auto s = NoiseBurst(0.25f, 0.5f, 0.2f, 8); MixAt(s, Bell(Note(17), 0.3f), 0.15f, 0.3f); return s; }, 0.6f);
    sfx("TamberlynLogo", [] { return Arpeggio({Note(-12), Note(-5), Note(0), Note(4)}, 0.18f, 1.0f, Wave::Sine, true); }, 0.7f);

    // The island's card table.
    sfx("BattleCardDeath", [] { auto s = Tone(400, 100, 0.35f, Wave::Saw, 7); MixAt(s, NoiseBurst(0.2f, 0.4f, 0.05f, 12), 0, 0.4f); return s; }, 0.6f);
    sfx("BattleGridToggle", [] { return Tone(700, 700, 0.06f, Wave::Triangle, 40); }, 0.5f);
    sfx("BattleMonsterAttack", [] { auto s = NoiseBurst(0.2f, 0.2f, 0.8f, 10); MixAt(s, Tone(250, 120, 0.2f, Wave::Saw, 12), 0.05f, 0.5f); return s; }, 0.7f, true);
    sfx("BattleMonsterDeath", [] { return Tone(500, 80, 0.6f, Wave::Square, 4, 0.004f, 0.08f); }, 0.5f);
    sfx("BattleMonsterSpawn", [] { return Tone(150, 600, 0.35f, Wave::Triangle, 5, 0.01f, 0.05f); }, 0.6f);
    sfx("BattleSelect", [] { return Tone(1000, 1300, 0.06f, Wave::Triangle, 35); }, 0.5f);
    sfx("UseLegendaryAbility", [] { return Arpeggio({Note(0), Note(7), Note(14), Note(21), Note(28)}, 0.05f, 0.6f, Wave::Sine, true); }, 0.7f);

    // Ambience loops.
    loop("Crickets", [] { Samples s; Lcg r{77}; for (int i = 0; i < 14; ++i) MixAt(s, Tone(4200, 4300, 0.12f, Wave::Sine, 4, 0.01f, 0.3f), 0.2f * static_cast<float>(i) + 0.05f * (r.Next() + 1.0f), 0.25f); s.resize(static_cast<std::size_t>(Frames(3.0f)), 0.0f); return Looped(s); }, 0.4f);
    loop("Rain", [] { return Looped(Normalised(NoiseBurst(3.25f, 0.35f, 0.35f, 0), 0.5f)); }, 0.5f);
    loop("Waves", [] { Samples s = Noise(4.25f, 0.08f, 0.08f, 0, 99); for (std::size_t i = 0; i < s.size(); ++i) s[i] *= 0.6f + 0.4f * std::sin(kTau * 0.25f * static_cast<float>(i) / kRate); return Looped(Normalised(s, 0.5f)); }, 0.5f);
    loop("Magpies", [] { Samples s; for (int i = 0; i < 4; ++i) MixAt(s, Tone(1600, 2400, 0.15f, Wave::Triangle, 6, 0.01f, 0.1f), 0.7f * static_cast<float>(i), 0.4f); s.resize(static_cast<std::size_t>(Frames(3.25f)), 0.0f); return Looped(s); }, 0.4f);
    loop("ClearanceCrowdAmbience", [] { Samples s = Noise(3.25f, 0.15f, 0.15f, 0, 41); for (int i = 0; i < 20; ++i) MixAt(s, Tone(180.0f + 11.0f * static_cast<float>(i % 7), 220.0f, 0.2f, Wave::Saw, 4, 0.05f, 0.05f), 0.15f * static_cast<float>(i), 0.05f); return Looped(Normalised(s, 0.5f)); }, 0.5f);
    loop("ClearanceCrowdAmbienceLowPass", [] { return Looped(Normalised(Noise(3.25f, 0.04f, 0.04f, 0, 42), 0.5f)); }, 0.5f);
    loop("Campfire", [] { Samples s = Noise(3.25f, 0.06f, 0.06f, 0, 43); Lcg r{5}; for (int i = 0; i < 16; ++i) MixAt(s, Noise(0.03f, 0.9f, 0.5f, 80, 100u + static_cast<std::uint32_t>(i)), 0.18f * static_cast<float>(i) + 0.05f * (r.Next() + 1.0f), 0.5f); return Looped(Normalised(s, 0.5f)); }, 0.5f);
    loop("DroneEngine", [] { Samples s = Tone(110, 110, 2.25f, Wave::Saw, 0, 0.01f, 0.01f); MixAt(s, Tone(112, 112, 2.25f, Wave::Saw, 0), 0, 0.6f); return Looped(Normalised(s, 0.4f)); }, 0.4f);
    loop("DroneProjectArea", [] { return Looped(Normalised(Tone(220, 220, 2.25f, Wave::Sine, 0, 0.01f, 0.03f), 0.4f)); }, 0.4f);
    loop("Stampede", [] { Samples s; for (int i = 0; i < 24; ++i) MixAt(s, Tone(80, 50, 0.1f, Wave::Sine, 20), 0.09f * static_cast<float>(i), 0.7f); s.resize(static_cast<std::size_t>(Frames(2.25f)), 0.0f); return Looped(s); }, 0.6f);
    // Between the radio's stations: hiss with a whistle drifting up and down through it.
    loop("RadioTuning", [] { Samples s = Noise(2.25f, 0.55f, 0.55f, 0, 57); MixAt(s, Tone(900, 2200, 1.1f, Wave::Sine, 0, 0.05f, 0.05f), 0, 0.12f); MixAt(s, Tone(2200, 700, 1.15f, Wave::Sine, 0, 0.05f, 0.05f), 1.1f, 0.12f); return Looped(Normalised(s, 0.45f)); }, 0.4f);

    // Voices: one short syllable each, the quiet ones softer and lower.
    for (int i = 1; i <= 19; ++i) {
        const float f = 180.0f + 23.0f * static_cast<float>((i * 7) % 19);
        sfx("NPCVoice" + std::to_string(i), [f, i] {
            Samples s = Tone(f, f * (i % 2 ? 1.15f : 0.9f), 0.07f, Wave::Triangle, 20, 0.006f, 0.02f);
            MixAt(s, Tone(f * 2.0f, f * 2.1f, 0.07f, Wave::Sine, 30), 0, 0.3f);
            return s;
        }, 0.35f, true);
    }
    for (int i = 1; i <= 3; ++i) {
        const float f = 160.0f + 30.0f * static_cast<float>(i);
        sfx("NPCVoice" + std::to_string(i) + "Quiet", [f] { return Tone(f, f * 1.05f, 0.05f, Wave::Triangle, 30, 0.006f); }, 0.2f, true);
    }

    // Music cues and the radio's tracks.
    music("ClearanceSaleMusic", [] { return Tune({0, 5, 7, 5}, {12, 7, 9, 7, 12, 14, 12, 9}, 0.25f, Wave::Square, 8, 11); }, true);
    music("CardBattleMusic1", [] { return Tune({0, 3, 5, 3}, {0, 3, 7, 10, 7, 3, 0, -100}, 0.2f, Wave::Saw, 8, 12); }, true);
    music("CardBattleMusic2", [] { return Tune({2, 5, 9, 7}, {0, 7, 12, 7, 5, 4, 2, 0}, 0.19f, Wave::Saw, 8, 13); }, true);
    music("CardBattleMusic3", [] { return Tune({4, 7, 11, 9}, {12, 11, 7, 4, 7, 11, 12, 16}, 0.18f, Wave::Saw, 8, 14); }, true);
    music("FinalBattleMusic", [] { return Tune({0, -2, -4, -5}, {12, 10, 7, 3, 7, 10, 12, 15}, 0.17f, Wave::Saw, 12, 15); }, true);
    for (const auto& [name, chords, melody, beat] :
         std::vector<std::tuple<std::string, std::vector<int>, std::vector<int>, float>>{
             {"Counter Morning", {0, 9, 5, 7}, {4, 7, 9, 7, 4, 2, 0, -100}, 0.42f},
             {"Dust On The Shelves", {2, 7, 0, 5}, {7, 9, 12, 9, 7, 4, 2, 4}, 0.38f}}) {
        Entry entry{name, [chords = chords, melody = melody, beat = beat] { return Tune(chords, melody, beat, Wave::Triangle, 12, 21); }, "Music"};
        entry.volume = 0.6f;
        entry.ogg = true;
        entry.folder = "Music/MusicWeMade";
        e.push_back(std::move(entry));
    }
    return e;
}

// Effects longer than this are compressed too; the short ones stay plain PCM.
constexpr std::size_t kLongestWavFrames = kRate * 3 / 10;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: soundgen <data folder>\n";
        return 2;
    }
    const std::filesystem::path data = argv[1];
    try {
        engine::Json::Value sounds = engine::Json::Value::array();
        std::vector<std::string> cardAppear;
        for (const Entry& entry : Catalogue()) {
            const Samples samples = entry.make();
            const bool ogg = entry.ogg || samples.size() > kLongestWavFrames;
            const std::filesystem::path path = data / entry.folder / (entry.name + (ogg ? ".ogg" : ".wav"));
            if (ogg) WriteOgg(path, entry.ogg ? samples : Normalised(samples));
            else WriteWav(path, Normalised(samples));
            // The radio's tracks are loaded by folder, not through the catalogue.
            if (entry.folder == "Music/MusicWeMade") continue;
            engine::Json::Value s;
            s["clipName"] = entry.name;
            s["clip"] = entry.folder + "/" + entry.name;
            s["group"] = entry.group;
            s["volume"] = entry.volume;
            s["randomizeVolume"] = entry.randomisePitch ? 0.1f : 0.0f;
            s["pitch"] = 1.0f;
            s["randomisePitch"] = entry.randomisePitch;
            s["randomPitchRange"] = entry.randomPitchRange;
            s["loop"] = entry.loop;
            s["oneShot"] = entry.oneShot;
            s["spatial"] = 0.0f;
            sounds.push_back(s);
            if (entry.name.rfind("CardAppear", 0) == 0) cardAppear.push_back(entry.name);
        }
        engine::Json::Value catalogue;
        catalogue["sounds"] = sounds;
        catalogue["cardAppearSounds"] = cardAppear;
        engine::File::WriteAllText((data / "audio" / "catalogue.json").string(), catalogue.dump(1) + "\n");
    } catch (const std::exception& e) {
        std::cerr << "soundgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
