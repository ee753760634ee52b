#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "game/core/OrderedMap.h"
#include "game/flow/PlayerOptionsManager.h"
#include "game/ui/GenericUIButton.h"

namespace engine {
class Text;
}

// Holds the changes of the options on its page until it is chosen; then applies every held value
// in the order the options first registered, and keeps them held.
class ApplyOptionsButton : public MwButtons::GenericUIButton {
public:
    engine::Ref<engine::Text> text;

    void HandleAwake() override;
    void HandleFocusStart() override;
    void HandleFocusEnd() override;
    void HandleSelection() override;

    void SetOptionValue(PlayerOptionsManager::PlayerOption option, std::int32_t value);
    void SetManager(PlayerOptionsManager* manager) { playerOptionsManager = manager; }
    const OrderedMap<PlayerOptionsManager::PlayerOption, std::int32_t>& PendingValues() const { return optionsToApply; }

private:
    OrderedMap<PlayerOptionsManager::PlayerOption, std::int32_t> optionsToApply;
    engine::Ref<PlayerOptionsManager> playerOptionsManager;
    engine::Color pauseButtonFocusColour;
    engine::Color pauseButtonUnfocusColour;
};
