#pragma once
#include <memory>
#include <string>

#include "game/core/SaveUtility.h"
#include "game/core/Types.h"

namespace testsupport {

// A save slot with every field away from its default, records shared between fields as the
// game shares them, and `scale` setting the length of the long lists (owned cards, listings,
// price history, prices).
inline std::shared_ptr<SaveUtility::SaveData> FullSaveSlot(int slotIndex, int scale = 3) {
    using engine::Decimal;
    using namespace Types;
    auto s = std::make_shared<SaveUtility::SaveData>();
    s->saveSlotIndex = slotIndex;
    s->tagsUnlocked = s->binderUnlocked = s->twitterUnlocked = s->twitterTournamentEventsUnlocked = true;
    s->setReleasesUnlocked = s->boosterDraftUnlocked = s->clearanceSaleUnlocked = s->calendarUnlocked = true;
    s->tournamentsUnlocked = s->trendingUnlocked = s->collectionUnlocked = s->decorationsUnlocked = true;
    s->requestsUnlocked = s->magazineUnlocked = s->allCardsCollected = s->bargainBinUnlocked = true;
    s->showMagazineStack = s->boosterDraftOccurred = s->trendingEventOccurred = true;
    s->gameTurn = 42;
    s->balance = 1234.55f;
    s->reputation = 318;
    s->reputationBracket = "Local favourite";

    auto ability = std::make_shared<CardAbility>();
    ability->id = 2;
    ability->name = "Reflect";
    ability->counteredById = 3;
    ability->counterableId = 1;
    auto card = std::make_shared<Card>();
    card->id = 17;
    card->name = "Harbour Drake";
    card->power = 6;
    card->description = "Flies low.";
    card->rarity = CardRarity::Rare;
    card->colour = CardColour::Blue;
    card->ability = ability;
    card->artSize = 1.25f;
    card->artXPosition = -0.5f;
    card->artYPosition = 0.75f;
    card->artistName = "TEMP";
    auto set = std::make_shared<Set>();
    set->id = 1;
    set->name = "*Tides";
    set->cards = {17, 18, 19};
    set->released = true;
    set->setBoosterColour = "#3366CC";

    for (int i = 0; i < scale; ++i) {
        auto saved = std::make_shared<SaveUtility::SavedPhysicalCard>();
        saved->cardId = 17 + i % 3;
        saved->serialNumber = "serial-" + std::to_string(slotIndex) + "-" + std::to_string(i);
        saved->shiny = i % 2 == 0;
        saved->mintCondition = i % 3 == 0;
        saved->purchasedAt = 0.25f * static_cast<float>(i + 1);
        saved->turnPurchased = i;
        saved->fromBooster = i % 2 == 1;
        saved->displayIndex = i < 4 ? i : -1;
        s->ownedCards.push_back(saved);
    }
    s->binderCards = {s->ownedCards.back()};
    s->favouriteCards = {s->ownedCards.front()};

    for (int i = 0; i < scale; ++i) {
        auto listing = std::make_shared<MarketplaceListing>();
        listing->id = "listing-" + std::to_string(i);
        auto copy = std::make_shared<PhysicalCard>();
        copy->card = card;  // the same catalogue card behind every offer
        copy->serialNumber = "offer-" + std::to_string(i);
        copy->condition = CardCondition::Mint;
        copy->purchasedAt = Decimal::Parse("3.40");
        copy->turnPurchased = 40;
        copy->shiny = true;
        listing->card = copy;
        listing->shopId = i % 4;
        listing->price = Decimal::Parse("3.40");
        listing->marketPrice = Decimal::Parse("3.35");
        listing->turnCreated = 41;
        listing->turnsUntilExpiry = 2;
        listing->seen = i % 2 == 0;
        s->marketplaceListings.push_back(listing);
    }
    auto boosterListing = std::make_shared<MarketplaceListing>();
    boosterListing->id = "booster-offer";
    boosterListing->booster = std::make_shared<Booster>();
    boosterListing->booster->set = set;
    boosterListing->booster->cards = {s->marketplaceListings.front()->card};
    boosterListing->decoration->id = 5;
    boosterListing->decoration->name = "Lamp";
    boosterListing->airlineTicket = true;
    boosterListing->discount = true;
    boosterListing->legendaryCard = true;
    boosterListing->legendaryCardUnlockCondition = LegendaryCardUnlock::MakeLotsOfMoney;
    s->marketplaceListings.push_back(boosterListing);

    auto request = std::make_shared<AttributeBounty>();
    request->bountyId = 9;
    request->minPower = 3;
    request->maxPower = 8;
    request->rarities = {CardRarity::Uncommon};
    request->conditions = {CardCondition::Mint};
    request->abilityIds = {2};
    request->colours = {CardColour::Blue};
    request->shiny = true;
    request->set = set;
    request->timeLimit = 4;
    request->reward = Decimal::Parse("12.50");
    s->requests = {request};

    auto parcel = std::make_shared<MailItem>();
    parcel->contents = {boosterListing};
    parcel->maxTurnsToArrive = 3;
    parcel->turnsToArrive = 1;
    parcel->handwrittenLetterId = 2;
    parcel->fromCgi = true;
    s->incomingMail = {parcel};
    auto letter = std::make_shared<MailItem>();
    s->recievedMail = {letter};

    for (int i = 0; i < scale * 4; ++i) s->cardPrices[std::to_string(i)] = Decimal::FromScaled(105 + i, 2);
    s->releasedSetIds = {0, 1};
    s->upcomingTournament = std::make_shared<Tournament>();
    s->upcomingTournament->turnNumber = 45;
    s->upcomingTournament->legalSets = {set};
    s->upcomingBoosterDraftTurn = 47;
    s->upcomingBoosterDraftSet = set;
    s->lastBoosterDraftSetId = 0;
    s->upcomingClearanceSaleTurn = 50;
    s->upcomingClearanceSaleNCards = 12;
    s->nextSetReleaseIndex = 2;

    auto goal = std::make_shared<SavedRecords::WeeklyGoalDto>();
    goal->type = SavedRecords::GoalType::SellCardForX;
    goal->goalAmount = Decimal::Parse("25.00");
    goal->goalProgress = Decimal::Parse("7.5");
    goal->turnLimit = 49;
    goal->title = "Big sale";
    goal->description = "Sell one card for 25";
    goal->decorationName = "Lamp";
    goal->decorationId = 5;
    goal->boosterReward = boosterListing->booster;
    goal->currentStreak = 2;
    s->currentWeeklyGoal = goal;

    auto change = std::make_shared<EventPriceChange>();
    change->amount = 1.2f;
    change->card = card;
    auto deck = std::make_shared<ProTournamentDeck>();
    deck->deckAbility = ability;
    deck->bookiesPick = true;
    deck->power = 31;
    auto news = std::make_shared<GlobalEventDto>();
    news->category = GlobalEventCategory::ProTournament;
    news->account = NewsAccountCategory::Zoduzud;
    news->cardRaritiesAffected = {CardRarity::Common, CardRarity::Rare};
    news->cardColoursAffected = {CardColour::Black};
    news->cardAbilitiesAffected = {ability};
    news->specificCardsAffected = {card};
    news->proTournamentDecks = {deck};
    news->setsAffected = {set};
    news->eventText = "A deck of drakes wins";
    news->shortText = "Drakes win";
    news->calendarText = "Pro tournament";
    news->eventTemplateIndex = 4;
    news->turnNumber = 43;
    news->priceChanges = {change};
    s->cardPriceChanges = std::make_shared<CardPriceChangesDto>();
    s->cardPriceChanges->ongoingEvents = {news};
    s->cardPriceChanges->pastEvents = {news};
    s->cardPriceChanges->availableEventIndices = {0, 3, 5};
    s->cardPriceChanges->eventsSinceNegativeEvent = 2;
    for (int i = 0; i < scale * 4; ++i) {
        auto e = std::make_shared<CardPriceEvent>();
        e->cardId = i % 20;
        e->eventTurn = i / 4;
        e->priceAfterEvent = Decimal::FromScaled(200 + i, 2);
        e->priceChangeAmount = Decimal::FromScaled(i - 5, 2);
        e->changeEventOrder = i;
        e->eventDescription = i % 2 ? "News" : "Trend";
        e->highlightOnGraph = i % 5 == 0;
        e->trending = i % 7 == 0;
        s->cardPriceEvents.push_back(e);
    }

    auto decoration = std::make_shared<SaveUtility::SavedDecoration>();
    decoration->id = 5;
    decoration->name = "Lamp";
    decoration->decorSpotIndex = 2;
    decoration->decorationCategory = DecorationCategory::Poster;
    decoration->inRoom = true;
    s->ownedDecorations = {decoration};
    auto tag = std::make_shared<Tag>();
    tag->name = "Half price";
    tag->discountText = "-50%";
    tag->descriptionText = "Sells fast";
    tag->priceModifier = 0.5f;
    tag->reputationAmount = 2;
    tag->effect = TagEffect::AlwaysBuy;
    tag->rarity = TagRarity::Rare;
    tag->numberOfCopiesInPack = 3;
    tag->priceOfPack = 4.5f;
    tag->startingTag = true;
    tag->SetId(7);
    s->ownedTags = {tag};
    auto stand = std::make_shared<SaveUtility::SavedCardStand>();
    stand->standIndex = 0;
    stand->card = s->ownedCards.front();
    stand->tag = tag;
    s->cardsOnStands = {stand, nullptr, nullptr};
    s->birdInStore = true;
    s->zeridodaServingOnWeekends = true;
    auto npc = std::make_shared<SaveUtility::SavedNpc>();
    npc->id = 12;
    npc->lastFlavourTextIndex = 3;
    npc->nHearts = 4;
    npc->customerType = CastRecords::CustomerType::ScheduledNpc;
    s->savedNpcs = {npc};
    auto legendary = std::make_shared<LegendaryCard>();
    legendary->name = "Phantom Mask";
    legendary->unlocked = true;
    legendary->unlockCondition = LegendaryCardUnlock::TalkToRarire;
    legendary->Localise();
    s->legendaryCards = {legendary};
    s->devevoDayIndex = 3;
    s->NTipsSeen = 11;
    s->nNewsEventsSeen = 8;
    s->nTradesCompleted = 6;
    auto trend = std::make_shared<CardTrend>();
    trend->CardId = 17;
    trend->FinalTurnForTrend = 44;
    s->currentTrends = {trend};
    s->currentBanlist = {18};
    s->nextDayForRushHour = 46;
    s->generouslyFilledRequest = true;
    s->setOrder = std::vector<std::int32_t>{1, 0};
    s->beachSceneCount = 2;
    s->daysSinceBeachScene = 5;
    auto rank = std::make_shared<SavedRecords::TurnRank>();
    rank->turnNumber = 41;
    rank->score = 0.75f;
    s->turnRanks = {rank};
    auto& island = *s->cardGameIslandSavedState;
    island.onCardGameIsland = true;
    island.playerDeck = {s->ownedCards.back()};
    auto node = std::make_shared<SaveUtility::SavedCardGameIslandNode>();
    node->nodeType = SavedRecords::IslandNodeType::Campfire;
    node->nextNodes = {2, 3};
    node->startingNode = true;
    node->id = 1;
    node->mysteryNode = true;
    node->firstBattle = true;
    island.islandNodes = {node};
    island.playerAtNodeId = 1;
    island.coins = 14;
    island.warlockTokens = 2;
    island.legendary = LegendaryCardUnlock::GenerouslyFillARequest;
    s->vuriVaZuzezEnabled = false;  // SaveGame takes it from the hand-over record
    s->currentTaxPeriod = std::make_shared<SavedRecords::TaxPeriod>();
    s->currentTaxPeriod->amount = Decimal::Parse("18.35");
    s->currentTaxPeriod->turnDue = 49;
    s->legendariesUsedToCompleteIsland = {LegendaryCardUnlock::TalkToRarire};
    s->legendariesBroughtToIsland = {LegendaryCardUnlock::TalkToRarire, LegendaryCardUnlock::MakeLotsOfMoney};
    s->charactersEncounteredOnIsland = {"Rarire", "Devevo"};
    s->cgiTutorialSeen = true;
    s->cgiFailureSeen = false;
    s->currentPassingRankStreak = 3;
    s->longestPassingRankStreak = 9;
    return s;
}

}  // namespace testsupport
