/*
 * Runs developer shortcuts on the digit keys. Start looks up the managers used often, and Update
 * passes each frame to HandleDebugInputs, which picks the plain, Shift or Alt set by the modifiers
 * held. Short actions are done in place, while longer ones have their own method and often end by
 * opening the matching screen. Managers are fetched as pointers and tested before use, so a
 * shortcut whose manager is absent does nothing.
 */
#include "devtools/DebugManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/math/Decimal.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "devtools/DebugTextManager.h"
#include "game/cards/BoosterUtility.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/LegendaryCardManager.h"
#include "game/cards/MailManager.h"
#include "game/core/AchievementUtility.h"
#include "game/core/EnvironmentUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/DialogueUI.h"
#include "game/events/DeckComparisonManager.h"
#include "game/events/GoalManager.h"
#include "game/events/TournamentManager.h"
#include "game/events/WeeklyGoalCreator.h"
#include "game/flow/GameTurnManager.h"
#include "game/flow/ScriptedEventManager.h"
#include "game/market/CardPriceManager.h"
#include "game/market/MarketplaceManager.h"
#include "game/room/DecorationManager.h"
#include "game/room/NPCUtility.h"
#include "game/room/WeatherManagers.h"
#include "game/shop/CustomerManager.h"
#include "game/shop/ReputationManager.h"
#include "game/shop/RushHourManager.h"
#include "game/shop/TagManager.h"
#include "game/ui/UIStateManager.h"

using engine::Input;
using engine::KeyCode;
using UIState = UIStateManager::UIStateType;

namespace {
template <class T>
T* Manager() {
    return ManagerUtility::FindManager<T>();
}
void OpenState(UIState state) {
    // Without a UI manager the request is dropped, and the caller's other work still stands.
    if (auto* ui = Manager<UIStateManager>()) ui->SwitchState(state);
}
}  // namespace

void DebugManager::Start() {
    mailManager = Manager<MailManager>();
    gameTurnManager = Manager<GameTurnManager>();
    customerManager = Manager<CustomerManager>();
    marketplaceManager = Manager<MarketplaceManager>();
    // A weather manager assigned beforehand is kept; the other four references are overwritten.
    if (!weatherManagers) weatherManagers = Manager<WeatherManagers>();
    // The flag is phrased as a prevention, so it is inverted: false there asks for spawning.
    if (MwUtilities::EnvironmentUtility::IsDebug())
        if (auto* customers = customerManager.Get()) customers->SpawnCustomers(!preventCustomersFromSpawning);
}

void DebugManager::Update() {
    // The test is settled when compiling, so other builds never reach the key handling, whatever
    // keysEnabled holds.
    if constexpr (engine::kDevelopmentBuild)
        if (keysEnabled) HandleDebugInputs();
}

void DebugManager::HandleDebugInputs() {
    const bool shift = Input::GetKey(KeyCode::LeftShift);
    const bool alt = Input::GetKey(KeyCode::LeftAlt);
    // Plain keys need both modifiers up, but Shift and Alt do not exclude each other. With both
    // held, pressing 1 starts the next scripted event and then resets the user stats.
    if (!shift && !alt) PlainKeys();
    if (shift) ShiftKeys();
    if (alt) AltKeys();
}

void DebugManager::PlainKeys() {
    if (Input::GetKeyDown(KeyCode::Alpha0)) {
        if (auto* menu = debugMenu.Get()) menu->SetActive(true);
        // The day is written only on the press, so the label does not follow a turn change while
        // the menu is held open.
        if (auto* text = turnNumber.Get(); text && gameTurnManager)
            text->SetText("Day " + std::to_string(gameTurnManager->CurrentTurn()));
    }
    if (Input::GetKeyUp(KeyCode::Alpha0))
        if (auto* menu = debugMenu.Get()) menu->SetActive(false);
    if (Input::GetKeyDown(KeyCode::Alpha9)) {
        engine::Cursor::SetVisible(!engine::Cursor::visible());
        // The lock is released on both presses, when hiding the cursor as well as when showing it.
        engine::Cursor::SetLockState(engine::CursorLockMode::None);
    }
    // Time runs 75 times faster while 2 is held, and its release sets the scale to 1 whatever it
    // was before the press.
    if (Input::GetKeyDown(KeyCode::Alpha2)) engine::Time::SetTimeScale(75.0f);
    if (Input::GetKeyUp(KeyCode::Alpha2)) engine::Time::SetTimeScale(1.0f);
    if (Input::GetKeyDown(KeyCode::Alpha3)) DebugMail();
    if (Input::GetKeyDown(KeyCode::Alpha4)) DebugDecoration();
    // 8.70 has no exact binary float form, so the amount is passed as text.
    if (Input::GetKeyDown(KeyCode::Alpha5))
        if (auto* inventory = Manager<InventoryManager>()) inventory->AddBalance(engine::Decimal::Parse("8.70"));
    if (Input::GetKeyDown(KeyCode::Alpha6))
        if (auto* customers = customerManager.Get()) customers->CreateNextCustomerInStore(true);
    if (Input::GetKeyDown(KeyCode::Alpha7))
        if (auto* decorations = Manager<DecorationManager>()) decorations->UnlockAllDecorations();
    if (Input::GetKeyDown(KeyCode::Alpha8))
        if (auto* comparison = Manager<DeckComparisonManager>()) {
            // The decks are made before the screen opens, and debuggingState is raised once the
            // switch has returned.
            comparison->CreateRandomDecks();
            OpenState(UIState::DeckComparisonState);
            comparison->debuggingState = true;
        }
    if (Input::GetKeyDown(KeyCode::Alpha1))
        if (auto* customers = customerManager.Get()) customers->DismissCustomers();
}

