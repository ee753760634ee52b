/*
 * Plays a visitor's frame animations and turns the figure toward where it is heading. Awake checks
 * the animation lists and picks the starting state; Update then gathers time and calls NextFrame,
 * which shows the next frame and triggers footsteps and bounce. SetSpriteDirectionAndAnimation
 * chooses the animation from the visitor's waypoints, always turning from the default angles that
 * StartAnimation records, so StartAnimation belongs before it. During rush hour in the shop the
 * frames run faster and the figure enters itself in the RushHourManager's list, which it leaves
 * when the rush ends or when it is disabled or destroyed there.
 */
#include "game/shop/CustomerAnimation.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "game/core/ManagerUtility.h"
#include "game/shop/RushHourManager.h"
#include "game/core/SceneUtility.h"
#include "game/core/types/RoomTypes.h"
#include "game/core/GameStateUtility.h"
#include "game/core/ShopDay.h"
#include "game/room/AudioManager.h"
#include "game/ui/Billboard.h"
#include "game/room/WorldObjectAnimate.h"
#include "game/shop/CustomerElements.h"

namespace {
using AnimationType = CustomerAnimation::AnimationType;

bool InShop() { return SceneUtility::currentScene == SceneUtility::Scene::ZedoRoda; }
bool Walking(AnimationType type) { return type == AnimationType::WalkingForward || type == AnimationType::WalkingBackward; }

const char* TypeName(AnimationType type) {
    // Indexed by the enum's numeric value, so the order here must follow the enum. A value outside
    // the table gets the fallback text.
    static const char* const names[] = {"WalkingForward", "WalkingBackward", "IdleForward", "IdleBackward", "Slimed"};
    const auto i = static_cast<std::size_t>(type);
    return i < std::size(names) ? names[i] : "an unknown animation";
}

void SetLocalEuler(const engine::Ref<engine::GameObject>& object, const engine::Vector3& euler) {
    if (engine::GameObject* go = object.Get()) go->transform()->SetLocalEulerAngles(euler);
}
}  // namespace

void CustomerAnimation::CheckAnimationStates(const std::vector<AnimationState>& states, const std::string& owner) {
    for (AnimationType type : EnumHelper::GetListOfEnumValues<AnimationType>()) {
        // Only the first entry of a type is examined, which is also the one FindState returns. An
        // empty list, too few frames or a null frame all throw.
        const auto it = std::find_if(states.begin(), states.end(), [type](const AnimationState& s) { return s.type == type; });
        const std::size_t needed = Walking(type) ? 2 : 1;
        if (it == states.end() || it->frames.size() < needed ||
            std::any_of(it->frames.begin(), it->frames.end(), [](const auto& f) { return f == nullptr; }))
            throw std::invalid_argument("The figure animations of " + owner + " have no frames for " + TypeName(type) +
                                        (needed > 1 ? " (a walk needs at least two)" : ""));
    }
}

void CustomerAnimation::Awake() {
    // These two references are looked up only in the shop scene; the code that uses them later
    // asks InShop first.
    if (InShop()) {
        rushHourManager = ManagerUtility::FindManager<RushHourManager>();
        gameTurnManager = ShopDay::FindCurrent();
    }
    audioManager = ManagerUtility::FindManager<AudioManager>();
    audioSource = &gameObject()->AddComponent<engine::AudioSource>();
    audioSource.Get()->playOnAwake = false;
    if (engine::GameObject* pivot = spritePivot.Get()) billboard = pivot->GetComponent<Billboard>();
    customerElements = GetComponent<CustomerElements>();
    if (engine::GameObject* s = sprite.Get()) mesh = s->GetComponent<engine::MeshRenderer>();
    // The figure gets its own copy of the material, because ShowCurrentFrame changes its texture;
    // on a shared material every figure using it would change frame together.
    if (engine::MeshRenderer* m = mesh.Get()) m->SetMaterial(engine::Material::CopyOf(*m->material()));
    // Must come before the scaling below, which takes the first frame without checking that there
    // is one.
    CheckAnimationStates(StateList(), "the figure '" + gameObject()->name() + "'");
    currentState = FindState(startingState);
    // The engine's quad stands in its xy plane, so the frame's height scales y.
    if (const CustomerElements* elements = customerElements.Get())
        if (engine::GameObject* s = elements->sprite.Get()) {
            const auto& first = currentState.frames.front();
            engine::Vector3 scale = s->transform()->localScale();
            // The scene's scale is for a frame of the default size. With the default of 128, a
            // frame 128 wide and 256 high keeps x and doubles y.
            scale.x *= static_cast<float>(first->width()) / defaultSizeX;
            scale.y *= static_cast<float>(first->height()) / defaultSizeY;
            s->transform()->SetLocalScale(scale);
        }
}

