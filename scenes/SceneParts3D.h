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
#include "game/room/CardViews.h"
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

// A 3D card of the size's width (CardViews::WorldCard, 1.4 times as high as wide).
inline WorldCardHandler& CardFace(engine::GameObject* parent, engine::Vector2 size) {
    return CardViews::WorldCard(parent, "Card", size.x);
}

}  // namespace SceneParts
