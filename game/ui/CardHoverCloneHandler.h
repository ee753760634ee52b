#pragma once
#include "engine/core/Component.h"

// The one card tooltip of a scene: the preview of the card under the pointer, which follows the
// cursor. Screens reach it through the cursor manager; its behaviour is built with the hover
// panels.
class CardHoverCloneHandler : public engine::Component {};
