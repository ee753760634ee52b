#include "game/shop/WorldTagHandler.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ManagerUtility.h"
#include "game/shop/TagManager.h"

void WorldTagHandler::RenderTag(const std::shared_ptr<Types::Tag>& tag, bool renderWholePack) {
    engine::GameObject* shown = worldTag.Get();
    auto* renderer = shown ? shown->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!tag || !renderer) return;
    renderer->sprite = ManagerUtility::GetManager<TagManager>()->GetSpriteForTag(*tag);
    if (!renderWholePack) return;
    // The pack's further copies, each a step further along the tag's own three axes.
    engine::Transform* original = shown->transform();
    engine::GameObject* parent = original->parent() ? original->parent()->gameObject() : nullptr;
    const engine::Vector3 step = original->right() + original->up() + original->forward();
    for (std::int32_t i = 1; i < tag->numberOfCopiesInPack; ++i) {
        engine::GameObject* copy =
            parent ? engine::GameObject::CreateChild(parent, shown->name() + " " + std::to_string(i))
                   : engine::GameObject::Create(shown->name() + " " + std::to_string(i));
        copy->transform()->SetPosition(original->position() + step * (offset * static_cast<float>(i)));
        copy->transform()->SetRotation(original->rotation());
        copy->transform()->SetLocalScale(original->localScale());
        auto& picture = copy->AddComponent<engine::SpriteRenderer>();
        picture.sprite = renderer->sprite;
        picture.color = renderer->color;
        picture.faceCamera = renderer->faceCamera;
    }
}
