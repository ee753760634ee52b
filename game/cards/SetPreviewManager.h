#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

// The release screen: the new set's symbol and name pop in as a title, then its cards pop onto a
// grid, strongest first, one after another with a sound each.
class SetPreviewManager : public engine::Component {
public:
    // Each child is one card slot holding a 2D card face.
    engine::Ref<engine::GameObject> cardGridParent;
    engine::Ref<engine::Text> setName;
    engine::Ref<engine::Text> setSymbol;
    engine::AnimationCurve cardPopAnimation;
    float timeBetweenCards = 0.1f;
    std::vector<engine::Ref<engine::GameObject>> cardsToAnimate;
    float maxAnimationTime = 0.0f;
    engine::Vector3 finalCardSize = engine::Vector3::one();
    bool titleAnimationFinished = false;
    std::vector<float> cardAnimationTimes;

    void OnEnable() override;
    void Update() override;

    void EvaluateAnimationTimer(float timeToEvaluate, engine::Transform& card) const;
    // The title's pop animation calls this when it ends (scene data).
    void TitleAnimationFinished();
    void SetTitle(const std::string& input);
};
