/*
 * Shows the set about to be released, title first and cards after it. OnEnable fills the slots and
 * gives each card its own clock; Update does nothing until TitleAnimationFinished sets the flag,
 * then advances the clocks and scales the cards by the pop curve. Index i means the same card in
 * cardsToAnimate and cardAnimationTimes.
 */
#include "game/cards/SetPreviewManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/core/ManagerUtility.h"
#include "game/room/AudioManager.h"
#include "game/room/CardImageHandler.h"
#include "game/ui/UIElementAnimate.h"

void SetPreviewManager::OnEnable() {
    const auto set = ManagerUtility::GetManager<SetReleaseManagers>()->GetNextSetToRelease();
    if (!set) throw std::logic_error("The set preview opened with no set left to release");
    if (engine::Text* title = setName.Get()) title->SetText(Types::Set::WithoutSymbol(set->LocalisedName()));
    if (engine::Text* symbol = setSymbol.Get()) symbol->SetText(Types::Set::SymbolOf(set->name));

    // Sorted on a copy, so the set's own card order is untouched; cards of equal power keep that
    // order.
    std::vector<std::int32_t> ids = set->cards;
    std::stable_sort(ids.begin(), ids.end(), [](std::int32_t a, std::int32_t b) {
        return CardLibraryManager::GetCardById(a)->power > CardLibraryManager::GetCardById(b)->power;
    });

    titleAnimationFinished = false;
    if (engine::Text* title = setName.Get())
        if (engine::Transform* parent = title->transform()->parent())
            if (auto* pop = parent->gameObject()->GetComponent<UIElementAnimate>()) {
                pop->ResetState();
                pop->StartAnimation();
            }

    cardAnimationTimes.clear();
    cardsToAnimate.clear();
    maxAnimationTime = cardPopAnimation.keys().empty() ? 0.0f : cardPopAnimation.keys().back().time;
    engine::GameObject* grid = cardGridParent.Get();
    if (!grid) return;
    const auto faceOf = [](const engine::GameObject& slot) { return slot.GetComponentInChildren<CardImageHandler>(true); };
    // Read before the loop below scales any face, since EvaluateAnimationTimer multiplies this
    // size by the curve's value.
    if (!grid->children().empty())
        if (CardImageHandler* first = faceOf(*grid->children().front())) finalCardSize = first->transform()->localScale();
    std::size_t i = 0;
    for (const auto& slot : grid->children()) {
        // Fewer slots than cards simply leaves the weakest cards out; a surplus slot would read
        // past the ids.
        if (i >= ids.size())
            throw std::out_of_range("The set preview's grid has more slots than the set has cards (" + std::to_string(ids.size()) +
                                    ")");
        CardImageHandler* face = faceOf(*slot);
        if (!face) throw std::logic_error("The set preview's slot '" + slot->name() + "' holds no card face");
        face->SetCard(CardLibraryManager::GetCardById(ids[i]));
        cardsToAnimate.emplace_back(face->gameObject());
        // A negative clock is a delay: with 0.1 between cards the first three start at 0, -0.1 and
        // -0.2, so the third waits 0.2 seconds after the title.
        cardAnimationTimes.push_back(-static_cast<float>(i) * timeBetweenCards);
        EvaluateAnimationTimer(0.0f, *face->transform());
        ++i;
    }
}

void SetPreviewManager::Update() {
    if (!titleAnimationFinished) return;
    const float delta = engine::Time::deltaTime();
    for (std::size_t i = 0; i < cardAnimationTimes.size() && i < cardsToAnimate.size(); ++i) {
        float& clock = cardAnimationTimes[i];
        if (clock >= maxAnimationTime) continue;
        const float before = clock;
        clock += delta;
        // Plays on the one frame where the clock passes zero; the first card starts exactly at 0,
        // hence the <=.
        if (before <= 0.0f && clock > 0.0f) ManagerUtility::GetManager<AudioManager>()->PlayCardAppearSound(1.0f);
        // Capping at the last key applies the curve's end value once, after which the check above
        // skips the card.
        clock = std::min(clock, maxAnimationTime);
        if (engine::GameObject* card = cardsToAnimate[i].Get()) EvaluateAnimationTimer(clock, *card->transform());
    }
}

void SetPreviewManager::EvaluateAnimationTimer(float timeToEvaluate, engine::Transform& card) const {
    card.SetLocalScale(finalCardSize * cardPopAnimation.Evaluate(timeToEvaluate));
}

void SetPreviewManager::TitleAnimationFinished() {
    titleAnimationFinished = true;
    ManagerUtility::GetManager<AudioManager>()->PlayGlobalSound("SetReleaseStart");
}

void SetPreviewManager::SetTitle(const std::string& input) {
    if (engine::Text* title = setName.Get()) title->SetText(input);
}
