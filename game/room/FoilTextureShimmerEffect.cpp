/*
 * Moves a picture's opacity along a curve from a random starting point, keeping the colour the
 * picture had at Awake.
 */
#include "game/room/FoilTextureShimmerEffect.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/core/RandomUtility.h"

void FoilTextureShimmerEffect::Awake() {
    if (const engine::Image* picture = image.Get()) defaultColour = picture->color;
    curveTimer = RandomUtility::Range(0.1f, 1.0f);
}

void FoilTextureShimmerEffect::Update() {
    curveTimer += engine::Time::deltaTime() * curveSpeed;
    if (engine::Image* picture = image.Get()) {
        engine::Color c = defaultColour;
        // With 0.25 and 0.75 as limits, a curve value of 0.5 gives 0.5.
        c.a = alphaMin + curve.Evaluate(curveTimer) * (alphaMax - alphaMin);
        picture->color = c;
    }
}
