#include "game/cards/CardBinderManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/cards/BinderPageHandler.h"
#include "game/cards/CardInBinderHandler.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/InventoryManager.h"
#include "game/core/ManagerUtility.h"
#include "game/core/TimerUtility.h"
#include "game/core/ShopDay.h"
#include "game/room/AudioManager.h"
#include "game/room/FovAnimator.h"
#include "game/room/LetterManager.h"
#include "game/room/WorldCardHandler.h"
#include "game/room/WorldObjectAnimate.h"
#include "game/ui/UIStateManager.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

void PlaySound(const std::string& name) {
    if (auto* audio = ManagerUtility::FindManager<AudioManager>()) audio->PlayGlobalSound(name);
}

BinderPageHandler* PageOf(const engine::Ref<engine::GameObject>& page) {
    engine::GameObject* object = page.Get();
    return object ? object->GetComponent<BinderPageHandler>() : nullptr;
}

template <class F>
void ForEachAnimation(const std::vector<engine::Ref<WorldObjectAnimate>>& animations, F&& f) {
    for (const auto& a : animations)
        if (WorldObjectAnimate* animation = a.Get()) f(*animation);
}

}  // namespace

// ---- the room binder ----

void CardBinderManager::SetBinderUnlocked(bool value) {
    binderUnlocked = value;
    SetActive(binderMesh, value);
}

void CardBinderManager::SafelyToggleBinderMesh(bool on) {
    if (!on || binderUnlocked) SetActive(binderMesh, on);
}

void CardBinderManager::MapStoreCardsToLibrary() {
    storeCardMapping.clear();
    std::size_t i = 0;
    for (const auto& set : CardLibraryManager::setList)
        for (const std::int32_t id : set->cards)
            if (i < binderCardsInStore.size()) storeCardMapping[id] = binderCardsInStore[i++];
}

void CardBinderManager::EnableStoreCard(const CardRef& card, bool animate) {
    if (!card || !card->card) return;
    const auto it = storeCardMapping.find(card->card->id);
    if (it == storeCardMapping.end()) return;
    WorldCardHandler* view = it->second.Get();
    if (!view) return;
    view->SetCard(card);
    if (animate)
        cardsToAnimateUponReturningToRoom.emplace_back(view->gameObject());
    else
        view->gameObject()->SetActive(true);
}

void CardBinderManager::AnimateNewlyAddedCards() {
    for (std::size_t k = 0; k < cardsToAnimateUponReturningToRoom.size(); ++k) {
        const engine::Ref<engine::GameObject> view = cardsToAnimateUponReturningToRoom[k];
        TimerUtility::AddTimer(0.4f + 0.2f * static_cast<float>(k), [view] {
            engine::GameObject* object = view.Get();
            if (!object) return;
            object->SetActive(true);
            auto* animation = object->GetComponent<WorldObjectAnimate>();
            if (!animation) return;
            animation->StartForwardAnimation();
            TimerUtility::AddTimer(animation->curve.LastKeyTime(), [] { PlaySound("BoosterTouch"); });
        });
    }
    cardsToAnimateUponReturningToRoom.clear();
}

void CardBinderManager::PlayBinderDropSFX() { PlaySound("BinderDrop"); }

// ---- the completion test ----

void CardBinderManager::CheckForQueenLetter() {
    const auto& sets = CardLibraryManager::setList;
    if (CardLibraryManager::GetReleasedSets().size() != sets.size() || allCardsCollected) return;
    // Every card of every set, counted set by set: the sets need not be of one size for this.
    std::size_t cardsInAllSets = 0;
    for (const auto& set : sets) cardsInAllSets += set->cards.size();
    if (ManagerUtility::GetManager<InventoryManager>()->GetBinderCards().size() != cardsInAllSets) return;
    allCardsCollected = true;
    for (const auto& letter : ManagerUtility::GetManager<LetterManager>()->handwrittenLetters) {
        if (!letter || letter->letterCategory != Types::LetterCategory::QueenLetter) continue;
        if (letter->turnToArrive < 0) letter->turnToArrive = ShopDay::Current().currentTurn;
        return;
    }
}

// ---- the view ----

void CardBinderManager::OnEnable() {
    // The scene enables the binder's object only for its own screen.
    if (binderPageSpawnPoint.Get()) BuildView();
}

std::shared_ptr<Types::Set> CardBinderManager::CurrentSetPage() const {
    if (currentPageIndex < 0 || static_cast<std::size_t>(currentPageIndex) >= renderedSets.size()) return nullptr;
    return renderedSets[static_cast<std::size_t>(currentPageIndex)];
}

bool CardBinderManager::ViewingCover() const {
    return binderPages.size() == static_cast<std::size_t>(currentPageIndex) + 1;
}

