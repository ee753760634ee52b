#include "game/room/NPCUtility.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/NotBuiltYet.h"
#include "game/core/EnvironmentUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/SaveUtility.h"
#include "game/flow/GameTurnManager.h"
#include "game/room/ScriptedNpcSchedule.h"
#include "game/shop/CustomerAnimation.h"

namespace {
using NpcRef = NPCUtility::NpcRef;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The first character whose lower-cased name contains the lower-cased name asked for.
NpcRef FirstContaining(const std::vector<NpcRef>& list, const std::string& name) {
    const std::string wanted = Lower(name);
    for (const auto& npc : list)
        if (npc && Lower(npc->name).find(wanted) != std::string::npos) return npc;
    return nullptr;
}

void CheckLooks(const std::vector<NPCUtility::AnimationStateParent>& looks, const std::string& list) {
    for (std::size_t i = 0; i < looks.size(); ++i)
        CustomerAnimation::CheckAnimationStates(looks[i].animationStates, "look " + std::to_string(i) + " of " + list);
}
}  // namespace

void NPCUtility::Awake() {
    CheckLooks(genericNpcAnimations, "the roster's male looks");
    CheckLooks(genericNpcAnimationsFemale, "the roster's female looks");
    if (genericNPCTemplate)
        if (const auto* animation = genericNPCTemplate->GetComponentInChildren<CustomerAnimation>(true))
            CustomerAnimation::CheckAnimationStates(animation->animationStates, "the anonymous customers' figure template");
    genericNpcAnimationsToSelectFrom = genericNpcAnimations;
    genericNpcAnimationsFemaleToSelectFrom = genericNpcAnimationsFemale;
    std::int32_t counter = 0;
    const auto number = [&counter](const std::vector<NpcRef>& list, CustomerType type) {
        for (const auto& npc : list) {
            if (!npc) continue;
            npc->customerType = type;
            npc->id = counter++;
        }
    };
    number(taskBasedNpcs, CustomerType::TaskBasedNpc);
    counter += 1000;
    number(talkingNpcs, CustomerType::DynamicCustomer);
    counter += 1000;
    number(scheduledNpcs, CustomerType::ScheduledNpc);
}

void NPCUtility::Initialize() {
    maleNames = std::vector<std::string>{"Bob", "Oscar", "Dan", "Joe", "Ben", "Jake", "Jim", "Henry", "Jack", "Steve", "Martin", "Luca"};
    femaleNames = std::vector<std::string>{"Bec", "Lia", "Jane", "Jen", "Blanche", "Grace", "Alice", "Ivy", "Emma", "Sofie"};
    jobs = std::vector<std::string>{"Trader",   "Trainer",   "Cleaner", "Gardener", "Tour Guide", "Surfer",
                                    "Fisher",   "Farmer",    "Professor", "Builder", "Explorer",  "Architect",
                                    "Climber",  "Scuba Diver", "Driver", "Kite Surfer", "Sailor"};
    generatedNpcs = std::vector<NpcRef>{};
}

NPCUtility::NpcRef NPCUtility::GetGeneratedNpc() {
    if (!generatedNpcs) Initialize();
    if (!genericNpcAnimationsToSelectFrom.empty() || !genericNpcAnimationsFemaleToSelectFrom.empty())
        return RandomlyGenerateNPC();
    if (generatedNpcs->empty()) throw std::logic_error("The roster has no looks for anonymous customers");
    return RandomUtility::SelectRandomElementFromList(*generatedNpcs);
}

NPCUtility::NpcRef NPCUtility::RandomlyGenerateNPC() {
    if (!maleNames) Initialize();
    const float r = RandomUtility::Range(0.0f, 1.0f);
    const bool male = (r > 0.5f && !genericNpcAnimationsToSelectFrom.empty()) || genericNpcAnimationsFemaleToSelectFrom.empty();
    const auto& names = male ? *maleNames : *femaleNames;
    const std::int32_t nameIndex = RandomUtility::Range(0, static_cast<std::int32_t>(names.size()));
    const std::int32_t jobIndex = RandomUtility::Range(0, static_cast<std::int32_t>(jobs->size()));
    auto npc = std::make_shared<NPC>();
    if (TryToCreateGenericNPC(*npc, nameIndex, jobIndex, male,
                              male ? genericNpcAnimationsToSelectFrom : genericNpcAnimationsFemaleToSelectFrom)) {
        generatedNpcs->push_back(npc);
        return npc;
    }
    // With every look taken a new face cannot be made: an earlier customer comes back.
    if (generatedNpcs->empty()) throw std::logic_error("The roster has no looks for anonymous customers");
    return RandomUtility::SelectRandomElementFromList(*generatedNpcs);
}

