#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/CardTypes.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class WorldObjectAnimate;

// One page of the binder: its slots by rarity, its counters and texts, and the reward of a
// completed set.
class BinderPageHandler : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> rareCards;
    std::vector<engine::Ref<engine::GameObject>> uncommonCards;
    std::vector<engine::Ref<engine::GameObject>> commonCards;
    std::vector<engine::Ref<engine::GameObject>> legendaryCards;
    engine::Ref<engine::Text> setCollected;
    engine::Ref<engine::Text> setDiscovered;
    engine::Ref<engine::Text> setName;
    engine::Ref<engine::Text> setLetter;
    engine::Ref<engine::Image> setIcon;
    engine::Ref<engine::GameObject> pageCompleteTick;
    engine::Ref<engine::GameObject> pageCompleteParticles;
    std::shared_ptr<Types::Set> renderedSet;
    std::int32_t ownedCards = 0;
    // Played forward they turn the page over; backward they turn it back.
    std::vector<engine::Ref<WorldObjectAnimate>> rotationPoints;
    // Forward shows the page's reward panel, backward hides it.
    engine::Ref<WorldObjectAnimate> rewardInformationPivot;
    // The page's labels on the screen, shown while the page is the one on display.
    engine::Ref<engine::GameObject> pageTexts;

    // The page's labels go with it.
    void OnDestroy() override;

    std::int32_t SlotCount() const;
    void SetSet(const std::shared_ptr<Types::Set>& set, std::int32_t owned, std::int32_t discovered);
    void SetOwnedCardsText();
    void AddCardToPage(bool incrementOwnedCards);
    void SetCompleted();
    void RenderLegendaries();
    void ToggleAllCollidersInPage(bool toggle);
};
