#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/CardTypes.h"

namespace engine {
class GameObject;
class Sprite;
class Text;
}  // namespace engine
namespace MwButtons {
class SliderHandler;
}
class DevToolsManager;

// Short messages of the developer editors; each shows for notiTimerMax seconds.
class DevToolsNotification : public engine::Component {
public:
    engine::Ref<engine::Text> textArea;
    float notiTimer = std::numeric_limits<float>::max();
    float notiTimerMax = 2.0f;

    void SetNotificationText(const std::string& message);
    void Update() override;
};

// The card editor of the developer scene: edits one card at a time (texts, ability, colour,
// power, art and its framing) and adds it to the catalogue or puts it in place of a catalogue
// card; saving writes the catalogue's card list in the data folder.
class CardCreationManager : public engine::Component {
public:
    enum class SaveLoadState { Save, Load };

    std::shared_ptr<Types::Card> currentCard;
    std::shared_ptr<engine::Sprite> currentArt;
    std::vector<Types::CardColour> cardColours;
    std::int32_t currentColour = 0;
    std::vector<std::shared_ptr<Types::CardAbility>> abilities;
    std::int32_t currentAbility = 0;
    std::int32_t minPower = 0;
    std::int32_t maxPower = 10;
    std::int32_t currentPower = 0;
    engine::Ref<MwButtons::SliderHandler> sizeFactorSlider, artXPositionSlider, artYPositionSlider;
    float sizeFactor = 1.0f, xOffset = 0.0f, yOffset = 0.0f;
    bool firstUpdate = true;
    SaveLoadState state = SaveLoadState::Load;
    // Where "save the library" writes the card list; the game's data folder.
    std::string dataFolder;
    engine::Ref<DevToolsNotification> savingNoti;
    // The editor's own parts and its art picker: the tiles' container and how a tile is made.
    engine::Ref<engine::GameObject> cardCreationUI, artSelectionUI, artScrollManager;
    std::function<engine::GameObject*(engine::GameObject* parent)> artTemplate;
    // The catalogue list: its panel, the grid its entries go in, how an entry showing a copy of a
    // card is made (selecting it calls ChooseListedCard), and the save dialogue shown over it.
    engine::Ref<engine::GameObject> cardList, collectionScrollArea, saveCardUI;
    std::function<engine::GameObject*(engine::GameObject* parent, const std::shared_ptr<Types::PhysicalCard>& copy)>
        cardListEntryTemplate;
    engine::Ref<DevToolsManager> devToolsManager;

    void Start() override;
    void Update() override;

    void CreateNewBlankCard();
    const std::shared_ptr<Types::Card>& GetCurrentCard() const { return currentCard; }
    void UpdateName(const std::string& text);
    void UpdateArtistName(const std::string& text);
    void UpdateFlavourText(const std::string& text);
    void IterateAbility();
    void IterateColour();
    void IncreasePower();
    void DecreasePower();
    void UpdatePower();
    void LoadCard(const Types::Card& card);
    void SaveAsNewCard();
    void SaveAsExistingCard(const Types::Card& card);
    // Writes the catalogue's card list and reads it back; false with a notice when it failed.
    bool SaveCurrentCardLibrary();
    void UpdateUIRelativeToCurrentCard();
    // Shows the art picker, making its tiles the first time; back to the editor.
    void OpenArtSelection();
    void CloseArtSelection();
    // The art picker's tile was chosen: its picture becomes the card's art.
    void SelectCardArt(engine::GameObject* tile);
    // The catalogue list, every catalogue card in it: to load one (RenderCardList) or to put the
    // edited card in place of one (OpenSaveCardDialogue, which also offers saving it as new).
    void RenderCardList();
    void OpenSaveCardDialogue();
    // A card chosen in the catalogue list: loaded, or replaced by the edited card when saving.
    void ChooseListedCard(const Types::Card& card);
    void DisableUI();
};
