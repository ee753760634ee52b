/*
 * Shows a decoration in one of two ways: a set poster through a picture frame, or a plain picture
 * through a sprite renderer. Each way hides the other's object, so one handler can switch between
 * kinds. A null decoration is recorded, but the view stays as it was.
 */
#include "game/room/WorldDecorationHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "game/core/ManagerUtility.h"
#include "game/room/DecorationManager.h"
#include "game/room/PictureFrameHandler.h"

void WorldDecorationHandler::RenderDecoration(const std::shared_ptr<Types::Decoration>& toRender) {
    decoration = toRender;
    if (!toRender) return;
    PictureFrameHandler* poster = setPoster.Get();
    engine::SpriteRenderer* picture = decorationImage.Get();
    if (toRender->setPoster) {
        if (poster) {
            poster->gameObject()->SetActive(true);
            // The card comes from the frame inside the decoration's own template; if none is
            // found, the poster is shown without a new card.
            const PictureFrameHandler* frame =
                toRender->objectTemplate ? toRender->objectTemplate->GetComponentInChildren<PictureFrameHandler>(true) : nullptr;
            if (frame && frame->card) poster->AddCard(frame->card);
        }
        if (picture) picture->gameObject()->SetActive(false);
        return;
    }
    if (poster) poster->gameObject()->SetActive(false);
    engine::Image* prepared = throwawayImage.Get();
    if (!picture || !prepared) return;
    // The manager fills in a UI image, which serves only as a go-between: its sprite and colour
    // are copied to the sprite renderer below.
    ManagerUtility::GetManager<DecorationManager>()->SetImageForDecoration(toRender, prepared, true);
    picture->gameObject()->SetActive(true);
    picture->sprite = prepared->sprite;
    picture->color = prepared->color;
    // The height test also keeps the division below from dividing by zero.
    if (picture->sprite && picture->sprite->texture() && picture->sprite->texture()->height() > 0) {
        engine::Transform* t = picture->transform();
        t->SetLocalScale(t->localScale() / (static_cast<float>(picture->sprite->texture()->height()) / 500.0f));
    }
}
