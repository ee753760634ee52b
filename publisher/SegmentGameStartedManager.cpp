/*
 * Listens to focus changes from Awake to OnDestroy and, whenever focus returns, tracks a game
 * start and then an opened event.
 */
#include "publisher/SegmentGameStartedManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "publisher/SegmentAPI.h"

void SegmentGameStartedManager::Awake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
    focusListener_ = engine::Application::focusChanged().AddListener([](bool focused) {
        auto* segment = SegmentAPI::Instance();
        // Losing focus also raises this event, with false, and the reporter may not exist.
        if (!focused || !segment) return;
        segment->Track(SegmentAPI::Actions::GameStarted, nullptr);
        segment->Track(SegmentAPI::Actions::ApplicationOpened, nullptr);
    });
}

void SegmentGameStartedManager::OnDestroy() { engine::Application::focusChanged().RemoveListener(focusListener_); }
