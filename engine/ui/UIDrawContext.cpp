#include "engine/ui/UIDrawContext.h"

#include "engine/core/Transform.h"

namespace engine {

namespace {
DrawVertex ToScreen(const Transform& t, const Vector2& local, const Vector2& uv, const Color& color, float screenHeight) {
    const Vector3 w = t.TransformPoint({local.x, local.y, 0.0f});
    return MakeDrawVertex(w.x, screenHeight - w.y, color, uv.x, 1.0f - uv.y);
}
}  // namespace

void UIDrawContext::Quad(const Transform& t, const Vector2 corners[4], const Vector2 uvs[4], const Color& color,
                         const std::shared_ptr<Texture>& texture) const {
    Color c = color;
    c.a *= alpha;
    list->SetTexture(texture);
    list->AddQuad(ToScreen(t, corners[0], uvs[0], c, screenHeight), ToScreen(t, corners[1], uvs[1], c, screenHeight),
                  ToScreen(t, corners[2], uvs[2], c, screenHeight), ToScreen(t, corners[3], uvs[3], c, screenHeight));
}

void UIDrawContext::Fan(const Transform& t, const Vector2* points, const Vector2* uvs, int count, const Color& color,
                        const std::shared_ptr<Texture>& texture) const {
    if (count < 3) return;
    Color c = color;
    c.a *= alpha;
    list->SetTexture(texture);
    const DrawVertex centre = ToScreen(t, points[0], uvs[0], c, screenHeight);
    for (int i = 1; i + 1 < count; ++i)
        list->AddTriangle(centre, ToScreen(t, points[i], uvs[i], c, screenHeight),
                          ToScreen(t, points[i + 1], uvs[i + 1], c, screenHeight));
}

}  // namespace engine
