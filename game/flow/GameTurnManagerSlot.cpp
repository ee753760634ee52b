// The save slot of the running game: the nightly autosave, the restore of a continued game, a new
// game's first day and the progressive features locked at start.
#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Decimal.h"
#include "game/cards/CardBinderManager.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/LegendaryCardManager.h"
#include "game/cards/MailManager.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/events/CalendarManager.h"
#include "game/core/EnvironmentUtility.h"
#include "game/flow/GameTipsManager.h"
#include "game/core/ManagerUtility.h"
#include "game/core/MathUtilities.h"
#include "game/shop/RushHourManager.h"
#include "game/core/SaveUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/events/BanlistUtility.h"
#include "game/events/BoosterDraftManager.h"
#include "game/events/BountyBoard.h"
#include "game/events/GoalManager.h"
#include "game/events/TournamentManager.h"
#include "game/events/VuriVaZuzezManager.h"
#include "game/flow/GameTurnManager.h"
#include "game/core/WeekManager.h"
#include "game/islandtrip/CgiLegendaryCardManager.h"
#include "game/market/CardPriceManager.h"
#include "game/market/ChangeCardPriceManager.h"
#include "game/market/MagazineManager.h"
#include "game/market/MarketplaceManager.h"
#include "game/market/NewsManager.h"
#include "game/market/TrendManager.h"
#include "game/room/BeachSceneManager.h"
#include "game/room/DecorationManager.h"
#include "game/room/NPCUtility.h"
#include "game/room/RodedoveManager.h"
#include "game/room/ZeridodaHumanManager.h"
#include "game/shop/BargainBinManager.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/shop/ClearanceSaleManager.h"
#include "game/shop/RankingManager.h"
#include "game/shop/ReputationManager.h"
#include "game/shop/TagManager.h"
#include "game/shop/TaxManager.h"
#include "game/shop/TrashManager.h"

