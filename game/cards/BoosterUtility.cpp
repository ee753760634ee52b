#include "game/cards/BoosterUtility.h"

#include <algorithm>
#include <vector>

#include "game/cards/CardLibraryManager.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/ShopDay.h"
#include "game/market/CardPriceManager.h"

using Types::CardRarity;

namespace {
using Pool = std::vector<std::shared_ptr<Types::Card>>;

std::int32_t CountOf(const Types::Booster& b, CardRarity r) {
    return static_cast<std::int32_t>(
        std::count_if(b.cards.begin(), b.cards.end(), [r](const auto& c) { return c->card->rarity == r; }));
}

void AddCopy(Types::Booster& booster, const std::shared_ptr<Types::Card>& card) {
    const bool shiny = CardLibraryManager::IsNewCardShiny();
    const auto price = CardPriceManager::GetCardPrice(card->id, Types::CardCondition::Mint, shiny);
    const auto day = ShopDay::Current().currentTurn;
    booster.cards.push_back(
        CardLibraryManager::GeneratePhysicalCard(card, Types::CardCondition::Mint, price, true, shiny, day));
}

// A failure while making one copy loses that card for this pack; the draw goes on.
void AddCopyGuarded(Types::Booster& booster, const std::shared_ptr<Types::Card>& card) {
    try {
        AddCopy(booster, card);
    } catch (...) {
    }
}
}  // namespace

std::shared_ptr<Types::Booster> BoosterUtility::CreateBooster(const std::shared_ptr<Types::Set>& set) {
    auto booster = std::make_shared<Types::Booster>();
    booster->set = set;
    Pool commons = CardLibraryManager::GetCardsFromSetByRarity(CardRarity::Common, set->id);
    Pool uncommons = CardLibraryManager::GetCardsFromSetByRarity(CardRarity::Uncommon, set->id);
    Pool rares = CardLibraryManager::GetCardsFromSetByRarity(CardRarity::Rare, set->id);

    for (int i = 0; i < minCommonsInBooster; ++i) AddCopy(*booster, RandomUtility::PopRandomElementFromList(commons));
    for (int i = 0; i < minUncommonsInBooster; ++i) AddCopy(*booster, RandomUtility::PopRandomElementFromList(uncommons));
    for (int i = 0; i < minRaresInBooster; ++i) AddCopy(*booster, RandomUtility::PopRandomElementFromList(rares));

    while (static_cast<std::int32_t>(booster->cards.size()) < nCardsInBooster) {
        const float roll = RandomUtility::Range(0.0f, 100.0f);
        Pool* pool = nullptr;
        if (roll < chanceOfCommon && !commons.empty()) pool = &commons;
        else if (roll < chanceOfUncommon && !uncommons.empty()) pool = &uncommons;
        else if (roll < chanceOfRare && !rares.empty()) pool = &rares;

        std::shared_ptr<Types::Card> card;
        if (pool) {
            card = RandomUtility::PopRandomElementFromList(*pool);
            const bool overCap =
                (card->rarity == CardRarity::Uncommon && CountOf(*booster, CardRarity::Uncommon) >= maxUncommonsInBooster) ||
                (card->rarity == CardRarity::Rare && CountOf(*booster, CardRarity::Rare) >= maxRaresInBooster);
            if (overCap) card.reset();
        }
        if (!card) {
            // A set without enough Commons cannot fill a pack; stop rather than draw forever.
            if (commons.empty()) throw std::out_of_range("the set " + set->name + " has too few Common cards for a pack");
            card = RandomUtility::PopRandomElementFromList(commons);
        }
        AddCopyGuarded(*booster, card);
    }
    return booster;
}
