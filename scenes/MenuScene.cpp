/*
 * Builds the objects a scene needs before its own content: managers under one root object, and
 * everything visible under one canvas. Build comes first and fills Parts, which the other steps
 * read: AddBlackout hangs its fade on the canvas and its manager on the root, and RaisePointer
 * reorders the canvas's children once the scene has added its own. The camera stands apart from
 * Parts.
 */
#include "scenes/MenuScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ColourblindManager.h"
#include "game/core/LocalisedTextUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/TimerUtility.h"
#include "game/flow/PlayerOptionsManager.h"
#include "game/room/AudioCatalogue.h"
#include "game/room/AudioManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/ScreenBlackoutManager.h"
#include "game/ui/ScreenSizeUtility.h"
#include "game/ui/UIElementAnimate.h"
#include "scenes/DialogueBox.h"
#include "scenes/MenuParts.h"
#include "scenes/SceneParts.h"

using engine::GameObject;

MenuScene::Parts MenuScene::Build(const std::string& canvasName, bool withPointer) {
    Parts parts;
    parts.canvas = &MenuParts::ScreenCanvas(canvasName);
    parts.root = GameObject::Create("Managers");
    GameObject* root = parts.root;
    GameObject::CreateChild(root, "Registry")->AddComponent<ManagerUtility>();
    root->AddComponent<TimerUtility>();
    GameObject::CreateChild(root, "Options")->AddComponent<PlayerOptionsManager>();
    GameObject::CreateChild(root, "Colourblind")->AddComponent<ColourblindManager>();
    GameObject::CreateChild(root, "LocalisedTexts")->AddComponent<LocalisedTextUtility>();
    GameObject::CreateChild(root, "ScreenSize")->AddComponent<ScreenSizeUtility>();
    // The sound stands alone on its object, so the first scene's manager outlives the scene.
    AudioCatalogue::LoadAssetInto(GameObject::CreateChild(root, "Audio")->AddComponent<AudioManager>(), "audio/catalogue");
    // Without a pointer, `parts.cursor` stays null, which RaisePointer allows for.
    if (!withPointer) return parts;
    GameObject* input = GameObject::CreateChild(root, "Input");
    // The curve falls from 0.45 at 0 to 0.2 at 1 and 0.12 at 4.
    input->AddComponent<InputManager>().directionalAutoSpeed =
        engine::AnimationCurve({{0.0f, 0.45f}, {1.0f, 0.2f}, {4.0f, 0.12f}});
    auto& cursor = input->AddComponent<CursorManager>();
    input->AddComponent<ControllerManager>();
    parts.cursor = &SoftwareCursor::Build(*parts.canvas);
    cursor.cursorObject = parts.cursor;
    return parts;
}

// The camera's object has no parent, so it is not under the "Managers" root.
engine::Camera& MenuScene::BackgroundCamera(const engine::Color& colour) {
    GameObject* go = GameObject::Create("Camera");
    go->SetTag("MainCamera");
    auto& camera = go->AddComponent<engine::Camera>();
    camera.backgroundColor = colour;
    return camera;
}

// Needs the canvas and root from Build. The backdrop starts fully transparent, and the curve holds
// its full value for 6.4 s, from 0.8 to 7.2.
ScreenBlackoutManager& MenuScene::AddBlackout(Parts& parts) {
    auto& fadeRect = MenuParts::Backdrop(*parts.canvas, "Blackout", engine::Color(0, 0, 0, 0));
    auto& fade = fadeRect.gameObject()->AddComponent<UIElementAnimate>();
    fade.animateColour = true;
    // As the shop's: dark from 0.8 s to 7.2 s, its text shown in between.
    fade.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.8f, 1.0f}, {7.2f, 1.0f}, {8.0f, 0.0f}});
    // The fade shows and hides its text as a whole: the labels' parent.
    auto& text = engine::RectTransform::Create(*fadeRect.gameObject(), "Text");
    text.StretchToParent();
    auto& primary =
        SceneParts::Plain(*text.gameObject(), "PrimaryText", {0.5f, 0.5f}, {0, 60}, {1600, 100}, 64, MenuParts::kInk);
    auto& secondary = SceneParts::Plain(*text.gameObject(), "SecondaryText", {0.5f, 0.5f}, {0, -40}, {1600, 80}, 40,
                                        MenuParts::kAccent);
    // The labels have colours of their own, so the transparent backdrop would not hide them: their
    // parent has to start inactive.
    text.gameObject()->SetActive(false);
    auto& blackout = GameObject::CreateChild(parts.root, "Blackout")->AddComponent<ScreenBlackoutManager>();
    blackout.blackoutObject = fadeRect.gameObject();
    blackout.blackoutPrimaryTextGo = primary.gameObject();
    blackout.blackoutSecondaryTextGo = secondary.gameObject();
    parts.blackout = &blackout;
    return blackout;
}

void MenuScene::RaisePointer(Parts& parts) {
    // Later siblings are drawn on top, so the order of these two lines puts the pointer above the
    // fade. The lookup relies on the name AddBlackout gives the backdrop; a scene without a fade
    // skips it.
    if (GameObject* blackout = parts.canvas->FindChild("Blackout")) blackout->transform()->SetAsLastSibling();
    if (parts.cursor) parts.cursor->transform()->SetAsLastSibling();
}
