#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/CastTypes.h"
#include "game/core/types/RoomTypes.h"

namespace engine {
class GameObject;
}
class SaveUtility;

// The shop's roster: every named character of the story in three lists, the anonymous customers
// it makes on demand, the character of the day's visit rotation, every lookup of a character by
// name, and the characters' hearts and flavour counts to and from the save slot. One lives among
// the shop's managers; nothing of it outlives the scene except through the save.
class NPCUtility : public engine::Component {
public:
    using CustomerType = CastRecords::CustomerType;
    using NPC = CastRecords::NPC;
    using AnimationStateParent = CastRecords::AnimationStateParent;
    using NpcRef = std::shared_ptr<NPC>;
    using Look = std::shared_ptr<AnimationStateParent>;
    using Script = std::shared_ptr<Types::NpcScript>;
    // The scheduled characters with visits on a day, in roster order, each with its visits.
    using ScriptsForDay = std::vector<std::pair<NpcRef, std::vector<Script>>>;

    // Every generated customer wears this figure; its animation takes each customer's look.
    engine::GameObject* genericNPCTemplate = nullptr;
    // APPEND ONLY. A character's id, the key of its saved hearts and flavour count, is its place
    // counted across these three lists in the order task-based, talking, scheduled (see Awake):
    // a new character goes at the end of a list, and no character is ever removed or moved. A
    // character appended to an earlier list moves the ids of the lists after it, which strands
    // their saved state, so the shipped roster's ids are pinned by a content test.
    std::vector<NpcRef> taskBasedNpcs;
    std::vector<NpcRef> scheduledNpcs;
    std::vector<NpcRef> talkingNpcs;
    // The looks generated customers draw from, one customer per look.
    std::vector<Look> genericNpcAnimations;
    std::vector<Look> genericNpcAnimationsFemale;
    // A developer's choice of the day's talking character; only in the Debug flavour.
    bool debugTalkingNpcs = false;
    std::int32_t debugTalkingNpcToChoose = 0;
    // Made by Initialize.
    std::optional<std::vector<std::string>> maleNames;
    std::optional<std::vector<std::string>> femaleNames;
    std::optional<std::vector<std::string>> jobs;
    std::optional<std::vector<NpcRef>> generatedNpcs;
    std::vector<Look> genericNpcAnimationsToSelectFrom;
    std::vector<Look> genericNpcAnimationsFemaleToSelectFrom;
    // The talking characters' rotation, one a day from the first day.
    std::vector<std::string> customerVisitOrder{"Davo", "Rizir", "Bee", "Aoife", "Ridider", "Vuv"};

    // Numbers the roster and fills the working look pools.
    void Awake() override;

    // The talking character of the current day, or none.
    NpcRef GetTalkingNpc() const;
    // The talking character with the most hearts (the earlier one on a tie).
    NpcRef GetNpcForBeachScene() const;
    NpcRef GetTaskBasedNPCFromName(const std::string& name) const;
    NpcRef GetScheduledNPCFromName(const std::string& name) const;
    NpcRef GetTalkingNPCFromName(const std::string& name) const;
    // Task-based, then scheduled, then talking; none for an empty name.
    NpcRef GetNpcFromName(const std::string& name) const;
    // The character after the named one, walking task-based, scheduled, talking and round again.
    NpcRef GetNextNpcFromName(const std::string& currentNpc) const;
    static NpcRef TryGetNextNpcFromList(const std::string& currentNpc, const std::vector<NpcRef>& primaryList,
                                        const std::vector<NpcRef>& secondaryList);
    // The figure standing in the room whose name contains the text, or nullptr.
    static engine::GameObject* GetNpcInStoreFromName(const std::string& name);
    ScriptsForDay GetScriptsForDay(std::int32_t dayNumber) const;

    template <class Save = SaveUtility>
    std::vector<std::shared_ptr<typename Save::SavedNpc>> GetSavedNpcs() const;
    template <class Save = SaveUtility>
    void LoadSavedNpcs(const std::vector<std::shared_ptr<typename Save::SavedNpc>>& saved);
    template <class Save = SaveUtility>
    static void LoadNpcIntoList(const typename Save::SavedNpc& saved, const std::vector<NpcRef>& list);

    std::vector<NpcRef> GetGeneratedNpcs() const;
    // A customer for a buying visit: a new one while looks remain, else an earlier one.
    NpcRef GetGeneratedNpc();
    NpcRef RandomlyGenerateNPC();
    void Initialize();
    // Makes the record a generated customer of that name and job unless a customer seen already
    // has its id; takes one look out of the pool (none when the pool is empty: the customer keeps
    // the template's own frames).
    static bool TryToCreateGenericNPC(NPC& npc, std::int32_t nameIndex, std::int32_t jobIndex,
                                      const std::vector<NpcRef>& seen, const std::vector<std::string>& names,
                                      const std::vector<std::string>& jobPool, bool male, engine::GameObject* figure,
                                      std::vector<Look>& looks);
};

template <class Save>
std::vector<std::shared_ptr<typename Save::SavedNpc>> NPCUtility::GetSavedNpcs() const {
    std::vector<std::shared_ptr<typename Save::SavedNpc>> saved;
    for (const auto* list : {&taskBasedNpcs, &talkingNpcs, &scheduledNpcs})
        for (const auto& npc : *list)
            if (npc) saved.push_back(npc->template GetSavedNpc<Save>());
    if (generatedNpcs)
        for (const auto& npc : *generatedNpcs)
            if (npc) saved.push_back(npc->template GetSavedNpc<Save>());
    return saved;
}

template <class Save>
void NPCUtility::LoadSavedNpcs(const std::vector<std::shared_ptr<typename Save::SavedNpc>>& saved) {
    for (const auto& entry : saved) {
        if (!entry) continue;
        switch (entry->customerType) {
            case CustomerType::DynamicCustomer:
                LoadNpcIntoList<Save>(*entry, talkingNpcs);
                break;
            case CustomerType::ScheduledNpc:
                LoadNpcIntoList<Save>(*entry, scheduledNpcs);
                break;
            case CustomerType::TaskBasedNpc:
                LoadNpcIntoList<Save>(*entry, taskBasedNpcs);
                break;
            default:
                break;  // generated customers are made afresh with each shop
        }
    }
}

template <class Save>
void NPCUtility::LoadNpcIntoList(const typename Save::SavedNpc& saved, const std::vector<NpcRef>& list) {
    for (const auto& npc : list) {
        if (!npc || npc->id != saved.id) continue;
        npc->lastFlavourTextIndex = saved.lastFlavourTextIndex;
        npc->nHearts = saved.nHearts;
        return;
    }
}
