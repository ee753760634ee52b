/*
 * Keeps one working card and its art apart from the catalogue until a save hands them over. The
 * edit methods change the working card directly, while its framing is read from the sliders on
 * every update. Loading replaces the working card with a copy and brings the indexes, power and
 * sliders into line with it. Both ways of saving pass through SaveCurrentCardLibrary, which
 * reports through the notification, and then return to the editor panel. One catalogue list serves
 * loading and saving, with state deciding what a choice does.
 */
#include "devtools/CardCreationManager.h"

#include <algorithm>

#include "devtools/CatalogueFiles.h"
#include "devtools/DevToolsManager.h"
#include "devtools/SetEditorElements.h"
#include "engine/ui/Image.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/ui/SliderHandler.h"

// A message arriving while another is shown replaces it and restarts the full display time.
void DevToolsNotification::SetNotificationText(const std::string& message) {
    if (engine::Text* text = textArea.Get()) text->SetText(message);
    gameObject()->SetActive(true);
    notiTimer = 0.0f;
}

void DevToolsNotification::Update() {
    // The timer starts at the largest float, so nothing counts down until a first message sets it
    // to 0.
    if (notiTimer >= notiTimerMax) return;
    notiTimer += engine::Time::deltaTime();
    if (notiTimer >= notiTimerMax) gameObject()->SetActive(false);
}

// The abilities and colours must be filled before the blank card is made, because it takes the
// first ability and looks up its indexes in both lists.
void CardCreationManager::Start() {
    abilities = CardLibraryManager::GetAllAbilities();
    cardColours = {Types::CardColour::Black, Types::CardColour::Blue, Types::CardColour::Green, Types::CardColour::Purple,
                   Types::CardColour::Yellow};
    CreateNewBlankCard();
}

void CardCreationManager::CreateNewBlankCard() {
    auto card = std::make_shared<Types::Card>();
    card->ability = abilities.empty() ? nullptr : abilities.front();
    card->colour = Types::CardColour::Black;
    card->description = "Enter flavour text here";
    card->id = 0;
    card->name = "Enter card name here";
    card->power = 0;
    card->rarity = Types::CardRarity::Common;
    currentCard = card;
    const auto& art = CardLibraryManager::GetAllCardArt();
    // The default art is the eleventh sprite; with ten or fewer there is none.
    currentArt = art.size() > 10 ? art[10] : nullptr;
    UpdateUIRelativeToCurrentCard();
}

// The sliders overwrite the framing on every update, so a value written only to the card would not
// last. A slider at 0.5 gives size 1.0 or offset 0, and one at 0 gives size 0 or offset -1. Where
// a slider is missing, the last stored value is used.
void CardCreationManager::Update() {
    if (!currentCard) return;
    if (const auto* s = sizeFactorSlider.Get()) sizeFactor = s->value * 2.0f;
    if (const auto* s = artXPositionSlider.Get()) xOffset = s->value * 2.0f - 1.0f;
    if (const auto* s = artYPositionSlider.Get()) yOffset = s->value * 2.0f - 1.0f;
    currentCard->artSize = sizeFactor;
    currentCard->artXPosition = xOffset;
    currentCard->artYPosition = yOffset;
}

void CardCreationManager::UpdateName(const std::string& text) { currentCard->name = text; }
void CardCreationManager::UpdateArtistName(const std::string& text) { currentCard->artistName = text; }
void CardCreationManager::UpdateFlavourText(const std::string& text) { currentCard->description = text; }

void CardCreationManager::IterateAbility() {
    if (abilities.empty()) return;
    currentAbility = (currentAbility + 1) % static_cast<std::int32_t>(abilities.size());
    currentCard->ability = abilities[static_cast<std::size_t>(currentAbility)];
}

