/*
 * Builds a day's timetable of events and fires them once the game clock reaches their hours.
 * CreateEventsForDay empties dayEventSchedule and refills it from what the shop, mail, phone and
 * market managers have for that day; events with a set hour go in directly, the others through
 * SlotInEventToDay, which looks for an hour clear of those already entered. Update then polls the
 * schedule during gameplay and passes due types to TriggerEvent. An entry is made from just a type
 * and an hour, so the manager that receives it must know which visit, call or script comes next.
 * Awake must run before either step.
 */
#include "game/flow/DayEventManager.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "game/cards/CardBinderManager.h"
#include "game/cards/LegendaryCardManager.h"
#include "game/cards/MailManager.h"
#include "game/core/EnvironmentUtility.h"
#include "game/events/FailStateManager.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/shop/RushHourManager.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/flow/ScriptedEventManager.h"
#include "game/events/BountyBoard.h"
#include "game/events/PhoneManager.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/GameTurnManager.h"
#include "game/core/WeekManager.h"
#include "game/market/ChangeCardPriceManager.h"
#include "game/market/MarketplaceManager.h"
#include "game/room/CustomerDialogue.h"
#include "game/room/DecorationManager.h"
#include "game/room/NPCUtility.h"
#include "game/room/RodedoveManager.h"
#include "game/room/ScriptedNpcSchedule.h"
#include "game/shop/BargainBinManager.h"
#include "game/shop/CustomerManager.h"
#include "game/ui/UIStateManager.h"

namespace {
constexpr float kFreeTime = 0.25f;          // hours kept clear either side of most events
constexpr int kMaxDraws = 100;              // draws before an event takes the last hour drawn
constexpr float kListingsBeforeStart = 0.1f;  // the new offers come just before the day starts
constexpr float kEnteringTimeSpread = 0.1f;   // an override's arrival lands this close to its time
constexpr float kIslandLossVisitHour = 11.0f;
const char* const kIslandLossCharacter = "Zeridoda Facing Right";
const char* const kIslandLossStartNode = "IslandFailStart";

// Turns a reference that is not set into a logic_error that names the missing part, so the
// accessors below can return plain references.
template <class T>
T& Required(const engine::Ref<T>& ref, const char* problem) {
    T* object = ref.Get();
    if (!object) throw std::logic_error(std::string("DayEventManager ") + problem);
    return *object;
}

// Returns the first specific event with that starting node, or null when the figure, its dialogue
// or the node is missing.
Types::DialogueEventTemplateRef SpecificEventStartingAt(const NPCUtility::NPC& npc, const std::string& node) {
    if (!npc.figureTemplate) return nullptr;
    const auto* dialogue = npc.figureTemplate->GetComponent<CustomerDialogue>();
    if (!dialogue) return nullptr;
    for (const auto& e : dialogue->specificEvents)
        if (e && e->startingNode == node) return e;
    return nullptr;
}
}  // namespace

void DayEventManager::Awake() {
    gameTurnManager = engine::Ref<GameTurnManager>(ManagerUtility::GetManager<GameTurnManager>());
    scriptedEventManager = engine::Ref<ScriptedEventManager>(ManagerUtility::GetManager<ScriptedEventManager>());
}

// Outside gameplay neither the schedule nor the frame counter moves on, so events that fall due
// wait for play to resume.
void DayEventManager::Update() {
    if (GameStateManager::gameState == GameStateManager::GameState::Gameplay) CheckEventsToTrigger();
}

GameTurnManager& DayEventManager::Turns() const {
    return Required(gameTurnManager, "has no day loop: GameTurnManager was not found at scene start");
}

ScriptedEventManager& DayEventManager::ScriptedEvents() const {
    return Required(scriptedEventManager, "has no scripted events: ScriptedEventManager was not found at scene start");
}

PhoneManager& DayEventManager::Phone() const {
    return Required(phoneManager, "needs its phone (phoneManager is not set)");
}

RodedoveManager& DayEventManager::Bird() const {
    return Required(rodedoveManager, "needs its bird (rodedoveManager is not set)");
}

