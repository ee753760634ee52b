#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Texture;
}  // namespace engine

// The object template of a visitor's figure. It sits on the template object that the roster
// names, beside the character's dialogue and the animation the figures start from; instantiating
// it makes a figure with all its parts: the camera-facing sprite on its pivot with the step
// bounces, the shadow, the click target with its highlight ring, the talk bubble, the floating
// card and tag, the reputation star, the heart, the foot dust, the emotions and the text bubble
// (a label of the canvas that follows the head).
class CustomerFigureTemplate : public engine::Component {
public:
    // Scene data.
    std::shared_ptr<engine::Texture> shadow, talkBubble, reputationStar, heart, highlightRing;
    std::array<std::shared_ptr<engine::Texture>, 3> emotionIcons;  // surprised, questioning, happy
    std::array<std::string, 3> emotionSounds = {"emotion_surprised", "emotion_question", "emotion_happy"};
    float spriteScale = 1.3f;        // units of a 128-pixel frame
    float timeToChangeFrame = 0.15f;
    engine::Ref<engine::GameObject> canvas;  // none: figures without a text bubble label

    // A new figure with the template's animations and dialogue, at the position and active; a
    // template without animation frames is a scene data error.
    engine::GameObject* Instantiate(const engine::Vector3& position) const;

private:
    engine::GameObject* Build(float frameHeight) const;
};
