#pragma once
#include <vector>

namespace engine {

// What a sound file holds, read from its headers: channels, frequency and length in frames.
struct AudioShape {
    int channels = 0;
    int frequency = 0;
    long long frames = 0;
};

// Sound decoded to interleaved float samples in [-1, 1].
struct DecodedAudio {
    int channels = 0;
    int frequency = 0;
    std::vector<float> samples;  // frames × channels

    int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
};

}  // namespace engine
