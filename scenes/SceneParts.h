#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisedText.h"
#include "game/ui/CloseFocussedUICollider.h"
#include "game/ui/ExitToRoomButton.h"
#include "game/ui/FocusOnMouseHover.h"
#include "game/ui/RoomFocusManager.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/UIStateManager.h"

// Small pieces the scene builders make their rooms and screens from.
namespace SceneParts {

// A picture made by code: each pixel from its (u, v) in 0..1, v counting upwards.
inline std::shared_ptr<engine::Sprite> Drawn(int w, int h, const std::function<engine::Color(float, float)>& at) {
    auto texture = engine::Texture2D::Create(w, h, engine::Color(0, 0, 0, 0));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            texture->SetPixel(x, y, at((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                                       (static_cast<float>(y) + 0.5f) / static_cast<float>(h)));
    texture->Apply();
    return engine::Sprite::Create(texture);
}

// The shop's coin: a gold disc with a raised rim and a stamped ring, lit from the top left. Every
// label draws it in place of the "@" before an amount of money.
inline std::shared_ptr<engine::Sprite> CoinPicture() {
    return Drawn(48, 48, [](float u, float v) {
        const float dx = u - 0.5f, dy = v - 0.52f, r = std::sqrt(dx * dx + dy * dy);
        if (r > 0.44f) return engine::Color(0, 0, 0, 0);
        const float light = 0.85f + 0.3f * (dy - dx);
        const engine::Color gold(0.98f * light, 0.78f * light, 0.22f * light);
        if (r > 0.36f) return engine::Color(0.72f, 0.5f, 0.1f);             // rim
        if (r > 0.24f && r < 0.29f) return engine::Color(0.78f, 0.56f, 0.12f);  // stamped ring
        return gold;
    });
}

// The pointer: a white arrow with a dark outline, its tip at the top left corner.
inline std::shared_ptr<engine::Sprite> ArrowPicture() {
    // The outline in a 12 by 18 grid, y counting down from the tip.
    static constexpr float kShape[][2] = {{0, 0}, {0, 15.5f}, {3.6f, 12.2f}, {6.2f, 17.6f}, {8.6f, 16.5f}, {6.1f, 11.2f}, {11, 11.2f}};
    const auto inside = [](float x, float y) {
        bool in = false;
        const std::size_t n = std::size(kShape);
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const float xi = kShape[i][0], yi = kShape[i][1], xj = kShape[j][0], yj = kShape[j][1];
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
    return Drawn(48, 72, [inside](float u, float v) {
        const float x = u * 12.0f, y = (1.0f - v) * 18.0f, edge = 0.9f;
        if (!inside(x, y)) return engine::Color(0, 0, 0, 0);
        for (const auto& [dx, dy] : {std::pair{edge, 0.0f}, {-edge, 0.0f}, {0.0f, edge}, {0.0f, -edge}})
            if (!inside(x + dx, y + dy)) return engine::Color(0.1f, 0.08f, 0.06f);
        return engine::Color(0.98f, 0.97f, 0.94f);
    });
}

// A heart, white with a light from the top left, for an Image's colour to tint.
inline std::shared_ptr<engine::Sprite> HeartPicture() {
    return Drawn(48, 48, [](float u, float v) {
        const float x = (u - 0.5f) * 2.6f, y = (v - 0.45f) * 2.6f;
        const float a = x * x + y * y - 1.0f;
        if (a * a * a - x * x * y * y * y > 0.0f) return engine::Color(0, 0, 0, 0);
        const float light = std::clamp(0.82f + 0.25f * (y - x) * 0.5f, 0.6f, 1.0f);
        return engine::Color(light, light, light);
    });
}

// A magazine's cover, white for an Image's colour to tint: a title band, a picture and a few
// lines of headline, with the page edges showing at the right.
inline std::shared_ptr<engine::Sprite> MagazineCoverPicture() {
    return Drawn(100, 45, [](float u, float v) {
        const float x = u * 100.0f, y = (1.0f - v) * 45.0f;  // pixels, y down
        const bool cover = x >= 2 && x < 96 && y >= 2 && y < 43;
        if (!cover) return x >= 96 && x < 99 && y >= 4 && y < 44 ? engine::Color(0.95f, 0.93f, 0.88f) : engine::Color(0, 0, 0, 0);
        if (y < 9) return engine::Color(0.55f, 0.55f, 0.55f);                                  // title band
        if (x >= 6 && x < 30 && y >= 13 && y < 39) return engine::Color(0.75f, 0.75f, 0.75f);  // picture
        return engine::Color::white();
    });
}

inline void InstallCoinSign() { engine::Text::SetCurrencySign(U'@', CoinPicture()); }

// A scene's screen: a root canvas laid out in 1920 x 1080 reference units at any screen size.
inline engine::GameObject* ScreenCanvas(const std::string& name = "Canvas",
                                        engine::Vector2 referenceResolution = {1920, 1080}) {
    engine::GameObject* canvas = engine::GameObject::Create(name);
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto& scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = referenceResolution;
    return canvas;
}

// A coloured box (or quad) at a local position and scale.
inline engine::GameObject* Box(engine::GameObject* parent, const std::string& name, engine::Vector3 position,
                               engine::Vector3 scale, engine::Color colour,
                               engine::PrimitiveMesh mesh = engine::PrimitiveMesh::Cube) {
    engine::GameObject* go = parent ? engine::GameObject::CreateChild(parent, name) : engine::GameObject::Create(name);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalScale(scale);
    auto& renderer = go->AddComponent<engine::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.material()->SetColor("_BaseColor", colour);
    return go;
}

// A rectangle placed by one anchor of its parent, turning about its own pivot.
inline engine::RectTransform& Rect(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                                   engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size) {
    auto& rect = engine::RectTransform::Create(parent, name);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// An empty rectangle placed by one anchor of its parent, which is also its pivot.
inline engine::RectTransform& Rect(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                                   engine::Vector2 position, engine::Vector2 size) {
    return Rect(parent, name, anchor, anchor, position, size);
}

// A text label anchored and pivoted at the same point of its parent.
inline engine::RectTransform& Label(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                                    engine::Vector2 position, engine::Vector2 size, int fontSize,
                                    engine::HorizontalAlignment align) {
    auto& rect = Rect(parent, name, anchor, position, size);
    auto& text = rect.gameObject()->AddComponent<engine::Text>();
    text.fontSize = static_cast<float>(fontSize);
    text.horizontalAlignment = align;
    text.verticalAlignment = engine::VerticalAlignment::Middle;
    return rect;
}

// A coloured panel placed by one anchor, which is also its pivot.
inline engine::RectTransform& Panel(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                                    engine::Vector2 position, engine::Vector2 size, const engine::Color& colour) {
    auto& rect = Rect(parent, name, anchor, position, size);
    rect.gameObject()->AddComponent<engine::Image>().color = colour;
    return rect;
}

// A label in one colour.
inline engine::Text& Plain(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 position,
                           engine::Vector2 size, int fontSize, const engine::Color& colour,
                           engine::HorizontalAlignment align = engine::HorizontalAlignment::Center) {
    auto* text = Label(parent, name, anchor, position, size, fontSize, align).gameObject()->GetComponent<engine::Text>();
    text->color = colour;
    return *text;
}

// A label in one colour showing an English text in the chosen language (none: filled later).
inline engine::Text& Words(engine::GameObject& parent, const std::string& name, const std::string& english,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size, int fontSize,
                           const engine::Color& colour = engine::Color::white(),
                           engine::HorizontalAlignment align = engine::HorizontalAlignment::Center) {
    engine::Text& text = Plain(parent, name, anchor, position, size, fontSize, colour, align);
    if (!english.empty()) {
        text.SetText(english);
        text.gameObject()->AddComponent<LocalisedText>().englishText = english;
    }
    return text;
}

// A room hub object's entry in the room's focus list.
inline RoomFocusManager::FocussableObject Focussable(RoomFocusManager::FocussableObjectType type,
                                                     UIStateManager::UIStateType state, engine::GameObject* mesh,
                                                     engine::GameObject* collider, const std::string& tooltip,
                                                     bool canBeFocussed) {
    RoomFocusManager::FocussableObject object;
    object.type = type;
    object.uiStateType = state;
    object.objectMesh = mesh;
    object.colliderObject = collider;
    object.tooltipText = tooltip;
    object.canBeFocussed = canBeFocussed;
    return object;
}

// The click target of one of the room's hub objects and its entry in the room's focus list; the
// entry is returned for the caller to add.
inline RoomFocusManager::FocussableObject HubObject(engine::GameObject* room, const std::string& name,
                                                    engine::Vector3 position, engine::Vector3 scale,
                                                    RoomFocusManager::FocussableObjectType type,
                                                    UIStateManager::UIStateType state, engine::GameObject* mesh,
                                                    const std::string& tooltip, bool canBeFocussed) {
    engine::GameObject* collider = engine::GameObject::CreateChild(room, name);
    collider->transform()->SetLocalPosition(position);
    collider->transform()->SetLocalScale(scale);
    collider->SetTag("RoomObject");
    collider->AddComponent<engine::BoxCollider>();
    collider->AddComponent<FocusOnMouseHover>().focussableObject = type;
    return Focussable(type, state, mesh, collider, tooltip, canBeFocussed);
}

// A side panel's close button for touch screens: a red square with an X left of the panel's top
// corner, clear of the screen's own corner texts.
template <class Button = MwButtons::GenericUIButton>
Button& CloseButton(engine::GameObject& panel, std::function<void()> close = {}) {
    auto& box = Panel(panel, "Close", {0, 1}, {-40, -40}, {56, 56}, engine::Color(0.86f, 0.22f, 0.25f));
    box.SetPivot({0.5f, 0.5f});
    Plain(*box.gameObject(), "X", {0.5f, 0.5f}, {0, 0}, {56, 56}, 30, engine::Color::white()).SetText("X");
    box.gameObject()->AddComponent<engine::BoxCollider2D>().size = {56, 56};
    auto& button = box.gameObject()->AddComponent<Button>();
    button.canBeSelected = true;
    if (close) button.selectEvent.AddListener(std::move(close));
    return button;
}

// The ways out of a screen over the room for a mouse and a finger (a controller's back and the
// keyboard's Escape need none): a close button at the panel's top right corner, and the space
// around the panel, where a click or a right click leaves the screen (a mouse's side click; a
// finger uses the button). The state is marked as one that a side click leaves.
inline void ScreenExits(UIStateManager& ui, UIStateManager::UIState& state, engine::RectTransform& panel) {
    state.canExitWithSideClick = true;
    auto& close = Panel(*panel.gameObject(), "CloseScreen", {1, 1}, {16, 16}, {64, 64}, engine::Color(0.86f, 0.22f, 0.25f));
    close.SetPivot({0.5f, 0.5f});
    Plain(*close.gameObject(), "X", {0.5f, 0.5f}, {0, 0}, {64, 64}, 34, engine::Color::white()).SetText("X");
    close.gameObject()->AddComponent<MwButtons::ExitToRoomButton>().canBeSelected = true;
    // Four strips reaching from the panel's edges past the screen's; a button beside the panel
    // (a tab, the status bar) is nearer to a press on it than a strip's middle, so it keeps it.
    constexpr float kReach = 6000.0f;
    const struct {
        const char* name;
        engine::Vector2 anchorMin, anchorMax, pivot, size;
    } strips[] = {
        {"BesideLeft", {0, 0}, {0, 1}, {1, 0.5f}, {kReach, 2 * kReach}},
        {"BesideRight", {1, 0}, {1, 1}, {0, 0.5f}, {kReach, 2 * kReach}},
        {"BesideTop", {0, 1}, {1, 1}, {0.5f, 0}, {0, kReach}},
        {"BesideBottom", {0, 0}, {1, 0}, {0.5f, 1}, {0, kReach}},
    };
    for (const auto& s : strips) {
        auto& strip = engine::RectTransform::Create(*panel.gameObject(), s.name);
        strip.SetAnchors(s.anchorMin, s.anchorMax);
        strip.SetPivot(s.pivot);
        strip.SetAnchoredPosition({0, 0});
        strip.SetSizeDelta(s.size);
        strip.gameObject()->AddComponent<MwButtons::CloseFocussedUICollider>().canBeSelected = true;
        ui.sideExitAreas.emplace_back(strip.gameObject());
    }
}

}  // namespace SceneParts
