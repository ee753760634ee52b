#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Decimal.h"
#include "game/core/ObjectTemplate.h"
#include "game/core/Types.h"

namespace engine {
class GameObject;
}

// The shop's keeper of market news: each morning it tops the running news up to three events,
// drawn from a shuffle bag of templates; each night it applies the events that take effect,
// makes trends, changes the ban list and lets every other released card drift. It also shows
// the night's changes on the player's cards (the end-of-day price report).
class ChangeCardPriceManager : public engine::Component {
public:
    using EventRef = std::shared_ptr<Types::GlobalEvent>;
    using TemplateRef = std::shared_ptr<Types::GlobalEventTemplate>;
    using Decimal = engine::Decimal;

    // Scene data: the templates (each one's templateIndex becomes its position when the scene
    // starts) and the news accounts.
    std::vector<TemplateRef> globalEventTemplates;
    std::vector<Types::NewsAccount> accountMapping;
    // The shuffle bag: templates not drawn yet in this round.
    std::vector<TemplateRef> availableGlobalEventTemplates;
    std::vector<EventRef> ongoingEvents;
    std::vector<EventRef> pastEvents;  // oldest first
    Decimal baseCommonPrice, baseUncommonPrice, baseRarePrice;
    static inline Decimal shinyPriceModifier;
    std::int32_t nSeenEvents = 0;
    std::int32_t eventsSinceNegativeEvent = 0;
    static constexpr std::int32_t eventsPerTurn = 3;
    float minAmbientCardPriceFluctuation = 0.0f;
    float maxAmbientCardPriceFluctuation = 0.0f;

    // The report's scene data: one tile per changed copy, the rising and falling columns, a feed
    // entry per event shown and their parent.
    ObjectTemplate changedCardPrefab;
    engine::Ref<engine::GameObject> scrollingSectionPositive;
    engine::Ref<engine::GameObject> scrollingSectionNegative;
    ObjectTemplate newsEventPrefab;
    engine::Ref<engine::GameObject> newsEventParent;
    // The tiles of the last report, in the order they were made.
    std::vector<std::shared_ptr<Types::ChangedCard>> spawnedCards;

    // Reads the templates and news accounts of the scene's news file, with their pictures (a
    // picture that does not load is an error).
    void LoadNewsFromJson(const std::string& json, const std::string& source);
    // Positions, reads the balance values, and refuses (with an error) templates that ask for
    // more than the catalogue holds; a refused template is never drawn.
    void Start() override;

    std::int32_t NSeenEvents() const { return nSeenEvents; }
    // Stores the count; above 50 it completes the news achievement.
    void SetNSeenEvents(std::int32_t value);
    std::vector<EventRef>& OngoingEvents() { return ongoingEvents; }
    void SetOngoingEvents(std::vector<EventRef> events) { ongoingEvents = std::move(events); }

    // How many news events to make this morning (0 or less: none).
    std::int32_t CheckHowManyNewEvents();
    // Draws a template and adds one new ongoing event; on the first day also makes sure the
    // marketplace offers cards of the event's colour.
    void CreateNewGlobalEvent(std::int32_t currentTurn);
    // The nightly step, before the day number advances.
    void GlobalEventPriceChanges();

    // Ongoing events of every category but the two shop-tournament ones, in list order.
    std::vector<EventRef> GetPhoneEvents() const;
    std::vector<EventRef> GetOngoingEvents() const;
    std::vector<EventRef> GetSeenPhoneEventsEvents() const;
    std::vector<EventRef> GetPastPhoneEventsEvents() const;
    bool CardIsInNewsEvents(const std::shared_ptr<Types::PhysicalCard>& card) const;
    void FudgeEventsForTimeSkip();

    // The news state as the save slot keeps it, and back. Saved positions and records that do not
    // fit this game's templates or catalogue are skipped and logged.
    std::shared_ptr<Types::CardPriceChangesDto> GetCardPriceChangesForSaveFile() const;
    void LoadCardPriceChanges(const std::shared_ptr<Types::CardPriceChangesDto>& saved);

    // The end-of-day price report; a second start while one runs does nothing.
    engine::Routine RenderChangedCards();
    bool RenderingChangedCards() const { return renderingChangedCards; }
    void MoveChangedCardToRelevantScrollContainer(const Types::ChangedCard& changed);
    void SortSpawnedCards(std::vector<std::shared_ptr<Types::ChangedCard>>& cards);
    // The money a change moves one owned copy by in the report: computed from the event, not
    // read back from the price table (d is today's day number).
    Decimal ReportedPriceChange(const Types::GlobalEvent& event, const Types::EventPriceChange& change,
                                const Types::PhysicalCard& copy, std::int32_t d) const;

    void CheckIfNeedingToRepopulateGlobalEvents();
    TemplateRef SelectGlobalEventTemplate(std::int32_t currentTurn);
    // The usable templates of a list, in list order (the draw's filters).
    std::vector<TemplateRef> RemoveUnavailableEvents(std::vector<TemplateRef> templates, std::int32_t currentTurn,
                                                     bool forcePositive) const;
    void RemoveLockedEventTypes(std::vector<TemplateRef>& templates, std::int32_t currentTurn) const;
    void ModifyCardPricesForEvent(std::int32_t currentTurn, std::vector<std::shared_ptr<Types::Card>>& unchanged,
                                  const EventRef& event);
    bool TemplateRefused(const TemplateRef& t) const { return refusedTemplates.count(t.get()) != 0; }
    // Why a template cannot be made with this catalogue, or nothing.
    static std::string TemplateProblem(const Types::GlobalEventTemplate& t);

private:
    std::int32_t Today() const;
    std::int32_t PositionOf(const TemplateRef& t) const;
    void RefillBag();
    void TopUpColourOffersForFirstDay(const Types::GlobalEvent& event);
    Decimal RarityBasePrice(Types::CardRarity rarity) const;
    std::set<const Types::GlobalEventTemplate*> refusedTemplates;
    bool renderingChangedCards = false;
};
