#pragma once
#include "engine/core/Component.h"

// A listing's label holder; it does nothing of its own.
class CardListingUIHandler : public engine::Component {};
