#pragma once
#include <cfloat>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/core/types/CardTypes.h"
#include "game/core/types/MarketTypes.h"
#include "game/ui/WorldCollider.h"

class AudioManager;
class BasicTranslation;
class MailManager;
namespace engine {
class GameObject;
}

// A booster to tear open in the mail view: hold the select input and pull down; past the
// threshold it pops open, leaves the screen and hands its listing to the mail.
class MailBooster : public WorldCollider {
public:
    static constexpr float distanceUntilOpening = 0.18f;
    static constexpr float controllerDragFactor = 5.0f;

    engine::Ref<BasicTranslation> toggleOnScreenTranslation;
    engine::Ref<engine::GameObject> dashedCircle, arrow, openBoosterTop;
    bool dragging = false;
    engine::Vector3 arrowStartingPosition;
    engine::Vector3 boosterResizeDelta{-0.1f, 0.2f, 0.0f};
    engine::Vector3 startingSize = engine::Vector3::one() * 0.22f;
    engine::Vector3 startingRotation{-8.72f, 329.72f, -48.875f};
    std::shared_ptr<Types::Booster> booster;
    engine::Ref<MailManager> mailManager;
    bool focussed = false;
    std::vector<engine::Ref<engine::GameObject>> otherBoosters;
    std::shared_ptr<Types::MarketplaceListing> listing;
    engine::Ref<AudioManager> audioManager;
    engine::Vector3 cursorPosAtStartDragging;
    float offScreenTimer = FLT_MAX;
    float offScreenTimerMax = 0.0f;

    void SetUpElement(std::shared_ptr<Types::Booster> toBooster, engine::GameObject* managerObject,
                      MailManager* manager, std::shared_ptr<Types::MarketplaceListing> toListing, AudioManager* audio);
    void AddOtherBooster(std::vector<engine::Ref<engine::GameObject>> others) { otherBoosters = std::move(others); }
    bool OpeningAnimationPlaying() const { return offScreenTimer < offScreenTimerMax; }

    void HandleFocusStart() override { focussed = true; }
    void HandleFocusEnd() override { focussed = false; }
    // Scene start, after the base's: the ring shown, the arrow hidden and its rest remembered.
    void Awake() override;
    void Update() override;

private:
    void StopDragging();
    void StartOpeningAnimation();
    void OpenBooster();
};