void CardBinderManager::BuildView() {
    engine::GameObject* spawn = binderPageSpawnPoint.Get();
    if (!initialized) {
        initialized = true;
        focussedSetPosition = spawn->transform()->localPosition();
    }
    SetActive(hint, false);
    std::vector<engine::GameObject*> oldPages;
    for (std::size_t i = 0; i < spawn->transform()->childCount(); ++i)
        oldPages.push_back(spawn->transform()->GetChild(i)->gameObject());
    for (engine::GameObject* old : oldPages) engine::Destroy(old);

    inventoryManager = ManagerUtility::GetManager<InventoryManager>();
    renderedSets = CardLibraryManager::GetReleasedSets();
    binderPages.clear();
    renderedCards.clear();
    currentPageIndex = 0;
    // A page whose slots do not fit its set stops the view there: the error names the mismatch.
    for (std::size_t p = 0; p < renderedSets.size(); ++p) RenderSet(renderedSets[p], static_cast<std::int32_t>(p));
    if (engine::GameObject* legendary = CreatePage(static_cast<std::int32_t>(binderPages.size()), legendaryPageTemplate))
        if (auto* page = legendary->GetComponent<BinderPageHandler>()) page->RenderLegendaries();
    currentPageIndex = static_cast<std::int32_t>(binderPages.size());
    binderPages.push_back(binderFront);
    EnableCurrentSet();

    if (FovAnimator* fov = fovAnimator.Get()) {
        fov->StopAnimation();
        fov->ResetFOV();
    }
    if (WorldObjectAnimate* drop = binderDrop.Get()) {
        drop->Initialize(false);
        drop->ResetAnimation();
        drop->StartForwardAnimation();
    }
    if (BinderPageHandler* cover = PageOf(binderFront))
        ForEachAnimation(cover->rotationPoints, [](WorldObjectAnimate& a) {
            a.Initialize(false);
            a.ResetAnimation();
        });
    const engine::Ref<CardBinderManager> self(this);
    ManagerUtility::GetManager<UIStateManager>()->SetStateChangeCallback(
        {[self] {
            if (CardBinderManager* binder = self.Get()) binder->AnimateNewlyAddedCards();
        }},
        UIStateManager::UIStateType::RoomState);
}

engine::GameObject* CardBinderManager::CreatePage(std::int32_t pageNumber, const ObjectTemplate& pageTemplateToUse) {
    if (!pageTemplateToUse) return nullptr;
    engine::GameObject* page = pageTemplateToUse(binderPageSpawnPoint.Get());
    page->transform()->SetLocalPosition({0, GetPagePositionForPageNumber(pageNumber), 0});
    page->transform()->SetLocalRotation(engine::Quaternion::identity());
    binderPages.emplace_back(page);
    return page;
}

void CardBinderManager::RenderSet(const std::shared_ptr<Types::Set>& set, std::int32_t pageNumber) {
    std::vector<std::shared_ptr<Types::Card>> rares, uncommons, commons;
    for (const std::int32_t id : set->cards) {
        auto card = CardLibraryManager::GetCardById(id);
        switch (card->rarity) {
            case Types::CardRarity::Rare: rares.push_back(card); break;
            case Types::CardRarity::Uncommon: uncommons.push_back(card); break;
            default: commons.push_back(card); break;
        }
    }
    engine::GameObject* pageObject = CreatePage(pageNumber, pageTemplate);
    BinderPageHandler* page = pageObject ? pageObject->GetComponent<BinderPageHandler>() : nullptr;
    if (!page) return;
    const auto binderCopies = inventoryManager->GetBinderCards();
    ownedCardCount = 0;
    discoveredCardCount = 0;
    for (const auto& [slots, cards] : {std::pair{&page->rareCards, &rares}, std::pair{&page->uncommonCards, &uncommons},
                                       std::pair{&page->commonCards, &commons}}) {
        const auto laidOut = RenderRarity(*slots, *cards, binderCopies);
        renderedCards.insert(renderedCards.end(), laidOut.begin(), laidOut.end());
    }
    page->SetSet(set, ownedCardCount, discoveredCardCount);
}