bool NPCUtility::TryToCreateGenericNPC(NPC& npc, std::int32_t nameIndex, std::int32_t jobIndex, bool male,
                                       std::vector<AnimationStateParent>& looks) {
    npc.figureTemplate = genericNPCTemplate;
    npc.customerType = CustomerType::GeneratedCustomer;
    const std::int32_t id = (male ? -10000 : -100000) + 10 * nameIndex + jobIndex;
    for (const auto& seen : *generatedNpcs)
        if (seen->id == id) return false;
    if (looks.empty()) return false;
    npc.male = male;
    npc.id = id;
    npc.name = (male ? *maleNames : *femaleNames).at(static_cast<std::size_t>(nameIndex));
    npc.defaultSpeedModifier = RandomUtility::Range(0.75f, 1.3f);
    const AnimationStateParent look = RandomUtility::PopRandomElementFromList(looks);
    npc.animationStates = look.animationStates;
    if (genericNPCTemplate)
        if (auto* animation = genericNPCTemplate->GetComponentInChildren<CustomerAnimation>(true))
            animation->SetAnimationStates(look, npc.currentSpeedModifier);
    if (!look.footstepSound.empty()) npc.footstepSound = look.footstepSound;
    return true;
}

std::vector<NPCUtility::NpcRef> NPCUtility::GetGeneratedNpcs() const {
    return generatedNpcs ? *generatedNpcs : std::vector<NpcRef>{};
}

NPCUtility::NpcRef NPCUtility::GetTalkingNpc() const {
    using MwUtilities::EnvironmentUtility;
    if (EnvironmentUtility::environment == EnvironmentUtility::Environment::Debug && debugTalkingNpcs) {
        if (debugTalkingNpcToChoose < 0 || static_cast<std::size_t>(debugTalkingNpcToChoose) >= talkingNpcs.size()) return nullptr;
        return talkingNpcs[static_cast<std::size_t>(debugTalkingNpcToChoose)];
    }
    const std::int32_t turn = ManagerUtility::GetManager<GameTurnManager>()->currentTurn;
    const auto count = static_cast<std::int32_t>(customerVisitOrder.size());
    const std::int32_t place = ((turn - 1) % count + count) % count;
    const std::string& wanted = customerVisitOrder[static_cast<std::size_t>(place)];
    for (const auto& npc : talkingNpcs)
        if (npc && npc->name.find(wanted) != std::string::npos) return npc;
    return nullptr;
}

NPCUtility::NpcRef NPCUtility::GetTaskBasedNPCFromName(const std::string& name) const {
    if (Lower(name) == "ziver") return GetScheduledNPCFromName(name);
    return FirstContaining(taskBasedNpcs, name);
}

NPCUtility::NpcRef NPCUtility::GetScheduledNPCFromName(const std::string& name) const {
    if (Lower(name) == "ziver") {
        for (const auto& npc : scheduledNpcs)
            if (npc && Lower(npc->name) == "ziver") return npc;
        return nullptr;
    }
    return FirstContaining(scheduledNpcs, name);
}

NPCUtility::NpcRef NPCUtility::GetTalkingNPCFromName(const std::string& name) const {
    if (Lower(name) == "ziver") return GetScheduledNPCFromName(name);
    return FirstContaining(talkingNpcs, name);
}

NPCUtility::NpcRef NPCUtility::GetNpcFromName(const std::string& name) const {
    if (name.empty()) return nullptr;
    if (auto npc = GetTaskBasedNPCFromName(name)) return npc;
    if (auto npc = GetScheduledNPCFromName(name)) return npc;
    return GetTalkingNPCFromName(name);
}

NPCUtility::ScriptsForDay NPCUtility::GetScriptsForDay(std::int32_t dayNumber) const {
    ScriptsForDay out;
    for (const auto& npc : scheduledNpcs) {
        if (!npc || !npc->figureTemplate) continue;
        const auto* schedule = npc->figureTemplate->GetComponent<ScriptedNpcSchedule>();
        if (!schedule) continue;
        auto scripts = schedule->GetScriptsForDay(dayNumber);
        if (!scripts.empty()) out.emplace_back(npc, std::move(scripts));
    }
    return out;
}

template <class Save>
std::vector<std::shared_ptr<typename Save::SavedNpc>> NPCUtility::GetSavedNpcs() {
    NOT_BUILT_YET("NPCUtility::GetSavedNpcs");
    return {};
}

template <class Save>
void NPCUtility::LoadSavedNpcs(const std::vector<std::shared_ptr<typename Save::SavedNpc>>&) {
    NOT_BUILT_YET("NPCUtility::LoadSavedNpcs");
}

template std::vector<std::shared_ptr<SaveUtility::SavedNpc>> NPCUtility::GetSavedNpcs<SaveUtility>();
template void NPCUtility::LoadSavedNpcs<SaveUtility>(const std::vector<std::shared_ptr<SaveUtility::SavedNpc>>&);
