#include "game/room/BasicAnimation.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void BasicAnimation::Update() {
    if (frames.empty()) return;
    timer += engine::Time::deltaTime();
    if (timer <= timeToSwitchFrame) return;
    const int count = static_cast<int>(frames.size());
    if (engine::Image* image = imageToSwtich.Get()) image->sprite = frames[static_cast<std::size_t>(counter % count)];
    ++counter;
    timer = 0.0f;
    if (!loop && counter >= count - 1) SetEnabled(false);
}