std::vector<engine::Ref<CardInBinderHandler>> CardBinderManager::RenderRarity(
    const std::vector<engine::Ref<engine::GameObject>>& slots, const std::vector<std::shared_ptr<Types::Card>>& cardsIn,
    const std::vector<CardRef>& binderCopies) {
    if (slots.size() != cardsIn.size())
        throw std::logic_error("Card templates in binder and cards in set are different amounts!");
    auto cards = cardsIn;
    std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) { return a->power > b->power; });
    std::vector<engine::Ref<CardInBinderHandler>> result;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        engine::GameObject* slotObject = slots[i].Get();
        CardInBinderHandler* slot = slotObject ? slotObject->GetComponent<CardInBinderHandler>() : nullptr;
        if (!slot) continue;
        result.emplace_back(slot);
        SetActive(slot->cardFront, true);
        WorldCardHandler* view = slot->CardView();
        const auto& card = cards[i];
        const auto held = std::find_if(binderCopies.begin(), binderCopies.end(),
                                       [&](const CardRef& c) { return c->card && c->card->id == card->id; });
        if (held != binderCopies.end()) {
            if (view) view->SetCard(*held);
            SetActive(slot->whiteout, false);
            SetActive(slot->heavyWhiteout, false);
            ++ownedCardCount;
            ++discoveredCardCount;
        } else if (inventoryManager->CheckIfPreviouslyOwnedCard(*card)) {
            if (view) view->SetCard(card);
            SetActive(slot->whiteout, true);
            SetActive(slot->heavyWhiteout, false);
            ++discoveredCardCount;
        } else {
            SetActive(slot->heavyWhiteout, true);
            SetActive(slot->cardFront, false);
            SetActive(slot->whiteout, true);
        }
    }
    return result;
}

void CardBinderManager::EnableCurrentSet() {
    for (std::size_t i = 0; i < binderPages.size(); ++i)
        if (BinderPageHandler* page = PageOf(binderPages[i]))
            page->ToggleAllCollidersInPage(static_cast<std::int32_t>(i) == currentPageIndex);
    SetActive(nextSetButton, !ViewingCover());
    SetActive(previousSetButton, currentPageIndex != 0);
}

void CardBinderManager::SwitchSet(bool increase) {
    if (increase && !ViewingCover()) {
        if (BinderPageHandler* page = PageOf(binderPages[static_cast<std::size_t>(currentPageIndex)]))
            if (WorldObjectAnimate* reward = page->rewardInformationPivot.Get()) reward->StartBackwardAnimation();
        ++currentPageIndex;
        PlaySound("BinderPageTurn");
        if (BinderPageHandler* page = PageOf(binderPages[static_cast<std::size_t>(currentPageIndex)])) {
            ForEachAnimation(page->rotationPoints, [](WorldObjectAnimate& a) { a.StartBackwardAnimation(); });
            if (!ViewingCover())
                if (WorldObjectAnimate* reward = page->rewardInformationPivot.Get()) reward->StartForwardAnimation();
        }
        if (ViewingCover()) CloseCover();
    } else if (!increase && currentPageIndex > 0) {
        const bool leavingCover = ViewingCover();
        PlaySound("BinderPageTurn");
        if (BinderPageHandler* page = PageOf(binderPages[static_cast<std::size_t>(currentPageIndex)])) {
            ForEachAnimation(page->rotationPoints, [](WorldObjectAnimate& a) { a.StartForwardAnimation(); });
            if (!leavingCover)
                if (WorldObjectAnimate* reward = page->rewardInformationPivot.Get()) reward->StartBackwardAnimation();
        }
        --currentPageIndex;
        if (BinderPageHandler* page = PageOf(binderPages[static_cast<std::size_t>(currentPageIndex)]))
            if (WorldObjectAnimate* reward = page->rewardInformationPivot.Get()) reward->StartForwardAnimation();
        if (binderPages.size() == static_cast<std::size_t>(currentPageIndex) + 2) OpenCover();
    }
    EnableCurrentSet();
    if (engine::GameObject* spawn = binderPageSpawnPoint.Get())
        spawn->transform()->SetLocalPosition(
            {focussedSetPosition.x, -GetPagePositionForPageNumber(currentPageIndex), focussedSetPosition.z});
}

void CardBinderManager::OpenCover() {
    if (FovAnimator* fov = fovAnimator.Get()) fov->StartForwardAnimation();
    SetActive(hint, ownedCardCount == 0);
}

void CardBinderManager::CloseCover() {
    if (FovAnimator* fov = fovAnimator.Get()) fov->StartReverseAnimation();
    SetActive(hint, false);
}

void CardBinderManager::TryAddCardToBinder(CardRef card) {
    const auto page = CurrentSetPage();
    if (!page || !card || !card->card) return;
    const auto set = CardLibraryManager::GetSetForCard(*card->card);
    if (!set || set->id != page->id) return;
    for (const auto& s : renderedCards) {
        CardInBinderHandler* slot = s.Get();
        WorldCardHandler* view = slot ? slot->CardView() : nullptr;
        if (view && view->card && view->card->id == card->card->id) {
            slot->TryAddCardToBinder(card);
            return;
        }
    }
}
