/*
 * Runs the shop's visitors from the day's plan to the exit. Start checks the waypoint graph and
 * builds the routes that goals rely on, so it must run before anyone comes in. The planning
 * methods fill the lists of visits, and the arrival methods take them in turn, build a figure and
 * give it a first goal. UpdateCustomersInStore then drives each visitor by its routine: it walks
 * from waypoint to waypoint, and reaching the goal picks the next routine. Visitors at the
 * checkout wait until CustomerHasBeenServed sends them out and moves the queue up.
 */
#include "game/shop/CustomerManager.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/InventoryManager.h"
#include "game/core/BalanceUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/shop/RushHourManager.h"
#include "game/core/TimerUtility.h"
#include "game/events/GoalManager.h"
#include "game/core/GameStateUtility.h"
#include "game/core/ShopDay.h"
#include "game/core/WeekManager.h"
#include "game/market/CardPriceManager.h"
#include "game/room/AudioManager.h"
#include "game/room/CustomerDialogue.h"
#include "game/room/DecorationManager.h"
#include "game/room/NPCUtility.h"
#include "game/room/WorldObjectAnimate.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/shop/CustomerAnimation.h"
#include "game/shop/CustomerCollider.h"
#include "game/shop/CustomerElements.h"
#include "game/shop/CustomerFigureTemplate.h"
#include "game/shop/RankingManager.h"
#include "game/shop/ReputationManager.h"
#include "game/ui/UIStateManager.h"

