#pragma once
#include "engine/core/Component.h"

// Marks the room's camera rig; it has no behaviour of its own.
class RoomCameraController : public engine::Component {};
