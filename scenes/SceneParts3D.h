#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/room/WorldCardHandler.h"
#include "scenes/SceneParts.h"

// Pieces of the screens that stand in the world in front of their own cameras.
namespace SceneParts {

inline std::shared_ptr<engine::Material> Unlit(const engine::Color& colour,
                                               std::shared_ptr<engine::Texture2D> texture = nullptr) {
    auto material = engine::Material::Create();
    material->unlit = true;
    material->SetColorValue(colour);
    if (texture) material->SetMainTexture(std::move(texture));
    return material;
}

// A flat picture in the world: a quad facing -z, seen from both sides.
inline engine::GameObject* Quad(engine::GameObject* parent, const std::string& name, engine::Vector3 position,
                                engine::Vector2 size, std::shared_ptr<engine::Material> material) {
    engine::GameObject* go =
        Box(parent, name, position, {size.x, size.y, 1.0f}, engine::Color::white(), engine::PrimitiveMesh::Quad);
    auto* renderer = go->GetComponent<engine::MeshRenderer>();
    renderer->twoSided = true;
    renderer->SetMaterial(std::move(material));
    return go;
}

// The card face, laid out over the frame template: the art window, the power and the ability.
inline WorldCardHandler& CardFace(engine::GameObject* parent, engine::Vector2 size) {
    using engine::Color;
    engine::GameObject* face = engine::GameObject::CreateChild(parent, "Card");
    auto& view = face->AddComponent<WorldCardHandler>();
    const float w = size.x, h = size.y;
    view.cardFrame =
        Quad(face, "Frame", {0, 0, 0}, {w, h}, Unlit(Color::white()))->GetComponent<engine::MeshRenderer>();
    view.cardArt = Quad(face, "Art", {0, h * 0.143f, -0.002f * w}, {w * 0.84f, h * 0.5f}, Unlit(Color::white()))
                       ->GetComponent<engine::MeshRenderer>();
    // The power's light digits, on a dark badge, and the ability's mark sit on the frame's top band.
    Quad(face, "PowerBadge", {-w * 0.34f, h * 0.446f, -0.002f * w}, {w * 0.2f, w * 0.15f},
         Unlit(Color(0.1f, 0.1f, 0.12f, 0.85f)));
    view.cardPower =
        Quad(face, "Power", {-w * 0.34f, h * 0.446f, -0.004f * w}, {w * 0.17f, w * 0.113f}, Unlit(Color::white()))
            ->GetComponent<engine::MeshRenderer>();
    view.cardAbility =
        Quad(face, "Ability", {w * 0.36f, h * 0.446f, -0.004f * w}, {w * 0.12f, w * 0.12f}, Unlit(Color::white()))
            ->GetComponent<engine::MeshRenderer>();
    return view;
}

}  // namespace SceneParts
