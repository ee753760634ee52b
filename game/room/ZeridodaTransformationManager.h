#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"

namespace engine {
class Canvas;
class GameObject;
class Material;
}  // namespace engine

// After the final battle the bird glows, a white light fills the screen and two scripted
// conversations follow: the antagonist's in the light, then the human Zeridoda's.
class ZeridodaTransformationManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> birdMesh;
    engine::AnimationCurve emissionAnimation;
    engine::Ref<engine::GameObject> transformationSparkle;
    // The dialogue screen's own canvas and the blackout's, when they have their own (their
    // drawing order is swapped for the white light).
    engine::Ref<engine::Canvas> dialogueUi;
    engine::Ref<engine::Canvas> whiteOutCanvas;
    std::int32_t originalDialogueSortOrder = 0;
    std::shared_ptr<engine::Material> birdSprite;
    bool spriteEmitting = false;
    float emissionTimer = 0.0f;
    float emissionTimerMax = 0.0f;

    static constexpr const char* kWhiteLightNode = "ZivuruvWhiteLight";
    static constexpr const char* kPostTransformationNode = "ZeridodaPostTransformation";

    // The glow while emitting, then the white blackout.
    void Update() override;

    void StartZeridodaTransformation();
    void StartWhiteLightScript();
    void StartPostTransformationScript();

    // Loads and starts the script of that start node on the figure in the room named so (the
    // final battle's staging speaks through it too).
    static void StartFigureScript(const std::string& figureName, const std::string& startNode, const std::string& speaker);
};
