#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// The shop's reputation; built with the shop floor.
class ReputationManager : public engine::Component {
public:
    void AddReputation(std::int32_t amount);
    void SubtractReputation(std::int32_t amount, bool playSound);
    void Initialize();
};
