#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
class BasicScaleAnimate;

// The parts of a character's figure that others reach: its name, its click targets, its bop and
// its shadow. Built with the customers' presentation; the cast finds figures by their name.
class CustomerElements : public engine::Component {
public:
    std::string npcName;
    std::vector<engine::Ref<engine::GameObject>> colliders;
    engine::Ref<BasicScaleAnimate> bopAnimation;
    engine::Ref<engine::GameObject> shadow;

    // The heart effect over the figure.
    void StartHeartEffect();
};
