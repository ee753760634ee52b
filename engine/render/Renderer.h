#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/RenderGeometry.h"

namespace engine {

// Base of everything that draws into the 3D view. A renderer draws with its material
// instance when it has one, else with its shared material (or a white default).
// material() makes the instance on first use, copied from the shared material, so changes
// through it touch this renderer only; sharedMaterial changes reach every renderer sharing it.
class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;
    bool IsBehaviour() const override { return false; }

    const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
    // Also drops this renderer's instance, as assigning a shared material does.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material instance.
    const std::shared_ptr<Material>& material();
    // Uses the given material as this renderer's instance.
    void SetMaterial(std::shared_ptr<Material> material);
    bool hasMaterialInstance() const { return instance_ != nullptr; }
    // The material drawing uses: the instance, else the shared one (may be null).
    const Material* drawMaterial() const { return instance_ ? instance_.get() : sharedMaterial_.get(); }

    int sortingOrder = 0;
    // The parts of one flat object (a card's frame, picture and print) name the object as their
    // anchor: they are ordered by its position, so they keep their creation order among
    // themselves however the object is turned.
    Ref<Transform> sortAnchor;

    // True when enabled and the object is active in the hierarchy.
    bool isVisible() const;
    // Hands the frame builder this renderer's triangles for one camera.
    virtual void CollectGeometry(const RenderView& view, RenderItem& item) const = 0;

    // Every renderer that exists, in creation order (the frame builder filters them).
    static const std::vector<Renderer*>& EngineAll();

private:
    std::shared_ptr<Material> sharedMaterial_;
    std::shared_ptr<Material> instance_;
};

}  // namespace engine
