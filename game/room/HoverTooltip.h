#pragma once
#include "engine/core/Component.h"

// Marks an object that carries a hover tooltip; it has no behaviour of its own.
class HoverTooltip : public engine::Component {};
