#pragma once
#include "game/ui/GenericUIButton.h"

namespace MwButtons {

// The requests panel's close button: closes the panel as a pointer would (not with a controller).
class CloseAcceptedBountiesButton : public GenericUIButton {
public:
    void HandleSelection() override;
};

}  // namespace MwButtons
