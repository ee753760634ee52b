/*
 * Dresses one reusable card object as a catalogue card, a physical copy or a legendary. Both
 * SetCard overloads record their source, clear the other one and go through ShowCard, which
 * removes the legendary face, fills in the frame and texts, and sets the art and wear.
 * SetLegendaryCard instead lays a legendary face and overlay over whatever was there. Since the
 * object is reused, parts that one card switches off have to be switched on again for the next.
 */
#include "game/room/WorldCardHandler.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SurfaceText.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/LegendaryCardManager.h"
#include "game/core/ColourblindManager.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/room/PhysicalArtRenderer.h"

namespace {

// A null texture hides the whole object, and a later real one brings it back. The texture is taken
// by value, so a caller can pass the same one to several renderers.
void SetTexture(const engine::Ref<engine::MeshRenderer>& renderer, std::shared_ptr<engine::Texture> texture) {
    if (engine::MeshRenderer* r = renderer.Get()) {
        r->gameObject()->SetActive(texture != nullptr);
        if (texture) r->material()->SetMainTexture(std::move(texture));
    }
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

template <class T>
void SetActiveOf(const engine::Ref<T>& component, bool on) {
    if (T* c = component.Get()) c->gameObject()->SetActive(on);
}

void SetText(const engine::Ref<engine::SurfaceText>& label, std::string text) {
    if (engine::SurfaceText* t = label.Get()) t->SetText(std::move(text));
}

// A picture the library lacks (a power without a number picture) leaves that part blank.
template <class Lookup>
std::shared_ptr<engine::Texture> Picture(Lookup&& lookup) {
    // Only out_of_range counts as a missing picture; other exceptions go on to the caller.
    try {
        return lookup();
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

}  // namespace

// A catalogue card wins over a copy, though the setters keep at most one of them. A legendary does
// not count here: after SetLegendaryCard this still returns the card set before it, if there was
// one.
std::shared_ptr<Types::Card> WorldCardHandler::GetCard() const {
    if (card) return card;
    return physicalCard ? physicalCard->card : nullptr;
}

// Fills in everything printed on the card except the art, which ShowCard hands to the art
// renderer.
void WorldCardHandler::SetCardFrame(const Types::Card& shown) {
    const auto frame = Picture([&] { return CardLibraryManager::GetCardTemplateTexture(shown); });
    SetTexture(cardFrame, frame);
    SetTexture(cardFrameTransparent, frame);
    SetText(cardTitle, shown.LocalisedName());
    SetText(cardArtistName, shown.LocalisedArtistName());
    SetText(cardDescription, shown.LocalisedDescription());
    SetTexture(cardPower, Picture([&] { return CardLibraryManager::GetPowerTexture(shown.power); }));
    // The ability is optional, so it is tested before its id is read; a card without one hides the
    // part.
    if (shown.ability)
        SetTexture(cardAbility, Picture([&] { return CardLibraryManager::GetAbilityTexture(shown.ability->id); }));
    else
        SetActiveOf(cardAbility, false);

    const auto set = CardLibraryManager::GetSetForCard(shown);
    const std::string setName = set ? set->LocalisedName() : std::string();
    // A card of no set gets an empty name too, so past this test set is not null and can be
    // dereferenced below.
    if (setName.empty()) {
        SetActiveOf(cardSetNameIcon, false);
    } else {
        SetText(cardSetNameIcon, Types::Set::SymbolOf(setName));
        // A view that showed a card of no set shows the letter again.
        SetActiveOf(cardSetNameIcon, true);
        if (const auto icon = CardLibraryManager::GetSetIcon(*set))
            if (engine::MeshRenderer* image = setImage.Get()) image->material()->SetMainTexture(icon->texture());
    }

    // A view reused for another card, once the option is off, shows no colour word.
    const bool colourblind = ColourblindManager::ModeOn();
    SetActiveOf(colourblindParent, colourblind);
    if (colourblind) SetText(colourblindText, LocalisationUtility::GetLocalisation(Types::EnumName(shown.colour)));
}

void WorldCardHandler::ShowCard(const Types::Card& shown, bool shiny, bool used) {
    // The legendary face and overlay go first, so that a view which last showed a legendary
    // reveals the ordinary card.
    legendaryCard.reset();
    SetActive(legendaryCardOverlay, false);
    SetActiveOf(legendaryCardBackground, false);
    SetCardFrame(shown);
    if (PhysicalArtRenderer* art = physicalArtRenderer.Get()) {
        // Without a reference, the card's own transform drives the art's slide.
        art->transformToCheckForParralax = parallaxReference.Get() ? parallaxReference : engine::Ref(transform());
        art->SetArt(shown);
        // Only shiny cards have sliding art; it is set on each call because the last card may have
        // differed.
        art->parralaxArt = shiny;
    }
    SetActive(damageTextureFront, used);
    SetActive(damageTextureBack, used);
    SetActive(shinyMaterial, shiny);
    // Also brings back the title, which a torn name had hidden.
    ToggleNameTear(false);
}

// A null copy, or one without a card, changes what is held but not what is drawn.
void WorldCardHandler::SetCard(const std::shared_ptr<Types::PhysicalCard>& copy) {
    card = nullptr;
    physicalCard = copy;
    // The damage textures appear for the Used condition alone.
    if (copy && copy->card) ShowCard(*copy->card, copy->shiny, copy->condition == Types::CardCondition::Used);
}

// A catalogue card has no wear or shine of its own, so both are shown as off.
void WorldCardHandler::SetCard(const std::shared_ptr<Types::Card>& catalogueCard) {
    physicalCard = nullptr;
    card = catalogueCard;
    if (catalogueCard) ShowCard(*catalogueCard, false, false);
}

// Leaves card and physicalCard as they are; ShowCard later clears the legendary.
void WorldCardHandler::SetLegendaryCard(Types::LegendaryCardUnlock unlock) {
    legendaryCard = unlock;
    SetActive(nameTear, false);
    // Particles start off and wait for EnableLegendaryParticles.
    for (const auto& particles : legendaryParticles) SetActive(particles, false);
    auto* legendaries = ManagerUtility::FindManager<LegendaryCardManager>();
    // Without the manager the unlock is still recorded, but the face, overlay and name are not
    // touched.
    if (!legendaries) return;
    if (engine::MeshRenderer* face = legendaryCardBackground.Get()) {
        face->gameObject()->SetActive(true);
        // An unlock with no mapped material keeps the one the face already has.
        if (const auto* mapping = legendaries->MaterialMappingFor(unlock); mapping && mapping->material)
            face->SetMaterial(mapping->material);
    }
    SetActive(legendaryCardOverlay, true);
    if (engine::Text* title = legendaryCardName.Get())
        if (const auto legendary = legendaries->GetLegendary(unlock))
            title->SetText(LocalisationUtility::GetLocalisation("Legendary Card:") + legendary->LocalisedName());
}

void WorldCardHandler::EnableLegendaryParticles() {
    for (const auto& particles : legendaryParticles) SetActive(particles, true);
}

// Tear and title are switched together so that one replaces the other.
void WorldCardHandler::ToggleNameTear(bool on) {
    SetActive(nameTear, on);
    SetActiveOf(cardTitle, !on);
}
