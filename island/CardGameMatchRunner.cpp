#include "island/CardGameMatchRunner.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/EnumHelper.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/TimerUtility.h"
#include "island/CardBattleManager.h"
#include "island/CardGameAiManager.h"
#include "island/CardGameLegendaryAbilityiesManager.h"
#include "island/CardGameManager.h"
#include "island/CardGameTutorialManager.h"
#include "island/HeadlessCardTable.h"
#include "island/IslandInventoryManager.h"
#include "island/IslandManager.h"

namespace CardGameIsland {

namespace {

// A step on the timer list that threw is logged by the list as this warning; in a headless match
// it is a failure of the match.
constexpr const char* kFailedStep = "A delayed action failed";
// Past a step's due time by this much, so that the list sees it expired.
constexpr float kPastDue = 1e-4f;

}  // namespace

// Collects the errors logged while the match runs, and passes every line on.
struct CardGameMatchRunner::LogHook {
    explicit LogHook(std::vector<std::string>& errors) {
        previous = engine::Log::SetSink([this, &errors](const engine::LogEntry& entry) {
            const bool failedStep = entry.type == engine::LogType::Warning && entry.text.rfind(kFailedStep, 0) == 0;
            if (entry.type == engine::LogType::Error || failedStep) errors.push_back(entry.text);
            if (previous)
                previous(entry);
            else
                std::fprintf(stderr, "%s\n", entry.text.c_str());
        });
    }
    ~LogHook() { engine::Log::SetSink(std::move(previous)); }
    LogHook(const LogHook&) = delete;
    LogHook& operator=(const LogHook&) = delete;
    engine::Log::Sink previous;
};

CardGameMatchRunner::CardGameMatchRunner(Settings settings) : settings_(std::move(settings)) {
    if (CardLibraryManager::cardList.empty())
        throw std::logic_error("The card catalogue must be built before an island match is played");
    logHook_ = std::make_unique<LogHook>(errors_);
    previousMaximumDelta_ = engine::Time::maximumDeltaTime();
    engine::Time::SetMaximumDeltaTime(std::numeric_limits<float>::max());
    TimerUtility::ClearTimers();
    TimerUtility::timersToRemove.clear();
    // The one random source, seeded for this match.
    RandomUtility::forceSeed = true;
    RandomUtility::seed = settings_.seed;
    engine::Random::InitState(settings_.seed);
    RandomUtility::intialized = true;
    CardGameManager::scoreToWin = settings_.scoreToWin;

    scene_ = engine::SceneManager::CreateScene("CardGameMatch");
    scene_->EngineSetBuilding(true);
    auto* root = engine::GameObject::Create("CardGame", scene_);
    const auto add = [root](const char* name) { return engine::GameObject::CreateChild(root, name); };
    add("Registry")->AddComponent<ManagerUtility>();
    add("Timers")->AddComponent<TimerUtility>();
    game_ = &add("Rules")->AddComponent<CardGameManager>();
    battle_ = &add("Battle")->AddComponent<CardBattleManager>();
    opponentAi_ = &add("Opponent")->AddComponent<CardGameAiManager>();
    add("Tutorial")->AddComponent<CardGameTutorialManager>();
    inventory_ = &add("Inventory")->AddComponent<IslandInventoryManager>();
    // The opponent is met already: the match starts without its introduction.
    add("Island")->AddComponent<IslandManager>().charactersEncountered.push_back(settings_.opponentName);
    table_ = &add("Table")->AddComponent<HeadlessCardTable>();
    if (settings_.legendary) {
        // Each legendary's ability text is its own name here; there is no screen to show it.
        SceneCommunicatorUtility::legendaryCardForCgi = *settings_.legendary;
        legendary_ = &add("Legendary")->AddComponent<CardGameLegendaryAbilityiesManager>();
        for (const auto unlock : EnumHelper::GetListOfEnumValues<Types::LegendaryCardUnlock>()) {
            legendary_->abilityMappings.push_back({unlock, Types::EnumName(unlock), {}});
            auto card = std::make_shared<Types::LegendaryCard>();
            card->name = Types::EnumName(unlock);
            card->unlockCondition = unlock;
            legendary_->legendaryCards.push_back(card);
        }
        inventory_->warlockTokens = settings_.warlockTokens;
    }
    if (settings_.playerDecidedByAi) {
        // Outside the registry's root, so that the registry hands out the opponent's procedure.
        playerAi_ = &engine::GameObject::Create("PlayerSide", scene_)->AddComponent<CardGameAiManager>();
        playerAi_->playsPlayerSide = true;
        table_->playerAi = playerAi_;
    }
    scene_->EngineSetBuilding(false);
    engine::Runtime::Get().AwakeScene(*scene_);
    table_->clock = [this] { return Seconds(); };
    Step(0.0f);  // every Start
}

CardGameMatchRunner::~CardGameMatchRunner() {
    engine::SceneManager::UnloadScene(scene_);
    TimerUtility::ClearTimers();
    TimerUtility::timersToRemove.clear();
    engine::Time::SetMaximumDeltaTime(previousMaximumDelta_);
}

CardList CardGameMatchRunner::DeckFromIds(const std::vector<std::int32_t>& ids) {
    CardList deck;
    for (const std::int32_t id : ids)
        deck.push_back(CardLibraryManager::GeneratePhysicalCard(
            CardLibraryManager::GetCardById(id), Types::CardCondition::Mint, engine::Decimal(), false, false, 0));
    return deck;
}

CardGameLegendaryAbilityiesManager& CardGameMatchRunner::Legendary() const {
    if (!legendary_) throw std::logic_error("This match has no legendary card");
    return *legendary_;
}

double CardGameMatchRunner::Seconds() const { return elapsed_; }

void CardGameMatchRunner::Step(float delta) {
    loop_.Step(delta);
    elapsed_ += static_cast<double>(delta);
}

void CardGameMatchRunner::Begin() {
    inventory_->playerDeck = settings_.playerDeck;
    auto opponent = std::make_shared<CastRecords::NPC>();
    opponent->name = settings_.opponentName;
    game_->SetCurrentOpponent(opponent);
    game_->SetGameModifier(settings_.modifierAbility, settings_.modifierAmount, 1.5f);
    game_->StartNewCardGame();
    cardsInMatch_ = 0;
    for (bool player : {true, false}) {
        const auto& side = game_->GetState(player);
        cardsInMatch_ += side.deck.size() + side.hand.size();
    }
}

void CardGameMatchRunner::StepOnce() {
    ++steps_;
    if (!TimerUtility::timersToRemove.empty()) {
        // What expired fires now, with no time passing for the steps it schedules.
        Step(0.0f);
    } else {
        float due = std::numeric_limits<float>::max();
        for (const auto& timer : TimerUtility::timers) due = std::min(due, timer->maxTime - timer->timer);
        Step(std::max(due, 0.0f) + kPastDue);
    }
    CheckCards();
}

bool CardGameMatchRunner::RunUntil(const std::function<bool()>& until, double seconds) {
    const double deadline = Seconds() + seconds;
    while (true) {
        if (until && until()) return true;
        if (TimerUtility::timers.empty() && TimerUtility::timersToRemove.empty()) return false;
        if (TimerUtility::timersToRemove.empty()) {
            float due = std::numeric_limits<float>::max();
            for (const auto& timer : TimerUtility::timers) due = std::min(due, timer->maxTime - timer->timer);
            if (Seconds() + static_cast<double>(due) + kPastDue > deadline) return false;
        }
        StepOnce();
    }
}

void CardGameMatchRunner::RunFor(double seconds) {
    const double deadline = Seconds() + seconds;
    RunUntil(nullptr, seconds);
    const double left = deadline - Seconds();
    if (left > 0.0) Step(static_cast<float>(left));
}

// Outside a drag or a Mango pick every card of the match lies in exactly one pile of one side,
// or has been won as a trophy. The count is checked after every step; a card in two places makes
// the count one too many unless a card was lost at the same time, so the full look for a card in
// two places runs every 16th step (a card in two places stays so until a rule moves it).
void CardGameMatchRunner::CheckCards() {
    if (!settings_.checkCards || game_->GameFinished() || !errors_.empty() || cardsInMatch_ == 0) return;
    const auto piles = [this](const auto& visit) {
        for (bool player : {true, false}) {
            const auto& side = game_->GetState(player);
            for (const CardList* pile : {&side.deck, &side.hand, &side.discard, &side.creatures, &side.supports})
                visit(*pile);
        }
        visit(table_->playerTrophyCards);
        visit(table_->opponentTrophyCards);
    };
    std::size_t count = 0;
    piles([&count](const CardList& pile) { count += pile.size(); });
    const CardRef* twice = nullptr;
    if (count == cardsInMatch_ && steps_ % 16 == 0) {
        // Copies are told apart by object here: every copy of a match has a serial number of its own.
        auto& cards = scratch_;
        cards.clear();
        piles([&cards](const CardList& pile) {
            for (const auto& card : pile) cards.push_back(&card);
        });
        std::sort(cards.begin(), cards.end(), [](const CardRef* a, const CardRef* b) { return a->get() < b->get(); });
        const auto same = std::adjacent_find(cards.begin(), cards.end(),
                                             [](const CardRef* a, const CardRef* b) { return a->get() == b->get(); });
        if (same != cards.end()) twice = *same;
    }
    if (!twice && count == cardsInMatch_) return;
    char at[32];
    std::snprintf(at, sizeof at, "%.2f", Seconds());
    if (twice)
        errors_.push_back(std::string("at ") + at + " s " + HeadlessCardTable::Describe(*twice) +
                          " lies in two places");
    else
        errors_.push_back(std::string("at ") + at + " s the match holds " + std::to_string(count) + " cards, not " +
                          std::to_string(cardsInMatch_));
}

CardGameMatchRunner::Result CardGameMatchRunner::Report() const {
    Result result;
    result.finished = game_->GameFinished();
    result.playerTrophies = game_->GetState(true).trophies;
    result.opponentTrophies = game_->GetState(false).trophies;
    result.playerWon = result.finished && result.playerTrophies > result.opponentTrophies;
    result.turns = game_->CurrentTurn();
    result.seconds = Seconds();
    result.steps = steps_;
    result.log = table_->log;
    result.errors = errors_;
    return result;
}

CardGameMatchRunner::Result CardGameMatchRunner::Play() {
    Begin();
    RunUntil(nullptr, settings_.maxSeconds);
    Result result = Report();
    if (!result.finished) {
        const bool idle = TimerUtility::timers.empty() && TimerUtility::timersToRemove.empty();
        result.errors.push_back(idle ? "the match stalled with nothing left to do"
                                     : "the match did not end within " + std::to_string(settings_.maxSeconds) + " s");
    }
    return result;
}

CardGameMatchRunner::Result CardGameMatchRunner::PlayMatch(const Settings& settings) {
    CardGameMatchRunner runner(settings);
    try {
        return runner.Play();
    } catch (const std::exception& e) {
        Result result = runner.Report();
        result.errors.push_back(e.what());
        return result;
    }
}

}  // namespace CardGameIsland
