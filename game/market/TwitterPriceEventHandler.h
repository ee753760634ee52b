#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/Types.h"
#include "game/ui/GenericUIButton.h"

class UIElementAnimate;
namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace MwButtons {

// One news entry of the social feed (also shown by the end-of-day price report): the account, the
// text, the days left, an arrow up or down and an icon of what it is about. An unread entry is
// closed, like an egg, and selecting it opens it and counts it as read.
class TwitterPriceEventHandler : public GenericUIButton {
public:
    engine::Ref<engine::Text> accountTitle;
    engine::Ref<engine::Text> eventText;
    engine::Ref<engine::Text> timeLeftText;
    engine::Ref<engine::Text> setLetterText;
    engine::Ref<engine::Image> polarityArrow;
    std::shared_ptr<Types::GlobalEvent> eventToRender;
    engine::Ref<engine::GameObject> bookiesPickOne;
    engine::Ref<engine::Text> tournamentCompetitorOneText;
    engine::Ref<engine::GameObject> bookiesPickTwo;
    engine::Ref<engine::Text> tournamentCompetitorTwoText;
    engine::Ref<engine::GameObject> tournamentEventTextsParent;
    engine::Ref<engine::Image> setOrAbilityImage;
    engine::Ref<engine::Image> setOrAbilityCircle;
    std::vector<engine::Ref<UIElementAnimate>> twitterAnimations;
    engine::Ref<UIElementAnimate> vuzHatchRotate;
    engine::Ref<engine::GameObject> animatedHand;
    engine::Ref<engine::GameObject> firstDayTipParent;
    engine::Ref<engine::Text> firstDayTipText;
    engine::Ref<engine::Image> accountImage;

    void SetupElement(std::int32_t day, const std::shared_ptr<Types::GlobalEvent>& event);
    const std::shared_ptr<Types::GlobalEvent>& EventToRender() const { return eventToRender; }
    // Stores the event and shows the entry open when it is read, else closed.
    void SetEventToRender(const std::shared_ptr<Types::GlobalEvent>& event);
    void StartOpenElementAnimations();
    void StopVuzHatchAnimation();
    void EnableFirstDayTip();
    void EnableAndRenderEventText(const Types::GlobalEvent& event);
    void RenderAndColourArrowsAndDays(const Types::GlobalEvent& event);
    void SetContestantInfo(engine::Text* text, engine::GameObject* pickMarker, const Types::ProTournamentDeck& deck);
    void OpenElement();
    void CloseElement();

    // An unread entry opens and counts as read; a read one does nothing.
    void HandleSelection() override;

private:
    // Every opening animation back to its start and played forwards or backwards.
    void RestartOpenings(bool backwards, bool paused);
    void ShowIcon(bool circle, const std::shared_ptr<engine::Sprite>& image, const std::string& letter);
    static void ShowHolder(engine::Component* part, bool show);
};

}  // namespace MwButtons
