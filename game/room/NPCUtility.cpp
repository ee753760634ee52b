/*
 * Numbers the shop's cast, finds its characters by name or by day, and makes up anonymous
 * customers. Awake checks the looks, copies them into pools and gives out ids; the lookups then
 * search the task-based, scheduled and talking lists. Each generated customer takes a look out of
 * a pool, and once both pools are empty earlier customers come back. Initialize makes the name,
 * job and generated lists on first use.
 */
#include "game/room/NPCUtility.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "game/core/EnvironmentUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/SaveUtility.h"
#include "game/core/ShopDay.h"
#include "game/room/ScriptedNpcSchedule.h"
#include "game/shop/CustomerAnimation.h"
#include "game/shop/CustomerElements.h"

namespace {
// A look or a figure without frames for one of the figure's animations is a scene data error.
void CheckLooks(const std::vector<NPCUtility::Look>& looks, const std::string& list) {
    for (std::size_t i = 0; i < looks.size(); ++i)
        if (looks[i]) CustomerAnimation::CheckAnimationStates(looks[i]->animationStates, "look " + std::to_string(i) + " of " + list);
}


using NpcRef = NPCUtility::NpcRef;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The lookup of one list: the first whose lower-cased name contains the lower-cased text; the
// shop keeper, asked for by name, is always the scheduled character of exactly that name.
NpcRef FindInList(const std::vector<NpcRef>& list, const std::vector<NpcRef>& scheduled, const std::string& name) {
    const std::string asked = Lower(name);
    // This name never falls through to the partial match below, and it is searched in the
    // scheduled list whichever list was asked for.
    if (asked == "ziver") {
        for (const auto& npc : scheduled)
            if (npc && Lower(npc->name) == asked) return npc;
        return nullptr;
    }
    // The first partial match wins, so list order matters: "an" finds "Dan" or "Jane", whichever
    // stands first. An empty text matches the first character.
    for (const auto& npc : list)
        if (npc && Contains(Lower(npc->name), asked)) return npc;
    return nullptr;
}

// The counter is passed by reference and carries on from list to list.
void Number(const std::vector<NpcRef>& list, NPCUtility::CustomerType type, std::int32_t& counter) {
    for (const auto& npc : list) {
        if (!npc) throw std::logic_error("The roster has an empty place in its " + CastRecords::EnumName(type) + " list");
        npc->customerType = type;
        npc->id = counter++;
    }
}

}  // namespace

void NPCUtility::Awake() {
    CheckLooks(genericNpcAnimations, "the roster's male looks");
    CheckLooks(genericNpcAnimationsFemale, "the roster's female looks");
    if (genericNPCTemplate)
        if (const auto* animation = genericNPCTemplate->GetComponentInChildren<CustomerAnimation>(true))
            CustomerAnimation::CheckAnimationStates(animation->animationStates, "the anonymous customers' figure template");
    // Looks are taken out of these copies, so the roster's own lists stay whole.
    genericNpcAnimationsToSelectFrom = genericNpcAnimations;
    genericNpcAnimationsFemaleToSelectFrom = genericNpcAnimationsFemale;
    std::int32_t counter = 0;
    Number(taskBasedNpcs, CustomerType::TaskBasedNpc, counter);
    // A gap keeps the lists' ids apart: with three task-based characters they get 0 to 2, and the
    // talking ones start at 1003.
    counter += 1000;
    Number(talkingNpcs, CustomerType::DynamicCustomer, counter);
    counter += 1000;
    Number(scheduledNpcs, CustomerType::ScheduledNpc, counter);
}

// The visitor follows from the current turn alone, so asking again on the same day gives the same
// character while the lists stay unchanged.
NpcRef NPCUtility::GetTalkingNpc() const {
    if (MwUtilities::EnvironmentUtility::IsDebug() && debugTalkingNpcs) {
        // A debug choice outside the list means no visitor; the rotation is not used instead.
        if (debugTalkingNpcToChoose < 0 || static_cast<std::size_t>(debugTalkingNpcToChoose) >= talkingNpcs.size())
            return nullptr;
        return talkingNpcs[static_cast<std::size_t>(debugTalkingNpcToChoose)];
    }
    if (customerVisitOrder.empty()) return nullptr;
    const std::int32_t turn = ShopDay::Current().currentTurn;
    // Counted from day 1; a day before it (the turn is 0 until the game's first reset) takes the
    // rotation's last place rather than a place before its start.
    const auto n = static_cast<std::int32_t>(customerVisitOrder.size());
    // With five names, turn 1 gives place 0, turn 6 gives 0 again, and turn 0 gives (-1 + 5) % 5 =
    // 4. Adding n is needed because % keeps the sign of a negative number.
    const std::int32_t place = ((turn - 1) % n + n) % n;
    const std::string& name = customerVisitOrder[static_cast<std::size_t>(place)];
    for (const auto& npc : talkingNpcs)
        if (npc && Contains(npc->name, name)) return npc;
    return nullptr;
}

