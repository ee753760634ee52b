#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/SceneUtility.h"
#include "game/core/types/CardTypes.h"

// The choice of the legendary card taken to the island, and the hand-over to the island scene.
class CgiLegendaryCardManager : public engine::Component {
public:
    // One legendary on the selection screen.
    struct Selector {
        std::shared_ptr<Types::LegendaryCard> card;
        bool selectable = false;   // unlocked; a locked one is greyed out and cannot be focused
        bool trophy = false;       // it has won the island before
        std::string descriptionText;  // its ability once brought along, else "???"
    };

    std::vector<Selector> selectors;
    std::vector<Types::LegendaryCardUnlock> legendariesBroughtToCgi;
    bool showLegendarySelectorScreen = false;
    // Set when the hand-over could not happen (no legendary to take).
    std::string lastError;
    // The scene switch (tests observe it).
    std::function<void(SceneUtility::Scene)> switchScene = [](SceneUtility::Scene scene) {
        SceneUtility::SwitchScene(scene, true);
    };

    // The ability a legendary brings, as the selection screen describes it.
    static std::string Description(Types::LegendaryCardUnlock unlock);
    // The description in the player's language; in English where the table has no translation,
    // so that a card brought before never shows an empty description.
    static std::string LocalisedDescription(Types::LegendaryCardUnlock unlock);
    // Fills the screen on which the player picks the legendary card to take to the island.
    void SetupCardsForSelection();
    // Takes the card along: the next day is started and saved and the island scene opens.
    void SelectLegendaryCardForCgi(const std::shared_ptr<Types::LegendaryCard>& card);
};