// The marketplace found is kept, so later calls return at once. The look-up goes from the registry
// to the children of the screen, and to GetManager only when both have failed.
MarketplaceManager& DayEventManager::Marketplace() {
    if (MarketplaceManager* held = marketplaceManager.Get()) return *held;
    // The marketplace lives under the laptop screen, which is hidden outside its state; the
    // screen is left as it was found.
    engine::GameObject* screen = marketplaceGo.Get();
    const bool showForLookUp = screen && !screen->activeSelf();
    if (showForLookUp) screen->SetActive(true);
    MarketplaceManager* found = ManagerUtility::FindManager<MarketplaceManager>();
    if (!found && screen) found = screen->GetComponentInChildren<MarketplaceManager>();
    if (showForLookUp) screen->SetActive(false);
    if (!found) found = ManagerUtility::GetManager<MarketplaceManager>();  // the registry's failure
    marketplaceManager = engine::Ref<MarketplaceManager>(found);
    return *found;
}

// Entries are appended, not sorted by hour, so code that reads the schedule has to look at all of
// them.
void DayEventManager::AddEventToDaySchedule(float timeToTrigger, DayEventType eventType) {
    dayEventSchedule.push_back(DayEvent{eventType, timeToTrigger});
}

// Draws hours until one lies at least the free time away from every entry, or exactly on one. With
// an event at 12.0 and 0.25 free, 11.8 clashes because 12.05 is past it, while 11.75 just fits.
// Only entries already in the schedule count, so the order of the calls matters.
void DayEventManager::SlotInEventToDay(DayEventType eventType, float minTime, float maxTime,
                                       float freeTimeEitherSideOfEvent) {
    const float f = freeTimeEitherSideOfEvent;
    float t = minTime;
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        t = RandomUtility::Range(minTime, maxTime);
        bool clash = false;
        for (const DayEvent& e : dayEventSchedule) {
            // Strict both ways: an event at exactly the same hour does not clash.
            if ((t < e.timeOccurring && t + f > e.timeOccurring) || (t > e.timeOccurring && t - f < e.timeOccurring)) {
                clash = true;
                break;
            }
        }
        if (!clash) break;
    }
    // After kMaxDraws clashes the last hour is used anyway, so the event is never lost. When
    // minTime equals maxTime this simply keeps that hour.
    AddEventToDaySchedule(t, eventType);
}

// The range hangs on closing time: a shop that closes at 18 gets its bounty call between 14.5 and
// 17.5.
void DayEventManager::AddBountyToDay() {
    const float close = GameTurnManager::GetShopCloseHour();
    SlotInEventToDay(DayEventType::PhoneBounties, close - 3.5f, close - 0.5f, kFreeTime);
}

void DayEventManager::CreateEventsForDay(std::int32_t currentTurn) {
    // Events of the day before that never came due are dropped here, so this must stay ahead of
    // everything that adds to the schedule.
    dayEventSchedule.clear();
    const float shopOpen = GameTurnManager::GetShopOpenHour();
    const float shopClose = GameTurnManager::GetShopCloseHour();

    ManagerUtility::GetManager<RushHourManager>()->AddPotentialRushHour();

    RodedoveManager& bird = Bird();
    const auto birdScripts = bird.GetRodedoveDialogueForDay(currentTurn);
    bird.ToggleBirdForDay();
    for (const auto& script : birdScripts)
        if (script) AddEventToDaySchedule(script->timeToVisit, DayEventType::RodedoveDialogue);

    ManagerUtility::GetManager<CardBinderManager>()->CheckForQueenLetter();

    CustomerManager* customers = ManagerUtility::GetManager<CustomerManager>();
    customers->ResetCustomers();
    for (const auto& visit : customers->SetUpScriptedNpcs(currentTurn))
        if (visit) AddEventToDaySchedule(visit->timeVisiting, DayEventType::ScriptedNpcEntering);

    for (const auto& event : ScriptedEvents().PopulateEventsForDay(currentTurn))
        if (event) AddEventToDaySchedule(event->time, DayEventType::ScriptedEvent);

    // The bird, the scripted visitors and the scripted events are entered by now, so the customers
    // are drawn around them. The set hours entered further down, such as phone calls, are not
    // moved for customers.
    SetVisitingCustomersForDay(currentTurn, shopOpen, shopClose);

    if (SceneCommunicatorUtility::triggerIslandLossCutscene) AddIslandLossVisit();

    UpdateBounties(currentTurn);
    AddPhoneCalls(currentTurn);
    UpdateGlobalEvents();
    CreateNewListingsEvent(GameTurnManager::GetTurnStartHour() - kListingsBeforeStart);
    // The postman comes with the day's mail, and again for mail still unopened in the mailbox
    // (left there, say, when the mail view was closed early), which only his visit opens.
    const bool arriving = UpdateMail();
    if (arriving || !ManagerUtility::GetManager<MailManager>()->GetRecievedMail().empty()) AddPostmanVisit(currentTurn);
    AddWeeklyVisitor(currentTurn);

    ManagerUtility::GetManager<LegendaryCardManager>()->CheckForNewlyUnlockedLegendaries();
}

