/*
 * Keeps a camera rig switched on while its picture is wanted. A RenderTextureSubscriber reports
 * itself from OnEnable and withdraws in OnDisable and OnDestroy; the manager keeps a list per
 * listener and switches the rig off once that list is empty. Awake applies the same rule to the
 * rigs at the start, and a type with no listener comes to light in the subscriber's Start.
 */
#include "game/room/RenderTextureManager.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "game/core/ManagerUtility.h"

std::string RenderTextureManager::TypeName(RenderTextureType type) {
    static constexpr std::array<const char*, 4> names{"ThreeDCard", "FireParticles", "Fireflies", "RepParticles"};
    const auto i = static_cast<std::size_t>(type);
    // A value outside the four names still gives readable text: 7 becomes render texture 7.
    return i < names.size() ? names[i] : "render texture " + std::to_string(static_cast<int>(type));
}

void RenderTextureManager::Awake() {
    // A subscriber may be enabled before this Awake runs, so a rig whose list already has an entry
    // is left on.
    for (auto& listener : listeners)
        if (engine::GameObject* rig = listener.objectToEnable.Get(); rig && listener.subscribedSceneObjects.empty())
            rig->SetActive(false);
}

RenderTextureManager::RenderTextureListener* RenderTextureManager::ListenerFor(RenderTextureType type) {
    for (auto& listener : listeners)
        if (listener.renderTextureType == type) return &listener;
    return nullptr;
}

void RenderTextureManager::SubscribeToRenderTexture(RenderTextureType type, RenderTextureSubscriber* subscriber) {
    RenderTextureListener* listener = ListenerFor(type);
    if (!listener || !subscriber) return;  // the subscriber's start names the missing listener
    auto& list = listener->subscribedSceneObjects;
    if (std::none_of(list.begin(), list.end(), [&](const auto& s) { return s.Get() == subscriber; }))
        list.emplace_back(subscriber);
    if (engine::GameObject* rig = listener->objectToEnable.Get()) rig->SetActive(true);
}

void RenderTextureManager::UnsubscribeFromRenderTexture(RenderTextureType type, RenderTextureSubscriber* subscriber) {
    RenderTextureListener* listener = ListenerFor(type);
    if (!listener) return;
    auto& list = listener->subscribedSceneObjects;
    // References whose object is gone are dropped too, or they would keep the list from emptying
    // and the rig running.
    std::erase_if(list, [&](const auto& s) { return !s.Get() || s.Get() == subscriber; });
    if (list.empty())
        if (engine::GameObject* rig = listener->objectToEnable.Get()) rig->SetActive(false);
}

RenderTextureManager* RenderTextureSubscriber::Manager() {
    // Looked up again on each call until a manager is found.
    if (!manager) manager = ManagerUtility::FindManager<RenderTextureManager>();
    return manager.Get();
}

void RenderTextureSubscriber::Awake() { Manager(); }

void RenderTextureSubscriber::OnEnable() {
    if (RenderTextureManager* m = Manager()) m->SubscribeToRenderTexture(typeToSubscribeTo, this);
}

void RenderTextureSubscriber::Start() {
    RenderTextureManager* m = Manager();
    if (m && !m->ListenerFor(typeToSubscribeTo))
        throw std::invalid_argument("'" + gameObject()->name() + "' shows the render texture " +
                                    RenderTextureManager::TypeName(typeToSubscribeTo) +
                                    ", which no camera rig of the render texture manager draws");
}

void RenderTextureSubscriber::OnDisable() {
    // Uses only the stored reference, so that switching off starts no new search.
    if (RenderTextureManager* m = manager.Get()) m->UnsubscribeFromRenderTexture(typeToSubscribeTo, this);
}

void RenderTextureSubscriber::OnDestroy() {
    if (RenderTextureManager* m = manager.Get()) m->UnsubscribeFromRenderTexture(typeToSubscribeTo, this);
}
