/*
 * Fills one list line and reacts when it is pointed at or pressed. The setters pass text, colour
 * and preview object to Fill; the cart ones then run PrepareCartLine, while the tick setter shows
 * the box itself. Focus makes the text bold and hands the card, or else the booster, to the
 * preview; focus end, disabling and destruction all go through EndPreview, which undoes both.
 * Leaving the cart works on listing, which no setter here fills, so it has to be assigned from
 * outside.
 */
#include "game/market/CardNameUIElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/cards/LegendaryCardManager.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/ToTextUtilities.h"
#include "game/market/LaptopUIManager.h"
#include "game/market/MarketplaceManager.h"
#include "game/room/CardHoverCloneHandler.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"

namespace MwButtons {

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}
}  // namespace

// A cursor manager assigned beforehand is kept. The preview object found here is only a starting
// value: Fill replaces it with whatever its caller passes, null included.
void CardNameUIElement::HandleAwake() {
    if (!cursorManager) cursorManager = ManagerUtility::FindManager<CursorManager>();
    if (CursorManager* cursor = cursorManager.Get())
        if (CardHoverCloneHandler* preview = cursor->cardHoverClone.Get()) hoverCloneParent = preview->gameObject();
}

// textString keeps the text without markup, so that focus can put the bold tag in front and
// EndPreview can restore the plain line.
void CardNameUIElement::Fill(const std::string& line, const engine::Color& colour, engine::GameObject* hoverClone) {
    hoverCloneParent = hoverClone;
    textString = line;
    if (engine::Text* t = text.Get()) {
        t->SetText(line);
        t->color = colour;
    }
}

void CardNameUIElement::PrepareCartLine() {
    Show(shinyIcon, false);
    Show(checkBox, false);
    GenericUIButton* removal = cartRemovalButton.Get();
    if (!removal) return;
    // A line can be filled again. Without clearing first, each refill would add a listener and one
    // press would toggle the cart several times.
    removal->selectEvent.RemoveAllListeners();
    // The listener holds a Ref and tests it when the press arrives, instead of relying on a raw
    // this pointer.
    removal->selectEvent.AddListener([self = engine::Ref<CardNameUIElement>(this)] {
        if (self) self->RemoveThisFromCart();
    });
}

void CardNameUIElement::SetPhysicalCard(const std::shared_ptr<Types::PhysicalCard>& copy, bool lightVariant,
                                        engine::GameObject* hoverClone) {
    card = copy;
    // The colour is read from the card, so a copy without one gets empty white text instead of a
    // null access.
    const bool known = copy && copy->card;
    Fill(known ? copy->card->LocalisedName() : std::string(),
         known ? ToTextUtilities::GetCardColourTextColour(copy->card->colour, lightVariant) : engine::Color::white(), hoverClone);
    PrepareCartLine();
}

void CardNameUIElement::SetBooster(const std::shared_ptr<Types::Booster>& boosterToSet, engine::GameObject* hoverClone) {
    booster = boosterToSet;
    Fill(booster ? booster->GetLocalisedName() : std::string(), engine::Color::white(), hoverClone);
    PrepareCartLine();
}

void CardNameUIElement::SetDecoration(const std::shared_ptr<Types::Decoration>& decoration, engine::GameObject* hoverClone) {
    Fill(decoration ? decoration->LocalisedName() : std::string(), engine::Color::white(), hoverClone);
    PrepareCartLine();
}

void CardNameUIElement::SetCardGameIslandTicket(engine::GameObject* hoverClone) {
    Fill(LocalisationUtility::GetLocalisation("Card Game Island Ticket"), engine::Color::white(), hoverClone);
    PrepareCartLine();
}