// The visit goes both into the customer manager's list, which says who comes, and into the
// schedule, which says when; one without the other would not bring him in properly. His hour is
// fixed at 11 and takes no account of nearby events. If no dialogue starts at the wanted node, he
// is entered with a null dialogue event.
void DayEventManager::AddIslandLossVisit() {
    const auto npc = ManagerUtility::GetManager<NPCUtility>()->GetNpcFromName(kIslandLossCharacter);
    if (!npc) return;  // without the character there is nobody to visit
    auto visit = std::make_shared<Types::ScriptedNpcToVisit>();
    visit->npc = npc;
    visit->behaviour = Types::CustomerBehaviour::TalkToPlayer;
    visit->dialogueEvent = SpecificEventStartingAt(*npc, kIslandLossStartNode);
    visit->timeVisiting = kIslandLossVisitHour;
    ManagerUtility::GetManager<CustomerManager>()->scriptedNpcsToVisit.push_back(visit);
    AddEventToDaySchedule(kIslandLossVisitHour, DayEventType::ScriptedNpcEntering);
}

// Buying and talking customers are joined into one list, whose size decides how many arrivals are
// planned. The list is returned in the order of set-up, buyers first.
std::vector<std::shared_ptr<Types::CustomerToVisit>> DayEventManager::SetVisitingCustomersForDay(
    std::int32_t currentTurn, float shopOpenTime, float shopCloseTime) {
    CustomerManager* customers = ManagerUtility::GetManager<CustomerManager>();
    auto visitors = customers->SetUpBuyingCustomers(currentTurn);
    const auto talking = customers->SetUpTalkingCustomers(currentTurn);
    visitors.insert(visitors.end(), talking.begin(), talking.end());
    customers->ShuffleCustomersForDay();
    SlotInVisitingCustomers(visitors, currentTurn, shopOpenTime, shopCloseTime);
    return visitors;
}

// Only the number of visitors is used here: each planned arrival adds one visit to the customer
// manager and one event to the schedule, and the two must stay paired.
void DayEventManager::SlotInVisitingCustomers(const std::vector<std::shared_ptr<Types::CustomerToVisit>>& visitors,
                                              std::int32_t currentTurn, float shopOpenTime, float shopCloseTime) {
    CustomerManager* customers = ManagerUtility::GetManager<CustomerManager>();
    const Types::BuyingCustomerDayOverride* dayOverride = nullptr;
    // The first override for the day wins; a later one with the same turn is ignored.
    for (const auto& o : customerDayOverrides) {
        if (o.turn == currentTurn) {
            dayOverride = &o;
            break;
        }
    }
    std::size_t k = 0;
    for (std::size_t i = 0; i < visitors.size(); ++i) {
        if (!dayOverride) {
            customers->AddNpcToVisit(Types::CustomerBehaviour::BuyCard, currentTurn);
            // On a normal day, opening at 9 and closing at 18 puts arrivals between 9.5 and 15.5.
            SlotInEventToDay(DayEventType::CustomerEntering, shopOpenTime + 0.5f, shopCloseTime - 2.5f, kFreeTime);
        } else if (k < dayOverride->enteringTimes.size()) {
            customers->AddNpcToVisit(Types::CustomerBehaviour::BuyCard, currentTurn);
            const float time = dayOverride->enteringTimes[k];
            SlotInEventToDay(DayEventType::CustomerEntering, time - kEnteringTimeSpread, time + kEnteringTimeSpread,
                             kFreeTime);
            ++k;
        }
    }
}

void DayEventManager::UpdateBounties(std::int32_t currentTurn) {
    (void)currentTurn;  // the board counts its own days
    const std::int32_t n = ManagerUtility::GetManager<BountyBoard>()->GetBountiesForTurn();
    for (std::int32_t i = 0; i < n; ++i) AddBountyToDay();
}

