/*
 * Builds a visitor's figure in code and dresses it with the template's data. Instantiate reads the
 * first animation frame for its height, has Build assemble the inactive object tree, copies
 * animations, dialogue, name and schedule onto it, then places and activates it. Build hangs the
 * parts that face the camera on a pivot and the flat or fixed parts on the root, and finally hands
 * them to CustomerElements and CustomerAnimation, through which other code reaches them.
 */
#include "game/shop/CustomerFigureTemplate.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "game/ui/BasicScaleAnimate.h"
#include "game/ui/Billboard.h"
#include "game/room/CustomerDialogue.h"
#include "game/room/ScriptedNpcSchedule.h"
#include "game/room/WorldObjectAnimate.h"
#include "game/shop/CustomerAnimation.h"
#include "game/shop/CustomerCollider.h"
#include "game/shop/CustomerElements.h"
#include "game/shop/CustomerEmoter.h"
#include "game/shop/NpcSpeechBubbleHandler.h"
#include "game/shop/ShopFloorObjects.h"
#include "game/shop/WorldTagHandler.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using ShopFloorObjects::Child;
using ShopFloorObjects::Quad;

// The template must have a first animation state with a first frame, since that frame's height
// places every part above the head. The check comes before Build, so a template without frames
// leaves no half-made figure behind.
engine::GameObject* CustomerFigureTemplate::Instantiate(const engine::Vector3& position) const {
    const auto* own = gameObject()->GetComponentInChildren<CustomerAnimation>(true);
    if (!own || own->animationStates.empty() || own->animationStates.front().frames.empty() ||
        !own->animationStates.front().frames.front())
        throw std::logic_error("The figure template '" + gameObject()->name() + "' has no animation frames");
    GameObject* figure = Build(static_cast<float>(own->animationStates.front().frames.front()->height()));
    // As a copy of the template would: its animations and dialogue are the template's as they
    // stand now.
    auto* animation = figure->GetComponent<CustomerAnimation>();
    animation->animationStates = own->animationStates;
    animation->beachAnimationStates = own->beachAnimationStates;
    animation->footstepSound = own->footstepSound;
    animation->frameSpeedModifier = own->frameSpeedModifier;
    // A template without a dialogue gives a figure without one; CustomerManager looks for the
    // dialogue on the figure when a talker reaches the checkout.
    if (const auto* dialogue = gameObject()->GetComponent<CustomerDialogue>()) {
        auto& copy = figure->AddComponent<CustomerDialogue>();
        copy.potentialEvents = dialogue->potentialEvents;
        copy.flavourEvents = dialogue->flavourEvents;
        copy.cgiBattleDialogues = dialogue->cgiBattleDialogues;
        copy.specificEvents = dialogue->specificEvents;
        copy.boosterDraftStartEvents = dialogue->boosterDraftStartEvents;
        copy.boosterDraftEndEvents = dialogue->boosterDraftEndEvents;
    }
    // The room finds a named character's figure by the template's name, and the figure carries
    // the character's schedule of scripted conversations.
    if (const auto* elements = gameObject()->GetComponent<CustomerElements>())
        if (auto* copy = figure->GetComponent<CustomerElements>(); copy && !elements->npcName.empty()) copy->npcName = elements->npcName;
    if (const auto* schedule = gameObject()->GetComponent<ScriptedNpcSchedule>())
        figure->AddComponent<ScriptedNpcSchedule>().scripts = schedule->scripts;
    // Placed while still inactive, so the components wake with the figure already where it
    // belongs.
    figure->transform()->SetPosition(position);
    figure->SetActive(true);
    return figure;
}

