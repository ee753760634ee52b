#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "game/core/types/MarketTypes.h"
#include "game/ui/WorldCollider.h"

class MailManager;
class PauseManager;
namespace engine {
class GameObject;
}

// One item of the mailbox view: a letter, or a parcel shown as an envelope or a box. It rises
// toward the camera, is picked when it has the focus, moves to the focus point, is opened by a
// sideways drag (envelope) or a press (box), flies off and hands its item to the mail.
class LetterCollision : public WorldCollider {
public:
    enum class LetterAnimationState : std::int32_t {
        MovingLaterally = 0,
        MovingTowardCamera = 1,
        OpeningParticles = 2,
        MovingOffscreen = 3,
    };

    static constexpr const char* letterOpenSound = "LetterOpen";

    engine::Ref<engine::GameObject> openingParticlesParent;
    engine::Ref<engine::GameObject> dragRing, dragArrow;
    engine::Ref<engine::GameObject> fountainParticles;
    engine::Ref<engine::GameObject> letterMesh, boxMesh;
    // The box's lid (its opening movement is a BasicTranslation on it) and the box's particles.
    engine::Ref<engine::GameObject> boxFront, boxParticles;
    engine::AnimationCurve hoverAnimationCurve;
    engine::AnimationCurve movementAnimationCurve;
    std::vector<engine::Ref<engine::GameObject>> fromCgiElements;
    float maxParticleMovement = 0.5f;
    float dragFactor = -110.0f;
    bool waitingForDrag = false;
    bool openSoundPlaying = false;
    engine::Vector3 particleStartingPosition;
    bool focussed = false;
    engine::Ref<MailManager> mailManager;
    engine::Vector3 letterFocusPoint;
    bool movingToFocusPoint = false;
    bool openingParticles = false;
    engine::Vector3 startingPoint;
    engine::Vector3 offscreenStartSpot;
    float moveToFocusPointTimer = 0.0f, moveOffScreenTimer = 0.0f;
    float movementTimerMax = 0.0f;
    float hoverTowardsCameraTimer = 0.0f, hoverTowardsCameraTimerMax = 0.0f;
    engine::Vector3 cameraPosition;
    bool isBox = false;
    LetterAnimationState letterAnimationState = LetterAnimationState::MovingLaterally;
    std::vector<engine::Ref<engine::GameObject>> otherMailItems;
    std::shared_ptr<Types::MailItem> mailItem;
    engine::Ref<PauseManager> pauseManager;

    void SetUpElement(engine::GameObject* managerObject, MailManager* manager, std::shared_ptr<Types::MailItem> item,
                      engine::GameObject* focusPoint, engine::GameObject* offScreenSpot, bool fromCgi);
    void AddOtherMail(std::vector<engine::Ref<engine::GameObject>> others) { otherMailItems = std::move(others); }

    void HandleAwake() override;
    void HandleFocusStart() override { focussed = true; }
    void HandleFocusEnd() override { focussed = false; }
    void HandleUpdate() override;

private:
    void MoveLaterally(float dt);
    void MoveTowardCamera(float dt);
    void OpenWithParticles(float dt);
    void MoveOffscreen(float dt);
    // The element's root: the object under its spot that carries the fly-in movement.
    engine::GameObject* ElementRoot() const;
};
