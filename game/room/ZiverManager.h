#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/CastTypes.h"
#include "game/core/types/RoomTypes.h"

namespace engine {
class GameObject;
class Texture;
}  // namespace engine

// The shop keeper in the room: exactly one of his figures shows, by where the day needs him
// (the counter, the phone, a party group, beside Zeridoda, the table), all of them in today's
// costume; he speaks the tournament host's lines.
class ZiverManager : public engine::Component {
public:
    enum class ZiverState : std::int32_t {
        AtCounter = 0,
        AtPhone = 1,
        AtPartyGroup1 = 2,
        AtPartyGroup2 = 3,
        NextToZeridoda = 4,
        AtTableToBattle = 5,
        AtTableForBoosterDraft = 6,
        AtTableForTournament = 7,
    };

    // The figure of one state; it may carry a customer animation.
    struct ZiverStateMapping {
        ZiverState state = ZiverState::AtCounter;
        engine::Ref<engine::GameObject> ziverFigure;
    };

    // One outfit: frames for every animation type a figure uses, and the flat figure at the phone.
    struct ZiverCostume {
        std::vector<CastRecords::CustomerAnimationState> animationStates;
        std::shared_ptr<engine::Texture> atPhoneSprite;
    };

    engine::Ref<engine::GameObject> atPhoneZiverSprite;
    std::vector<ZiverStateMapping> ziverStates;
    std::vector<ZiverCostume> costumes;
    std::vector<std::shared_ptr<Types::NpcScript>> scripts;
    engine::Ref<engine::GameObject> currentZiverFigure;
    std::shared_ptr<CastRecords::DialogueEvent> selectedDialogueEvent;
    // Not saved; filled from all costumes when missing or empty.
    std::optional<std::vector<ZiverCostume>> availableCostumes;

    // Shows the one figure of that state and starts its animation. A scene without his figures
    // shows nothing; one that has figures but none for the state fails naming it.
    void SwitchZiverState(ZiverState state);
    // Hides every figure.
    void DisableAllHarries();
    void SetZiverForStartOfTurn() { SwitchZiverState(ZiverState::AtCounter); }
    void ToggleZiverAtCounter(bool toggle);
    // Dresses every figure in today's costume.
    void SelectZiverCostumeForDay();
    // Starts his script of that start node as the host.
    void StartDialogue(const std::string& startNode);

    static std::string StateName(ZiverState state);

private:
    const ZiverStateMapping& MappingFor(ZiverState state) const;
};

GAME_ENUM_COUNT(ZiverManager::ZiverState, 8);