// The scheduled calls of the day, plus a rescue call while the fail state lasts. The phone
// receives the same scripts that the events are made from, as the PhoneCall event itself carries
// none. Without a schedule the list starts empty, and it is still handed over.
void DayEventManager::AddPhoneCalls(std::int32_t currentTurn) {
    std::vector<std::shared_ptr<Types::NpcScript>> calls;
    if (const ScriptedNpcSchedule* schedule = phoneCallSchedule.Get()) calls = schedule->GetScriptsForDay(currentTurn);
    FailStateManager* failState = ManagerUtility::GetManager<FailStateManager>();
    if (failState->IsInFailState())
        if (auto rescue = failState->GetFailStateEvent()) calls.push_back(std::move(rescue));
    for (const auto& call : calls)
        if (call) AddEventToDaySchedule(call->timeToVisit, DayEventType::PhoneCall);
    Phone().SetPhoneScriptsForDay(calls);
}

// Both bounds are the start hour, so all new global events land on it together; equal hours do not
// count as a clash.
void DayEventManager::UpdateGlobalEvents() {
    ChangeCardPriceManager* prices = ManagerUtility::GetManager<ChangeCardPriceManager>();
    const float hour = GameTurnManager::GetTurnStartHour();
    // The count is asked again before each one is slotted in.
    for (std::int32_t i = 0; i < prices->CheckHowManyNewEvents(); ++i)
        SlotInEventToDay(DayEventType::NewGlobalEvent, hour, hour, kFreeTime);
}

// Runs while the next day is being planned: the cart is emptied and the decorations are restocked
// now, whereas the new offers wait for the event. With the screen already active, Marketplace()
// has no need to show it for its own look-up.
void DayEventManager::CreateNewListingsEvent(float timeOfEvent) {
    // The laptop screen is shown and hidden again every night, not only when its marketplace is
    // first looked up.
    engine::GameObject* screen = marketplaceGo.Get();
    if (screen) screen->SetActive(true);
    MarketplaceManager& marketplace = Marketplace();
    if (screen) screen->SetActive(false);
    marketplace.ClearCart();
    SlotInEventToDay(DayEventType::NewMarketplaceListings, timeOfEvent, timeOfEvent, kFreeTime);
    ManagerUtility::GetManager<DecorationManager>()->RestockMarketplaceDecorations();
}

// NextTurn is called once for each schedule built, and CreateEventsForDay looks at the received
// mail only after it.
bool DayEventManager::UpdateMail() { return ManagerUtility::GetManager<MailManager>()->NextTurn().arrivingMail != 0; }

// Up to turn 7 he is never late and no random number is drawn; after that, only a draw of 0 makes
// him late.
bool DayEventManager::PostmanComesLate(std::int32_t currentTurn) {
    return currentTurn > 7 && RandomUtility::Range(0, 10) < 1;
}

// The set-up visit gives the hour around which he is slotted in: for 10 that is 9 to 11.5, or 12
// to 14 when he is late. Without a visit nothing is scheduled.
void DayEventManager::AddPostmanVisit(std::int32_t currentTurn) {
    const auto visit = ManagerUtility::GetManager<CustomerManager>()->SetUpRarire();
    if (!visit) return;
    const float v = visit->timeVisiting;
    if (PostmanComesLate(currentTurn))
        SlotInEventToDay(DayEventType::ScriptedNpcEntering, v + 2.0f, v + 4.0f, kFreeTime);
    else
        SlotInEventToDay(DayEventType::ScriptedNpcEntering, v - 1.0f, v + 1.5f, kFreeTime);
}

// At most one visit is slotted in per day. The bin comes first: once the turn is past
// minTurnForBargainBin and the bin is still locked, he comes for that, whether or not his weekly
// day has arrived.
void DayEventManager::AddWeeklyVisitor(std::int32_t currentTurn) {
    WeekManager* week = ManagerUtility::GetManager<WeekManager>();
    CustomerManager* customers = ManagerUtility::GetManager<CustomerManager>();
    const bool visitingToday = week->CheckIfDevevoVisiting(currentTurn);
    auto slotIn = [this](const std::shared_ptr<Types::ScriptedNpcToVisit>& visit) {
        if (visit)
            SlotInEventToDay(DayEventType::ScriptedNpcEntering, visit->timeVisiting, visit->timeVisiting + 1.0f,
                             kFreeTime);
    };
    const BargainBinManager* bin = ManagerUtility::GetManager<BargainBinManager>();
    if (bin->minTurnForBargainBin < currentTurn && !bin->bargainBinUnlocked) {
        slotIn(customers->SetUpDevevo(true));
        // He comes for the bin today, so his weekly visit moves to tomorrow.
        if (visitingToday) week->SetDevevoVisitTurn(currentTurn + 1);
    } else if (visitingToday) {
        slotIn(customers->SetUpDevevo(false));
    }
}

