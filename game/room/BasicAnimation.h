#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

// A flipbook on a screen image: a frame every timeToSwitchFrame seconds. One that does not loop
// switches itself off when it comes to its last frame, so it shows every frame but that one.
class BasicAnimation : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Sprite>> frames;
    float timeToSwitchFrame = 0.1f;
    engine::Ref<engine::Image> imageToSwtich;
    bool loop = true;

    void Update() override;

    int Counter() const { return counter; }

private:
    float timer = 0.0f;
    int counter = 0;
};
