#pragma once
#include <cstdint>

#include "engine/core/Component.h"

// A figure's emotion effects (particles, icon and sound); built with the customers' presentation.
class CustomerEmoter : public engine::Component {
public:
    enum class CustomerEmotionType : std::int32_t { Surprised = 0, Questioning = 1, Happy = 2 };

    virtual void TriggerEmotion(CustomerEmotionType emotion);
};