// Looks at the schedule on one call in every framesToCheckEvent + 1: with a value of 10, calls 1
// to 10 only count and the 11th checks. In the evening nothing fires and the entries stay where
// they are.
void DayEventManager::CheckEventsToTrigger() {
    ++framesSinceLastEventCheck;
    if (framesSinceLastEventCheck <= framesToCheckEvent) return;
    framesSinceLastEventCheck = 0;

    GameTurnManager& turns = Turns();
    if (turns.GetTurnState() == GameTurnManager::TurnState::Evening) return;
    const float now = turns.GetCurrentTime();

    std::vector<std::size_t> due;
    // Anything at or before the current time is due, so an event set just before the day starts,
    // like the new listings, fires at the first check. Several events due together fire in the
    // reverse of the order they were added.
    for (std::size_t i = 0; i < dayEventSchedule.size(); ++i)
        if (dayEventSchedule[i].timeOccurring <= now) due.push_back(i);

    // Last to first, so removing one leaves the earlier indices in place; handlers only append.
    for (auto it = due.rbegin(); it != due.rend(); ++it) {
        // The type is copied out first because a handler that appends may make the vector move its
        // entries. The index still fits afterwards, as new entries go to the end.
        const DayEventType type = dayEventSchedule.at(*it).type;
        TriggerEvent(type);
        dayEventSchedule.erase(dayEventSchedule.begin() + static_cast<std::ptrdiff_t>(*it));
    }
}

// Each case returns once its manager has been told, so the throw at the end is reached only by a
// type that has no case. A new DayEventType therefore needs its own case here before it is
// scheduled.
void DayEventManager::TriggerEvent(DayEventType type) {
    using State = UIStateManager::UIStateType;
    switch (type) {
        case DayEventType::Mail:
            ManagerUtility::GetManager<MailManager>()->TriggerMailEvent(true);
            return;
        case DayEventType::PhoneBounties:
            Phone().SetBountyNotification();
            return;
        case DayEventType::NewGlobalEvent:
            ManagerUtility::GetManager<ChangeCardPriceManager>()->CreateNewGlobalEvent(Turns().currentTurn);
            ManagerUtility::GetManager<UIStateManager>()->ToggleNotificationForState(State::RadioState, true);
            return;
        case DayEventType::NewMarketplaceListings: {
            UIStateManager* ui = ManagerUtility::GetManager<UIStateManager>();
            ui->ToggleNotificationForState(State::LaptopState, true);
            MarketplaceManager& marketplace = Marketplace();
            // The offers are generated first, then released, then checked for their prices; the
            // laptop is reopened only after all three, so it cannot show a half-finished list.
            marketplace.GenerateNewListings();
            marketplace.ReleaseListingsForDay();
            marketplace.CheckForListingPriceConsistency();
            if (ui->GetCurrentState() == State::LaptopState) {
                // Reopen the laptop so it shows the new offers.
                ui->SwitchState(State::RoomState);
                ui->SwitchState(State::LaptopState);
            }
            return;
        }
        case DayEventType::CustomerEntering:
            ManagerUtility::GetManager<CustomerManager>()->CreateNextCustomerInStore(false);
            return;
        case DayEventType::ScriptedNpcEntering:
            ManagerUtility::GetManager<CustomerManager>()->CreateNextScriptedNpcInStore();
            return;
        case DayEventType::RodedoveDialogue:
            Bird().QueueNextDialogue();
            return;
        case DayEventType::ScriptedEvent:
            ScriptedEvents().StartNextEvent();
            return;
        case DayEventType::PhoneCall:
            Phone().SetPhoneCallNotification();
            return;
        case DayEventType::PotentialRushHour:
            ManagerUtility::GetManager<RushHourManager>()->CheckIfRushHourStarting();
            return;
        default:
            break;
    }
    throw std::runtime_error("unhandled event type encountered");
}

// Uses the first override for the turn. The speed is set on every call, also when nothing matches,
// so that a special day's multiplier does not carry over into the next day.
void DayEventManager::CheckDaySpeedOverride(std::int32_t currentTurn) {
    float speed = 1.0f;
    // The Debug flavour runs every day at the plain speed.
    if (!MwUtilities::EnvironmentUtility::IsDebug()) {
        for (const auto& o : daySpeedOverrides) {
            if (o.turn == currentTurn) {
                speed = o.daySpeedMultiplier;
                break;
            }
        }
    }
    Turns().SetTodaysSpeed(speed);
}
