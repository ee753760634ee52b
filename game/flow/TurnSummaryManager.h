#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Decimal.h"
#include "engine/math/Vector3.h"
#include "game/core/DaySummary.h"
#include "game/core/types/CardTypes.h"
#include "game/core/types/SavedStateTypes.h"

class BasicTranslation;
class ClockAnimator;
class GameTurnManager;
class UIElementAnimate;
class WeekManager;
namespace engine {
class GameObject;
class Image;
class ParticleSystem;
class Sprite;
class Text;
}  // namespace engine

// The end of the day. Entering the evening's UI state shows the shop's exterior at dusk; the
// day's summary steps follow one after another (owned cards whose price changed today, the
// weekly goal, a tip, the daily rank); Next starts the night: at most one night event, chosen by
// priority, behind a fade to black, or else tomorrow's weekday, its traffic and the reputation
// card while the next day is started, saved and planned. A night event that stays in the shop
// calls back when it is over, which finishes the night the same way.
// What the subsystems report and call of it is its base DaySummary, in game/core.
class TurnSummaryManager : public engine::Component, public DaySummary {
public:
    enum class StartOfTurnState : std::int32_t { DynamicStats = 0, StartNextTurn = 1 };
    enum class TurnSummaryType : std::int32_t { CardPriceChanges = 0, WeeklyGoal = 1, DailyTip = 2, DailyRank = 3 };
    enum class PostDayState : std::int32_t {
        NextTurn = 0,
        SetRelease = 1,
        Tournament = 2,
        BoosterDraft = 3,
        ClearanceSale = 4,
        ScheduledCutscene = 5,
        BeachScene = 6,
        GoToCgi = 7,
    };

    // What tonight holds, as each night event's own test answers it for today.
    struct TonightsEvents {
        bool Has(PostDayState event) const;

        bool setRelease = false;
        bool islandTrip = false;
        bool tournament = false;
        bool boosterDraft = false;
        bool clearanceSale = false;
        bool scheduledCutscene = false;
        std::optional<SavedRecords::BeachSceneType> beachScene;
    };
    // The night event that wins: set release, island trip, tournament, booster draft, clearance
    // night, scheduled cutscene, beach scene, in that order; NextTurn when there is none.
    static PostDayState FirstNightEvent(const TonightsEvents& tonight);
    // The same, asking each night event in that order only until one is due.
    static PostDayState FirstNightEventWhere(const std::function<bool(PostDayState)>& due);

    StartOfTurnState state = StartOfTurnState::DynamicStats;
    TurnSummaryType lastSummaryStep = TurnSummaryType::CardPriceChanges;
    PostDayState postDayState = PostDayState::NextTurn;
    bool nightEventOccurred = false;
    bool firstInstance = true;
    std::string laterThatNightMessage = "Later that night...";
    std::int32_t cardsCollected = 0;
    std::int32_t decorationsCollected = 0;
    std::int32_t reputationGained = 0;
    engine::Decimal moneyGained;
    // Whether the night's save was written; the morning's notice says which.
    bool nightSaveWritten = false;

    // Scene data.
    engine::Ref<engine::GameObject> shopExterior;
    engine::Ref<BasicTranslation> shopExteriorTranslation;
    engine::Ref<BasicTranslation> skyTranslation;
    std::vector<engine::Ref<UIElementAnimate>> nightAnimations;
    engine::Ref<engine::ParticleSystem> fireflies;
    engine::Ref<engine::GameObject> rainParent;
    // The summary panel, scaled to nothing while the night runs.
    engine::Ref<engine::GameObject> summaryPanel;
    engine::Ref<engine::GameObject> priceChangesObject;
    engine::Ref<engine::GameObject> weeklyGoalObject;
    engine::Ref<engine::GameObject> tipObject;
    engine::Ref<engine::GameObject> dailyRankObject;
    engine::Ref<engine::GameObject> nextButton;
    engine::Ref<engine::GameObject> weeklyGoalDecorationSelector;
    // The day's results: money made, cards collected, reputation gained.
    engine::Ref<engine::Text> dayResultsText;
    engine::Ref<engine::GameObject> reputationCardParent;
    engine::Ref<engine::GameObject> reputationCardFlipParent;
    engine::Ref<engine::GameObject> reputationCardFirstSide;
    engine::Ref<engine::GameObject> reputationCardSecondSide;
    engine::Ref<engine::Text> reputationCardFirstText;
    engine::Ref<engine::Text> reputationCardSecondText;
    std::vector<engine::Ref<engine::Image>> reputationPersonImages;
    std::shared_ptr<engine::Sprite> fullPersonIcon;
    std::shared_ptr<engine::Sprite> emptyPersonIcon;

    void Awake() override;
    // The evening begins (the UI enters the shop-exterior state).
    void OnEnable() override;
    void OnDisable() override;

    bool NextSummaryState(bool forceTurnEnd) override;
    void ShowNextSummaryType() override;
    PostDayState DeterminePostDayState();
    void SetPostDayMessage();
    void AddRoomTransitionCallback();
    void SetLaterThatNightMessage();
    void ClearEndOfDayMessage();
    void DisableUiElements();
    void ShopExteriorAnimateStart();
    void StartNewTurnHalfwayEvent();
    void ResetRoomAfterNightEvent() override;
    void StartOfDayEvents();
    void StartSetReleaseHalfway();
    void StartTournamentHalfway();
    void StartBoosterDraftHalfway();
    void ReputationCardHalfwayRotation();
    void AddCardCollected() { ++cardsCollected; }
    // The inventory's report of a card collected today.
    void AddCardCollected(const std::shared_ptr<Types::PhysicalCard>& card) override {
        (void)card;
        AddCardCollected();
    }
    void AddDecorationGained() override { ++decorationsCollected; }
    void AddReputationGained(std::int32_t amount) override { reputationGained += amount; }
    void AddMoneyGained(const engine::Decimal& amount) override { moneyGained = moneyGained + amount; }

protected:
    // One night event's own test for the day (tests give their own answers); a beach scene
    // answers with its kind.
    virtual bool NightEventDue(PostDayState event, std::int32_t day);
    virtual std::optional<SavedRecords::BeachSceneType> BeachSceneDue();

private:
    void StartNextDay();
    void RenderDayResults();
    void SetSummaryPanelShown(bool shown);
    bool PlayerOwnsACardWhosePriceChangedToday() const;

    engine::Ref<ClockAnimator> clockAnimator;
    engine::Ref<GameTurnManager> gameTurnManager;
    engine::Ref<WeekManager> weekManager;
    engine::Vector3 summaryPanelScale = engine::Vector3::one();
};
