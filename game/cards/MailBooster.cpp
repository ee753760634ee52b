/*
 * Turns a held select input and a downward pull into the opening of a booster. Update is in one of
 * three phases: waiting for a hold, dragging, or leaving the screen, and the last ignores all
 * input. The pull moves the arrow and stretches the booster; releasing early undoes both, while
 * passing the threshold starts the exit. When offScreenTimer reaches its maximum, the listing goes
 * to MailManager and the whole group of boosters is destroyed.
 */
#include "game/cards/MailBooster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Screen.h"
#include "game/cards/MailManager.h"
#include "game/core/TimerUtility.h"
#include "game/room/AudioManager.h"
#include "game/room/BasicTranslation.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/ScreenSizeUtility.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

// Falls back to the engine's screen height when the utility reports none, which keeps the division
// in Update away from zero.
float ScreenHeight() {
    const float h = ScreenSizeUtility::GetScreenSize().y;
    return h > 0.0f ? h : static_cast<float>(engine::Screen::height());
}

}  // namespace

void MailBooster::SetUpElement(std::shared_ptr<Types::Booster> toBooster, engine::GameObject* managerObject,
                               MailManager* manager, std::shared_ptr<Types::MarketplaceListing> toListing,
                               AudioManager* audio) {
    audioManager = audio;
    listing = std::move(toListing);
    mailManager = manager;
    inputManager = managerObject ? managerObject->GetComponent<InputManager>() : nullptr;
    booster = std::move(toBooster);
    transform()->SetLocalScale(startingSize);
    transform()->SetLocalEulerAngles(startingRotation);
}

void MailBooster::Awake() {
    WorldCollider::Awake();
    SetActive(dashedCircle, true);
    SetActive(arrow, false);
    // Both the reset on release and the controller's opening distance are measured from this
    // position.
    if (engine::GameObject* a = arrow.Get()) arrowStartingPosition = a->transform()->localPosition();
}

void MailBooster::Update() {
    WorldCollider::Update();
    if (OpeningAnimationPlaying()) {
        offScreenTimer += engine::Time::deltaTime();
        if (offScreenTimer >= offScreenTimerMax) OpenBooster();
        return;
    }
    InputManager* input = inputManager.Get();
    const CursorManager* cursor = cursorManager.Get();
    if (!input || !input->GetInput() || !cursor) return;
    // The first frame of a hold only records where the cursor is; the pull counts from the next
    // frame.
    if (!dragging) {
        if (!input->GetSelectionHold()) return;
        dragging = true;
        SetActive(dashedCircle, false);
        SetActive(arrow, true);
        if (AudioManager* audio = audioManager.Get()) audio->PlayGlobalSound("BoosterTouch");
        const engine::Vector2 at = cursor->GetCursorPosition();
        cursorPosAtStartDragging = {at.x, at.y, 0.0f};
        return;
    }
    if (!input->GetSelectionHold()) {
        StopDragging();
        return;
    }
    engine::GameObject* pointer = arrow.Get();
    if (input->GetInputType() == ControlUtility::InputDto::InputType::Controller) {
        // Controller movement adds up frame by frame, and an upward push is ignored instead of
        // undoing the pull. With dt = 0.02, a movement of -10 and a height of 1000, v is 0.02 *
        // (-10 * 5 * 50) / 1000 = -0.05, so the fourth such frame passes the 0.18 needed to open.
        const float v =
            engine::Time::deltaTime() * (cursor->GetCursorMovement().y * controllerDragFactor * 50.0f) / ScreenHeight();
        if (v > 0.0f || !pointer) return;
        engine::Vector3 p = pointer->transform()->localPosition();
        p.x += v;
        pointer->transform()->SetLocalPosition(p);
        transform()->SetLocalScale(transform()->localScale() + boosterResizeDelta * v);
        if (engine::Vector3::Distance(p, arrowStartingPosition) > distanceUntilOpening) StartOpeningAnimation();
        return;
    }
    // The cursor's pull is the current drop below its starting point, so moving back up reverses
    // it; above the start it is zero.
    const float d = std::max(cursorPosAtStartDragging.y - cursor->GetCursorPosition().y, 0.0f);
    if (pointer)
        pointer->transform()->SetLocalPosition(arrowStartingPosition + engine::Vector3(-0.01f * d, 0.0f, 0.0f));
    // The booster gets wider and shorter: at d = 50 the factor is 0.1, which takes the default
    // 0.22 to 0.23 in x and 0.20 in y.
    transform()->SetLocalScale(startingSize - boosterResizeDelta * (0.002f * d));
    if (d > 100.0f) StartOpeningAnimation();
}

void MailBooster::StopDragging() {
    dragging = false;
    SetActive(dashedCircle, true);
    SetActive(arrow, false);
    if (engine::GameObject* a = arrow.Get()) a->transform()->SetLocalPosition(arrowStartingPosition);
    transform()->SetLocalScale(startingSize);
}

void MailBooster::StartOpeningAnimation() {
    SetActive(arrow, false);
    SetActive(dashedCircle, false);
    dragging = false;
    // From here OpeningAnimationPlaying is true as long as the movement has a duration, and Update
    // only counts time.
    offScreenTimer = 0.0f;
    BasicTranslation* move = toggleOnScreenTranslation.Get();
    offScreenTimerMax = move ? move->Duration() : 0.0f;
    if (offScreenTimerMax <= 0.0f) {  // nothing to carry it off: it opens at once
        OpenBooster();
        return;
    }
    // The callback runs 0.2 seconds later, when the movement may be gone, so it holds a Ref and
    // checks it again.
    const engine::Ref<BasicTranslation> leaving(move);
    TimerUtility::AddTimer(0.2f, [leaving] {
        if (BasicTranslation* m = leaving.Get()) m->StartReverseAnimation(0.0f);
    });
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    if (AudioManager* audio = audioManager.Get()) audio->PlayGlobalSound("BoosterPopOpen");
    SetActive(openBoosterTop, true);
    transform()->SetLocalScale(startingSize);
}

void MailBooster::OpenBooster() {
    // Reached from the end of the exit or directly when there is no movement. The listing is
    // passed on first, and this object goes last.
    if (MailManager* manager = mailManager.Get()) manager->OpenBooster(listing);
    for (const auto& other : otherBoosters)
        if (engine::GameObject* o = other.Get()) engine::Destroy(o);
    engine::Destroy(gameObject());
}
