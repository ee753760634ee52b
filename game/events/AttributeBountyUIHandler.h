#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/ObjectTemplate.h"
#include "game/core/types/MarketTypes.h"
#include "game/ui/GenericUIButton.h"

class BountyBoard;
namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace MwButtons {

// One accepted request in the requests panel: the wanted card in words, the reward and the days
// left. A fitting card dropped on the row is handed in.
class AttributeBountyUIHandler : public GenericUIButton {
public:
    engine::Ref<engine::Text> timeLimit;
    engine::Ref<engine::Text> reward;
    // The first description line; further lines are made under its parent from the two line
    // templates (a line's first child is an icon, its second a set's glyph).
    engine::Ref<engine::Text> descriptiveLine;
    ObjectTemplate lineTemplate, largeLineTemplate;
    engine::Ref<engine::GameObject> dropCardHereText;
    engine::Ref<engine::GameObject> cardFeedbackParent;
    engine::Ref<engine::GameObject> animatedCard;
    engine::Ref<engine::GameObject> completeTick;
    std::vector<engine::Ref<engine::GameObject>> legitimateCardObjects;
    std::vector<engine::Ref<engine::GameObject>> illegitimateCardObjects;
    engine::Ref<engine::Text> repModText;
    std::shared_ptr<Types::AttributeBounty> bounty;
    float attributeWidth = 200.0f;
    engine::Ref<BountyBoard> bountyBoard;
    // Seconds of the animated card's appearance before the tick.
    float cardAnimationLength = 0.5f;

    void SetUpAttributeBountyUI(const std::shared_ptr<Types::AttributeBounty>& request, BountyBoard* board);
    // A new description line under the first line's parent; none without a template.
    engine::GameObject* CreateNewLine(const std::string& lineText, bool large);
    void TryCompleteBounty();
    void StartCompletionAnimation(const std::shared_ptr<Types::PhysicalCard>& card);
    void ToggleCardFeedback(bool toggle);
    void DisableAllRepFeedback();
    // The description lines drawn, first line first.
    const std::vector<std::string>& Lines() const { return lines; }

    void HandleFocusUpdate() override;
    void HandleFocusStart() override;
    void HandleFocusEnd() override;
    void HandleSelection() override;

private:
    void ShowRepPreview(const std::shared_ptr<Types::PhysicalCard>& card);
    void PlaceCancelDragIcon();

    std::vector<std::string> lines;
};

}  // namespace MwButtons