// Wraps to the start: with the five colours, index 4 (Yellow) becomes (4 + 1) % 5 = 0 (Black).
void CardCreationManager::IterateColour() {
    if (cardColours.empty()) return;
    currentColour = (currentColour + 1) % static_cast<std::int32_t>(cardColours.size());
    currentCard->colour = cardColours[static_cast<std::size_t>(currentColour)];
}

// Power wraps at both ends: with the default limits, raising 10 gives 0 and lowering 0 gives 10.
void CardCreationManager::IncreasePower() {
    currentPower = currentPower + 1 > maxPower ? minPower : currentPower + 1;
    UpdatePower();
}

void CardCreationManager::DecreasePower() {
    currentPower = currentPower - 1 < minPower ? maxPower : currentPower - 1;
    UpdatePower();
}

// Rarity follows from power: 3 is Common, 4 to 7 Uncommon, and 8 or more Rare. A loaded card keeps
// its own rarity until its power is changed here.
void CardCreationManager::UpdatePower() {
    currentCard->power = currentPower;
    currentCard->rarity = currentPower < 4   ? Types::CardRarity::Common
                          : currentPower < 8 ? Types::CardRarity::Uncommon
                                             : Types::CardRarity::Rare;
}

// Sets the indexes and power from the card so that the next step continues from its values.
// Abilities are matched by id, not by pointer; one that is missing or unknown gives index 0
// without changing the card.
void CardCreationManager::UpdateUIRelativeToCurrentCard() {
    const auto a = std::find_if(abilities.begin(), abilities.end(),
                                [&](const auto& ability) { return currentCard->ability && ability->id == currentCard->ability->id; });
    currentAbility = a == abilities.end() ? 0 : static_cast<std::int32_t>(a - abilities.begin());
    currentPower = currentCard->power;
    const auto c = std::find(cardColours.begin(), cardColours.end(), currentCard->colour);
    currentColour = c == cardColours.end() ? 0 : static_cast<std::int32_t>(c - cardColours.begin());
}

void CardCreationManager::LoadCard(const Types::Card& card) {
    // A copy, so edits do not reach the catalogue's card before a save.
    currentCard = std::make_shared<Types::Card>(card);
    UpdateUIRelativeToCurrentCard();
    const auto art = CardLibraryManager::cardArtSpriteMapping.find(card.id);
    currentArt = art == CardLibraryManager::cardArtSpriteMapping.end() ? nullptr : art->second;
    firstUpdate = true;
    // The inverse of the formulas in Update: size 1.5 becomes 0.75, and offset -0.5 becomes 0.25.
    // Without this the next update would replace the loaded framing with the old slider values.
    if (auto* s = sizeFactorSlider.Get()) s->SetValue(card.artSize * 0.5f);
    if (auto* s = artXPositionSlider.Get()) s->SetValue((card.artXPosition + 1.0f) * 0.5f);
    if (auto* s = artYPositionSlider.Get()) s->SetValue((card.artYPosition + 1.0f) * 0.5f);
    // Saving as a new card appends it.
    currentCard->id = static_cast<std::int32_t>(CardLibraryManager::GetAllCards().size());
}

void CardCreationManager::SaveAsNewCard() {
    auto card = std::make_shared<Types::Card>(*currentCard);
    card->id = static_cast<std::int32_t>(CardLibraryManager::GetAllCards().size());
    currentCard = card;
    // The library gets a card object of its own, so further edits to currentCard do not change the
    // entry just added.
    CardLibraryManager::AddNewCardToLibrary(std::make_shared<Types::Card>(*card), currentArt);
    SaveCurrentCardLibrary();
    CloseArtSelection();
}

void CardCreationManager::SaveAsExistingCard(const Types::Card& card) {
    CardLibraryManager::OverrideCardInLibrary(std::make_shared<Types::Card>(*currentCard), card.id, currentArt);
    SaveCurrentCardLibrary();
    CloseArtSelection();
}