void DebugManager::ShiftKeys() {
    if (Input::GetKeyDown(KeyCode::Alpha1))
        if (auto* events = Manager<ScriptedEventManager>()) events->StartNextEvent();
    if (Input::GetKeyDown(KeyCode::Alpha2))
        if (auto* tournament = Manager<TournamentManager>()) {
            // The order is screen, setup, start: the tournament is filled with its debug data
            // before it begins in the room.
            OpenState(UIState::TournamentState);
            tournament->SetupDebugTournament();
            tournament->StartTournamentInRoom();
        }
    // Nothing happens unless a dialogue is running. The screen is told first and the runner
    // second, and the runner is finished even if no dialogue screen is found.
    if (Input::GetKeyDown(KeyCode::Alpha3))
        if (auto* runner = Manager<DialogueRunner>(); runner && runner->isDialogueRunning()) {
            if (auto* screen = Manager<DialogueUI>()) screen->DialogueComplete();
            runner->HandleDialogueComplete();
        }
    if (Input::GetKeyDown(KeyCode::Alpha4))
        if (auto* weather = weatherManagers.Get()) weather->ChangeWeatherState();
    if (Input::GetKeyDown(KeyCode::Alpha5))
        if (auto* reputation = Manager<ReputationManager>()) reputation->AddReputation(3);
    if (Input::GetKeyDown(KeyCode::Alpha6))
        if (auto* runner = Manager<DialogueRunner>())
            runner->SetCharacterPortrait(runner->currentCharacterInPrimaryPortrait, true);
    if (Input::GetKeyDown(KeyCode::Alpha7)) RenderNextPortrait();
    if (Input::GetKeyDown(KeyCode::Alpha8))
        if (auto* rush = Manager<RushHourManager>()) rush->StartRushHour();
    if (Input::GetKeyDown(KeyCode::Alpha9)) ClaimFirstLockedLegendary();
}

void DebugManager::AltKeys() {
    // This and the preferences wipe on 6 act on the key press itself, with no question asked
    // first.
    if (Input::GetKeyDown(KeyCode::Alpha1)) AchievementUtility::ResetUserStats();
    if (Input::GetKeyDown(KeyCode::Alpha2)) ReleaseEverySetAndMailBoosters();
    if (Input::GetKeyDown(KeyCode::Alpha3))
        if (auto* reputation = Manager<ReputationManager>()) reputation->SubtractReputation(3, true);
    if (Input::GetKeyDown(KeyCode::Alpha4)) ToggleUI();
    if (Input::GetKeyDown(KeyCode::Alpha5)) AchievementUtility::DebugUnlockNextAchievement();
    if (Input::GetKeyDown(KeyCode::Alpha6)) engine::PlayerPrefs::DeleteAll();
    if (Input::GetKeyDown(KeyCode::Alpha7))
        if (auto* tags = Manager<TagManager>()) tags->AddDebugTags();
}

void DebugManager::DebugMail() {
    auto* market = marketplaceManager.Get();
    auto* mail = mailManager.Get();
    if (!market || !mail) return;
    // The first six listings; the card offers among them go into one parcel.
    const std::vector<std::shared_ptr<Types::MarketplaceListing>> firstSix(
        market->listedAds.begin(), market->listedAds.begin() + std::min<std::size_t>(6, market->listedAds.size()));
    auto parcel = std::make_shared<Types::MailItem>();
    for (const auto& listing : firstSix)
        if (listing && listing->card) parcel->contents.push_back(listing);
    parcel->turnsToArrive = 1;
    parcel->maxTurnsToArrive = 1;
    mail->AddMail(parcel);
    // Only what went into the parcel is taken off the market, so an offer is not both for sale and
    // in the mail.
    for (const auto& listing : parcel->contents) market->RemoveAd(listing);
    // The parcel is given one turn to arrive, and this call moves the mail on by that one turn
    // without ending the shop's day here.
    mail->NextTurn();
    OpenState(UIState::MailState);
}