namespace {

using CardRef = std::shared_ptr<Types::PhysicalCard>;
using SavedCardRef = std::shared_ptr<SaveUtility::SavedPhysicalCard>;

// The scene's manager of that type; a missing one stops the operation with the registry's message.
template <class T>
T* Get() {
    return ManagerUtility::GetManager<T>();
}

// Every set id of the catalogue, in catalogue order.
std::vector<std::int32_t> CatalogueSetIds() {
    std::vector<std::int32_t> ids;
    for (const auto& set : CardLibraryManager::GlobalSetList()) ids.push_back(set->id);
    return ids;
}

std::vector<SavedCardRef> SaveCopies(const std::vector<CardRef>& copies) {
    std::vector<SavedCardRef> saved;
    saved.reserve(copies.size());
    for (const auto& copy : copies) saved.push_back(std::make_shared<SaveUtility::SavedPhysicalCard>(*copy));
    return saved;
}

// The copy a saved copy stands for, or nothing (with the reason in the log) when the catalogue no
// longer has its card.
CardRef LoadCopy(const SaveUtility::SavedPhysicalCard& saved) {
    try {
        return SaveUtility::LoadCard(saved);
    } catch (const std::exception& e) {
        engine::Log::Error("The saved card copy " + saved.serialNumber + " cannot be restored: " + e.what());
        return nullptr;
    }
}

// Whether the catalogue has the card a saved copy is of.
bool InCatalogue(const SaveUtility::SavedPhysicalCard& saved) {
    const auto& cards = CardLibraryManager::cardList;
    return std::any_of(cards.begin(), cards.end(), [&](const auto& c) { return c && c->id == saved.cardId; });
}

// A copy of a card the catalogue lacks is kept as it was stored, out of play.
bool KeptAside(const SavedCardRef& saved, std::vector<SavedCardRef>& kept) {
    if (InCatalogue(*saved)) return false;
    engine::Log::Warning("The saved card copy " + saved->serialNumber + " is of card " + std::to_string(saved->cardId) +
                         ", which the catalogue does not have; it is kept in the slot as it was stored");
    kept.push_back(saved);
    return true;
}

std::vector<CardRef> LoadCopies(const std::vector<SavedCardRef>& saved, std::vector<SavedCardRef>& kept) {
    std::vector<CardRef> copies;
    for (const auto& s : saved)
        if (s && !KeptAside(s, kept))
            if (auto copy = LoadCopy(*s)) copies.push_back(copy);
    return copies;
}

// The kept copies back into the slot being saved, as they were stored. One whose stand another
// card has taken since stays in the collection, off the stands.
void WriteBack(const GameTurnManager::CopiesOfUnknownCards& kept, SaveUtility::SaveData& slot) {
    std::vector<std::int32_t> taken;
    for (const auto& c : slot.ownedCards)
        if (c && c->displayIndex >= 0) taken.push_back(c->displayIndex);
    for (const auto& stand : slot.cardsOnStands)
        if (stand) taken.push_back(stand->standIndex);
    const auto isTaken = [&](std::int32_t stand) { return std::find(taken.begin(), taken.end(), stand) != taken.end(); };
    for (const auto& c : kept.owned) {
        if (c->displayIndex < 0 || !isTaken(c->displayIndex)) {
            slot.ownedCards.push_back(c);
            continue;
        }
        auto offTheStands = std::make_shared<SaveUtility::SavedPhysicalCard>(*c);
        offTheStands->displayIndex = -1;
        slot.ownedCards.push_back(offTheStands);
    }
    slot.binderCards.insert(slot.binderCards.end(), kept.binder.begin(), kept.binder.end());
    slot.favouriteCards.insert(slot.favouriteCards.end(), kept.favourites.begin(), kept.favourites.end());
    for (const auto& stand : kept.stands) {
        if (isTaken(stand->standIndex)) continue;
        // The list holds the stands in use first and absent entries after them.
        const auto free = std::find(slot.cardsOnStands.begin(), slot.cardsOnStands.end(), nullptr);
        if (free != slot.cardsOnStands.end()) *free = stand;
        else slot.cardsOnStands.push_back(stand);
    }
}

// A saved offer or parcel holds copies of the catalogue's cards and sets of its own; restored, it
// shares the catalogue's records again, as the offers made in the shop do (so that the next save
// writes them the same way). A record the catalogue does not know stays as it was saved.
void UseCatalogueRecords(Types::MarketplaceListing& listing) {
    const auto& cards = CardLibraryManager::cardList;
    const auto relink = [&](const std::shared_ptr<Types::PhysicalCard>& copy) {
        if (!copy || !copy->card) return;
        const auto it =
            std::find_if(cards.begin(), cards.end(), [&](const auto& c) { return c->id == copy->card->id; });
        if (it != cards.end()) copy->card = *it;
    };
    relink(listing.card);
    if (!listing.booster) return;
    for (const auto& copy : listing.booster->cards) relink(copy);
    if (!listing.booster->set) return;
    const auto& sets = CardLibraryManager::GlobalSetList();
    const auto set =
        std::find_if(sets.begin(), sets.end(), [&](const auto& s) { return s->id == listing.booster->set->id; });
    if (set != sets.end()) listing.booster->set = *set;
}

// The stored record of the current slot in what was read, or nothing.
std::shared_ptr<SaveUtility::SaveData> CurrentSlotOf(const std::shared_ptr<SaveUtility::AllSaves>& root) {
    const std::int32_t index = SceneCommunicatorUtility::currentSaveIndex;
    if (!root || !root->saveSlots || index < 0 || static_cast<std::size_t>(index) >= root->saveSlots->size())
        return nullptr;
    return (*root->saveSlots)[static_cast<std::size_t>(index)];
}

// The stored record of the current slot, or nothing when the file or the slot is missing.
std::shared_ptr<SaveUtility::SaveData> StoredCurrentSlot() {
    return SaveUtility::GetStoredSlot(SceneCommunicatorUtility::currentSaveIndex);
}

std::string SlotName() { return "Save slot " + std::to_string(SceneCommunicatorUtility::currentSaveIndex + 1); }

}  // namespace

void GameTurnManager::LockMechanics() {
    const bool unlocked = UnlockAllMechanics();
    Get<TagManager>()->ToggleTagsUnlocked(unlocked);
    Get<DecorationManager>()->SetDecorationsUnlocked(unlocked);
    auto* news = Get<NewsManager>();
    news->SetTwitterUnlocked(unlocked);
    news->twitterTournamentEventsUnlocked = unlocked;
    Get<MagazineManager>()->SetMagazineUnlocked(unlocked);
    Get<CardBinderManager>()->SetBinderUnlocked(unlocked);
    Get<BountyBoard>()->SetRequestsUnlocked(unlocked);
    Get<SetReleaseManagers>()->setReleasesUnlocked = unlocked;
    Get<BoosterDraftManager>()->boosterDraftUnlocked = unlocked;
    Get<ClearanceSaleManager>()->clearanceSaleUnlocked = unlocked;
    Get<TournamentManager>()->tournamentsUnlocked = unlocked;
    Get<OwnedCardsUIManager>()->SetCollectionUnlocked(unlocked);
    Get<CalendarManager>()->SetCalendarUnlocked(unlocked);
    Get<TrendManager>()->trendingUnlocked = unlocked;
}

