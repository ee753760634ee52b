/*
 * Fills a 2D card face from an owned copy or a catalogue card. SetPhysicalCard and SetCard record
 * their source, clear the other one, set the damage and shine overlays, and hand the card to
 * SetCardFrame, which redraws the rest. Parts that aren't wired are skipped, so the same handler
 * serves faces with and without printed words. A face may be refilled: SetCardFrame hides the
 * ability, the set and the name tear that the card before may have left.
 */
#include "game/room/CardImageHandler.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/ColourblindManager.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/room/TwoDCardArtRenderer.h"

namespace {

template <class T>
void SetActiveOf(const engine::Ref<T>& component, bool on) {
    if (T* c = component.Get()) c->gameObject()->SetActive(on);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

void SetSprite(const engine::Ref<engine::Image>& image, std::shared_ptr<engine::Sprite> sprite) {
    if (engine::Image* i = image.Get()) {
        // A null sprite hides the whole object, since an image without a sprite would show as a
        // plain rectangle.
        i->gameObject()->SetActive(sprite != nullptr);
        i->sprite = std::move(sprite);
    }
}

template <class Lookup>
std::shared_ptr<engine::Sprite> Picture(Lookup&& lookup) {
    // A lookup that throws anything else than out_of_range still fails in the caller.
    try {
        return lookup();
    } catch (const std::out_of_range&) {
        return nullptr;  // a picture the library lacks leaves that part blank
    }
}

// A long name or flavour text shrinks to fit its rectangle (one line for a name, the box's height
// for a wrapped text), from the label's size as the scene set it, remembered at first use.
void ShowFitted(engine::Text& label, std::string text, float& sceneSize) {
    // Zero or less means not remembered yet. Going back to the remembered size for each text lets
    // a short name grow again after a long one has shrunk the label.
    if (sceneSize <= 0.0f) sceneSize = label.fontSize;
    label.fontSize = sceneSize;
    label.SetText(std::move(text));
    const auto* rect = label.gameObject()->GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::Vector2 box = rect->size();
    // Twelve steps of 0.9 go down to about 28% of the scene's size; a text that is still too long
    // then stays that small and runs over. The 2% of slack keeps rounding from costing a step.
    for (int step = 0; step < 12; ++step) {
        const bool fits = label.enableWordWrapping ? label.preferredHeight() <= box.y * 1.02f
                                                   : label.preferredWidth() <= box.x * 1.02f;
        if (fits) break;
        label.fontSize *= 0.9f;
    }
}

}  // namespace

void CardImageHandler::Awake() { colourblindManager = ManagerUtility::FindManager<ColourblindManager>(); }

bool CardImageHandler::ColourblindMode() {
    // Tries again when Awake found no manager or hasn't run yet; without a manager the mode counts
    // as off.
    if (!colourblindManager) colourblindManager = ManagerUtility::FindManager<ColourblindManager>();
    const ColourblindManager* manager = colourblindManager.Get();
    return manager && manager->ColourblindMode();
}

std::shared_ptr<Types::Card> CardImageHandler::GetCard() const {
    // SetCard clears the copy and SetPhysicalCard clears the card, so after either call one source
    // at most is left to choose from.
    if (card) return card;
    return physicalCard ? physicalCard->card : nullptr;
}

void CardImageHandler::SetPhysicalCard(const std::shared_ptr<Types::PhysicalCard>& copy) {
    physicalCard = copy;
    card = nullptr;
    // With nothing to draw the source is already recorded, but the face keeps the picture it had.
    if (!copy || !copy->card) return;
    SetActive(damageTexture, copy->condition != Types::CardCondition::Mint);
    SetActive(shinyTexture, copy->shiny);
    SetCardFrame(*copy->card);
}

void CardImageHandler::SetCard(const std::shared_ptr<Types::Card>& catalogueCard) {
    card = catalogueCard;
    physicalCard = nullptr;
    SetActive(damageTexture, false);
    SetActive(shinyTexture, false);
    if (catalogueCard) SetCardFrame(*catalogueCard);
}

void CardImageHandler::SetCardFrame(const Types::Card& shown) {
    SetSprite(cardTemplateGO, Picture([&] { return CardLibraryManager::GetCardTemplateSprite(shown); }));

    const bool colourblind = ColourblindMode();
    SetActive(colourblindParent, colourblind);
    if (colourblind)
        if (engine::Text* word = colourName.Get())
            word->SetText(LocalisationUtility::GetLocalisation(Types::EnumName(shown.colour)));

    if (TwoDCardArtRenderer* art = cardArtRenderer.Get()) {
        art->SetCardArt(Picture([&] { return CardLibraryManager::GetCardArtSprite(shown); }));
        art->SetArtSizeFactor(shown.artSize);
        art->SetXOffset(shown.artXPosition);
        art->SetYOffset(shown.artYPosition);
    }

    if (engine::Text* title = titleGO.Get()) ShowFitted(*title, shown.LocalisedName(), titleFontSize);
    if (engine::Text* artist = artistNameGO.Get()) artist->SetText(shown.LocalisedArtistName());
    if (engine::Text* description = descriptionGO.Get()) ShowFitted(*description, shown.LocalisedDescription(), descriptionFontSize);

    SetSprite(powerGO, Picture([&] { return CardLibraryManager::GetPowerSprite(shown.power); }));
    // A card without an ability passes null, which hides the sign a former card may have shown.
    SetSprite(abilityGO, shown.ability ? Picture([&] { return CardLibraryManager::GetAbilitySprite(shown.ability->id); })
                                       : nullptr);

    const auto set = CardLibraryManager::GetSetForCard(shown);
    const std::string setName = set ? set->LocalisedName() : std::string();
    // A face reused for a card of no set shows no letter of the set it showed before.
    SetActiveOf(setLetter, !setName.empty());
    if (setName.empty()) {
        SetActiveOf(setIcon, false);
    } else {
        if (engine::Text* letter = setLetter.Get()) letter->SetText(Types::Set::SymbolOf(setName));
        SetSprite(setIcon, CardLibraryManager::GetSetIcon(*set));
    }
    // A new card starts untorn, so ToggleNameTear(true) has to come after the card is set.
    SetActive(nameTearImage, false);
}

void CardImageHandler::ToggleNameTear(bool on) { SetActive(nameTearImage, on); }

void CardImageHandler::ToggleTrendingIndicator(bool on) {
    SetActive(trendingIndicator, on);
    SetActive(trendingFireParticles, on);
}