void DebugManager::DebugDecoration() {
    auto* creator = Manager<WeeklyGoalCreator>();
    auto* goals = Manager<GoalManager>();
    // Both goal managers are required, whereas the decoration manager is optional further down.
    if (!creator || !goals) return;
    const auto seasonGoals = creator->CreateSeasonGoals();
    // Only the first season goal is used. With none created, the weekly goal is left alone and the
    // completion call below still runs.
    if (!seasonGoals.empty()) goals->SetWeeklyGoal(seasonGoals.front());
    if (auto* decorations = Manager<DecorationManager>()) decorations->SeasonGoalCompleted();
}

void DebugManager::ReleaseAllSets() {
    // The flag is static, so the work is done once for all instances and is not repeated when a
    // scene brings a new one.
    if (allSetsReleased) return;
    allSetsReleased = true;
    for (const auto& set : CardLibraryManager::GlobalSetList())
        if (set && !set->released) CardLibraryManager::ReleaseSet(set->id);
}

void DebugManager::ToggleUI() {
    // Every part gets the same new value instead of its own opposite, so parts that were out of
    // step line up after one press.
    uiOn = !uiOn;
    for (const auto& part : uiObjectsToToggle)
        if (auto* o = part.Get()) o->SetActive(uiOn);
}

void DebugManager::ReleaseEverySetAndMailBoosters() {
    ReleaseAllSets();
    for (const auto& set : CardLibraryManager::GlobalSetList())
        if (set)
            for (const auto& card : CardLibraryManager::GetCardsFromSet(set->id))
                CardPriceManager::SetStartingCardPrice(card->id, false, false);
    auto* mail = mailManager.Get();
    const auto released = CardLibraryManager::GetReleasedSets();
    // Stopping on an empty list keeps the random pick below from indexing into nothing.
    if (!mail || released.empty()) return;
    for (int i = 0; i < 3; ++i) {
        auto listing = std::make_shared<Types::MarketplaceListing>();
        listing->booster = BoosterUtility::CreateBooster(
            released[static_cast<std::size_t>(RandomUtility::Range(0, static_cast<std::int32_t>(released.size())))]);
        auto parcel = std::make_shared<Types::MailItem>();
        parcel->contents.push_back(std::move(listing));
        parcel->turnsToArrive = 1;
        parcel->maxTurnsToArrive = 1;
        mail->AddMail(parcel);
    }
    // One call after the loop moves all three parcels on together; inside it, the first parcel
    // would advance three turns.
    mail->NextTurn();
    OpenState(UIState::MailState);
}

void DebugManager::ClaimFirstLockedLegendary() {
    auto* legendaries = Manager<LegendaryCardManager>();
    if (!legendaries) return;
    // This condition is passed on when the list is empty or holds no locked card.
    Types::LegendaryCardUnlock condition = Types::LegendaryCardUnlock::FillAllDecorationSlots;
    for (const auto& card : legendaries->legendaryCards)
        if (card && !card->unlocked) {
            condition = card->unlockCondition;
            break;
        }
    // The screen opens only if the setup reports success. The callback looks up the UI manager
    // when it runs, so it holds no pointer that could go stale.
    if (legendaries->SetupCardUnlockScreen(condition, [] {
            if (auto* ui = Manager<UIStateManager>()) ui->GoToRoom();
        }))
        OpenState(UIState::ClaimLegendaryState);
}

void DebugManager::RenderNextPortrait() {
    auto* runner = Manager<DialogueRunner>();
    auto* cast = Manager<NPCUtility>();
    if (!runner || !cast) return;
    std::vector<std::string> names;
    // The roster is rebuilt on each press in a fixed order: task-based, talking, then scheduled
    // characters.
    for (const auto* list : {&cast->taskBasedNpcs, &cast->talkingNpcs, &cast->scheduledNpcs})
        for (const auto& npc : *list)
            if (npc) names.push_back(npc->name);
    if (names.empty()) return;
    // The counter keeps growing and the remainder wraps it, so a roster that changes size still
    // gives a valid place. With five names, a counter of 7 picks index 2 and becomes 8. The empty
    // check above prevents a division by zero.
    const std::string& name = names[nextPortrait++ % names.size()];
    runner->SetCharacterPortrait(name, true);
    for (auto* text : engine::GameObject::FindObjectsOfType<DebugTextManager>()) text->SetText("Now rendering: " + name);
}
