#pragma once
#include "engine/core/Component.h"

// The magazine and its button; built with the magazine screen.
class MagazineManager : public engine::Component {
public:
    void ToggleMagazineButton(bool toggle);
    void StartNewTurn(std::int32_t currentTurn);
};