NpcRef NPCUtility::GetNpcForBeachScene() const {
    NpcRef best;
    // The strict comparison lets the earlier character win when hearts are equal.
    for (const auto& npc : talkingNpcs)
        if (npc && (!best || npc->nHearts > best->nHearts)) best = npc;
    if (!best) throw std::logic_error("The roster has no talking character for the beach night");
    return best;
}

NpcRef NPCUtility::GetTaskBasedNPCFromName(const std::string& name) const { return FindInList(taskBasedNpcs, scheduledNpcs, name); }

NpcRef NPCUtility::GetScheduledNPCFromName(const std::string& name) const { return FindInList(scheduledNpcs, scheduledNpcs, name); }

NpcRef NPCUtility::GetTalkingNPCFromName(const std::string& name) const { return FindInList(talkingNpcs, scheduledNpcs, name); }

NpcRef NPCUtility::GetNpcFromName(const std::string& name) const {
    // An empty text would otherwise match the first character of a list.
    if (name.empty()) return nullptr;
    // The order decides when a text fits characters in several lists: task-based first, then
    // scheduled, then talking.
    if (auto npc = GetTaskBasedNPCFromName(name)) return npc;
    if (auto npc = GetScheduledNPCFromName(name)) return npc;
    return GetTalkingNPCFromName(name);
}

// Returns the character after currentNpc, matched by its exact name. From the end of the primary
// list it goes on to the front of the secondary one; null means the name is not here or nothing
// follows it.
NpcRef NPCUtility::TryGetNextNpcFromList(const std::string& currentNpc, const std::vector<NpcRef>& primaryList,
                                         const std::vector<NpcRef>& secondaryList) {
    const auto at = std::find_if(primaryList.begin(), primaryList.end(), [&](const NpcRef& npc) { return npc && npc->name == currentNpc; });
    if (at == primaryList.end()) return nullptr;
    if (at + 1 == primaryList.end()) return secondaryList.empty() ? nullptr : secondaryList.front();
    return *(at + 1);
}

NpcRef NPCUtility::GetNextNpcFromName(const std::string& currentNpc) const {
    // The lists form a ring: task-based, scheduled, talking, then task-based again. A null from
    // one list lets the next be tried, so the error also comes when the name is known but its
    // successor is missing.
    if (auto npc = TryGetNextNpcFromList(currentNpc, taskBasedNpcs, scheduledNpcs)) return npc;
    if (auto npc = TryGetNextNpcFromList(currentNpc, scheduledNpcs, talkingNpcs)) return npc;
    if (auto npc = TryGetNextNpcFromList(currentNpc, talkingNpcs, taskBasedNpcs)) return npc;
    throw std::runtime_error("Next NPC not found from current NPC name: " + currentNpc);
}

engine::GameObject* NPCUtility::GetNpcInStoreFromName(const std::string& name) {
    for (CustomerElements* elements : engine::GameObject::FindObjectsOfType<CustomerElements>())
        if (Contains(elements->npcName, name)) return elements->gameObject();
    return nullptr;
}

NPCUtility::ScriptsForDay NPCUtility::GetScriptsForDay(std::int32_t dayNumber) const {
    ScriptsForDay today;
    for (const auto& npc : scheduledNpcs) {
        if (!npc || !npc->figureTemplate) continue;
        // The schedule is read from the figure template, so the character need not be in the shop.
        // Characters with no scripts that day are left out.
        const auto* schedule = npc->figureTemplate->GetComponent<ScriptedNpcSchedule>();
        if (!schedule) continue;
        auto scripts = schedule->GetScriptsForDay(dayNumber);
        if (!scripts.empty()) today.emplace_back(npc, std::move(scripts));
    }
    return today;
}

// Empty until the first customer is generated; asking does not set the lists up.
std::vector<NpcRef> NPCUtility::GetGeneratedNpcs() const { return generatedNpcs.value_or(std::vector<NpcRef>{}); }

void NPCUtility::Initialize() {
    // Calling this again forgets the customers made so far, but does not refill the look pools.
    generatedNpcs = std::vector<NpcRef>{};
    maleNames = std::vector<std::string>{"Bob", "Oscar", "Dan", "Joe", "Ben", "Jake", "Jim", "Henry", "Jack", "Steve", "Martin", "Luca"};
    femaleNames = std::vector<std::string>{"Bec", "Lia", "Jane", "Jen", "Blanche", "Grace", "Alice", "Ivy", "Emma", "Sofie"};
    jobs = std::vector<std::string>{"Trader",  "Trainer",   "Cleaner",   "Gardener", "Tour Guide",  "Surfer",
                                    "Fisher",  "Farmer",    "Professor", "Builder",  "Explorer",    "Architect",
                                    "Climber", "Scuba Diver", "Driver",  "Kite Surfer", "Sailor"};
}

