#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/RoomTypes.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Text;
}  // namespace engine
class BasicScaleAnimate;
class ControllerButtonUiElement;
class CustomerEmoter;
class CustomerManager;
class NpcSpeechBubbleHandler;
class WorldObjectAnimate;

// The parts of a visitor's figure: its click targets, its bubbles, the card and tag it carries,
// the heart, the reputation mark and its emotions.
class CustomerElements : public engine::Component {
public:
    std::string npcName;
    std::vector<engine::Ref<engine::GameObject>> colliders;  // each with a CustomerCollider
    engine::Ref<BasicScaleAnimate> bopAnimation;
    engine::Ref<engine::GameObject> heart;
    engine::Ref<engine::GameObject> sprite;
    engine::Ref<engine::GameObject> shadow;
    engine::Ref<engine::GameObject> speechBubble;  // the visitor wants to talk
    engine::Ref<NpcSpeechBubbleHandler> tooExpensive;
    engine::Ref<engine::GameObject> floatingCard;  // with a WorldCardHandler
    engine::Ref<engine::GameObject> floatingTag;   // with a WorldTagHandler
    engine::Ref<engine::GameObject> reputationIndicator;
    engine::Ref<WorldObjectAnimate> cardScaleUpAnim;
    engine::Ref<engine::ParticleSystem> footDust;
    engine::Ref<CustomerEmoter> customerEmoter;
    engine::Ref<engine::Text> debugText;  // a label over the figure, Debug builds only
    std::vector<engine::Ref<ControllerButtonUiElement>> controllerButtonUiElements;

    // The first click target on, then every click target set up for the visitor and goal.
    void EnableCollider(CustomerManager* manager, const std::shared_ptr<Types::CustomerInStore>& visitor,
                        Types::WaypointGoalType goalType);
    void DisableCollider();
    void ToggleSpeechBubble(bool toggle);
    void ToggleFloatingCard(bool toggle);
    void ToggleFloatingTag(bool toggle);
    void ToggleReputationIndicator(bool toggle);
    void ToggleDollarSign(bool) {}  // the figure has no dollar sign
    void SetFloatingCard(const std::shared_ptr<Types::PhysicalCard>& card);
    void SetFloatingTag(const std::shared_ptr<Types::Tag>& tag);
    // "On second thought..." in the text bubble.
    void TooExpensiveSpeechBubble();
    // A party remark about the newly released set in the text bubble.
    void DisplayCurrentSetReleaseMessage();
    // Only in the Debug build with deep debugging.
    void SetDebugText(const std::string& text);
    void StartHeartEffect();
};
