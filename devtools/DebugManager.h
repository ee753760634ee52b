#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CustomerManager;
class GameTurnManager;
class MailManager;
class MarketplaceManager;
class WeatherManagers;
namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The shop's developer shortcuts: digit keys, alone or with Left Shift or Left Alt, that jump the
// game's state (money, mail, customers, reputation, tournaments, dialogue, weather, achievements,
// sets), and a switch for a list of screen parts. Development builds only; the keys act only while
// `keysEnabled` is set (`cardshop --debug-keys`).
class DebugManager : public engine::Component {
public:
    // The debug menu and its day text.
    engine::Ref<engine::GameObject> debugMenu;
    engine::Ref<engine::Text> turnNumber;
    engine::Ref<WeatherManagers> weatherManagers;
    bool preventCustomersFromSpawning = false;
    engine::Ref<GameTurnManager> gameTurnManager;
    engine::Ref<CustomerManager> customerManager;
    engine::Ref<MailManager> mailManager;
    engine::Ref<MarketplaceManager> marketplaceManager;
    static inline bool allSetsReleased = false;
    std::vector<engine::Ref<engine::GameObject>> uiObjectsToToggle;
    bool uiOn = true;

    // Whether the frame's update reads the keys: set from the command line in development builds.
    static inline bool keysEnabled = false;
    // The character whose portrait Left Shift + 7 draws next (a place in the roster).
    std::size_t nextPortrait = 0;

    void Start() override;
    void Update() override;

    // Reads this frame's keys and runs what they ask.
    void HandleDebugInputs();
    void DebugMail();
    void DebugDecoration();
    static void ReleaseAllSets();
    void ToggleUI();
    void WriteDeckStats(float deckValue, const std::string& deckName) { (void)deckValue, (void)deckName; }

private:
    void PlainKeys();
    void ShiftKeys();
    void AltKeys();
    void ReleaseEverySetAndMailBoosters();
    void ClaimFirstLockedLegendary();
    void RenderNextPortrait();
};