bool GameTurnManager::SaveGameState() {
    if (!slotKeptBecause.empty()) {
        engine::Log::Error(SlotName() + " was not saved: " + slotKeptBecause);
        return false;
    }
    auto* inventory = Get<InventoryManager>();
    auto* ownedCardsUi = Get<OwnedCardsUIManager>();
    auto* board = Get<BountyBoard>();
    auto* mail = Get<MailManager>();
    auto* stands = Get<CardsForSaleManager>();
    auto* tags = Get<TagManager>();
    auto* binder = Get<CardBinderManager>();
    auto* news = Get<NewsManager>();
    auto* setReleases = Get<SetReleaseManagers>();
    auto* drafts = Get<BoosterDraftManager>();
    auto* clearance = Get<ClearanceSaleManager>();
    auto* calendar = Get<CalendarManager>();
    auto* tournaments = Get<TournamentManager>();
    auto* trends = Get<TrendManager>();
    auto* decorations = Get<DecorationManager>();
    auto* marketplace = Get<MarketplaceManager>();
    auto* magazine = Get<MagazineManager>();
    auto* bargainBin = Get<BargainBinManager>();
    auto* reputation = Get<ReputationManager>();
    auto* goals = Get<GoalManager>();
    auto* priceChanges = Get<ChangeCardPriceManager>();
    auto* bird = Get<RodedoveManager>();
    auto* zeridoda = Get<ZeridodaHumanManager>();
    auto* legendaries = Get<LegendaryCardManager>();
    auto* tips = Get<GameTipsManager>();
    auto* rushHours = Get<RushHourManager>();
    auto* beach = Get<BeachSceneManager>();
    auto* ranking = Get<RankingManager>();
    auto* tax = Get<TaxManager>();

    // The lists first, as they stand now.
    const auto ownedCards = inventory->GetPlayerCards();
    const auto favouriteCards = ownedCardsUi->favouritedCards;
    const auto binderCards = inventory->GetBinderCards();
    const auto requests = board->acceptedAttributeBounties;
    const auto incomingMail = mail->incomingMail;
    const auto recievedMail = mail->recievedMail;
    const auto releasedSets = CardLibraryManager::GetReleasedSets();

    // The stored record keeps what this save does not write (the island's fields, the set order);
    // a slot without a set order counts as no slot and starts afresh.
    auto slot = StoredCurrentSlot();
    if (!slot || !slot->setOrder) {
        slot = std::make_shared<SaveUtility::SaveData>();
        slot->setOrder = CatalogueSetIds();
    }

    slot->saveSlotIndex = SceneCommunicatorUtility::currentSaveIndex;
    slot->tagsUnlocked = tags->tagsUnlocked;
    slot->binderUnlocked = binder->binderUnlocked;
    slot->twitterUnlocked = news->twitterUnlocked;
    slot->twitterTournamentEventsUnlocked = news->twitterTournamentEventsUnlocked;
    slot->setReleasesUnlocked = setReleases->setReleasesUnlocked;
    slot->boosterDraftUnlocked = drafts->boosterDraftUnlocked;
    slot->clearanceSaleUnlocked = clearance->clearanceSaleUnlocked;
    slot->calendarUnlocked = calendar->calendarUnlocked;
    slot->tournamentsUnlocked = tournaments->tournamentsUnlocked;
    slot->trendingUnlocked = trends->trendingUnlocked;
    slot->collectionUnlocked = ownedCardsUi->collectionUnlocked;
    slot->decorationsUnlocked = decorations->decorationsUnlocked;
    slot->requestsUnlocked = board->requestsUnlocked;
    slot->magazineUnlocked = magazine->magazineUnlocked;
    slot->allCardsCollected = binder->allCardsCollected;
    slot->bargainBinUnlocked = bargainBin->bargainBinUnlocked;
    slot->showMagazineStack = magazine->showMagazineStack;
    slot->boosterDraftOccurred = drafts->boosterDraftOccurred;
    slot->trendingEventOccurred = trends->trendingEventOccurred;
    slot->gameTurn = currentTurn + 1;
    slot->balance = inventory->balance.ToFloat();
    slot->reputation = reputation->reputation;
    if (const auto* bracket = reputation->GetCurrentBracket()) slot->reputationBracket = bracket->bracketName;

    slot->ownedCards.clear();
    for (const auto& copy : ownedCards) {
        auto saved = std::make_shared<SaveUtility::SavedPhysicalCard>(*copy);
        if (stands->CardInListings(copy)) saved->displayIndex = stands->GetCardDisplayIndex(copy);
        slot->ownedCards.push_back(saved);
    }
    slot->binderCards = SaveCopies(binderCards);
    slot->favouriteCards = SaveCopies(favouriteCards);
    slot->marketplaceListings = marketplace->listedAds;
    slot->marketplaceListings.insert(slot->marketplaceListings.end(), decorations->marketplaceDecorations.begin(),
                                     decorations->marketplaceDecorations.end());
    slot->requests = requests;
    slot->incomingMail = incomingMail;
    slot->recievedMail = recievedMail;
    slot->cardPrices = CardPriceManager::cardPrices;
    slot->releasedSetIds.clear();
    for (const auto& set : releasedSets) slot->releasedSetIds.push_back(set->id);
    slot->upcomingTournament = tournaments->upcomingTournament;
    slot->upcomingBoosterDraftTurn = drafts->upcomingBoosterDraftTurn;
    slot->upcomingBoosterDraftSet = drafts->UpcomingBoosterDraftSet();
    slot->lastBoosterDraftSetId = drafts->lastBoosterDraftSetId;
    slot->upcomingClearanceSaleTurn = clearance->upcomingClearanceSaleTurn;
    slot->upcomingClearanceSaleNCards = clearance->nCardsSoldAtUpcomingClearanceSale;
    slot->nextSetReleaseIndex = setReleases->nextSetReleaseIndex;
    slot->currentWeeklyGoal = goals->GetWeeklyGoalDto();
    slot->cardPriceChanges = priceChanges->GetCardPriceChangesForSaveFile();
    slot->cardPriceEvents = CardPriceManager::GetOrderedPriceEvents();
    slot->ownedDecorations = decorations->GetOwnedDecorations();
    slot->ownedTags = tags->ownedTags;
    slot->cardsOnStands = stands->GetSavedCardStands();
    slot->birdInStore = bird->birdInStore;
    slot->zeridodaServingOnWeekends = zeridoda->humanZeridodaActive;
    slot->savedNpcs = Get<NPCUtility>()->GetSavedNpcs();
    slot->legendaryCards = legendaries->legendaryCards;
    slot->devevoDayIndex = goals->devevoDayIndex;
    slot->NTipsSeen = tips->nTipsSeen;
    slot->nNewsEventsSeen = priceChanges->nSeenEvents;
    slot->nTradesCompleted = legendaries->tradesCompleted;
    slot->currentTrends.clear();
    for (const auto& trend : trends->currentTrends) slot->currentTrends.push_back(std::make_shared<Types::CardTrend>(trend));
    slot->currentBanlist = BanlistUtility::Banlist();
    slot->nextDayForRushHour = rushHours->nextDayForRushHour;
    slot->generouslyFilledRequest = board->generouslyFilledRequest;
    slot->beachSceneCount = beach->beachSceneCount;
    slot->daysSinceBeachScene = beach->daysSinceBeachScene;
    slot->turnRanks = ranking->turnRanks;
    slot->cardGameIslandSavedState = std::make_shared<SaveUtility::CardGameIslandSavedState>();
    slot->currentTaxPeriod = tax->currentTaxPeriod;
    slot->currentPassingRankStreak = ranking->currentPassingRankStreak;
    slot->longestPassingRankStreak = ranking->longestPassingRankStreak;
    slot->previouslyOwnedCards = inventory->previouslyOwnedCards;
    WriteBack(copiesOfUnknownCards, *slot);

    // The file keeps its previous content when the write fails; the failure stays in the log.
    const auto result = SaveUtility::SaveGame(slot);
    if (!result) engine::Log::Error(SlotName() + " was not saved: " + result.error);
    return static_cast<bool>(result);
}

