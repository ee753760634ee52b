#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/NotBuiltYet.h"
#include "game/core/types/CastTypes.h"
#include "game/core/types/RoomTypes.h"

namespace engine {
class GameObject;
}
class SaveUtility;

// The shop scene's roster of characters: the named characters in three editor-set lists, the
// anonymous customers it makes on demand from a pool of looks, and the lookups by name. Every
// character gets its number and kind when the roster is created.
class NPCUtility : public engine::Component {
public:
    using CustomerType = CastRecords::CustomerType;
    using NPC = CastRecords::NPC;
    using AnimationStateParent = CastRecords::AnimationStateParent;
    using NpcRef = std::shared_ptr<NPC>;
    using ScriptsForDay = std::vector<std::pair<NpcRef, std::vector<std::shared_ptr<Types::NpcScript>>>>;

    // Scene data.
    engine::GameObject* genericNPCTemplate = nullptr;  // the figure every anonymous customer shares
    std::vector<NpcRef> taskBasedNpcs, scheduledNpcs, talkingNpcs;
    std::vector<AnimationStateParent> genericNpcAnimations, genericNpcAnimationsFemale;
    bool debugTalkingNpcs = false;
    std::int32_t debugTalkingNpcToChoose = 0;

    // Made on first need.
    std::optional<std::vector<std::string>> maleNames, femaleNames, jobs;
    std::optional<std::vector<NpcRef>> generatedNpcs;
    // The looks not yet taken; each anonymous customer takes one for good.
    std::vector<AnimationStateParent> genericNpcAnimationsToSelectFrom, genericNpcAnimationsFemaleToSelectFrom;
    const std::vector<std::string> customerVisitOrder = {"Davo", "Rizir", "Bee", "Aoife", "Ridider", "Vuv"};

    // Numbers the characters and fills the look pools; a look without frames for one of the
    // figure's animations is a scene data error.
    void Awake() override;

    // The name pools and the (empty) list of anonymous customers.
    void Initialize();
    // An anonymous customer for a buying visit: a new one while looks remain, else an earlier one.
    NpcRef GetGeneratedNpc();
    NpcRef RandomlyGenerateNPC();
    std::vector<NpcRef> GetGeneratedNpcs() const;
    // Today's talking character, the same all day; none when no talking character has the name.
    NpcRef GetTalkingNpc() const;
    NpcRef GetTaskBasedNPCFromName(const std::string& name) const;
    NpcRef GetScheduledNPCFromName(const std::string& name) const;
    NpcRef GetTalkingNPCFromName(const std::string& name) const;
    // Task-based, then scheduled, then talking; none for an empty name.
    NpcRef GetNpcFromName(const std::string& name) const;
    // Each scheduled character with visits that day, in roster order, with its visits.
    ScriptsForDay GetScriptsForDay(std::int32_t dayNumber) const;
    // The talking character with the most hearts.
    NpcRef GetNpcForBeachScene() const {
        NOT_BUILT_YET("NPCUtility::GetNpcForBeachScene");
        return nullptr;
    }

    // The characters' saved state out to the save slot, and back. The save record's header needs
    // this class first, so its record type comes in as a template argument.
    template <class Save = SaveUtility>
    static std::vector<std::shared_ptr<typename Save::SavedNpc>> GetSavedNpcs();
    template <class Save = SaveUtility>
    static void LoadSavedNpcs(const std::vector<std::shared_ptr<typename Save::SavedNpc>>& saved);

private:
    bool TryToCreateGenericNPC(NPC& npc, std::int32_t nameIndex, std::int32_t jobIndex, bool male,
                               std::vector<AnimationStateParent>& looks);
};