// Made inactive, so that every part exists before the first component wakes.
engine::GameObject* CustomerFigureTemplate::Build(float frameHeight) const {
    // The figure is returned inactive, and Instantiate switches it on after the template's data
    // has been copied.
    GameObject* root = GameObject::Create("Customer");
    root->SetActive(false);
    auto& elements = root->AddComponent<CustomerElements>();
    auto& animation = root->AddComponent<CustomerAnimation>();
    animation.timeToChangeFrame = timeToChangeFrame;

    GameObject* pivot = Child(root, "SpritePivot", {0, 0, 0});
    auto& billboard = pivot->AddComponent<Billboard>();
    billboard.rotationOffset = {0, 180, 0};  // the quads face the camera
    billboard.lockX = true;                  // and stand upright
    // The animation scales the sprite by its frame's size when it wakes; its feet stay on the floor.
    const float height = spriteScale * frameHeight / animation.defaultSizeY;
    // With a default frame height of 128, a 192-pixel frame at scale 1.3 gives a height of 1.3 *
    // 192 / 128 = 1.95, and the quad's centre sits at 0.975.
    GameObject* sprite = Quad(pivot, "Sprite", {0, height / 2, 0}, {spriteScale, spriteScale}, nullptr);
    // Lies 0.01 above the floor and the highlight ring 0.02, so the flat quads share no plane with
    // each other or the floor.
    GameObject* shadowQuad = Quad(root, "Shadow", {0, 0.01f, 0}, {0.8f, 0.35f}, shadow);
    shadowQuad->transform()->SetLocalEulerAngles({90, 0, 0});
    // Adds one scale animation to the pivot. Its curve climbs to 1 at half the length and returns
    // to 0, so the scale ends where it began: a length of 0.14 peaks at 0.07.
    const auto bounce = [pivot](Vector3 delta, float length) {
        auto& step = pivot->AddComponent<WorldObjectAnimate>();
        step.animateScale = true;
        step.scaleDelta = delta;
        step.curve = engine::AnimationCurve({{0.0f, 0.0f}, {length / 2, 1.0f}, {length, 0.0f}});
        return &step;
    };
    animation.increaseSizeCurve = bounce({0.03f, 0.05f, 0.0f}, 0.14f);
    animation.decreaseSizeCurve = bounce({0.02f, -0.03f, 0.0f}, 0.12f);
    elements.bopAnimation = &pivot->AddComponent<BasicScaleAnimate>();

    GameObject* ring = Quad(root, "HighlightRing", {0, 0.02f, 0}, {1.0f, 1.0f}, highlightRing);
    ring->transform()->SetLocalEulerAngles({90, 0, 0});
    ring->SetActive(false);
    // Hangs on the root and not on the pivot, so the click box neither turns with the billboard
    // nor stretches with the bounces.
    GameObject* target = Child(root, "ClickTarget", {0, 0, 0});
    target->SetTag("RoomObject");
    auto& box = target->AddComponent<engine::BoxCollider>();
    // Centred at half the height, so the box runs from the floor to the top of the sprite.
    box.center = {0, height / 2, 0};
    box.size = {0.9f, height, 0.5f};
    auto& collider = target->AddComponent<CustomerCollider>();
    collider.worldColliderSelection = true;
    collider.spritePivot = pivot;
    collider.highlightRing = ring;
    collider.parent = root;
    target->SetActive(false);

    GameObject* bubble = Quad(pivot, "TalkBubble", {0.1f, height + 0.35f, 0}, {0.5f, 0.5f}, talkBubble);
    bubble->SetActive(false);
    GameObject* floatingCard = ShopFloorObjects::CardView(pivot, "FloatingCard", {0, height + 0.45f, 0}, {0, 0, 0}, 0.36f);
    floatingCard->SetActive(false);
    auto& scaleUp = floatingCard->AddComponent<WorldObjectAnimate>();
    scaleUp.animateScale = true;
    scaleUp.scaleDelta = {0.35f, 0.35f, 0.0f};
    // Swells to the full scale delta at 0.15 and is back at 0.4. CustomerManager starts it when a
    // buyer arrives at the checkout.
    scaleUp.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.15f, 1.0f}, {0.4f, 0.0f}});
    GameObject* floatingTag = Child(pivot, "FloatingTag", {0.28f, height + 0.6f, -0.01f});
    // The pivot already turns to the camera, so the renderer does not turn a second time.
    floatingTag->AddComponent<engine::SpriteRenderer>().faceCamera = false;
    floatingTag->AddComponent<WorldTagHandler>().worldTag = floatingTag;
    floatingTag->SetActive(false);
    GameObject* star = Quad(pivot, "ReputationIndicator", {-0.42f, height + 0.05f, 0}, {0.3f, 0.3f}, reputationStar);
    star->SetActive(false);
    GameObject* heartQuad = Quad(pivot, "Heart", {0.0f, height + 0.3f, 0}, {0.3f, 0.3f}, heart);
    heartQuad->SetActive(false);
    auto& dust = ShopFloorObjects::Particles(root, "FootDust", {0, 0.03f, 0}, Color(0.7f, 0.6f, 0.45f, 0.8f));
    dust.loop = true;

    GameObject* emotions = Child(pivot, "Emotions", {0, 0, 0});
    auto& emoter = emotions->AddComponent<CustomerEmoter>();
    // The index doubles as the emotion type, so icons and sounds must both stand in the enum's
    // order: 0 Surprised, 1 Questioning, 2 Happy.
    for (std::size_t i = 0; i < emotionIcons.size(); ++i) {
        CustomerEmoter::CustomerEmotion emotion;
        emotion.type = static_cast<CustomerEmoter::CustomerEmotionType>(i);
        GameObject* burst = Child(emotions, "Burst " + emotionSounds[i], {0.35f, height + 0.2f, 0});
        // Made as a child of the burst object because CustomerEmoter::Start looks for particle
        // systems among that parent's children.
        ShopFloorObjects::Particles(burst, "Sparks", {0, 0, 0}, Color(1.0f, 0.9f, 0.5f));
        emotion.particleParent = burst;
        emotion.sprite = Quad(emotions, "Icon " + emotionSounds[i], {0.4f, height + 0.25f, -0.01f}, {0.32f, 0.32f},
                              emotionIcons[i]);
        emotion.soundEffect = emotionSounds[i];
        emoter.emotions.push_back(emotion);
    }

    GameObject* head = Child(root, "BubbleAnchor", {0, height + 0.2f, 0});
    auto& talk = root->AddComponent<NpcSpeechBubbleHandler>();
    // Without a canvas the handler is still added, but its text and bubble stay unset.
    if (GameObject* labels = canvas.Get()) {
        engine::Text& text = ShopFloorObjects::AnchoredLabel(*labels, "SpeechBubble", head->transform(), {330, 56}, 30,
                                                             Color(1, 1, 1, 0.92f));
        talk.text = &text;
        talk.bubble = text.transform()->parent()->gameObject();
        talk.bubble.Get()->SetActive(false);
    }

    // The click target must come first: CustomerManager::ServeCustomerAtCounter takes the front
    // entry.
    elements.colliders = {target};
    elements.heart = heartQuad;
    elements.sprite = sprite;
    elements.shadow = shadowQuad;
    elements.speechBubble = bubble;
    elements.tooExpensive = &talk;
    elements.floatingCard = floatingCard;
    elements.floatingTag = floatingTag;
    elements.reputationIndicator = star;
    elements.cardScaleUpAnim = &scaleUp;
    elements.footDust = &dust;
    elements.customerEmoter = &emoter;
    animation.sprite = sprite;
    animation.spritePivot = pivot;
    animation.shadowSprite = shadowQuad;
    return root;
}
