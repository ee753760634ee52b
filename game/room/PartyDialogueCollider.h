#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/core/types/DialogueCameraPositionState.h"
#include "game/core/types/RoomTypes.h"
#include "game/ui/WorldCollider.h"

class BasicScaleAnimate;
class SetReleaseManagers;

// The clickable spot of one party conversation: selecting it starts the conversation with its
// group, and the spot hides itself.
class PartyDialogueCollider : public WorldCollider {
public:
    std::shared_ptr<Types::NpcScript> scriptForCollider;
    std::string primaryCharacterName;
    engine::Ref<SetReleaseManagers> releaseManagers;
    engine::Ref<BasicScaleAnimate> npcBop;
    // Where the dialogue camera stands for this group (scene data).
    DialogueCameraPositionState cameraPosition = DialogueCameraPositionState::PartyGroup1;

    void SetupCollider(std::shared_ptr<Types::NpcScript> script, std::string primaryName, BasicScaleAnimate* bop,
                       SetReleaseManagers* releases);
    void HandleSelection() override;
};
