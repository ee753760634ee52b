#include "engine/render/SceneDrawBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorAdjustments.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

struct ViewVertex {
    Vector3 view;  // view space
    Vector2 uv;
    Color color;
};

ViewVertex LerpVertex(const ViewVertex& a, const ViewVertex& b, float t) {
    return {Vector3::LerpUnclamped(a.view, b.view, t), Vector2::LerpUnclamped(a.uv, b.uv, t),
            Color::LerpUnclamped(a.color, b.color, t)};
}

struct LightInfo {
    LightType type;
    Vector3 direction;  // directional: the way the light travels
    Vector3 position;
    Color color;        // colour x intensity
    float range;
};

Color LightFactor(const Vector3& normal, const Vector3& point, bool twoSided, const std::vector<LightInfo>& lights) {
    Color sum = RenderSettings::ambientLight;
    for (const LightInfo& l : lights) {
        float lambert;
        float attenuation = 1.0f;
        if (l.type == LightType::Directional) {
            lambert = Vector3::Dot(normal, -l.direction);
        } else {
            const Vector3 toLight = l.position - point;
            const float d = toLight.Magnitude();
            if (d >= l.range || l.range <= 0.0f) continue;
            lambert = d > 1e-6f ? Vector3::Dot(normal, toLight / d) : 1.0f;
            const float f = 1.0f - d / l.range;
            attenuation = f * f;
        }
        if (twoSided) lambert = std::fabs(lambert);
        if (lambert <= 0.0f) continue;
        sum += l.color * (lambert * attenuation);
    }
    sum.a = 1.0f;
    return sum;
}

struct Prepared {
    RenderItem item;
    float depth;
};

}  // namespace

