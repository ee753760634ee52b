/*
 * Builds ready-made scene objects in code and returns them for the caller to adjust further. Quad,
 * Cube and Particles start from Child, which creates and places the object, and then add and set
 * up their component; CardView places a card made by CardViews instead. AnchoredLabel works on the
 * canvas and shares one layer object among its labels.
 */
#include "game/shop/ShopFloorObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/room/CardViews.h"
#include "game/room/WorldCardHandler.h"
#include "game/shop/WorldAnchoredLabel.h"

namespace ShopFloorObjects {

engine::GameObject* Child(engine::GameObject* parent, const std::string& name, engine::Vector3 position) {
    // Without a parent the object stands on its own, and its local position is then its world
    // position.
    engine::GameObject* go = parent ? engine::GameObject::CreateChild(parent, name) : engine::GameObject::Create(name);
    go->transform()->SetLocalPosition(position);
    return go;
}

engine::GameObject* Quad(engine::GameObject* parent, const std::string& name, engine::Vector3 position, engine::Vector2 size,
                         std::shared_ptr<engine::Texture> texture, engine::Color tint) {
    engine::GameObject* go = Child(parent, name, position);
    // The size is applied as scale, so children added to the quad are stretched with it.
    go->transform()->SetLocalScale({size.x, size.y, 1.0f});
    auto& r = go->AddComponent<engine::MeshRenderer>();
    r.mesh = engine::PrimitiveMesh::Quad;
    r.twoSided = true;
    r.material()->unlit = true;
    r.material()->SetMainTexture(std::move(texture));
    r.material()->SetColorValue(tint);
    return go;
}

engine::GameObject* Cube(engine::GameObject* parent, const std::string& name, engine::Vector3 position, engine::Vector3 scale,
                         engine::Color colour) {
    engine::GameObject* go = Child(parent, name, position);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<engine::MeshRenderer>().material()->SetColor("_BaseColor", colour);
    return go;
}

engine::GameObject* CardView(engine::GameObject* parent, const std::string& name, engine::Vector3 position,
                             engine::Vector3 euler, float width) {
    engine::GameObject* card = CardViews::WorldCard(parent, name, width).gameObject();
    card->transform()->SetLocalPosition(position);
    card->transform()->SetLocalEulerAngles(euler);
    return card;
}

engine::ParticleSystem& Particles(engine::GameObject* parent, const std::string& name, engine::Vector3 position,
                                  engine::Color colour) {
    engine::GameObject* go = Child(parent, name, position);
    // Turned so that the emission points up. At 60 a second for 0.2 seconds a burst gives about 12
    // particles, and the last are gone about 0.8 seconds after the start.
    go->transform()->SetLocalEulerAngles({-90, 0, 0});
    auto& p = go->AddComponent<engine::ParticleSystem>();
    p.playOnAwake = false;
    p.loop = false;
    p.duration = 0.2f;
    p.emissionRate = 60.0f;
    p.startLifetime = 0.6f;
    p.startSpeed = 1.2f;
    p.startSize = 0.05f;
    p.startColor = colour;
    p.gravityModifier = 0.4f;
    return p;
}

engine::Text& AnchoredLabel(engine::GameObject& canvas, const std::string& name, engine::Transform* anchor,
                            engine::Vector2 size, float fontSize, engine::Color background) {
    // The labels of the room's things lie under every screen and box of the canvas.
    engine::GameObject* labels = canvas.FindChild("WorldLabels");
    // The first label creates the layer and later ones find it by name. As first sibling it is
    // drawn before the canvas's other children and so beneath them.
    if (!labels) {
        auto& layer = engine::RectTransform::Create(canvas, "WorldLabels");
        layer.StretchToParent();
        layer.transform()->SetAsFirstSibling();
        labels = layer.gameObject();
    }
    auto& rect = engine::RectTransform::Create(*labels, name);
    // With both anchors in the layer's lower left corner, the size delta is the label's full size.
    // The pivot at the middle of the bottom edge makes the label stand on its point: a width of
    // 120 reaches 60 to either side.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta(size);
    rect.gameObject()->AddComponent<engine::Image>().color = background;
    rect.gameObject()->AddComponent<WorldAnchoredLabel>().anchor = anchor;
    // The text is a child of its own so that it is drawn over the panel's image; the caller fills
    // in the words.
    auto& label = engine::RectTransform::Create(*rect.gameObject(), "Text");
    label.StretchToParent();
    auto& text = label.gameObject()->AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.horizontalAlignment = engine::HorizontalAlignment::Center;
    text.verticalAlignment = engine::VerticalAlignment::Middle;
    text.color = engine::Color(0.12f, 0.1f, 0.1f);
    return text;
}

}  // namespace ShopFloorObjects
