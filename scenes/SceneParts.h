#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/ui/GenericUIButton.h"

// Small pieces the scene builders make their rooms and screens from.
namespace SceneParts {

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

// An empty rectangle placed by one anchor of its parent, which is also its pivot.
inline engine::RectTransform& Rect(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                                   engine::Vector2 position, engine::Vector2 size) {
    auto& rect = engine::RectTransform::Create(parent, name);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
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

// A side panel's close button for touch screens: a red square with an X left of the panel's top
// corner, clear of the screen's own corner texts.
inline MwButtons::GenericUIButton& CloseButton(engine::GameObject& panel, std::function<void()> close) {
    auto& box = Panel(panel, "Close", {0, 1}, {-40, -40}, {56, 56}, engine::Color(0.86f, 0.22f, 0.25f));
    box.SetPivot({0.5f, 0.5f});
    Plain(*box.gameObject(), "X", {0.5f, 0.5f}, {0, 0}, {56, 56}, 30, engine::Color::white()).SetText("X");
    box.gameObject()->AddComponent<engine::BoxCollider2D>().size = {56, 56};
    auto& button = box.gameObject()->AddComponent<MwButtons::GenericUIButton>();
    button.canBeSelected = true;
    button.selectEvent.AddListener(std::move(close));
    return button;
}

}  // namespace SceneParts