NpcRef NPCUtility::GetGeneratedNpc() {
    if (!generatedNpcs) Initialize();
    const bool looksLeft = !genericNpcAnimationsToSelectFrom.empty() || !genericNpcAnimationsFemaleToSelectFrom.empty();
    // With every look worn the same customers come back; with none ever made, one is made.
    if (looksLeft || generatedNpcs->empty()) return RandomlyGenerateNPC();
    return RandomUtility::SelectRandomElementFromList(*generatedNpcs);
}

NpcRef NPCUtility::RandomlyGenerateNPC() {
    // The lists are optionals that have no value until Initialize, and they are dereferenced
    // below.
    if (!maleNames || !femaleNames || !jobs || !generatedNpcs) Initialize();
    // Once every look is worn a new customer would have no look of its own: an earlier one
    // comes back instead, as it does for a taken id.
    const bool looksLeft = !genericNpcAnimationsToSelectFrom.empty() || !genericNpcAnimationsFemaleToSelectFrom.empty();
    if (!looksLeft && !generatedNpcs->empty()) return RandomUtility::SelectRandomElementFromList(*generatedNpcs);

    const float r = RandomUtility::Range(0.0f, 1.0f);
    // The draw decides only while both pools have looks. At 0.8 with no male looks left the
    // customer is female; at 0.2 with no female looks left, male.
    const bool male = (r > 0.5f && !genericNpcAnimationsToSelectFrom.empty()) || genericNpcAnimationsFemaleToSelectFrom.empty();
    const std::vector<std::string>& names = male ? *maleNames : *femaleNames;
    const std::int32_t nameIndex = RandomUtility::Range(0, static_cast<std::int32_t>(names.size()));
    const std::int32_t jobIndex = RandomUtility::Range(0, static_cast<std::int32_t>(jobs->size()));
    auto npc = std::make_shared<NPC>();
    // A reference, so the look taken in TryToCreateGenericNPC leaves the pool itself.
    auto& looks = male ? genericNpcAnimationsToSelectFrom : genericNpcAnimationsFemaleToSelectFrom;
    if (TryToCreateGenericNPC(*npc, nameIndex, jobIndex, *generatedNpcs, names, *jobs, male, genericNPCTemplate, looks)) {
        generatedNpcs->push_back(npc);
        return npc;
    }
    return RandomUtility::SelectRandomElementFromList(*generatedNpcs);  // a taken id: never empty here
}

// Fills npc and returns true, or returns false when its id is already in seen. By then the figure
// and type are set, so a refused npc is only partly filled and the caller drops it.
bool NPCUtility::TryToCreateGenericNPC(NPC& npc, std::int32_t nameIndex, std::int32_t jobIndex, const std::vector<NpcRef>& seen,
                                       const std::vector<std::string>& names, const std::vector<std::string>& jobPool, bool male,
                                       engine::GameObject* figure, std::vector<Look>& looks) {
    (void)jobPool;  // only its length matters, as the range the job index was drawn from
    npc.figureTemplate = figure;
    npc.customerType = CustomerType::GeneratedCustomer;
    // A man with name 2 and job 3 gets -10000 + 20 + 3 = -9977. Negative ids stay clear of the
    // roster's, which count up from 0.
    const std::int32_t id = (male ? -10000 : -100000) + 10 * nameIndex + jobIndex;
    for (const auto& other : seen)
        if (other && other->id == id) return false;
    npc.male = male;
    npc.id = id;
    npc.name = names.at(static_cast<std::size_t>(nameIndex));
    npc.defaultSpeedModifier = RandomUtility::Range(0.75f, 1.3f);
    // The customer is still valid without a look; it just gets no animation states here.
    if (looks.empty()) return true;
    // Taken only after the id check, so a refused customer does not use up a look.
    const Look look = RandomUtility::PopRandomElementFromList(looks);
    if (!look) return true;
    npc.animationStates = look->animationStates;
    if (figure)
        if (auto* animation = figure->GetComponent<CustomerAnimation>()) animation->SetAnimationStates(*look, npc.currentSpeedModifier);
    // A look without a footstep sound leaves the customer's default one in place.
    if (!look->footstepSound.empty()) npc.footstepSound = look->footstepSound;
    return true;
}
