#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Material;
}

// Gives its mesh one of a few looks at random when the object is made (the books on a shelf).
class MaterialRandomizer : public engine::Component {
public:
    std::vector<std::shared_ptr<engine::Material>> materialsList;

    void Awake() override;
};