// A failed write ends here as a notice and false; both saving methods return to the editor either
// way.
bool CardCreationManager::SaveCurrentCardLibrary() {
    try {
        CatalogueFiles::SaveCardLibrary(dataFolder);
    } catch (const std::exception& e) {
        if (DevToolsNotification* n = savingNoti.Get()) n->SetNotificationText(std::string("Not saved: ") + e.what());
        return false;
    }
    if (DevToolsNotification* n = savingNoti.Get()) n->SetNotificationText("SAVED!");
    return true;
}

// A null tile, or one without a handler or art, changes nothing and leaves the picker open.
void CardCreationManager::SelectCardArt(engine::GameObject* tile) {
    const auto* handler = tile ? tile->GetComponent<MwButtons::CardCreatorArtHandler>() : nullptr;
    if (!handler || !handler->art) return;
    currentArt = handler->art->sprite;
    CloseArtSelection();
    UpdateUIRelativeToCurrentCard();
}

void CardCreationManager::OpenArtSelection() {
    if (auto* editor = cardCreationUI.Get()) editor->SetActive(false);
    engine::GameObject* tiles = artScrollManager.Get();
    if (tiles && artTemplate && tiles->children().empty())
        for (const auto& sprite : CardLibraryManager::GetAllCardArt())
            if (engine::GameObject* tile = artTemplate(tiles))
                if (auto* handler = tile->GetComponent<MwButtons::CardCreatorArtHandler>()) handler->SetUpArt(sprite, *this);
    if (auto* picker = artSelectionUI.Get()) picker->SetActive(true);
}

// Also the common way back to the editor after loading or saving, since DisableUI hides the list
// and the save dialogue as well.
void CardCreationManager::CloseArtSelection() {
    DisableUI();
    if (auto* editor = cardCreationUI.Get()) editor->SetActive(true);
}

void CardCreationManager::DisableUI() {
    for (const auto* part : {&cardCreationUI, &artSelectionUI, &saveCardUI, &cardList})
        if (engine::GameObject* o = part->Get()) o->SetActive(false);
}

void CardCreationManager::RenderCardList() {
    DisableUI();
    if (engine::GameObject* grid = collectionScrollArea.Get(); grid && cardListEntryTemplate) {
        // The catalogue is read back after every save, so the entries are made afresh each time.
        std::vector<engine::GameObject*> old;
        // The pointers are gathered first so that destroying entries does not disturb the list
        // being walked.
        for (const auto& child : grid->children()) old.push_back(child.get());
        for (engine::GameObject* entry : old) engine::DestroyImmediate(entry);
        for (const auto& card : CardLibraryManager::GetAllCards()) {
            // Each entry has its own physical card, but that points to the catalogue's card and
            // does not duplicate it.
            auto copy = std::make_shared<Types::PhysicalCard>();
            copy->card = card;
            copy->condition = Types::CardCondition::Mint;
            cardListEntryTemplate(grid, copy);
        }
    }
    if (engine::GameObject* list = cardList.Get()) list->SetActive(true);
    state = SaveLoadState::Load;
}

// The list must come first: RenderCardList hides the dialogue and sets state to Load, so both are
// set again after it.
void CardCreationManager::OpenSaveCardDialogue() {
    RenderCardList();
    if (engine::GameObject* dialogue = saveCardUI.Get()) dialogue->SetActive(true);
    state = SaveLoadState::Save;
}

// When a tools manager is set, choices count only in its card creation state; without one they
// always count.
void CardCreationManager::ChooseListedCard(const Types::Card& card) {
    if (const DevToolsManager* bench = devToolsManager.Get(); bench && bench->state != DevToolsManager::DevToolsState::CardCreation)
        return;
    if (state == SaveLoadState::Load) {
        LoadCard(card);
        CloseArtSelection();
    } else {
        // No CloseArtSelection is needed here, because SaveAsExistingCard already ends with it.
        SaveAsExistingCard(card);
    }
}
