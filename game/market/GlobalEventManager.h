#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/Types.h"

// Turns a news template into a concrete market news event: what it is about, the day it takes
// effect, a price factor for every affected card, and its texts.
class GlobalEventManager {
public:
    using EventRef = std::shared_ptr<Types::GlobalEvent>;
    using TemplateRef = std::shared_ptr<Types::GlobalEventTemplate>;
    using Changes = std::vector<std::shared_ptr<Types::EventPriceChange>>;
    using CardList = std::vector<std::shared_ptr<Types::Card>>;

    static inline std::int32_t turnsAfterFirstToChangePrice = 0;
    static inline std::int32_t turnsUntilTrending = 1;
    static inline std::int32_t turnsUntilProTournament = 2;
    static inline std::int32_t minTurnsForNegativeEvent = 1;
    static inline std::int32_t maxTurnsForNegativeEvent = 2;
    static inline std::int32_t minTurnsForPositiveEvent = 2;
    static inline std::int32_t maxTurnsForPositiveEvent = 3;

    // A new event, not yet added anywhere. The day offset avoids the days of the ongoing events
    // where 100 redraws allow.
    static EventRef GenerateGlobalEventFromTemplate(const Types::GlobalEventTemplate& eventTemplate, std::int32_t currentTurn,
                                                    std::int32_t templateIndex, const std::vector<EventRef>& ongoingEvents);
    static void SolidifyVariablesAndTextForEvent(const Types::GlobalEventTemplate& eventTemplate, Types::GlobalEvent& event);
    static void GeneratePriceChangesForEvent(const Types::GlobalEventTemplate& eventTemplate, Types::GlobalEvent& event,
                                             std::int32_t turnsUntilChangeStart);

    // Changes for every catalogue card (released or not) matching one selector.
    static Changes GeneratePriceChanges(std::int32_t turnsUntilChangeStart, float minPriceChange, float maxPriceChange,
                                        const Types::CardAbility& ability);
    static Changes GeneratePriceChanges(std::int32_t turnsUntilChangeStart, float minPriceChange, float maxPriceChange,
                                        Types::CardRarity rarity);
    static Changes GeneratePriceChanges(std::int32_t turnsUntilChangeStart, float minPriceChange, float maxPriceChange,
                                        Types::CardColour colour);
    static Changes GeneratePriceChanges(std::int32_t turnsUntilChangeStart, float minPriceChange, float maxPriceChange,
                                        const std::shared_ptr<Types::Card>& card);
    static Changes GeneratePriceChanges(std::int32_t turnsUntilChangeStart, float minPriceChange, float maxPriceChange,
                                        const Types::Set& set);
    // A factor drawn between the bounds per card, split over turnsAfterFirstToChangePrice extra days.
    static Changes GeneratePriceChangesForCards(std::int32_t turnsUntilChangeStart, float minPriceChange,
                                                float maxPriceChange, const CardList& cards);
    static Changes GeneratePriceChangesForCards(std::int32_t turnsUntilChangeStart, float minPriceChange,
                                                float maxPriceChange, const std::vector<std::shared_ptr<Types::Set>>& sets);

    // The feed, history and calendar texts in the current language. The template is the news
    // schedule's entry at the event's templateIndex.
    static void SetEventTexts(Types::GlobalEvent& event);

private:
    static void GenerateProTournament(const Types::GlobalEventTemplate& eventTemplate, Types::GlobalEvent& event);
    static CardList SelectSpecificCards(const Types::GlobalEventTemplate& eventTemplate);
};
