#include "engine/audio/NullAudioBackend.h"

#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace engine {

void NullAudioBackend::Advance(float seconds) {
    if (!system_ || !(seconds > 0.0f)) return;
    owed_ += static_cast<double>(seconds) * sampleRate_;
    const int frames = static_cast<int>(owed_);
    owed_ -= frames;
    if (!listening_) {
        block_.clear();
        if (frames > 0) system_->Pass(frames);
    } else {
        block_.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
        if (frames > 0) system_->Mix(block_.data(), frames);
    }
    framesMixed_ += frames;
}

float NullAudioBackend::lastPeak(int side) const {
    float peak = 0.0f;
    for (std::size_t i = side == 0 ? 0 : 1; i < block_.size(); i += 2) peak = std::max(peak, std::fabs(block_[i]));
    return peak;
}

}  // namespace engine