// The first entry with the given unlock condition is used and null entries are skipped. Without a
// manager or a match the text is empty.
void CardNameUIElement::SetLegendaryCard(Types::LegendaryCardUnlock unlockCondition, engine::GameObject* hoverClone) {
    std::string name;
    if (const auto* legendaries = ManagerUtility::FindManager<LegendaryCardManager>())
        for (const auto& l : legendaries->legendaryCards)
            if (l && l->unlockCondition == unlockCondition) {
                legendary = l;
                name = l->LocalisedName();
                break;
            }
    Fill(name, engine::Color::white(), hoverClone);
    PrepareCartLine();
}

// The count comes first: a tag with 3 copies in the pack reads "3x " followed by its description.
void CardNameUIElement::SetTag(const std::shared_ptr<Types::Tag>& tag, engine::GameObject* hoverClone) {
    Fill(tag ? std::to_string(tag->numberOfCopiesInPack) + "x " + tag->LocalisedDescription() : std::string(),
         engine::Color::white(), hoverClone);
    PrepareCartLine();
}

// PrepareCartLine is not called, since it would hide the tick box and attach the cart removal.
void CardNameUIElement::SetPhysicalCardWithTick(const std::shared_ptr<Types::PhysicalCard>& copy, bool ticked,
                                                engine::GameObject* hoverClone) {
    card = copy;
    const bool known = copy && copy->card;
    Fill(known ? copy->card->LocalisedName() : std::string(),
         known ? ToTextUtilities::GetCardColourTextColour(copy->card->colour, false) : engine::Color::white(), hoverClone);
    Show(shinyIcon, false);
    Show(checkBox, true);
    Show(tick, ticked);
}

void CardNameUIElement::HandleFocusStart() {
    // The text turns bold before the controller check, so a controller user still sees which line
    // has focus although no preview opens.
    if (engine::Text* t = text.Get()) t->SetText("<b>" + textString);
    if (const ControllerManager* controller = controllerManager.Get(); controller && controller->controllerActive) return;
    engine::GameObject* previewObject = hoverCloneParent.Get();
    CardHoverCloneHandler* preview = previewObject ? previewObject->GetComponent<CardHoverCloneHandler>() : nullptr;
    if (!preview) return;
    if (card)
        preview->StartFocus(card, true, false, false, false, -1.0f, std::nullopt);
    else if (booster)
        preview->StartFocus(booster);
    // Reached only when a preview exists; the tooltip title is emptied while the preview shows the
    // item.
    if (CursorManager* cursor = cursorManager.Get()) cursor->SetTooltipTitle("", engine::Color::white());
}

// This can run for a line that never had focus, because disabling and destroying call it too, so
// the text and the preview are both looked up and tested here.
void CardNameUIElement::EndPreview() {
    if (engine::Text* t = text.Get()) t->SetText(textString);
    engine::GameObject* previewObject = hoverCloneParent.Get();
    CardHoverCloneHandler* preview = previewObject ? previewObject->GetComponent<CardHoverCloneHandler>() : nullptr;
    if (!preview) return;
    if (card)
        preview->EndFocus(card);
    else if (booster)
        preview->EndFocus(booster);
}

void CardNameUIElement::HandleFocusEnd() { EndPreview(); }

// A line disabled while focused ends its preview here and does not depend on a separate focus end.
void CardNameUIElement::OnDisable() {
    GenericUIButton::OnDisable();
    EndPreview();
}

void CardNameUIElement::OnDestroy() {
    GenericUIButton::OnDestroy();
    EndPreview();
}

// Pressing the line itself counts as removal only if it has a removal control.
void CardNameUIElement::HandleSelection() {
    if (cartRemovalButton) RemoveThisFromCart();
}

// The cart call is a toggle, so this removes the listing only while it is in the cart. The laptop
// is redrawn after the toggle, so that it draws the changed cart.
void CardNameUIElement::RemoveThisFromCart() {
    if (!listing) return;
    if (auto* market = ManagerUtility::FindManager<MarketplaceManager>()) market->ToggleItemInCart(listing);
    if (auto* laptop = ManagerUtility::FindManager<LaptopUIManager>()) laptop->RenderCurrentState();
}

}  // namespace MwButtons