const std::vector<CustomerAnimation::AnimationState>& CustomerAnimation::StateList() const {
    // The beach list replaces the normal one as a whole, and only when it has entries; the two are
    // never mixed.
    return SceneUtility::UseBeachAnimations() && !beachAnimationStates.empty() ? beachAnimationStates : animationStates;
}

const CustomerAnimation::AnimationState& CustomerAnimation::FindState(AnimationType type) const {
    const auto& list = StateList();
    for (const auto& s : list)
        if (s.type == type) return s;
    throw std::invalid_argument(std::string("The figure '") + gameObject()->name() + "' has no " + TypeName(type) +
                                " animation");
}

void CustomerAnimation::ShowCurrentFrame() {
    engine::MeshRenderer* m = mesh.Get();
    if (!m || currentState.frames.empty()) return;
    // Keeps the index inside the list: with four frames, 7 shows frame 3 and a negative value
    // shows frame 0.
    const auto index = static_cast<std::size_t>(std::clamp<std::int32_t>(currentFrame, 0, static_cast<std::int32_t>(currentState.frames.size()) - 1));
    m->material()->SetTexture(engine::Material::kBaseMap, currentState.frames[index]);
}

void CustomerAnimation::StartAnimation(AnimationType type) {
    // The present angles become the base for every later turn. Called while the figure is
    // mirrored, this would record the mirrored angles as the default.
    if (engine::GameObject* s = sprite.Get()) defaultRotation = s->transform()->localEulerAngles();
    if (engine::GameObject* s = shadowSprite.Get()) defaultShadowRotation = s->transform()->localEulerAngles();
    SetAnimation(type);
    ShowCurrentFrame();
}

void CustomerAnimation::SetAnimation(AnimationType type) {
    // The state is copied, so replacing animationStates later does not disturb the animation that
    // is playing.
    currentState = FindState(type);
    // A frame that also exists in the new animation is kept, so a change of direction does not
    // break the stride. Otherwise a walk goes on at its second frame and the rest at the first:
    // from walk frame 3 to a one-frame idle gives 0. This is why walks need two frames.
    if (currentFrame > static_cast<std::int32_t>(currentState.frames.size()) - 1) currentFrame = Walking(type) ? 1 : 0;
    if (const CustomerElements* elements = customerElements.Get())
        if (engine::ParticleSystem* dust = elements->footDust.Get()) {
            // Decided only when an animation is set, so a rush that begins in mid-walk raises dust
            // from the next SetAnimation on.
            const RushHourManager* rush = rushHourManager.Get();
            if (InShop() && rush && rush->rushHourEffectsActive && Walking(type)) dust->Play();
            else dust->Stop();
        }
    ShowCurrentFrame();
}

void CustomerAnimation::SetAnimationStates(const CastRecords::AnimationStateParent& look, float speedModifier) {
    // An empty sound name keeps the present footstep. The new frames appear only with the next
    // SetAnimation, since currentState holds its own copy.
    if (!look.footstepSound.empty()) footstepSound = look.footstepSound;
    animationStates = look.animationStates;
    frameSpeedModifier = speedModifier;
}

void CustomerAnimation::Update() {
    if (SceneUtility::currentScene == SceneUtility::Scene::DialogueTest || GameStateUtility::IsPaused()) return;
    // With the default 0.15 seconds per frame and steps of 0.02, a frame normally changes on the
    // eighth update. In a rush the timer runs 0.03, 0.075, 0.1425, 0.24375 and the change comes on
    // the fourth.
    frameTimer += engine::Time::deltaTime() * frameSpeedModifier;
    if (InShop()) {
        RushHourManager* rush = rushHourManager.Get();
        if (rush && rush->rushHourEffectsActive) {
            // Every frame, after the step above: the speed-up compounds.
            frameTimer *= rushHourFrameSpeedModifier;
            if (!rushed) {
                // The rushed flag lets the figure enter the list once per rush and not on every
                // update.
                rush->rushedCustomers.emplace_back(this);
                rushed = true;
            }
        } else if (rushed) {
            LeaveRushedList();
        }
    }
    if (frameTimer > timeToChangeFrame) NextFrame();
}

