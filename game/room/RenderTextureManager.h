#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
class RenderTextureSubscriber;

// The pictures a few camera rigs draw for screens (a turning 3D card, fire, fireflies, the
// reputation sparkles). A rig runs only while something that shows its picture is enabled.
class RenderTextureManager : public engine::Component {
public:
    enum class RenderTextureType : std::int32_t { ThreeDCard = 0, FireParticles = 1, Fireflies = 2, RepParticles = 3 };

    struct RenderTextureListener {
        RenderTextureType renderTextureType = RenderTextureType::ThreeDCard;
        engine::Ref<engine::GameObject> objectToEnable;  // the rig that draws the picture
        std::vector<engine::Ref<RenderTextureSubscriber>> subscribedSceneObjects;
    };

    std::vector<RenderTextureListener> listeners;

    // Every rig off that nobody shows yet.
    void Awake() override;
    void SubscribeToRenderTexture(RenderTextureType type, RenderTextureSubscriber* subscriber);
    void UnsubscribeFromRenderTexture(RenderTextureType type, RenderTextureSubscriber* subscriber);
    // The first listener of the type, or none.
    RenderTextureListener* ListenerFor(RenderTextureType type);

    static std::string TypeName(RenderTextureType type);
};

// Put on what shows a shared picture: while it is enabled, the picture's rig runs.
class RenderTextureSubscriber : public engine::Component {
public:
    RenderTextureManager::RenderTextureType typeToSubscribeTo = RenderTextureManager::RenderTextureType::ThreeDCard;
    engine::Ref<RenderTextureManager> manager;

    void Awake() override;
    void OnEnable() override;
    // A picture that no rig of the scene draws is the scene's data error.
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RenderTextureManager* Manager();
};
