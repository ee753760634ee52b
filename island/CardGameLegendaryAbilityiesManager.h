#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/CardTypes.h"
#include "island/CardPileUtility.h"

class ControllerManager;
class InputManager;
class LegendaryCardUiComponent;
class WorldObjectAnimate;
namespace engine {
class GameObject;
class Text;
}  // namespace engine
namespace MwButtons {
class GenericUIButton;
}

namespace CardGameIsland {

class CardGameManager;

// The legendary card the player brought to the island: its name and ability on the card table,
// the use button with its confirmation, and the six one-off effects, each bought with one of the
// run's warlock tokens.
class CardGameLegendaryAbilityiesManager : public engine::Component {
public:
    using Unlock = Types::LegendaryCardUnlock;

    // The catalogue ids of the cards the trading legendary deals into the hand.
    static constexpr std::int32_t kTradedCardIds[] = {0, 11, 19, 99, 105};
    static constexpr float kActivationSeconds = 6.0f;

    struct LegendaryCardAbilityMapping {
        Unlock legendaryType = Unlock::GivenByPhantomMask;
        std::string abilityDescription;
        std::string localisedAbilityDescription;

        const std::string& LocalisedAbilityDescription() const { return localisedAbilityDescription; }
    };

    std::vector<LegendaryCardAbilityMapping> abilityMappings;
    engine::Ref<MwButtons::GenericUIButton> useAbilityButton;
    engine::Ref<engine::GameObject> confirmUseAbilityButton;
    engine::Ref<engine::GameObject> backButton;
    std::vector<engine::Ref<engine::GameObject>> useAbilityButtonGreyOut;
    engine::Ref<WorldObjectAnimate> playerDeckAnimation;
    engine::Ref<WorldObjectAnimate> opponentDeckAnimation;
    engine::Ref<engine::Text> legendaryName;
    engine::Ref<engine::Text> legendaryDescription;
    engine::Ref<LegendaryCardUiComponent> legendaryUiComponent;
    engine::Ref<LegendaryCardUiComponent> legendaryAnimationCard;
    engine::Ref<engine::GameObject> legendaryAnimationParent;
    bool confirmLegendaryButtonActive = false;
    Unlock currentLegendary = Unlock::GivenByPhantomMask;
    // The six legendary cards, as the shop lists them (scene data): their names are shown here.
    std::vector<std::shared_ptr<Types::LegendaryCard>> legendaryCards;

    ControllerManager* controllerManager = nullptr;
    InputManager* inputManager = nullptr;
    CardGameManager* cardGameManager = nullptr;

    // Localises the ability texts and takes up the legendary handed over by the shop; a legendary
    // without an ability text or a card is a scene-data fault reported here.
    void Start() override;
    // The controller's left shoulder opens the confirmation, and confirms it once open.
    void Update() override;

    Unlock CurrentLegendary() const { return currentLegendary; }
    void SetCurrentLegendary(Unlock legendary);
    bool CanUseAbility() const;
    void ToggleConfirmUseLegendary(bool toggle);
    void UpdateLegendaryButtonStatus();
    void UseCurrentLegendaryAbility();

private:
    void CarryOutEffect(Unlock legendary);
    void DestroyEveryCardOfArea(bool creatures);
    void UpgradeCard(bool player, bool creatures, const CardRef& card);
    // Runs at once for no delay, else after the delay.
    template <class F>
    void At(float delay, F&& step);
};

}  // namespace CardGameIsland
