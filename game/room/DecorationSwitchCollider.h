#pragma once
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/core/types/RoomTypes.h"
#include "game/ui/GenericUIButton.h"

class DecorationManager;

namespace MwButtons {

// A switch of decoration editing for a room-wide kind (rug, floor, wall, curtain): it opens the
// selector panel for that kind.
class DecorationSwitchCollider : public GenericUIButton {
public:
    engine::Ref<DecorationManager> decorationManager;
    Types::DecorationCategory category = Types::DecorationCategory::FloorCovering;
    engine::Vector3 selectorOffset;  // not read

    void HandleSelection() override;
};

}  // namespace MwButtons