namespace {
using Category = Types::WaypointCategory;
using GoalType = Types::WaypointGoalType;
using Routine = Types::CustomerRoutine;
using Behaviour = Types::CustomerBehaviour;

// Closer than this counts as arrived. The figure is not snapped to the waypoint; its next leg
// starts from where it stands.
constexpr float kArrivalDistance = 0.1f;
constexpr float kRushHourWalkFactor = 1.4f;
constexpr float kThinkingTime = 3.0f;
// Bounds the search in AddNpcToVisit, which could otherwise go on without end when every character
// the roster offers is already planned.
constexpr std::int32_t kMaxRedraws = 500;
// The roster is searched by these names. If a character is not found there, its visit is left out
// with a warning and the day goes on.
const char* const kPostmanName = "Vuradu Vavuzu";
const char* const kWeeklyVisitorName = "Devevo";
constexpr float kPostmanVisitHour = 10.0f;
// Earlier than the postman's hour, so in the sorted scripted arrivals this visitor comes before
// him.
constexpr float kWeeklyVisitorHour = 9.2f;

// Null when the character has no figure template or the template has no dialogue; RequiredDialogue
// turns that into an error for visits that cannot do without one.
CustomerDialogue* DialogueOf(const CastRecords::NPC& npc) {
    return npc.figureTemplate ? npc.figureTemplate->GetComponent<CustomerDialogue>() : nullptr;
}

CustomerDialogue& RequiredDialogue(const CastRecords::NPC& npc) {
    CustomerDialogue* dialogue = DialogueOf(npc);
    if (!dialogue) throw std::logic_error("The character '" + npc.name + "' has no figure template with a dialogue");
    return *dialogue;
}

// Buyers and talkers share one checkout and one queue, so the queue code treats both goal types
// alike.
bool GoesToCheckout(GoalType type) { return type == GoalType::TakingCardToCheckout || type == GoalType::TalkToPlayer; }

std::string VisitorName(const Types::CustomerInStore& visitor) {
    return visitor.npc ? "'" + visitor.npc->name + "'" : std::string("without a character");
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Scene start

void CustomerManager::Start() {
    rushHourManager = ManagerUtility::GetManager<RushHourManager>();
    gameTurnManager = &ShopDay::Current();
    npcUtility = ManagerUtility::GetManager<NPCUtility>();
    audioManager = ManagerUtility::GetManager<AudioManager>();
    shopOpenTime = ShopDay::GetShopOpenHour();
    shopCloseTime = ShopDay::GetShopCloseHour();
    customerWaitAtTableTime = BalanceUtility::GetFloatValue("customerWaitAtTableTime");
    // The dog's object stays active for the whole scene; ToggleDog hides and shows just its sprite
    // and shadow.
    if (CustomerElements* dog = dogAtCounter.Get()) {
        dog->gameObject()->SetActive(true);
        ToggleDog(false);
    }
    // Comes before the bell is fetched, because the graph check guarantees a DoorBell waypoint
    // with a transform.
    SetUpWaypoints();
    engine::GameObject* bell = RequiredWaypoint(Category::DoorBell)->transform->gameObject();
    auto& source = bell->AddComponent<engine::AudioSource>();
    // The bell must not ring when the scene starts; CheckIfNeedingToPlayBell plays it through this
    // source.
    source.playOnAwake = false;
    doorbellSource = &source;
}

CardsForSaleManager& CustomerManager::Stands() const {
    // The holder assigned to this manager has priority; the shared manager is used when there is
    // no holder or it lacks the component.
    if (const engine::GameObject* holder = cardsForSaleManager.Get())
        if (auto* stands = holder->GetComponent<CardsForSaleManager>()) return *stands;
    return *ManagerUtility::GetManager<CardsForSaleManager>();
}

CustomerManager::WaypointRef CustomerManager::GetWaypoint(Category category) const {
    // The first match in list order wins, and null means there is none. RequiredWaypoint is the
    // variant that throws.
    for (const auto& w : storeWaypoints)
        if (w && w->category == category) return w;
    return nullptr;
}

CustomerManager::WaypointRef CustomerManager::RequiredWaypoint(Category category) const {
    // Indexed by the category's numeric value, so the names must follow the order of the enum.
    static const char* const names[] = {"None", "Checkout", "TableWaiting", "QueuePoint", "EntryExit", "DoorBell"};
    if (auto w = GetWaypoint(category)) return w;
    throw std::logic_error(std::string("The shop floor has no waypoint of category ") + names[static_cast<int>(category)]);
}

// The graph's invariants, checked before the routes are built: the route search below would
// otherwise never end on a waypoint it cannot reach.
void CustomerManager::CheckWaypointGraph() const {
    if (storeWaypoints.empty()) throw std::logic_error("The shop floor has no waypoints");
    // Maps each transform to its waypoint. It exposes waypoints listed twice, and lets the
    // neighbour lists, which hold transforms, be followed as waypoints.
    std::map<const engine::Transform*, const Types::Waypoint*> byTransform;
    for (std::size_t i = 0; i < storeWaypoints.size(); ++i) {
        const auto& w = storeWaypoints[i];
        if (!w || !w->transform) throw std::logic_error("Waypoint " + std::to_string(i) + " of the shop floor has no transform");
        // A failed insert means that an earlier waypoint already uses this transform.
        if (!byTransform.emplace(w->transform, w.get()).second)
            throw std::logic_error("Waypoint " + w->Name() + " stands twice in the shop floor's list");
    }
    for (const auto& w : storeWaypoints)
        for (const engine::Transform* t : w->adjacentTransforms)
            if (!byTransform.count(t))
                throw std::logic_error("Waypoint " + w->Name() + " lists a neighbour that is not a waypoint of the shop floor");
    // Every waypoint reaches every other along the (directed) links.
    for (const auto& from : storeWaypoints) {
        // The list grows while it is being walked, hence the index loop: push_back may move the
        // elements and would invalidate iterators. With links A to B and B to C, it goes from A to
        // A, B and then A, B, C.
        std::vector<const Types::Waypoint*> seen{from.get()};
        for (std::size_t i = 0; i < seen.size(); ++i)
            for (const engine::Transform* t : seen[i]->adjacentTransforms) {
                // Cannot fail here, since every neighbour was found in the map by the loop above.
                const Types::Waypoint* next = byTransform.at(t);
                if (std::find(seen.begin(), seen.end(), next) == seen.end()) seen.push_back(next);
            }
        for (const auto& to : storeWaypoints)
            if (std::find(seen.begin(), seen.end(), to.get()) == seen.end())
                throw std::logic_error("Waypoint " + to->Name() + " cannot be reached from waypoint " + from->Name());
    }
    // Arrivals, serving and the bell all look these up later; a missing one stops the scene at its
    // start and not in the middle of a day.
    RequiredWaypoint(Category::EntryExit);
    RequiredWaypoint(Category::Checkout);
    RequiredWaypoint(Category::DoorBell);
    std::int32_t queuePlaces = 0;
    for (const auto& w : storeWaypoints) queuePlaces += w->category == Category::QueuePoint;
    // CheckIfNeedingToQueue stops at the first missing number, so a gap would cut off the places
    // behind it. Orders 1, 2 and 4 count as three places, and the check fails at 3.
    for (std::int32_t n = 1; n <= queuePlaces; ++n)
        if (!GetQueuePointByOrder(n))
            throw std::logic_error("The shop floor's queue places do not run 1 to " + std::to_string(queuePlaces) +
                                   ": place " + std::to_string(n) + " is missing");
    if (std::none_of(storeWaypoints.begin(), storeWaypoints.end(), [](const auto& w) { return w->suitableForSetRelease; }))
        throw std::logic_error("The shop floor has no waypoint suitable for set releases");
    // Looked up without the Stands helper because a shop floor without a stand manager is allowed
    // here: the stand check is then skipped.
    const CardsForSaleManager* stands = nullptr;
    if (const engine::GameObject* holder = cardsForSaleManager.Get()) stands = holder->GetComponent<CardsForSaleManager>();
    if (!stands) stands = ManagerUtility::FindManager<CardsForSaleManager>();
    if (stands)
        for (std::size_t i = 0; i < stands->cardDisplays.size(); ++i) {
            const engine::GameObject* stand = stands->cardDisplays[i].Get();
            // Visitors go to a stand by way of its waypoint, and TryToSendCustomerToCardStand
            // throws when a picked stand has none.
            if (std::none_of(storeWaypoints.begin(), storeWaypoints.end(), [stand](const auto& w) { return w->cardDisplay == stand; }))
                throw std::logic_error("Card stand " + std::to_string(i) + " has no waypoint to view it from");
        }
}

// Works in two passes. The first turns neighbour transforms into waypoint links and gives each
// waypoint the one-step route to itself; the second extends those routes. The second needs the
// links of all waypoints, so the passes cannot be merged.
void CustomerManager::SetUpWaypoints() {
    CheckWaypointGraph();
    for (const auto& w : storeWaypoints) {
        // Cleared so that a repeated set-up does not double the links.
        w->adjacentWaypoints.clear();
        for (const engine::Transform* t : w->adjacentTransforms)
            for (const auto& other : storeWaypoints)
                if (other->transform == t) {
                    w->adjacentWaypoints.push_back(other.get());
                    break;
                }
        w->SetPaths({std::make_shared<Types::WaypointPath>(w.get())});
    }
    // One breadth-first walk per waypoint over its growing route list; the graph was checked to
    // be connected, so one walk finds a route to every waypoint.
    for (const auto& w : storeWaypoints) {
        // Shorter routes are extended first, so the first route to reach a waypoint has the fewest
        // steps, whatever the distance walked. If A leads to B and C, and both lead to D, A's list
        // becomes A, AB, AC, ABD; C's link to D is skipped because D has been seen.
        std::vector<const Types::Waypoint*> seen{w.get()};
        auto& paths = w->MutablePaths();
        for (std::size_t i = 0; i < paths.size(); ++i) {
            // Held by value: the push_back below may reallocate the list, and a reference into it
            // would dangle.
            const std::shared_ptr<Types::WaypointPath> p = paths[i];
            for (Types::Waypoint* x : p->steps.back()->adjacentWaypoints) {
                if (std::find(seen.begin(), seen.end(), x) != seen.end()) continue;
                // A copy is extended, so the shorter route stays in the list as the route to its
                // own last waypoint.
                auto longer = std::make_shared<Types::WaypointPath>(*p);
                longer->steps.push_back(x);
                paths.push_back(longer);
                seen.push_back(x);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The day's plan

void CustomerManager::ResetCustomers() {
    // The two counters index into the lists of visits, so they have to go back to zero together
    // with them.
    customersInStore = {};
    customersToVisit = {};
    scriptedNpcsToVisit = {};
    lastCustomerIndexAdded = 0;
    lastScriptedNpcIndexAdded = 0;
}

std::vector<std::shared_ptr<Types::ScriptedNpcToVisit>> CustomerManager::SetUpScriptedNpcs(std::int32_t dayNumber) {
    std::vector<std::shared_ptr<Types::ScriptedNpcToVisit>> out;
    NPCUtility* roster = npcUtility.Get();
    // Covers a call made before Start has filled the reference.
    if (!roster) roster = ManagerUtility::GetManager<NPCUtility>();
    for (const auto& [npc, scripts] : roster->GetScriptsForDay(dayNumber))
        for (const auto& script : scripts) {
            if (!script) continue;
            auto visit = std::make_shared<Types::ScriptedNpcToVisit>();
            visit->npc = npc;
            visit->script = script;
            visit->timeVisiting = script->timeToVisit;
            visit->dialogueEvent = script->dialogueEvent;
            visit->behaviour = Behaviour::TalkToPlayer;
            // Links the event back to its script, so whoever holds the event can reach the script
            // it belongs to.
            if (script->dialogueEvent) script->dialogueEvent->script = script;
            out.push_back(visit);
        }
    // Added to the visits already planned, which stay; the returned list holds only the new ones.
    scriptedNpcsToVisit.insert(scriptedNpcsToVisit.end(), out.begin(), out.end());
    return out;
}

std::vector<std::shared_ptr<Types::CustomerToVisit>> CustomerManager::SetUpBuyingCustomers(std::int32_t currentTurn) {
    // The day's traffic sets the base number, except on Monday, when it is 1. Each card on sale
    // with a CustomerCreator tag adds one more: a base of 4 with two such tags plans 6, a Monday
    // with two plans 3. The reputation bracket's bonus visitors come on top, but not on Mondays.
    const WeekManager::Day& today = ManagerUtility::GetManager<WeekManager>()->GetToday();
    static const char* const keys[] = {"baseBuyingCustomersQuiet", "baseBuyingCustomersMedium", "baseBuyingCustomersBusy"};
    std::string name = today.name;
    // Goes through unsigned char because std::tolower is undefined for negative character values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool monday = name == "monday";
    // The traffic value picks the key, so the keys must stand in the order of that enum.
    std::int32_t count = monday ? 1 : BalanceUtility::GetIntegerValue(keys[static_cast<int>(today.traffic)]);
    for (const auto& listing : Stands().GetListings()) {
        const auto tag = listing ? listing->GetTag() : nullptr;
        if (listing && listing->card && tag && tag->effect == Types::TagEffect::CustomerCreator) ++count;
    }
    // At least one buyer is planned, even if the balance value is 0 or negative.
    if (count < 2) count = 1;
    std::vector<std::shared_ptr<Types::CustomerToVisit>> out;
    // A failed draw is passed over, so the plan can hold fewer visitors than the count.
    for (std::int32_t i = 0; i < count; ++i)
        if (auto visit = AddNpcToVisit(Behaviour::BuyCard, currentTurn)) out.push_back(visit);
    if (monday) return out;
    const auto* reputation = ManagerUtility::GetManager<ReputationManager>();
    // The bracket is read anew for each bonus visitor.
    for (std::int32_t i = 0;; ++i) {
        const auto* bracket = reputation->GetCurrentBracket();
        if (!bracket || i >= bracket->bonusCustomers) break;
        auto visit = AddNpcToVisit(Behaviour::BuyCard, currentTurn);
        // Unlike the loop above, the first failed draw ends the bonus visitors.
        if (!visit) break;
        // Makes the reputation indicator appear over the figure when it passes the door bell.
        visit->generatedByReputation = true;
        out.push_back(visit);
    }
    return out;
}

std::vector<std::shared_ptr<Types::CustomerToVisit>> CustomerManager::SetUpTalkingCustomers(std::int32_t currentTurn) {
    // Tomorrow's traffic, not today's.
    const WeekManager::Day& tomorrow = ManagerUtility::GetManager<WeekManager>()->GetTomorrow();
    static const char* const keys[] = {"baseTalkingCustomersQuiet", "baseTalkingCustomersMedium", "baseTalkingCustomersBusy"};
    // The array is indexed by the traffic value, as it is for the buyers.
    const std::int32_t count = BalanceUtility::GetIntegerValue(keys[static_cast<int>(tomorrow.traffic)]);
    std::vector<std::shared_ptr<Types::CustomerToVisit>> out;
    for (std::int32_t i = 0; i < count; ++i)
        if (auto visit = AddNpcToVisit(Behaviour::TalkToPlayer, currentTurn)) out.push_back(visit);
    return out;
}

std::shared_ptr<CastRecords::NPC> CustomerManager::GetNpcForBehaviour(Behaviour behaviour) const {
    NPCUtility* roster = npcUtility.Get();
    if (!roster) roster = ManagerUtility::GetManager<NPCUtility>();
    // Buyers and talkers come from different draws of the roster. A walker at a set release has no
    // draw, because CreateWalkingNpcInStoreForParty is handed its character; planning one here
    // gives null.
    switch (behaviour) {
        case Behaviour::BuyCard:
            return roster->GetGeneratedNpc();
        case Behaviour::TalkToPlayer:
            return roster->GetTalkingNpc();
        case Behaviour::LeaveStore:
            throw std::logic_error("Why ya creating a customer who's leaving?");
        case Behaviour::WalkAroundAtSetRelease:
            return nullptr;
    }
    return nullptr;
}

std::shared_ptr<Types::CustomerToVisit> CustomerManager::AddNpcToVisit(Behaviour behaviour, std::int32_t) {
    auto npc = GetNpcForBehaviour(behaviour);
    // Compares by id, so a character counts as planned even when the roster hands out another
    // record for it. It reads the id directly, so null must be ruled out before each call.
    const auto planned = [this](const std::shared_ptr<CastRecords::NPC>& c) {
        return std::any_of(customersToVisit.begin(), customersToVisit.end(),
                           [&c](const auto& v) { return v && v->npc && v->npc->id == c->id; });
    };
    if (!npc) return nullptr;  // nobody in the roster for it today
    if (!customersToVisit.empty()) {
        // Keeps each character to one visit in this list. If the roster offers only characters
        // that are already planned, the loop gives up after 500 redraws and null is returned,
        // leaving the plan unchanged.
        for (std::int32_t redraws = 0; planned(npc) && redraws < kMaxRedraws; ++redraws) {
            npc = GetNpcForBehaviour(behaviour);
            if (!npc) return nullptr;
        }
        if (planned(npc)) return nullptr;
    }
    auto visit = std::make_shared<Types::CustomerToVisit>();
    visit->npc = npc;
    visit->behaviour = behaviour;
    customersToVisit.push_back(visit);
    return visit;
}

// Arrivals walk this list by index, so the shuffle belongs after planning and before the first
// arrival. Shuffling later could bring one visitor in twice and leave another out.
void CustomerManager::ShuffleCustomersForDay() { ListUtility::Shuffle(customersToVisit); }

std::shared_ptr<Types::ScriptedNpcToVisit> CustomerManager::SetUpRarire() {
    // A missing postman is tolerated with a null result, but one whose figure template has no
    // dialogue throws, since both of his events come from it.
    auto npc = ManagerUtility::GetManager<NPCUtility>()->GetTaskBasedNPCFromName(kPostmanName);
    if (!npc) {
        engine::Log::Warning(std::string("The roster has no '") + kPostmanName + "': the mail comes without its postman today");
        return nullptr;
    }
    CustomerDialogue& dialogue = RequiredDialogue(*npc);
    auto visit = std::make_shared<Types::ScriptedNpcToVisit>();
    visit->npc = npc;
    visit->timeVisiting = kPostmanVisitHour;
    visit->behaviour = Behaviour::TalkToPlayer;
    visit->dialogueEvent = dialogue.GetCustomerEventTemplate(0);
    visit->flavourEvent = dialogue.GetNextFlavourEvent(*npc);
    // Joins the scripted visits, so he comes in through CreateNextScriptedNpcInStore and not among
    // the shuffled customers.
    scriptedNpcsToVisit.push_back(visit);
    return visit;
}

std::shared_ptr<Types::ScriptedNpcToVisit> CustomerManager::SetUpDevevo(bool forBargainBin) {
    auto npc = ManagerUtility::GetManager<NPCUtility>()->GetTaskBasedNPCFromName(kWeeklyVisitorName);
    if (!npc) {
        engine::Log::Warning(std::string("The roster has no '") + kWeeklyVisitorName + "': his visit is left out");
        return nullptr;
    }
    CustomerDialogue& dialogue = RequiredDialogue(*npc);
    std::shared_ptr<CastRecords::DialogueEventTemplate> event;
    // The bargain bin request outranks the rest and takes event 7. Otherwise event 0 is used while
    // decorations are locked, and event 3 or 4 afterwards, by whether the weekly goal is complete.
    if (forBargainBin) event = dialogue.GetSpecificEvent(7);
    else if (ManagerUtility::GetManager<DecorationManager>()->decorationsUnlocked)
        event = ManagerUtility::GetManager<GoalManager>()->CurrentWeeklyGoalComplete() ? GetDevevoGoalCompleteEvent(*npc)
                                                                                       : GetDevevoGoalFailedEvent(*npc);
    else event = dialogue.GetSpecificEvent(0);
    auto visit = std::make_shared<Types::ScriptedNpcToVisit>();
    visit->npc = npc;
    visit->dialogueEvent = event;
    visit->timeVisiting = kWeeklyVisitorHour;
    visit->behaviour = Behaviour::TalkToPlayer;
    scriptedNpcsToVisit.push_back(visit);
    return visit;
}

std::shared_ptr<CastRecords::DialogueEventTemplate> CustomerManager::GetDevevoGoalCompleteEvent(const CastRecords::NPC& devevo) {
    // CustomerCollider::TalkToCustomer uses this event too, so a change of number here affects
    // both the planned visit and the choice at the click.
    return RequiredDialogue(devevo).GetSpecificEvent(3);
}

std::shared_ptr<CastRecords::DialogueEventTemplate> CustomerManager::GetDevevoGoalFailedEvent(const CastRecords::NPC& devevo) {
    return RequiredDialogue(devevo).GetSpecificEvent(4);
}

// ---------------------------------------------------------------------------------------------
// Arrivals

void CustomerManager::CreateNextCustomerInStore(bool forceCustomer) {
    // Forcing an arrival overrides the spawn switch, but not the end of the plan below.
    if (!forceCustomer && !canSpawnCustomers) return;
    if (lastCustomerIndexAdded >= static_cast<std::int32_t>(customersToVisit.size())) return;
    // The counter moves on before the visitor is set up, so a visit that fails is logged and
    // skipped and does not block those after it.
    const auto visit = customersToVisit[static_cast<std::size_t>(lastCustomerIndexAdded++)];
    try {
        SetUpNpcInStore(visit->npc, visit->behaviour, RequiredWaypoint(Category::EntryExit), visit->dialogueEvent,
                        visit->flavourEvent, visit->generatedByReputation);
    } catch (const std::exception& e) {
        engine::Log::Error("A planned visitor " + std::string(visit->npc ? "'" + visit->npc->name + "'" : "without a character") +
                           " could not come in: " + e.what());
    }
}

void CustomerManager::CreateNextScriptedNpcInStore() {
    auto ordered = scriptedNpcsToVisit;
    // Sorts a copy, leaving the plan in its own order; equal times keep the order they were
    // planned in. With visits planned at 10.0 and then 9.2, index 0 is the one at 9.2. The counter
    // refers to this sorted order, so a visit added after the first arrival must not sort before
    // those already taken.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a->timeVisiting < b->timeVisiting; });
    if (lastScriptedNpcIndexAdded < 0 || lastScriptedNpcIndexAdded >= static_cast<std::int32_t>(ordered.size())) {
        engine::Log::Error("A scripted arrival came with no scripted visit left for it (" + std::to_string(ordered.size()) +
                           " planned today)");
        return;
    }
    const auto visit = ordered[static_cast<std::size_t>(lastScriptedNpcIndexAdded++)];
    const auto entry = RequiredWaypoint(Category::EntryExit);
    try {
        SetUpNpcInStore(visit->npc, visit->behaviour, entry, visit->dialogueEvent, visit->flavourEvent, false);
    } catch (const std::exception& e) {
        engine::Log::Error("A scripted visitor " + std::string(visit->npc ? "'" + visit->npc->name + "'" : "without a character") +
                           " could not come in: " + e.what());
    }
    engine::GameObject* door = entry->transform->gameObject();
    // Added once, at the first scripted arrival that finds the door without a source, and silent
    // until told to play.
    if (!door->GetComponent<engine::AudioSource>()) door->AddComponent<engine::AudioSource>().playOnAwake = false;
}

CustomerManager::CustomerRef CustomerManager::SetUpNpcInStore(
    const std::shared_ptr<CastRecords::NPC>& npc, Behaviour behaviour, const WaypointRef& spawnWaypoint,
    const std::shared_ptr<CastRecords::DialogueEventTemplate>& dialogueEvent,
    const std::shared_ptr<CastRecords::DialogueEventTemplate>& flavourEvent, bool generatedByReputation) {
    if (!npc) throw std::logic_error("A visitor needs a character");
    if (!spawnWaypoint) throw std::logic_error("A visitor needs a waypoint to come in at");
    auto visitor = std::make_shared<Types::CustomerInStore>();
    visitor->npc = npc;
    visitor->generatedByReputation = generatedByReputation;
    visitor->dialogueEvent = dialogueEvent;
    visitor->flavourEvent = flavourEvent;
    // Also stores the figure's elements, which the lines below and the later goal changes use.
    visitor->SetModel(CreateNewNPC(*npc, spawnWaypoint->transform->position(), CastRecords::CustomerAnimationType::WalkingForward));
    // The figure cannot be clicked on its way in; arriving at the checkout enables it.
    if (CustomerElements* elements = visitor->Elements()) elements->DisableCollider();
    // Set after the character, because starting to walk also resets the character's speed
    // modifier.
    visitor->SetRoutine(Routine::Walking);
    // Has to precede the switch: every branch sets a goal, and SetGoal throws without a current
    // waypoint to start from.
    visitor->currentWaypoint = spawnWaypoint;
    switch (behaviour) {
        case Behaviour::BuyCard:
            // A buyer prefers a card stand and falls back on a table. The first attempt leaves the
            // visitor unchanged when it returns false.
            if (!TryToSendCustomerToCardStand(*visitor)) {
                std::vector<WaypointRef> tables;
                for (const auto& w : storeWaypoints)
                    if (w->category == Category::TableWaiting) tables.push_back(w);
                // A table is taken as soon as a visitor in the store has it as its goal, even one
                // still walking there.
                tables.erase(std::remove_if(tables.begin(), tables.end(),
                                            [this](const WaypointRef& table) {
                                                return std::any_of(customersInStore.begin(), customersInStore.end(),
                                                                   [&table](const CustomerRef& c) {
                                                                       return c->GetGoal() && c->GetGoal()->GoalPosition() &&
                                                                              c->GetGoal()->GoalPosition()->Equals(*table);
                                                                   });
                                            }),
                             tables.end());
                if (tables.empty()) {
                    // Neither a stand nor a free table: the visitor never comes in.
                    engine::Destroy(visitor->Model());
                    return nullptr;
                }
                UpdateCustomerWaypoint(*visitor, RandomUtility::SelectRandomElementFromList(tables), GoalType::WaitingAtTable);
            }
            break;
        case Behaviour::TalkToPlayer:
            UpdateCustomerWaypoint(*visitor, RequiredWaypoint(Category::Checkout), GoalType::TalkToPlayer);
            break;
        case Behaviour::LeaveStore:
            UpdateCustomerWaypoint(*visitor, RequiredWaypoint(Category::EntryExit), GoalType::LeavingStore);
            break;
        case Behaviour::WalkAroundAtSetRelease: {
            // Leaves out the waypoint where the visitor appears, so its first walk leads somewhere
            // else.
            std::vector<WaypointRef> spots;
            for (const auto& w : storeWaypoints)
                if (w->suitableForSetRelease && !w->Equals(*spawnWaypoint)) spots.push_back(w);
            if (spots.empty()) throw std::logic_error("The shop floor has no other waypoint suitable for set releases");
            UpdateCustomerWaypoint(*visitor, RandomUtility::SelectRandomElementFromList(spots), GoalType::SetReleaseWalkaround);
            break;
        }
    }
    TurnFigure(*visitor, false);
    // Joins the list last, so while it chooses a stand or table it is compared only with the other
    // visitors. One that throws on the way never enters the update loop.
    customersInStore.push_back(visitor);
    return visitor;
}

engine::GameObject* CustomerManager::CreateNewNPC(const CastRecords::NPC& npc, const engine::Vector3& spawnPosition,
                                                  CastRecords::CustomerAnimationType startingAnimation) {
    const auto* figureTemplate = npc.figureTemplate ? npc.figureTemplate->GetComponent<CustomerFigureTemplate>() : nullptr;
    if (!figureTemplate) throw std::logic_error("The character '" + npc.name + "' has no figure template");
    engine::GameObject* figure = figureTemplate->Instantiate(spawnPosition);
    auto* animation = figure->GetComponent<CustomerAnimation>();
    if (!animation) {
        // Destroyed before the throw, because no caller has received the figure yet and none could
        // remove it.
        engine::Destroy(figure);
        throw std::logic_error("The figure of '" + npc.name + "' has no animation");
    }
    // A character with animation states of its own replaces those copied from the template;
    // otherwise the template's stay.
    if (!npc.animationStates.empty())
        animation->SetAnimationStates({npc.animationStates, npc.footstepSound}, npc.currentSpeedModifier);
    if (!npc.footstepSound.empty()) animation->footstepSound = npc.footstepSound;
    figure->transform()->SetPosition(spawnPosition);
    animation->StartAnimation(startingAnimation);
    return figure;
}

CustomerManager::CustomerRef CustomerManager::CreateWalkingNpcInStoreForParty(const std::shared_ptr<CastRecords::NPC>& npc,
                                                                              const WaypointRef& waypoint) {
    return SetUpNpcInStore(npc, Behaviour::WalkAroundAtSetRelease, waypoint, nullptr, nullptr, false);
}

void CustomerManager::CreateNamedCharacterInStore(const std::string& characterName, const engine::Transform* spawnTransform) {
    const auto npc = ManagerUtility::GetManager<NPCUtility>()->GetScheduledNPCFromName(characterName);
    // Stays null when no waypoint uses the transform, and SetUpNpcInStore then throws.
    WaypointRef spawn;
    for (const auto& w : storeWaypoints)
        if (w->transform == spawnTransform) spawn = w;
    // The character appears at the given spot and walks straight to the exit, without a
    // conversation.
    const auto visitor = SetUpNpcInStore(npc, Behaviour::LeaveStore, spawn, nullptr, nullptr, false);
    if (CustomerAnimation* animation = visitor ? Animation(*visitor) : nullptr) animation->NextFrame();
}

// ---------------------------------------------------------------------------------------------
// Walking

CustomerAnimation* CustomerManager::Animation(const Types::CustomerInStore& visitor) {
    engine::GameObject* figure = visitor.Model();
    return figure ? figure->GetComponent<CustomerAnimation>() : nullptr;
}

void CustomerManager::TurnFigure(const Types::CustomerInStore& visitor, bool atGoal) {
    // The animation picks its direction from the visitor's state, so this belongs after a change
    // of goal, waypoint or routine.
    if (CustomerAnimation* animation = Animation(visitor)) animation->SetSpriteDirectionAndAnimation(visitor, atGoal);
}

void CustomerManager::UpdateCustomerWaypoint(Types::CustomerInStore& visitor, const WaypointRef& waypoint, GoalType goalType) {
    // SetGoal also works out the next waypoint, so the figure is turned only afterwards.
    visitor.SetGoal(waypoint, goalType);
    TurnFigure(visitor, false);
}

void CustomerManager::SendCustomerOutOfStore(Types::CustomerInStore& visitor) {
    visitor.SetRoutine(Routine::Walking);
    UpdateCustomerWaypoint(visitor, RequiredWaypoint(Category::EntryExit), GoalType::LeavingStore);
    TurnFigure(visitor, false);
}

bool CustomerManager::InStore(const Types::CustomerInStore* visitor) const {
    return std::any_of(customersInStore.begin(), customersInStore.end(), [visitor](const CustomerRef& c) { return c.get() == visitor; });
}

void CustomerManager::UpdateCustomersInStore() {
    if (const ShopDay* turns = gameTurnManager.Get(); turns && turns->pauseTimeForStates) return;
    if (customersInStore.empty() || GameStateUtility::gameState != GameStateUtility::GameState::Gameplay) return;
    // Visitors who leave are only noted by index during the loop; erasing at once would shift
    // those behind and make the loop skip one.
    std::vector<std::size_t> toRemove;
    for (std::size_t i = 0; i < customersInStore.size(); ++i) {
        // A copy of the shared pointer keeps the record alive through the calls below.
        const CustomerRef visitor = customersInStore[i];
        // One visitor's failure is logged and skips that visitor for the frame; the others go on.
        try {
            switch (visitor->Routine()) {
                case Routine::Walking:
                    HandleCustomerWalking(visitor, i, toRemove);
                    break;
                case Routine::ThinkingAboutBuying:
                    if (visitor->CheckIfRoutineTimerFinished()) FinishThinkingAboutBuying(*visitor);
                    break;
                // No timer ends this wait. Serving the visitor, moving the queue up or the delayed
                // place check sends it on.
                case Routine::WaitingToBeServed:
                    break;
                case Routine::WaitingAtTable:
                    if (visitor->CheckIfRoutineTimerFinished()) LeaveUnserved(*visitor);
                    break;
                case Routine::SetReleaseWaiting:
                    if (visitor->CheckIfRoutineTimerFinished()) ContinueSetReleaseWalk(*visitor);
                    break;
            }
        } catch (const std::exception& e) {
            engine::Log::Error("The visitor " + VisitorName(*visitor) + " is skipped this frame: " + e.what());
        }
    }
    // The indexes were collected in ascending order and are erased from the back, so the remaining
    // ones stay valid: with 1 and 3 noted, 3 goes first and 1 still names the same visitor.
    for (auto it = toRemove.rbegin(); it != toRemove.rend(); ++it) {
        if (*it >= customersInStore.size()) continue;
        customersInStore.erase(customersInStore.begin() + static_cast<std::ptrdiff_t>(*it));
        // Checked only when an erase has emptied the shop, so the last visitor to go triggers the
        // closing check.
        if (customersInStore.empty())
            if (ShopDay* turns = gameTurnManager.Get()) turns->CheckIfNeedingToCloseShop();
    }
}

void CustomerManager::HandleCustomerWalking(const CustomerRef& visitor, std::size_t index, std::vector<std::size_t>& toRemove) {
    engine::GameObject* figure = visitor->Model();
    if (!figure) throw std::logic_error("its figure is gone");
    if (!visitor->nextWaypoint || !visitor->nextWaypoint->transform) throw std::logic_error("it has no next waypoint");
    // Units per second, raised by the rush hour factor: a speed of 2 becomes 2.8. A visitor
    // without a character walks at the base speed.
    float speed = visitor->npc ? visitor->npc->GetCurrentSpeed() : CastRecords::NPC::baseCustomerMovementSpeed;
    if (const RushHourManager* rush = rushHourManager.Get(); rush && rush->rushHourEffectsActive) speed *= kRushHourWalkFactor;
    const engine::Vector3 target = visitor->nextWaypoint->transform->position();
    // MoveTowards stops at the target, so a long frame cannot carry the figure past its waypoint.
    const engine::Vector3 moved = engine::Vector3::MoveTowards(figure->transform()->position(), target, speed * engine::Time::deltaTime());
    figure->transform()->SetPosition(moved);
    if (engine::Vector3::Distance(moved, target) < kArrivalDistance) CustomerAtNextWaypoint(visitor, index, toRemove);
}

void CustomerManager::CustomerAtNextWaypoint(const CustomerRef& visitor, std::size_t index, std::vector<std::size_t>& toRemove) {
    // The order matters from here on. The current waypoint is updated first because all later
    // checks read it; the queue check may replace the goal, so it comes before the goal test; and
    // the next waypoint is worked out once both have settled the route.
    visitor->currentWaypoint = visitor->nextWaypoint;
    CheckIfNeedingToPlayBell(*visitor);
    // Repeated at every waypoint on the way, so the visitor heads for the foremost place that is
    // free at that moment.
    if (visitor->GetGoal() && GoesToCheckout(visitor->GetGoal()->goalType)) CheckIfNeedingToQueue(visitor);
    const bool atGoal = CheckIfArrivedAtWaypointIsGoal(visitor, index, toRemove);
    visitor->DetermineNextWaypoint();
    TurnFigure(*visitor, atGoal);
}

void CustomerManager::CheckIfNeedingToPlayBell(Types::CustomerInStore& visitor) {
    const auto bell = GetWaypoint(Category::DoorBell);
    if (!bell || !visitor.currentWaypoint || !visitor.currentWaypoint->Equals(*bell)) return;
    // The bell is for those coming in; a visitor on its way out passes it silently.
    if (visitor.GetGoal() && visitor.GetGoal()->goalType == GoalType::LeavingStore) return;
    if (AudioManager* audio = audioManager.Get()) audio->PlaySound("CustomerEnter", doorbellSource.Get());
    if (visitor.generatedByReputation) {
        if (CustomerElements* elements = visitor.Elements()) elements->ToggleReputationIndicator(true);
        ManagerUtility::GetManager<ReputationManager>()->PlayReputationIndicatorSfx();
    }
}

bool CustomerManager::CheckIfArrivedAtWaypointIsGoal(const CustomerRef& visitor, std::size_t index,
                                                     std::vector<std::size_t>& toRemove) {
    // Returns true when the visitor stays at its goal, or has left through it. False means it is
    // still on its way or has just been given a new goal, and the figure is turned accordingly.
    const auto& goal = visitor->GetGoal();
    if (!goal || !goal->GoalPosition() || !visitor->currentWaypoint || !visitor->currentWaypoint->Equals(*goal->GoalPosition()))
        return false;
    const auto& spot = visitor->currentWaypoint;
    const bool atCheckout = spot->Equals(*RequiredWaypoint(Category::Checkout));
    switch (goal->goalType) {
        case GoalType::BuyingCard: {
            const auto stands = Stands().GetListingsWithStands();
            const bool isStand = spot->cardDisplay &&
                                 std::any_of(stands.begin(), stands.end(), [&spot](const auto& e) { return e.first.Is(spot->cardDisplay); });
            // Without a stand among the current listings there is nothing to look at, and the
            // visitor turns round for the exit.
            if (!isStand) {
                SendCustomerOutOfStore(*visitor);
                return false;
            }
            visitor->SetRoutine(Routine::ThinkingAboutBuying);
            if (CustomerAnimation* animation = Animation(*visitor)) animation->SetAnimation(CustomerAnimation::AnimationType::IdleForward);
            visitor->SetNewRoutineTimer(kThinkingTime);
            return true;
        }
        case GoalType::TakingCardToCheckout:
            CheckIfNeedToPlayBellSound();
            visitor->SetRoutine(Routine::WaitingToBeServed);
            visitor->SetNewRoutineTimer(FLT_MAX);
            // At a place in the queue the visitor only waits. It can be clicked once it has moved
            // up to the checkout itself, where this code runs again.
            if (atCheckout)
                if (CustomerElements* elements = visitor->Elements()) {
                    elements->EnableCollider(this, visitor, GoalType::TakingCardToCheckout);
                    if (WorldObjectAnimate* scaleUp = elements->cardScaleUpAnim.Get()) scaleUp->StartForwardAnimation();
                }
            // From now on its goal counts as taken for others looking for a place, and
            // CustomerAtCounter reports it.
            visitor->inQueue = true;
            return true;
        case GoalType::TalkToPlayer:
            CheckIfNeedToPlayBellSound();
            visitor->SetRoutine(Routine::WaitingToBeServed);
            visitor->SetNewRoutineTimer(FLT_MAX);
            if (atCheckout) {
                // The dog appears with this character and is hidden by the next
                // CustomerHasBeenServed.
                if (visitor->npc && visitor->npc->name.find("Ridider") != std::string::npos) ToggleDog(true);
                if (CustomerElements* elements = visitor->Elements()) {
                    elements->EnableCollider(this, visitor, GoalType::TalkToPlayer);
                    // The dialogue is given its visitor now, ahead of the click that starts it in
                    // CustomerCollider.
                    if (auto* dialogue = elements->GetComponent<CustomerDialogue>())
                        dialogue->SetUpCharacterForDialogue(visitor, dialogueUi);
                }
            }
            visitor->inQueue = true;
            return true;
        case GoalType::LeavingStore:
            if (engine::GameObject* figure = visitor->Model()) engine::Destroy(figure);
            // Erased by UpdateCustomersInStore after its loop, which is still running over the
            // list.
            toRemove.push_back(index);
            return true;
        case GoalType::WaitingAtTable:
            // A stand may have become free during the walk to the table. If so, the visitor goes
            // there without waiting.
            if (TryToSendCustomerToCardStand(*visitor)) {
                visitor->SetRoutine(Routine::Walking);
                return false;
            }
            visitor->SetRoutine(Routine::WaitingAtTable);
            // When this runs out the visitor leaves unserved, unless CardAddedForSale finds it a
            // stand first.
            visitor->SetNewRoutineTimer(customerWaitAtTableTime);
            return true;
        case GoalType::SetReleaseWalkaround:
            visitor->SetRoutine(Routine::SetReleaseWaiting);
            visitor->SetNewRoutineTimer(RandomUtility::Range(5.0f, 10.0f));
            return true;
    }
    throw std::logic_error("Unhandled behaviour for " + Types::EnumName(goal->goalType));
}

void CustomerManager::ContinueSetReleaseWalk(Types::CustomerInStore& visitor) {
    // Not empty, since the graph check demands a waypoint suitable for set releases. The spot
    // where the visitor stands may be drawn again; it then arrives at once and waits another turn.
    std::vector<WaypointRef> spots;
    for (const auto& w : storeWaypoints)
        if (w->suitableForSetRelease) spots.push_back(w);
    const auto next = RandomUtility::SelectRandomElementFromList(spots);
    visitor.SetRoutine(Routine::Walking);
    UpdateCustomerWaypoint(visitor, next, GoalType::SetReleaseWalkaround);
    TurnFigure(visitor, false);
    // About half of the walks come with a message.
    if (RandomUtility::Range(0.0f, 1.0f) > 0.5f)
        if (CustomerElements* elements = visitor.Elements()) elements->DisplayCurrentSetReleaseMessage();
}

// ---------------------------------------------------------------------------------------------
// Stands and the buy decision

bool CustomerManager::TryToSendCustomerToCardStand(Types::CustomerInStore& visitor) {
    // Gives the visitor a stand that nobody else is heading for or standing at. On false nothing
    // about the visitor has changed, so callers can fall back on a table or keep it waiting.
    const auto stands = Stands().GetListingsWithStands();
    if (stands.empty()) return false;
    std::vector<std::pair<engine::GameObject*, std::shared_ptr<Types::CardStoreListing>>> candidates;
    for (const auto& [stand, listing] : stands)
        if (listing && stand) candidates.emplace_back(stand.Get(), listing);
    if (candidates.empty()) return false;
    // Runs from the back so that erasing an entry leaves the indexes still to come untouched.
    for (std::size_t k = candidates.size(); k-- > 0;) {
        engine::GameObject* stand = candidates[k].first;
        const bool chosen = std::any_of(customersInStore.begin(), customersInStore.end(), [stand](const CustomerRef& c) {
            const auto& goal = c->GetGoal();
            return goal && goal->GoalPosition() && goal->GoalPosition()->cardDisplay == stand;
        });
        if (chosen) candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(k));
    }
    if (candidates.empty()) return false;
    // The first stand in list order whose tag has the effect. An attractor tag beats a creator
    // tag, and only when neither is present is a stand drawn at random.
    const auto withEffect = [&candidates](Types::TagEffect effect) -> engine::GameObject* {
        for (const auto& [stand, listing] : candidates)
            if (const auto tag = listing->GetTag(); tag && tag->effect == effect) return stand;
        return nullptr;
    };
    engine::GameObject* picked = withEffect(Types::TagEffect::CustomerAttractor);
    if (!picked) picked = withEffect(Types::TagEffect::CustomerCreator);
    if (!picked) picked = RandomUtility::SelectRandomElementFromList(candidates).first;
    WaypointRef viewingSpot;
    for (const auto& w : storeWaypoints)
        if (w->cardDisplay == picked) {
            viewingSpot = w;
            break;
        }
    if (!viewingSpot) throw std::logic_error("A card stand has no waypoint to view it from");
    visitor.SetRoutine(Routine::Walking);
    UpdateCustomerWaypoint(visitor, viewingSpot, GoalType::BuyingCard);
    return true;
}

void CustomerManager::CardAddedForSale() {
    for (const auto& c : customersInStore)
        if (c->Routine() == Routine::WaitingAtTable) {
            // Only the first visitor waiting at a table is tried, whether or not it gets a stand;
            // the others go on waiting.
            TryToSendCustomerToCardStand(*c);
            return;
        }
}

bool CustomerManager::CheckIfCardSold(const std::shared_ptr<Types::CardStoreListing>& listing) {
    // Compares the asking price with the price of the median card of the same rarity, in the same
    // condition and shininess. A card at 6 against a reference of 4 has the ratio 1.5; if the
    // curve gives 0.3 there, a draw below 0.3 sells it. A sale also takes the card off its stand.
    const float p = listing->price.ToFloat();
    const auto median = CardLibraryManager::GetMedianCardByPrice(listing->card->card->rarity);
    const float q = CardPriceManager::GetCardPrice(median->id, listing->card->condition, listing->card->shiny).ToFloat();
    // A reference price of 0 makes any dearer card infinitely dear, and a free card as dear as it.
    const float ratio = q > 0.0f ? p / q : (p > 0.0f ? std::numeric_limits<float>::max() : 1.0f);
    float chance = chanceOfBuyingCardRelativeToPrice.Evaluate(ratio);
    // Higher than anything the draw can give, so the card sells at any price.
    if (const auto tag = listing->GetTag(); tag && tag->effect == Types::TagEffect::AlwaysBuy) chance = FLT_MAX;
    const float r = RandomUtility::Range(0.0f, 1.0f);
    // While the flag is set the purchase goes through regardless of price; the first sale clears
    // it.
    const bool sold = chance > r || buyingFirstCard;
    if (sold) {
        HandleSoldCard(listing);
        buyingFirstCard = false;
    }
    return sold;
}

void CustomerManager::HandleSoldCard(const std::shared_ptr<Types::CardStoreListing>& listing) {
    Stands().RemoveCardFromSale(listing->card, false);
}

void CustomerManager::FinishThinkingAboutBuying(Types::CustomerInStore& visitor) {
    // The listing is looked up again through the stand, because the card may have been removed or
    // replaced while the visitor was thinking.
    engine::GameObject* stand = visitor.currentWaypoint ? visitor.currentWaypoint->cardDisplay : nullptr;
    std::shared_ptr<Types::CardStoreListing> listing;
    for (const auto& [s, l] : Stands().GetListingsWithStands())
        if (s.Is(stand)) listing = l;
    if (listing) {
        if (CheckIfCardSold(listing)) {
            // The shared pointer keeps the listing alive after it has left the stand. The card
            // leaves the inventory now, but the sale itself waits for CustomerSelected at the
            // checkout.
            visitor.carryingCard = listing;
            ManagerUtility::GetManager<InventoryManager>()->RemoveCardFromInventory(listing->card, false);
            UpdateCustomerWaypoint(visitor, RequiredWaypoint(Category::Checkout), GoalType::TakingCardToCheckout);
            if (CustomerElements* elements = visitor.Elements()) {
                elements->SetFloatingCard(listing->card);
                elements->ToggleFloatingCard(true);
                if (const auto tag = listing->GetTag()) {
                    elements->SetFloatingTag(tag);
                    elements->ToggleFloatingTag(true);
                }
            }
            visitor.SetRoutine(Routine::Walking);
            TurnFigure(visitor, false);
            return;
        }
        // Refusing a price costs no reputation; only finding the stand empty does.
        if (CustomerElements* elements = visitor.Elements()) elements->TooExpensiveSpeechBubble();
    } else {
        // The stand was emptied after the visitor chose it.
        LoseReputationForUnservedCustomer();
    }
    // Reached by those who found the card too dear and by those who found none; a buyer has
    // already returned above.
    UpdateCustomerWaypoint(visitor, RequiredWaypoint(Category::EntryExit), GoalType::LeavingStore);
    visitor.SetRoutine(Routine::Walking);
    TurnFigure(visitor, false);
}

void CustomerManager::LoseReputationForUnservedCustomer() {
    // An unserved visitor counts twice: the reputation drops by the balance value, and the
    // ranking's count of unserved customers goes up by one.
    ManagerUtility::GetManager<ReputationManager>()->SubtractReputation(BalanceUtility::GetIntegerValue("LostRepFromUnservedCustomer"),
                                                                      true);
    ManagerUtility::GetManager<RankingManager>()->AddToRank(RankingManager::RankingMeasureType::CustomersUnserved, engine::Decimal(1));
}

void CustomerManager::LeaveUnserved(Types::CustomerInStore& visitor) {
    // Sets the visitor walking, so its table timer is not checked again and the loss is counted
    // once.
    SendCustomerOutOfStore(visitor);
    LoseReputationForUnservedCustomer();
}

// ---------------------------------------------------------------------------------------------
// The checkout and its queue

CustomerManager::WaypointRef CustomerManager::GetQueuePointByOrder(std::int32_t n) const {
    // Null tells callers that the queue ends before this number, because the places were checked
    // to run from 1 without a gap.
    for (const auto& w : storeWaypoints)
        if (w && w->category == Category::QueuePoint && w->queueOrder == n) return w;
    return nullptr;
}

void CustomerManager::CheckIfNeedingToQueue(const CustomerRef& visitor) {
    const auto& goal = visitor->GetGoal();
    if (!goal || !GoesToCheckout(goal->goalType)) return;
    // Ordered from the front: the checkout, then queue places 1, 2 and so on, so the first free
    // entry is the best one.
    std::vector<WaypointRef> places{RequiredWaypoint(Category::Checkout)};
    for (std::int32_t n = 1;; ++n) {
        auto q = GetQueuePointByOrder(n);
        if (!q) break;
        places.push_back(q);
    }
    // A place is held only by a visitor marked inQueue. One still walking in for the first time
    // does not reserve its place and may find it taken at its next waypoint. One moving up keeps
    // the mark and so holds its new place on the way.
    const auto taken = [this, &visitor](const WaypointRef& place) {
        return std::any_of(customersInStore.begin(), customersInStore.end(), [&](const CustomerRef& c) {
            return c != visitor && c->inQueue && c->GetGoal() && c->GetGoal()->GoalPosition() &&
                   c->GetGoal()->GoalPosition()->Equals(*place);
        });
    };
    for (const auto& place : places) {
        if (taken(place)) continue;
        // The goal type is passed by value, so it survives although SetGoal replaces the goal it
        // is read from.
        visitor->SetGoal(place, goal->goalType);
        if (visitor->Routine() != Routine::Walking) visitor->SetRoutine(Routine::Walking);
        return;
    }
    // Every place is held: wait where it stands and look again a little later. The check names the
    // visitor by a reference that does nothing once the visitor has left or the scene is gone.
    engine::Ref<CustomerManager> self(this);
    std::weak_ptr<Types::CustomerInStore> waiting = visitor;
    // The check repeats itself: if everything is still full, the nested call sets another timer of
    // 0.5 to 3 seconds.
    TimerUtility::AddTimer(RandomUtility::Range(0.5f, 3.0f), [self, waiting] {
        CustomerManager* manager = self.Get();
        const CustomerRef v = waiting.lock();
        if (!manager || !v || !manager->InStore(v.get())) return;
        const bool wasStanding = v->Routine() != Routine::Walking;
        manager->CheckIfNeedingToQueue(v);
        // Standing still until now, it turns to walk when the check found it a place.
        if (wasStanding && v->Routine() == Routine::Walking) TurnFigure(*v, false);
    });
    // With its own waypoint as the goal, an arriving visitor passes the goal test that follows,
    // and is set waiting and marked inQueue on the spot.
    visitor->SetGoal(visitor->currentWaypoint, goal->goalType);
}

void CustomerManager::CheckIfNeedToPlayBellSound() {
    // The counter bell calls a player who is looking at another screen; in the room the visitor
    // can be seen.
    if (ManagerUtility::GetManager<UIStateManager>()->GetCurrentState() == UIStateManager::UIStateType::RoomState) return;
    if (AudioManager* audio = audioManager.Get()) audio->PlayGlobalSound("CounterBell");
}

void CustomerManager::CustomerSelected(const Types::CustomerInStore& visitor) {
    // Guards against a second sale: serving sets the visitor walking, so another click on it does
    // nothing here.
    if (visitor.Routine() != Routine::WaitingToBeServed) return;
    if (!visitor.carryingCard) throw std::logic_error("The visitor " + VisitorName(visitor) + " carries no card to pay for");
    ManagerUtility::GetManager<InventoryManager>()->SellCard(visitor.carryingCard);
}

void CustomerManager::CustomerHasBeenServed(const CustomerRef& visitor) {
    // Works for visitors anywhere in the shop, not only at the checkout, since DismissCustomers
    // sends everyone out through it.
    visitor->SetRoutine(Routine::Walking);
    visitor->inQueue = false;
    TurnFigure(*visitor, false);
    if (CustomerElements* elements = visitor->Elements()) elements->DisableCollider();
    UpdateCustomerWaypoint(*visitor, RequiredWaypoint(Category::EntryExit), GoalType::LeavingStore);
    ToggleDog(false);
    const auto checkout = RequiredWaypoint(Category::Checkout);
    // Everyone whose goal is a queue place moves up by one, including those still walking to it:
    // place 1 goes to the checkout, place 3 to place 2. The goal type is kept, so a buyer remains
    // a buyer.
    for (const auto& c : customersInStore) {
        const auto& goal = c->GetGoal();
        if (!goal || !goal->GoalPosition() || goal->GoalPosition()->category != Category::QueuePoint) continue;
        const std::int32_t order = goal->GoalPosition()->queueOrder;
        const auto place = order == 1 ? checkout : GetQueuePointByOrder(order - 1);
        if (!place) continue;
        // A visitor standing in the queue has to be set walking, or the update loop would not move
        // it to its new place.
        c->SetRoutine(Routine::Walking);
        UpdateCustomerWaypoint(*c, place, goal->goalType);
    }
}

void CustomerManager::ServeCustomerAtCounter() {
    const auto checkout = GetWaypoint(Category::Checkout);
    if (!checkout) return;
    for (const auto& c : customersInStore) {
        // Only a visitor that has arrived at the checkout qualifies; those waiting at queue places
        // are passed over.
        if (c->Routine() != Routine::WaitingToBeServed || !c->currentWaypoint || !c->currentWaypoint->Equals(*checkout)) continue;
        CustomerElements* elements = c->Elements();
        if (!elements || elements->colliders.empty()) return;
        engine::GameObject* target = elements->colliders.front().Get();
        // Takes the same way as a click, so the rule that the room must be the current state
        // applies here as well.
        if (auto* collider = target ? target->GetComponent<CustomerCollider>() : nullptr) collider->HandleSelection();
        return;
    }
}

bool CustomerManager::CustomerAtCounter() const {
    // True for those waiting in the queue as well, not just for the visitor at the checkout.
    return std::any_of(customersInStore.begin(), customersInStore.end(), [](const CustomerRef& c) { return c->inQueue; });
}

bool CustomerManager::CustomerCarryingCard(const std::shared_ptr<Types::PhysicalCard>& card) const {
    return std::any_of(customersInStore.begin(), customersInStore.end(), [&card](const CustomerRef& c) {
        // Covers cards that were picked at a stand and have left the inventory but are still on a
        // visitor.
        return c->carryingCard && c->carryingCard->card && c->carryingCard->card->Equals(card);
    });
}

void CustomerManager::DismissCustomers() {
    // Everyone is sent towards the exit, but stays in customersInStore until it gets there and its
    // figure is destroyed.
    const auto everyone = customersInStore;
    for (const auto& c : everyone) CustomerHasBeenServed(c);
}

void CustomerManager::ToggleDog(bool toggle) {
    if (CustomerElements* dog = dogAtCounter.Get()) {
        // Sprite and shadow are switched separately, so a dog that lacks one of them still shows
        // or hides the other.
        if (engine::GameObject* s = dog->sprite.Get()) s->SetActive(toggle);
        if (engine::GameObject* s = dog->shadow.Get()) s->SetActive(toggle);
    }
}
