#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/core/ObjectTemplate.h"
#include "game/core/types/CardTypes.h"

class CardInBinderHandler;
class FovAnimator;
class InventoryManager;
class WorldCardHandler;
class WorldObjectAnimate;

// The card binder: a page per released set, the legendary page and the cover, rebuilt each
// time the view is shown; the room's binder and its card views; the daily completion test.
class CardBinderManager : public engine::Component {
public:
    using CardRef = std::shared_ptr<Types::PhysicalCard>;

    // Scene data.
    engine::Ref<FovAnimator> fovAnimator;
    engine::Ref<WorldObjectAnimate> binderDrop;
    engine::Ref<engine::GameObject> binderPageSpawnPoint;
    ObjectTemplate pageTemplate;
    ObjectTemplate legendaryPageTemplate;
    engine::Ref<engine::GameObject> hint;
    engine::Ref<engine::GameObject> binderFront;
    engine::Ref<engine::GameObject> nextSetButton;
    engine::Ref<engine::GameObject> previousSetButton;
    engine::Ref<engine::GameObject> binderMesh;
    std::vector<engine::Ref<WorldCardHandler>> binderCardsInStore;

    // Every slot of every set page of the view: page order, then rare, uncommon, common slots.
    std::vector<engine::Ref<CardInBinderHandler>> renderedCards;
    engine::Vector3 focussedSetPosition;
    std::map<std::int32_t, engine::Ref<WorldCardHandler>> storeCardMapping;
    std::vector<engine::Ref<engine::GameObject>> cardsToAnimateUponReturningToRoom;
    engine::Ref<InventoryManager> inventoryManager;
    std::int32_t ownedCardCount = 0;
    std::int32_t discoveredCardCount = 0;
    // Bottom up: the set pages, the legendary page, the cover.
    std::vector<engine::Ref<engine::GameObject>> binderPages;
    std::vector<std::shared_ptr<Types::Set>> renderedSets;
    std::int32_t currentPageIndex = 0;
    bool allCardsCollected = false;
    bool binderUnlocked = false;
    bool initialized = false;

    // Each showing of the view builds it anew.
    void OnEnable() override;

    bool BinderUnlocked() const { return binderUnlocked; }
    // Stores the flag; the binder in the room shows exactly when it is set.
    void SetBinderUnlocked(bool value);
    bool AllCardsCollected() const { return allCardsCollected; }
    void SetAllCardsCollected(bool value) { allCardsCollected = value; }
    // The set of the page on display; none on the legendary page and the cover.
    std::shared_ptr<Types::Set> CurrentSetPage() const;

    // Pairs catalogue card ids, set by set, with the room's binder card views.
    void MapStoreCardsToLibrary();
    void EnableStoreCard(const CardRef& card, bool animate);
    // Shows or hides the room binder; a locked binder is never shown.
    void SafelyToggleBinderMesh(bool on);
    // The daily completion test of the binder (the queen's letter).
    void CheckForQueenLetter();
    // Puts a copy dropped from the collection into its discovered slot on the page on display.
    void TryAddCardToBinder(CardRef card);
    void SwitchSet(bool increase);
    bool ViewingCover() const;
    void OpenCover();
    void CloseCover();
    void AnimateNewlyAddedCards();
    void PlayBinderDropSFX();
    static float GetPagePositionForPageNumber(std::int32_t pageNumber) { return 0.01f * static_cast<float>(pageNumber); }

    // The view as laid out last (for the scene's controls and tests).
    void BuildView();

private:
    engine::GameObject* CreatePage(std::int32_t pageNumber, const ObjectTemplate& pageTemplateToUse);
    void RenderSet(const std::shared_ptr<Types::Set>& set, std::int32_t pageNumber);
    std::vector<engine::Ref<CardInBinderHandler>> RenderRarity(const std::vector<engine::Ref<engine::GameObject>>& slots,
                                                               const std::vector<std::shared_ptr<Types::Card>>& cards,
                                                               const std::vector<CardRef>& binderCopies);
    void EnableCurrentSet();
};