void CustomerAnimation::NextFrame() {
    // Reset before the pause check, so a paused figure waits a full interval again before the next
    // try.
    frameTimer = 0.0f;
    if (InShop())
        if (const ShopDay* turns = gameTurnManager.Get(); turns && turns->pauseTimeForStates) return;
    if (currentState.frames.empty()) return;
    ++currentFrame;
    if (currentFrame >= static_cast<std::int32_t>(currentState.frames.size())) currentFrame = 0;
    ShowCurrentFrame();
    // A standing figure has no steps, so any bounce left over from a walk is brought to its end.
    if (!Walking(currentState.type)) {
        if (WorldObjectAnimate* up = increaseSizeCurve.Get()) up->FinishAnimation();
        if (WorldObjectAnimate* down = decreaseSizeCurve.Get()) down->FinishAnimation();
        return;
    }
    // With the default footstep frames 1 and 3, a four-frame walk sounds a step and plays the
    // increase on 1 and 3, and plays the decrease on 0 and 2.
    if (std::find(footstepFrames.begin(), footstepFrames.end(), currentFrame) != footstepFrames.end()) {
        if (AudioManager* audio = audioManager.Get()) audio->PlaySound(footstepSound, audioSource.Get());
        if (WorldObjectAnimate* up = increaseSizeCurve.Get()) up->StartForwardAnimation();
    } else if (WorldObjectAnimate* down = decreaseSizeCurve.Get()) {
        down->StartForwardAnimation();
    }
}

void CustomerAnimation::SetSpriteDirectionAndAnimation(const Types::CustomerInStore& visitor, bool atGoal) {
    // Each call starts from the default angles, so mirroring does not add up over repeated calls:
    // a default y of 30 gives 210 each time.
    engine::Vector3 spriteRotation = defaultRotation;
    engine::Vector3 shadowRotation = defaultShadowRotation;
    const auto mirror = [&] {
        spriteRotation.y += 180.0f;
        shadowRotation.y += 90.0f;
    };
    if (atGoal) {
        const auto& spot = visitor.currentWaypoint;
        SetAnimation(spot && spot->idleForward ? AnimationType::IdleForward : AnimationType::IdleBackward);
        if (spot && spot->idleLeft) mirror();
    } else if (const auto& next = visitor.nextWaypoint; next && next->transform) {
        const engine::Vector3 here = transform()->position();
        const engine::Vector3 there = next->transform->position();
        // Only a spot at a smaller x mirrors the figure; an equal x keeps the default side.
        if (there.x < here.x) mirror();
        const bool walking = visitor.Routine() == Types::CustomerRoutine::Walking;
        // A spot at a larger z shows the backward view, a smaller one the forward view. At equal z
        // the present animation goes on. A visitor whose routine is not walking gets the matching
        // idle instead.
        if (there.z > here.z) SetAnimation(walking ? AnimationType::WalkingBackward : AnimationType::IdleBackward);
        else if (there.z < here.z) SetAnimation(walking ? AnimationType::WalkingForward : AnimationType::IdleForward);
    }
    SetLocalEuler(sprite, spriteRotation);
    SetLocalEuler(shadowSprite, shadowRotation);
    // Comes last, so that the billboard works on the angles just set.
    if (Billboard* b = billboard.Get()) b->BillBoard();
}

void CustomerAnimation::LeaveRushedList() {
    if (RushHourManager* rush = rushHourManager.Get()) {
        auto& list = rush->rushedCustomers;
        // References that have become empty are dropped along with this figure's own entry.
        list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& r) { return r.Is(this) || !r; }), list.end());
    }
    rushed = false;
}

void CustomerAnimation::OnDisable() {
    // Leaving clears the flag, so when OnDestroy follows it finds nothing left to do.
    if (InShop() && rushed) LeaveRushedList();
}

void CustomerAnimation::OnDestroy() {
    if (InShop() && rushed) LeaveRushedList();
}
