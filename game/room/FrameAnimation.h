#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Material;
class MeshRenderer;
class Texture;
}  // namespace engine

// A flipbook on a mesh: its own material shows the frames in turn, one every frameChangeTime
// seconds, round and round.
class FrameAnimation : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Texture>> frames;
    engine::Ref<engine::MeshRenderer> mesh;
    float frameChangeTime = 0.1f;

    void Awake() override;
    void Update() override;

    int CurrentFrame() const { return currentFrame; }

private:
    std::shared_ptr<engine::Material> material;
    float frameTimer = 0.0f;
    int currentFrame = 0;
};
