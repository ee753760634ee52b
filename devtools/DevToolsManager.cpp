/*
 * Prepares the card catalogue when the developer scene wakes, then shows one screen at a time.
 * Each GoTo method first hides everything through DisableAllUI and then shows its own parts, so no
 * screen has to know which one was open before. While the card editor is visible, Update redraws
 * its preview from the editor's current card, so edits appear without the editor having to
 * announce them.
 */
#include "devtools/DevToolsManager.h"

#include "devtools/CardCreationManager.h"
#include "engine/core/GameObject.h"
#include "game/room/CardImageHandler.h"
#include "game/room/TwoDCardArtRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "engine/math/Decimal.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/SceneUtility.h"
#include "game/core/TextAccessor.h"
#include "game/market/CardPriceManager.h"

namespace {
// An empty reference is passed over, so a scene that leaves a part unset can still switch screens.
void Show(const engine::Ref<engine::GameObject>& part, bool on) {
    if (engine::GameObject* o = part.Get()) o->SetActive(on);
}
}  // namespace

void DevToolsManager::Awake() { Initialize(); }

void DevToolsManager::Initialize() {
    SceneUtility::SetCurrentScene();
    // Without the text accessor there is nothing to build a catalogue from, so localisation,
    // library and prices are all left alone. The prices come last because their loop walks the
    // cards the library has just generated.
    if (!textAccessor) return;
    LocalisationUtility::Initialize(textAccessor->localisation);
    CardLibraryManager::GenerateLibraryFromFile(*textAccessor);
    CardPriceManager::InitializeVariables();
    for (const auto& card : CardLibraryManager::GetAllCards()) CardPriceManager::SetCardPrice(card->id, engine::Decimal(10), 1);
}

void DevToolsManager::DisableAllUI() {
    for (const auto* part : {&menuUI, &setCreationUI, &cardCreationUI, &ownedCardsUI}) Show(*part, false);
    if (auto* editor = setEditor.Get()) editor->SetEnabled(false);
}

// The state field isn't touched here: it keeps naming the editor opened last.
void DevToolsManager::GoToMenu() {
    DisableAllUI();
    Show(menuUI, true);
}

void DevToolsManager::GoToCardCreation() {
    state = DevToolsState::CardCreation;
    DisableAllUI();
    Show(cardCreationUI, true);
}

void DevToolsManager::GoToSetCreation() {
    state = DevToolsState::SetCreation;
    DisableAllUI();
    Show(setCreationUI, true);
    Show(ownedCardsUI, true);
    // DisableAllUI has just switched the editor off, so this is a fresh enable even when the set
    // screen was already open, and the sets are loaded again.
    if (auto* editor = setEditor.Get()) editor->SetEnabled(true);
}

void DevToolsManager::Update() {
    if (cardCreationUI && cardCreationUI->activeInHierarchy()) RenderPreview();
}

void DevToolsManager::RenderPreview() {
    const CardCreationManager* editor = cardEditor.Get();
    if (!editor || !editor->GetCurrentCard()) return;
    const Types::Card& card = *editor->GetCurrentCard();
    if (auto* i = preview.frame.Get()) i->sprite = CardLibraryManager::GetCardTemplateSprite(card);
    if (auto* i = preview.art.Get()) i->sprite = editor->currentArt;
    if (auto* i = preview.power.Get()) i->sprite = CardLibraryManager::GetPowerSprite(card.power);
    if (auto* i = preview.ability.Get(); i && card.ability) i->sprite = CardLibraryManager::GetAbilitySprite(card.ability->id);
    if (auto* t = preview.name.Get()) t->SetText(card.name);
    // Both views show the editor's art (the catalogue holds none for an edited card), framed by
    // the card's art size and position.
    auto frameArt = [&](TwoDCardArtRenderer* art) {
        if (!art) return;
        art->SetCardArt(editor->currentArt);
        art->SetArtSizeFactor(card.artSize);
        art->SetXOffset(card.artXPosition);
        art->SetYOffset(card.artYPosition);
    };
    frameArt(preview.artFraming.Get());
    if (auto* face = preview.screenshotCard.Get()) {
        // The face gets its card first, so that the art and framing applied next have the last
        // word over what SetCard put there.
        face->SetCard(editor->GetCurrentCard());
        frameArt(face->cardArtRenderer.Get());
    }
    // The fields show the card, without telling the editor again what it already holds.
    if (auto* t = preview.fieldName.Get(); t && t->text() != card.name) t->SetTextWithoutNotify(card.name);
    if (auto* t = preview.fieldArtist.Get(); t && t->text() != card.artistName) t->SetTextWithoutNotify(card.artistName);
    if (auto* t = preview.fieldFlavour.Get(); t && t->text() != card.description) t->SetTextWithoutNotify(card.description);
    if (auto* t = preview.details.Get())
        t->SetText(Types::EnumName(card.rarity) + " · " + Types::EnumName(card.colour) + " · " +
                   (card.ability ? card.ability->name : std::string("no ability")) + "\n" + card.description + "\n" +
                   card.artistName);
}