void GameTurnManager::LoadGame() {
    slotKeptBecause.clear();
    copiesOfUnknownCards = {};
    const auto read = SaveUtility::ReadSaveFile();
    const auto slot = CurrentSlotOf(read.root);
    if (!slot) {
        // The slot screen continues only a filled slot; a file lost or damaged since then leaves
        // nothing to restore, and a new game is the one way on that keeps the player playing. A
        // file that could not be read at all may hold the slot still: the new game never
        // replaces it.
        if (read.state == SaveUtility::FileState::Unreadable) {
            slotKeptBecause = "the save file could not be read when this game started (" + read.error + ")";
            engine::Log::Error(SlotName() + " could not be read (" + read.error +
                               "); a new game starts instead, and it is not saved over the file.");
        } else {
            engine::Log::Error(SlotName() + " could not be read; a new game starts instead.");
        }
        StartNewGame();
        return;
    }
    try {
        RestoreSlot(*slot);
    } catch (const std::exception& e) {
        // What was restored so far stays for this day, but a save now would replace the stored
        // slot with a part of it.
        slotKeptBecause = std::string("it could not be loaded whole (") + e.what() + "), so the stored slot is kept";
        engine::Log::Error(SlotName() + " could not be loaded whole: " + e.what() +
                           "; the save file is kept as it is and this game is not saved over it.");
    }
}

