#include "game/cards/BinderPageHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/CardInBinderHandler.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/LegendaryCardManager.h"
#include "game/cards/MailManager.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/room/AudioManager.h"
#include "game/room/DecorationManager.h"
#include "game/room/WorldCardHandler.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

std::string Filled(std::string text, const std::string& placeholder, const std::string& value) {
    if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

CardInBinderHandler* SlotOf(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* o = object.Get();
    return o ? o->GetComponent<CardInBinderHandler>() : nullptr;
}

}  // namespace

void BinderPageHandler::OnDestroy() {
    if (engine::GameObject* texts = pageTexts.Get()) engine::Destroy(texts);
}

std::int32_t BinderPageHandler::SlotCount() const {
    return static_cast<std::int32_t>(rareCards.size() + uncommonCards.size() + commonCards.size());
}

void BinderPageHandler::SetSet(const std::shared_ptr<Types::Set>& set, std::int32_t owned, std::int32_t discovered) {
    renderedSet = set;
    ownedCards = owned;
    SetOwnedCardsText();
    SetText(setDiscovered, Filled(LocalisationUtility::GetLocalisation("{cardsDiscovered} Cards Discovered"),
                                  "{cardsDiscovered}", std::to_string(discovered) + "/" + std::to_string(SlotCount())));
    const std::string name = set->LocalisedName();
    SetText(setName, name);
    SetText(setLetter, Types::Set::SymbolOf(name));
    if (engine::Image* icon = setIcon.Get()) icon->sprite = CardLibraryManager::GetSetIcon(*set);
}

void BinderPageHandler::SetOwnedCardsText() {
    SetText(setCollected, Filled(LocalisationUtility::GetLocalisation("{cardsCollected} Cards Collected"),
                                 "{cardsCollected}", std::to_string(ownedCards) + "/" + std::to_string(SlotCount())));
    if (ownedCards == SlotCount()) SetActive(pageCompleteTick, true);
}

void BinderPageHandler::AddCardToPage(bool incrementOwnedCards) {
    if (!incrementOwnedCards) {
        SetOwnedCardsText();
        return;
    }
    ++ownedCards;
    SetOwnedCardsText();
    if (ownedCards == SlotCount()) SetCompleted();
}

void BinderPageHandler::SetCompleted() {
    // A set without its poster in the catalogue has no reward to post; the page still completes.
    if (renderedSet)
        if (const auto poster = ManagerUtility::GetManager<DecorationManager>()->GetSetPoster(*renderedSet)) {
            auto listing = std::make_shared<Types::MarketplaceListing>();
            listing->decoration = std::make_shared<SaveUtility::SavedDecoration>(*poster);
            auto item = std::make_shared<Types::MailItem>();
            item->turnsToArrive = 1;
            item->maxTurnsToArrive = 1;
            item->contents.push_back(listing);
            ManagerUtility::GetManager<MailManager>()->AddMail(item);
        }
    SetActive(pageCompleteParticles, true);
    SetActive(pageCompleteTick, true);
    if (auto* audio = ManagerUtility::FindManager<AudioManager>()) audio->PlayGlobalSound("WeeklyGoalComplete");
}

void BinderPageHandler::RenderLegendaries() {
    for (const auto& s : legendaryCards)
        if (CardInBinderHandler* slot = SlotOf(s)) SetActive(slot->cardFront, false);
    const auto* legendaries = ManagerUtility::GetManager<LegendaryCardManager>();
    const auto& usedOnIsland = legendaries->legendariesUsedToCompleteCgi;
    for (std::size_t i = 0; i < legendaries->legendaryCards.size() && i < legendaryCards.size(); ++i) {
        CardInBinderHandler* slot = SlotOf(legendaryCards[i]);
        const auto& legendary = legendaries->legendaryCards[i];
        if (!slot || !legendary) continue;
        if (WorldCardHandler* view = slot->CardView()) view->SetLegendaryCard(legendary->unlockCondition);
        if (!legendary->unlocked) continue;
        SetActive(slot->heavyWhiteout, false);
        SetActive(slot->whiteout, false);
        SetActive(slot->cgiVictoryIndicator, std::find(usedOnIsland.begin(), usedOnIsland.end(),
                                                       legendary->unlockCondition) != usedOnIsland.end());
    }
}

void BinderPageHandler::ToggleAllCollidersInPage(bool toggle) {
    for (const auto* slots : {&rareCards, &uncommonCards, &commonCards})
        for (const auto& s : *slots)
            if (engine::GameObject* slot = s.Get())
                if (auto* box = slot->GetComponent<engine::Collider>()) box->SetEnabled(toggle);
    SetActive(pageTexts, toggle);
}
