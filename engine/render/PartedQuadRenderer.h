#pragma once
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

// A quad drawn as two halves pulled apart (a pair of curtains): the band of the quad between
// u = 0.5 + opening.x and u = 0.5 + opening.y is left out, where opening is the material's vector
// property named by openingProperty (its first two components; zero when the material has none,
// which draws the quad whole). Each half shows its own part of the picture.
// Like MeshRenderer's quad, it lies in the object's xy plane facing -z.
class PartedQuadRenderer final : public Renderer {
public:
    std::string openingProperty = "_Opening";
    bool twoSided = true;

    void CollectGeometry(const RenderView& view, RenderItem& item) const override;
};

}  // namespace engine