void SceneDrawBuilder::DrawCamera(const Camera& camera, DrawList& list, int targetHeight) {
    const Rect r = camera.pixelRect();
    const Rect topLeft(r.x, static_cast<float>(targetHeight) - (r.y + r.height), r.width, r.height);
    list.SetClip(topLeft);
    if (camera.clearFlags == CameraClearFlags::SolidColor || camera.clearFlags == CameraClearFlags::Skybox) {
        Color bg = camera.backgroundColor;
        bg.a = 1.0f;
        list.AddRect(topLeft, bg);
    }

    RenderView view;
    view.camera = &camera;
    view.position = camera.transform()->position();
    view.rotation = camera.transform()->rotation();
    const Quaternion inverse = Quaternion::Inverse(view.rotation);
    const Vector3 forward = view.forward();

    std::vector<LightInfo> lights;
    for (const Light* l : Light::activeLights())
        lights.push_back({l->type, l->transform()->forward(), l->transform()->position(), l->color * l->intensity,
                          l->range});
    const float exposure = camera.renderPostProcessing ? ColorAdjustments::ExposureFactor() : 1.0f;

    if (camera.orthographic && !(camera.orthographicSize > 0.0f && std::isfinite(camera.orthographicSize))) {
        list.SetClip(std::nullopt);
        return;  // a view of no height shows nothing
    }
    std::vector<Prepared> items;
    for (Renderer* renderer : Renderer::EngineAll()) {
        if (!renderer->isVisible()) continue;
        const int layer = renderer->gameObject()->layer();
        if (layer >= 0 && layer < 32 && !(camera.cullingMask & (1 << layer))) continue;
        Prepared p;
        p.item.sortingOrder = renderer->sortingOrder;
        renderer->CollectGeometry(view, p.item);
        if (p.item.triangles.empty()) continue;
        if (const Transform* anchor = renderer->sortAnchor.Get()) p.item.sortPosition = anchor->position();
        p.depth = (inverse * (p.item.sortPosition - view.position)).z;
        items.push_back(std::move(p));
    }
    std::stable_sort(items.begin(), items.end(), [](const Prepared& a, const Prepared& b) {
        if (a.item.sortingOrder != b.item.sortingOrder) return a.item.sortingOrder < b.item.sortingOrder;
        return a.depth > b.depth;
    });

    const float fov = std::isfinite(camera.fieldOfView) ? std::clamp(camera.fieldOfView, 0.01f, 179.0f) : 60.0f;
    const float tanHalf = std::tan(fov * 0.5f * Mathf::Deg2Rad);
    const float aspect = camera.aspect();
    const float nearZ = std::max(camera.nearClipPlane, 1e-4f);
    auto project = [&](const ViewVertex& v) {
        float nx, ny;
        if (camera.orthographic) {
            nx = v.view.x / (camera.orthographicSize * aspect);
            ny = v.view.y / camera.orthographicSize;
        } else {
            nx = v.view.x / (v.view.z * tanHalf * aspect);
            ny = v.view.y / (v.view.z * tanHalf);
        }
        const float sx = r.x + (nx * 0.5f + 0.5f) * r.width;
        const float sy = static_cast<float>(targetHeight) - (r.y + (ny * 0.5f + 0.5f) * r.height);
        return MakeDrawVertex(sx, sy, v.color, v.uv.x, 1.0f - v.uv.y);
    };

    // The backend maps textures affinely in screen space; a textured triangle spanning a wide
    // range of depths is split (in view space, where interpolation is exact) until each piece
    // is shallow enough for that to look right.
    constexpr int kMaxSplits = 4;
    auto emit = [&](auto& self, const ViewVertex& a, const ViewVertex& b, const ViewVertex& c, int splits) -> void {
        const float zMin = std::min({a.view.z, b.view.z, c.view.z});
        const float zMax = std::max({a.view.z, b.view.z, c.view.z});
        if (splits > 0 && zMax > zMin * 1.25f) {
            const ViewVertex ab = LerpVertex(a, b, 0.5f), bc = LerpVertex(b, c, 0.5f), ca = LerpVertex(c, a, 0.5f);
            self(self, a, ab, ca, splits - 1);
            self(self, ab, b, bc, splits - 1);
            self(self, ca, bc, c, splits - 1);
            self(self, ab, bc, ca, splits - 1);
            return;
        }
        list.AddTriangle(project(a), project(b), project(c));
    };

    struct Tri {
        ViewVertex v[3];
        float depth;
    };
    // Clip planes in view space, each a function that is >= 0 on the kept side.
    constexpr float kGuard = 4.0f;
    const float fovTan = std::isfinite(tanHalf) && tanHalf > 1e-4f ? tanHalf : 1e-4f;
    const float halfH = camera.orthographic ? camera.orthographicSize * kGuard : fovTan * kGuard;
    const float halfW = halfH * aspect;
    const bool ortho = camera.orthographic;
    auto distance = [=](int plane, const Vector3& v) {
        switch (plane) {
            case 0:
                return v.z - nearZ;
            case 1:
                return (ortho ? halfW : v.z * halfW) - v.x;
            case 2:
                return (ortho ? halfW : v.z * halfW) + v.x;
            case 3:
                return (ortho ? halfH : v.z * halfH) - v.y;
            default:
                return (ortho ? halfH : v.z * halfH) + v.y;
        }
    };
    std::vector<ViewVertex> clipA, clipB;
    std::vector<Tri> tris;
    for (Prepared& p : items) {
        tris.clear();
        for (const WorldTriangle& t : p.item.triangles) {
            if (!t.twoSided) {
                const float facing = camera.orthographic ? Vector3::Dot(t.normal, -forward)
                                                         : Vector3::Dot(t.normal, view.position - t.v[0].position);
                if (facing <= 0.0f) continue;
            }
            Color shade{1.0f, 1.0f, 1.0f, 1.0f};
            if (p.item.lit && !lights.empty()) {
                const Vector3 centre = (t.v[0].position + t.v[1].position + t.v[2].position) / 3.0f;
                shade = LightFactor(t.normal, centre, t.twoSided, lights);
            }
            shade.r *= exposure;
            shade.g *= exposure;
            shade.b *= exposure;
            Tri out;
            for (int i = 0; i < 3; ++i)
                out.v[i] = {inverse * (t.v[i].position - view.position), t.v[i].uv, t.v[i].color * shade};
            out.depth = (out.v[0].view.z + out.v[1].view.z + out.v[2].view.z) / 3.0f;
            if (out.v[0].view.z > camera.farClipPlane && out.v[1].view.z > camera.farClipPlane &&
                out.v[2].view.z > camera.farClipPlane)
                continue;
            tris.push_back(out);
        }
        std::stable_sort(tris.begin(), tris.end(), [](const Tri& a, const Tri& b) { return a.depth > b.depth; });
        list.SetTexture(p.item.texture);
        const bool textured = p.item.texture != nullptr && !camera.orthographic;
        for (const Tri& t : tris) {
            // Clip against the near plane and a guard band around the view (so no corner lands
            // far off screen), then fan the polygon out.
            std::vector<ViewVertex>& poly = clipA;
            poly.assign(t.v, t.v + 3);
            for (int plane = 0; plane < 5; ++plane) {
                clipB.clear();
                for (std::size_t i = 0; i < poly.size(); ++i) {
                    const ViewVertex& a = poly[i];
                    const ViewVertex& b = poly[(i + 1) % poly.size()];
                    const float da = distance(plane, a.view), db = distance(plane, b.view);
                    if (da >= 0.0f) clipB.push_back(a);
                    if ((da >= 0.0f) != (db >= 0.0f)) clipB.push_back(LerpVertex(a, b, da / (da - db)));
                }
                poly.swap(clipB);
                if (poly.size() < 3) break;
            }
            const int n = static_cast<int>(poly.size());
            if (n < 3) continue;
            for (int i = 1; i + 1 < n; ++i) emit(emit, poly[0], poly[i], poly[i + 1], textured ? kMaxSplits : 0);
        }
    }
    list.SetClip(std::nullopt);
    list.SetTexture(nullptr);
}

void SceneDrawBuilder::Build(std::vector<DrawPass>& passes, int screenWidth, int screenHeight) {
    passes.clear();
    const std::vector<Camera*> cameras = Camera::allCameras();
    for (const Camera* c : cameras) {
        if (!c->targetTexture) continue;
        auto it = std::find_if(passes.begin(), passes.end(), [&](const DrawPass& p) { return p.target == c->targetTexture; });
        if (it == passes.end()) {
            passes.emplace_back();
            passes.back().target = c->targetTexture;
            passes.back().width = c->targetTexture->width();
            passes.back().height = c->targetTexture->height();
            it = passes.end() - 1;
        }
        DrawCamera(*c, it->list, it->height);
    }
    passes.emplace_back();
    DrawPass& screen = passes.back();
    screen.width = screenWidth;
    screen.height = screenHeight;
    for (const Camera* c : cameras)
        if (!c->targetTexture) DrawCamera(*c, screen.list, screenHeight);
}

}  // namespace engine
