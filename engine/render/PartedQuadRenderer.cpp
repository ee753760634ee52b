#include "engine/render/PartedQuadRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

void PartedQuadRenderer::CollectGeometry(const RenderView&, RenderItem& item) const {
    const Material* mat = drawMaterial();
    const Color color = mat ? mat->GetColor(Material::kBaseColor) : Color::white();
    item.texture = mat ? mat->GetTexture(Material::kBaseMap) : nullptr;
    item.lit = !(mat && mat->unlit);
    const Transform* t = transform();
    item.sortPosition = t->position();
    const Vector4 opening = mat ? mat->GetVector(openingProperty) : Vector4{};
    const float a = std::clamp(0.5f + std::min(opening.x, opening.y), 0.0f, 1.0f);
    const float b = std::clamp(0.5f + std::max(opening.x, opening.y), 0.0f, 1.0f);
    const Vector3 normal = (t->rotation() * Vector3(0.0f, 0.0f, -1.0f)).Normalized();
    const auto part = [&](float u0, float u1) {
        if (u1 - u0 <= 1e-5f) return;
        const Vector3 corners[4] = {t->TransformPoint({u0 - 0.5f, -0.5f, 0.0f}), t->TransformPoint({u1 - 0.5f, -0.5f, 0.0f}),
                                    t->TransformPoint({u1 - 0.5f, 0.5f, 0.0f}), t->TransformPoint({u0 - 0.5f, 0.5f, 0.0f})};
        AppendQuad(item, corners, normal, color, {u0, 0.0f}, {u1, 1.0f}, twoSided);
    };
    part(0.0f, a);
    part(b, 1.0f);
}

}  // namespace engine