void GameTurnManager::RestoreSlot(const SaveUtility::SaveData& slot) {
    auto* inventory = Get<InventoryManager>();
    auto* ownedCardsUi = Get<OwnedCardsUIManager>();
    auto* stands = Get<CardsForSaleManager>();
    auto* setReleases = Get<SetReleaseManagers>();
    auto* mail = Get<MailManager>();
    auto* board = Get<BountyBoard>();
    auto* marketplace = Get<MarketplaceManager>();
    auto* decorations = Get<DecorationManager>();
    auto* legendaries = Get<LegendaryCardManager>();
    auto* cgiLegendaries = Get<CgiLegendaryCardManager>();
    auto* trends = Get<TrendManager>();
    auto* bargainBin = Get<BargainBinManager>();
    auto* bird = Get<RodedoveManager>();
    auto* rushHours = Get<RushHourManager>();
    auto* tips = Get<GameTipsManager>();
    auto* priceChanges = Get<ChangeCardPriceManager>();
    auto* zeridoda = Get<ZeridodaHumanManager>();
    auto* tags = Get<TagManager>();
    auto* binder = Get<CardBinderManager>();
    auto* calendar = Get<CalendarManager>();
    auto* news = Get<NewsManager>();
    auto* magazine = Get<MagazineManager>();
    auto* drafts = Get<BoosterDraftManager>();
    auto* clearance = Get<ClearanceSaleManager>();
    auto* tournaments = Get<TournamentManager>();
    auto* beach = Get<BeachSceneManager>();
    auto* ranking = Get<RankingManager>();
    auto* goals = Get<GoalManager>();

    // 1. The set order, with every set the catalogue gained since the save appended.
    std::vector<std::int32_t> setOrder = slot.setOrder.value_or(std::vector<std::int32_t>{});
    for (const std::int32_t id : CatalogueSetIds())
        if (std::find(setOrder.begin(), setOrder.end(), id) == setOrder.end()) setOrder.push_back(id);
    setReleases->setOrder = setOrder;

    // 2-3. Day, money, reputation.
    currentTurn = slot.gameTurn - 1;
    inventory->SetBalance(MathUtilities::RoundToFiveCents(engine::Decimal::FromFloat(slot.balance)));
    Get<ReputationManager>()->SetReputation(slot.reputation);

    // 4. The collection, each copy back on its stand.
    CopiesOfUnknownCards& kept = copiesOfUnknownCards;
    for (const auto& saved : slot.ownedCards) {
        if (!saved || KeptAside(saved, kept.owned)) continue;
        const auto copy = LoadCopy(*saved);
        if (!copy) continue;
        inventory->AddCardToInventory(copy, false, true);
        if (saved->displayIndex >= 0) {
            try {
                stands->AddCardToDisplay(copy, saved->displayIndex);
            } catch (const std::out_of_range& e) {
                engine::Log::Error("The saved card copy " + saved->serialNumber + " stays off the stands: " + e.what());
            }
        }
        ownedCardsUi->FocussedCard(copy, true);
    }

    // 5-7. Favourites, released sets, binder.
    for (const auto& copy : LoadCopies(slot.favouriteCards, kept.favourites)) ownedCardsUi->favouritedCards.push_back(copy);
    for (const std::int32_t id : slot.releasedSetIds) CardLibraryManager::ReleaseSet(id);
    inventory->SetBinderCards(LoadCopies(slot.binderCards, kept.binder));
    // Cards owned once and gone since (sold, traded) stay discovered in the binder.
    for (std::size_t id = 0; id < slot.previouslyOwnedCards.size() && id < inventory->previouslyOwnedCards.size(); ++id)
        if (slot.previouslyOwnedCards[id]) inventory->previouslyOwnedCards[id] = true;

    // 8-9. Post and requests.
    for (const auto* items : {&slot.incomingMail, &slot.recievedMail})
        for (const auto& item : *items)
            if (item)
                for (const auto& listing : item->contents)
                    if (listing) UseCatalogueRecords(*listing);
    for (const auto& item : slot.incomingMail) mail->AddMail(item);
    for (const auto& item : slot.recievedMail) mail->AddToRecievedMail(item);
    for (const auto& request : slot.requests) board->AddBounty(request);

    // 10. Laptop offers: the card and booster ads back on the market, the decoration offers to
    // their shop; a legendary offer or a ticket is not kept (the day's events make them again).
    marketplace->listedAds = {};
    decorations->marketplaceDecorations = {};
    for (const auto& listing : slot.marketplaceListings) {
        if (!listing) continue;
        UseCatalogueRecords(*listing);
        if (listing->IsCardAd() || listing->IsBoosterAd()) marketplace->listedAds.push_back(listing);
        else if (listing->IsDecorationAd()) decorations->marketplaceDecorations.push_back(listing);
    }

    // 11. Legendary cards.
    legendaries->legendaryCards = slot.legendaryCards;
    legendaries->UpdateLegendariesInShop();
    legendaries->legendariesUsedToCompleteCgi = slot.legendariesUsedToCompleteIsland;
    cgiLegendaries->legendariesBroughtToCgi = slot.legendariesBroughtToIsland;

    // 12. Trends, ban list, characters, decorations and the flags.
    trends->currentTrends.clear();
    for (const auto& trend : slot.currentTrends)
        if (trend) trends->currentTrends.push_back(*trend);
    BanlistUtility::LoadBanlist(slot.currentBanlist);
    Get<NPCUtility>()->LoadSavedNpcs(slot.savedNpcs);
    decorations->LoadOwnedDecorations(slot.ownedDecorations);
    decorations->SetDecorationsUnlocked(slot.decorationsUnlocked);
    board->SetRequestsUnlocked(slot.requestsUnlocked);
    bargainBin->SetBargainBinUnlocked(slot.bargainBinUnlocked);
    bird->birdInStore = slot.birdInStore;
    rushHours->nextDayForRushHour = slot.nextDayForRushHour;
    board->generouslyFilledRequest = slot.generouslyFilledRequest;
    legendaries->tradesCompleted = slot.nTradesCompleted;
    tips->nTipsSeen = slot.NTipsSeen;
    priceChanges->SetNSeenEvents(slot.nNewsEventsSeen);
    zeridoda->humanZeridodaActive = slot.zeridodaServingOnWeekends;
    cgiLegendaries->showLegendarySelectorScreen = slot.cgiTutorialSeen;
    tags->ToggleTagsUnlocked(slot.tagsUnlocked);
    binder->SetBinderUnlocked(slot.binderUnlocked);
    binder->allCardsCollected = slot.allCardsCollected;
    ownedCardsUi->SetCollectionUnlocked(slot.collectionUnlocked);
    calendar->SetCalendarUnlocked(slot.calendarUnlocked);
    trends->trendingUnlocked = slot.trendingUnlocked;
    trends->trendingEventOccurred = slot.trendingEventOccurred;
    news->SetTwitterUnlocked(slot.twitterUnlocked);
    news->twitterTournamentEventsUnlocked = slot.twitterTournamentEventsUnlocked;
    setReleases->setReleasesUnlocked = slot.setReleasesUnlocked;
    magazine->SetMagazineUnlocked(slot.magazineUnlocked);
    magazine->SetShowMagazineStack(slot.showMagazineStack);
    drafts->boosterDraftUnlocked = slot.boosterDraftUnlocked;
    drafts->boosterDraftOccurred = slot.boosterDraftOccurred;
    clearance->clearanceSaleUnlocked = slot.clearanceSaleUnlocked;
    tournaments->tournamentsUnlocked = slot.tournamentsUnlocked;

    // 13-14. Bookings and counters.
    tournaments->upcomingTournament = slot.upcomingTournament;
    drafts->upcomingBoosterDraftTurn = slot.upcomingBoosterDraftTurn;
    drafts->SetUpcomingBoosterDraftSet(slot.upcomingBoosterDraftSet);
    drafts->lastBoosterDraftSetId = slot.lastBoosterDraftSetId;
    clearance->upcomingClearanceSaleTurn = slot.upcomingClearanceSaleTurn;
    clearance->nCardsSoldAtUpcomingClearanceSale = slot.upcomingClearanceSaleNCards;
    beach->beachSceneCount = slot.beachSceneCount;
    beach->daysSinceBeachScene = slot.daysSinceBeachScene;
    ranking->turnRanks = slot.turnRanks;

    // 15. Prices and news.
    CardPriceManager::cardPrices = slot.cardPrices;
    CardPriceManager::cardPriceEvents = slot.cardPriceEvents;
    setReleases->nextSetReleaseIndex = slot.nextSetReleaseIndex;
    priceChanges->LoadCardPriceChanges(slot.cardPriceChanges);

    // 16. The harder mode: a slot saved with it keeps its tax and streaks; a slot switched to it
    // since starts it now.
    if (slot.vuriVaZuzezEnabled) {
        Get<TaxManager>()->LoadTaxPeriod(slot.currentTaxPeriod);
        ranking->currentPassingRankStreak = slot.currentPassingRankStreak;
        ranking->longestPassingRankStreak = slot.longestPassingRankStreak;
    } else if (SceneCommunicatorUtility::vuriVaZuzezEnabled) {
        Get<VuriVaZuzezManager>()->StartVuriVaZuzezForTheFirstTime();
    }

    // 17-18. Tags, stands, the weekly goal and its visitor's weekday.
    // A saved tag stands for the shop's kind of its id (the file's check has refused ids without one).
    for (const auto& tag : slot.ownedTags)
        if (const auto kind = tag ? tags->GetTagDefinition(tag->Id()) : nullptr) tags->ModifyOwnedTags(kind, true);
    std::vector<std::shared_ptr<SaveUtility::SavedCardStand>> standsToLoad;
    for (const auto& stand : slot.cardsOnStands) {
        if (stand && stand->card && !InCatalogue(*stand->card)) kept.stands.push_back(stand);
        else standsToLoad.push_back(stand);
    }
    stands->LoadSavedCardStands(standsToLoad);
    goals->LoadWeeklyGoal(slot.currentWeeklyGoal);
    goals->devevoDayIndex = slot.devevoDayIndex;
    auto& days = Get<WeekManager>()->days;
    for (std::size_t i = 0; i < days.size(); ++i)
        days[i].devevoVisitDay = static_cast<std::int32_t>(i) == slot.devevoDayIndex;

    // 19. The magazine again, now that the day is known.
    magazine->StartNewTurn(currentTurn);
}

void GameTurnManager::StartNewGame() {
    currentTurn = 1;
    copiesOfUnknownCards = {};
    // The list is process-wide: a new game must not start with, and later save, another slot's bans.
    BanlistUtility::LoadBanlist({});
    Get<InventoryManager>()->StartNewGame();
    Get<ReputationManager>()->SetStartingReputation();
    Get<TagManager>()->AddStartingTags();
    Get<TrashManager>()->StartGame();
    Get<SetReleaseManagers>()->setOrder = CatalogueSetIds();
    if (SceneCommunicatorUtility::vuriVaZuzezEnabled) Get<VuriVaZuzezManager>()->StartVuriVaZuzezForTheFirstTime();
    // A developer meets the weekly visitor on the first day.
    if (MwUtilities::EnvironmentUtility::IsDebug()) Get<WeekManager>()->ForceDevevoToday();
}
