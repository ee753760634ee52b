#include "game/shop/NpcSpeechBubbleHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerUtility.h"
#include "game/room/AudioManager.h"

void NpcSpeechBubbleHandler::Update() {
    if (timer >= timerMax) return;
    timer += engine::Time::deltaTime();
    if (timer >= timerMax) ToggleSpeechBubble(false);
}

void NpcSpeechBubbleHandler::OnDestroy() {
    if (engine::GameObject* b = bubble.Get()) engine::Destroy(b);
}

void NpcSpeechBubbleHandler::DisplayText(const std::string& message, bool negativeSound) {
    if (engine::Text* label = text.Get()) label->SetText(message);
    timer = 0.0f;
    ToggleSpeechBubble(true);
    // The sound's own pitch, on its shared global source.
    if (AudioManager* audio = ManagerUtility::FindManager<AudioManager>())
        audio->PlayGlobalSound(negativeSound ? "NoSale" : "SpeechBubbleAppear2");
}

void NpcSpeechBubbleHandler::ToggleSpeechBubble(bool toggle) {
    if (engine::GameObject* b = bubble.Get()) b->SetActive(toggle);
}
