#include "engine/render/DrawList.h"

#include <cmath>

#include "engine/math/Color32.h"

namespace engine {

DrawVertex MakeDrawVertex(float x, float y, const Color& color, float u, float v) {
    const Color32 c(color);
    return DrawVertex{x, y, c.r, c.g, c.b, c.a, u, v};
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    texture_.reset();
    clip_.reset();
    stateChanged_ = true;
}

void DrawList::SetTexture(std::shared_ptr<Texture> texture) {
    if (texture == texture_) return;
    texture_ = std::move(texture);
    stateChanged_ = true;
}

void DrawList::SetClip(std::optional<Rect> clip) {
    if (clip == clip_) return;
    clip_ = clip;
    stateChanged_ = true;
}

DrawBatch& DrawList::CurrentBatch() {
    if (stateChanged_ || batches_.empty()) {
        const bool reuse = !batches_.empty() && batches_.back().indexCount == 0;
        if (!reuse) batches_.emplace_back();
        DrawBatch& b = batches_.back();
        b.texture = texture_;
        b.clip = clip_;
        b.firstIndex = static_cast<int>(indices_.size());
        stateChanged_ = false;
    }
    return batches_.back();
}

void DrawList::AddTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    DrawBatch& batch = CurrentBatch();
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
    batch.indexCount += 3;
}

void DrawList::AddQuad(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, const DrawVertex& d) {
    // A picture turned a quarter: the software renderer takes two triangles that share an edge and
    // span an upright rectangle for a plain copy of the picture's rectangle, unturned. Triangles
    // of their own corners are drawn as triangles.
    const float du = std::fabs(b.u - a.u), dv = std::fabs(b.v - a.v);
    const float dx = std::fabs(b.x - a.x), dy = std::fabs(b.y - a.y);
    if (texture_ && ((du > dv && dy > dx) || (dv > du && dx > dy))) {
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
        return;
    }
    DrawBatch& batch = CurrentBatch();
    const int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), {a, b, c, d});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    batch.indexCount += 6;
}

void DrawList::AddRect(const Rect& rect, const Color& color) {
    auto saved = texture_;
    SetTexture(nullptr);
    AddQuad(MakeDrawVertex(rect.x, rect.y, color), MakeDrawVertex(rect.xMax(), rect.y, color),
            MakeDrawVertex(rect.xMax(), rect.yMax(), color), MakeDrawVertex(rect.x, rect.yMax(), color));
    SetTexture(std::move(saved));
}

}  // namespace engine
