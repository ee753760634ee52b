/*
 * Dresses the bare shop room with window skies and curtains, drapes that can be pulled, a radio
 * and the letter screen, and fills in the fields through which the weather, lighting, radio and
 * letter managers drive them. Build expects the room to hold Window 0 to Window 3 and the manager
 * list to be complete; a missing piece throws. It returns the letter screen, inactive, which
 * SetUpStates then ties to the letter state together with the room's camera rig. Afterwards
 * DrapeGripInTheRoomOnly keeps running, matching the drape handles to the current screen.
 */
#include "scenes/ZedoRodaRoomDress.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PartedQuadRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerUtility.h"
#include "game/room/AudioCatalogue.h"
#include "game/room/CurtainCollider.h"
#include "game/room/LetterManager.h"
#include "game/room/LightingManager.h"
#include "game/room/RadioCollider.h"
#include "game/room/RadioMusicManager.h"
#include "game/room/WeatherManagers.h"
#include "game/ui/UIStateManager.h"
#include "scenes/SceneParts.h"
#include "scenes/SceneParts3D.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace ZedoRodaRoomDress {
namespace {

// Throws with the key in the message, so a missing picture ends the build at once instead of
// leaving a blank surface.
std::shared_ptr<engine::Texture2D> Picture(const std::string& key) {
    auto handle = engine::Assets::LoadAsset<engine::Texture2D>(key);
    if (!handle.Succeeded()) throw std::runtime_error("Picture '" + key + "' could not be loaded: " + handle.error);
    return handle.result;
}

// Never returns null: a missing manager throws, so the callers below use the result without
// checking it.
template <class T>
T& Find(GameObject* root) {
    T* found = root->GetComponentInChildren<T>(true);
    if (!found) throw std::logic_error("The shop's manager list lacks a manager the room's dress needs");
    return *found;
}

void DressWindows(const Parts& parts) {
    auto& weather = Find<WeatherManagers>(parts.root);
    auto& lighting = Find<LightingManager>(parts.root);
    // Both skies are loaded now, so a missing rainy picture shows up at start and not on the first
    // wet day.
    weather.clearDayImage = Picture("Room/sky_clear");
    weather.rainyDayImage = Picture("Room/sky_rainy");
    const auto sky = SceneParts::Unlit(Color::white(), Picture("Room/sky_clear"));
    const auto curtainCloth = Picture("Room/curtain");
    const auto rainOnGlass = SceneParts::Unlit(Color::white(), Picture("Room/window_rain"));
    // The tint takes its first colour from the lighting manager, so that colour must be set before
    // the windows are dressed. The four night panes share the material.
    const auto night = SceneParts::Unlit(lighting.nightSkyboxStartColour);

    // The night panes hang under one parent and the rain panes under another, so each effect can
    // be switched for all four windows with one object.
    GameObject* nightSky = GameObject::CreateChild(parts.room, "NightSky");
    GameObject* rain = GameObject::CreateChild(parts.room, "WindowRain");
    for (int i = 0; i < 4; ++i) {
        // Found by name, so renaming or removing a window in the room breaks this loop with an
        // exception.
        GameObject* window = parts.room->FindChild("Window " + std::to_string(i));
        if (!window) throw std::logic_error("The room has no 'Window " + std::to_string(i) + "' to dress");
        const Vector3 at = window->transform()->localPosition();
        // The pane shows the day's sky; every pane shares the one sky material.
        auto* pane = window->GetComponent<engine::MeshRenderer>();
        pane->SetSharedMaterial(sky);
        // One pane is enough for the weather: a picture changed on the shared sky material shows
        // in all four windows.
        if (i == 0) weather.daySkybox = pane;
        // In front of the sky, towards the room: the night's tint, the rain on the glass, the curtains.
        SceneParts::Quad(nightSky, "Pane " + std::to_string(i), {at.x, at.y, at.z - 0.015f}, {0.6f, 1.0f}, night);
        // Each layer has its own depth so that they do not flicker through one another. For a pane
        // at z 3.9 the night lies at 3.885, the rain at 3.88 and the curtain at 3.87.
        SceneParts::Quad(rain, "Pane " + std::to_string(i), {at.x, at.y, at.z - 0.02f}, {0.6f, 1.0f}, rainOnGlass);
        GameObject* curtain = GameObject::CreateChild(parts.room, "Curtain " + std::to_string(i));
        curtain->transform()->SetLocalPosition({at.x, at.y + 0.02f, at.z - 0.03f});
        // Slightly larger than the 0.6 by 1.0 panes. With the lift of 0.02 it overlaps by 0.03 at
        // each side, 0.05 at the top and 0.01 at the bottom, so no sky shows round a closed
        // curtain.
        curtain->transform()->SetLocalScale({0.66f, 1.06f, 1.0f});
        auto& cloth = curtain->AddComponent<engine::PartedQuadRenderer>();
        // Made inside the loop, unlike the sky: the opening is stored in the material, so each
        // curtain needs its own to be able to move by itself.
        auto material = SceneParts::Unlit(Color::white(), curtainCloth);
        // The shop starts shut: the curtains are drawn.
        material->SetVector(weather.curtainMinMaxName,
                            {-WeatherManagers::closedWindowCurtainFactor, WeatherManagers::closedWindowCurtainFactor, 0, 0});
        cloth.SetMaterial(material);
        weather.curtainObjects.emplace_back(&cloth);
    }
    // The room starts dry; the weather manager gets the parent and with it all four rain panes.
    rain->SetActive(false);
    weather.rainParticles.emplace_back(rain);
    // The transparency curve set below is 0 at 17, 0.5 at 18.5 and 1 at 20, and holds for all four
    // night panes through this one parent.
    lighting.nightSkyboxObject = nightSky;
    // Dusk from the shop's closing hour to full night two hours later.
    lighting.nightTransparencyCurve = engine::AnimationCurve::EaseInOut(17.0f, 0.0f, 20.0f, 1.0f);
}

// The drapes' wide grips reach over the wall's decoration spots beside them: they take the pointer
// only in the room itself, so that editing the decorations reaches the spots.
class DrapeGripInTheRoomOnly final : public engine::Component {
public:
    // A reference that can come up empty, so Update checks it each time before touching the
    // handle.
    engine::Ref<CurtainCollider> grip;

    void Update() override {
        CurtainCollider* handle = grip.Get();
        if (!handle) return;
        UIStateManager* ui = ManagerUtility::GetManager<UIStateManager>();
        // With no UI manager the drapes count as being in the room and stay usable.
        const bool inRoom = !ui || ui->GetCurrentState() == UIStateManager::UIStateType::RoomState;
        // A drag in progress is left alone even if the screen changes; the grip is brought into
        // line on the first update after it ends. Switching the collider off halfway would take
        // the handle from under the pointer.
        if (handle->draggingCurtain) return;
        // Set only when it differs, so the frames in which nothing changes cost just the
        // comparison.
        if (handle->CanBeFocussed() != inRoom) handle->SetCanBeFocussed(inRoom);
        // The collider goes off as well as the focus, because an enabled box would still lie in
        // front of the decoration spots.
        if (auto* box = handle->gameObject()->GetComponent<engine::BoxCollider>(); box && box->enabled() != inRoom)
            box->SetEnabled(inRoom);
    }
};

// The drapes at the sides of the left pair of windows; either handle pulls both.
void Drapes(const Parts& parts) {
    const Color cloth(0.62f, 0.2f, 0.2f);
    GameObject* left = GameObject::CreateChild(parts.room, "DrapeLeft");
    left->transform()->SetLocalPosition({-4.1f, 1.8f, 3.86f});
    GameObject* right = GameObject::CreateChild(parts.room, "DrapeRight");
    right->transform()->SetLocalPosition({-2.4f, 1.8f, 3.86f});
    for (GameObject* pivot : {left, right}) {
        const bool isLeft = pivot == left;
        // The cloth is offset by half its width, so the pivot lies on its outer edge: the left one
        // covers -4.1 to -3.86 and the right one -2.64 to -2.4. A pivot stretched along x
        // therefore spreads its cloth towards the other.
        GameObject* drape = SceneParts::Box(pivot, "Cloth", {isLeft ? 0.12f : -0.12f, 0.05f, 0}, {0.24f, 1.3f, 0.03f}, cloth);
        drape->SetTag("RoomObject");
        // The grip reaches well past the narrow cloth: a pointer travels a few dozen pixels before
        // its press counts as a drag, and it must still be on the handle then.
        drape->AddComponent<engine::BoxCollider>().size = {5.0f, 1.0f, 1.0f};
        auto& handle = drape->AddComponent<CurtainCollider>();
        // Both handles get the same two pivots, and leftCollider tells them apart.
        handle.leftCurtainPivot = left->transform();
        handle.rightCurtainPivot = right->transform();
        handle.leftCollider = isLeft;
        handle.tooltipText = "Drag the curtains";
        // Sits on the same object as the handle it guards, so the two are destroyed together.
        drape->AddComponent<DrapeGripInTheRoomOnly>().grip = engine::Ref<CurtainCollider>(&handle);
    }
}

// The radio at the far end of the counter, beside the laptop: a click tunes to the next station.
void Radio(const Parts& parts) {
    auto& radio = Find<RadioMusicManager>(parts.root);
    GameObject* set = GameObject::CreateChild(parts.room, "Radio");
    set->transform()->SetLocalPosition({3.72f, 1.0f, 1.42f});
    SceneParts::Box(set, "Cabinet", {0, 0.11f, 0}, {0.38f, 0.22f, 0.16f}, Color(0.55f, 0.36f, 0.22f));
    // The cabinet's front is at z -0.08. The grille stands 0.0035 proud of it and the dial 0.015,
    // which keeps their faces from coinciding with the wood.
    SceneParts::Box(set, "Grille", {-0.07f, 0.11f, -0.081f}, {0.18f, 0.15f, 0.005f}, Color(0.82f, 0.76f, 0.6f));
    SceneParts::Box(set, "Dial", {0.11f, 0.11f, -0.085f}, {0.07f, 0.07f, 0.02f}, Color(0.2f, 0.16f, 0.12f));
    // Runs from 0.2 to 0.4 in height, so its foot is sunk 0.02 into the cabinet and leaves no gap.
    SceneParts::Box(set, "Aerial", {0.14f, 0.3f, 0.04f}, {0.012f, 0.2f, 0.012f}, Color(0.7f, 0.7f, 0.72f));
    GameObject* target = GameObject::CreateChild(set, "RadioCollider");
    target->transform()->SetLocalPosition({0, 0.12f, 0});
    // The collider keeps its default size and takes its extent from this scale, 0.02 larger than
    // the cabinet on every side, so that clicks at the edge still count.
    target->transform()->SetLocalScale({0.42f, 0.26f, 0.2f});
    target->SetTag("RoomObject");
    target->AddComponent<engine::BoxCollider>();
    auto& knob = target->AddComponent<RadioCollider>();
    knob.radioMusicManager = &radio;
    knob.tooltipText = "Change the station";
    knob.worldColliderSelection = true;
    // The model and the place the sound comes from are the same object, so moving the radio moves
    // its music too.
    radio.radioMesh = set;
    radio.radioAudioSource = set;
    // The group is looked up by name, so the mixer must have one called Music for the radio to
    // play through.
    radio.musicMixerGroup = AudioCatalogue::Mixer()->FindGroup("Music");
    auto tuning = engine::Assets::LoadAsset<engine::AudioClip>("audio/loops/RadioTuning");
    if (!tuning.Succeeded()) throw std::runtime_error("The radio's tuning noise could not be loaded: " + tuning.error);
    radio.radioTuningClip = tuning.result;
    // A fade goes from 0 to 1 over 1.5, slow at both ends.
    radio.fadeCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.5f, 1.0f);
}

// Builds the dimmed overlay, both papers and the two texts, and gives the letter manager what it
// fills in or switches. The handwritten letters must already be in that manager's list, because
// the palace's paper is attached to them here.
GameObject* LetterScreen(const Parts& parts) {
    auto& letters = Find<LetterManager>(parts.root);
    GameObject* screen = engine::RectTransform::Create(*parts.canvas, "LetterScreen").gameObject();
    screen->GetComponent<engine::RectTransform>()->StretchToParent();
    screen->AddComponent<engine::Image>().color = Color(0, 0, 0, 0.55f);
    auto& sheet = SceneParts::Rect(*screen, "Letter", {0.5f, 0.5f}, {0, 0}, {720, 960});
    // The plain writing paper, and the palace's bordered, sealed paper for the palace's letter.
    auto& paper = SceneParts::Rect(*sheet.gameObject(), "DefaultPaper", {0.5f, 0.5f}, {0, 0}, {720, 960});
    paper.gameObject()->AddComponent<engine::Image>().sprite = engine::Sprite::Create(Picture("Letters/paper"));
    // The border and seal are children of this paper, so switching it on or off takes them along.
    auto& royal = SceneParts::Rect(*sheet.gameObject(), "RoyalPaper", {0.5f, 0.5f}, {0, 0}, {720, 960});
    royal.gameObject()->AddComponent<engine::Image>().sprite = engine::Sprite::Create(Picture("Letters/paper"));
    auto& border = SceneParts::Rect(*royal.gameObject(), "Border", {0.5f, 0.5f}, {0, 0}, {720, 960});
    border.gameObject()->AddComponent<engine::Image>().sprite = engine::Sprite::Create(Picture("Letters/royal_border"));
    auto& seal = SceneParts::Rect(*royal.gameObject(), "Seal", {1, 0}, {-100, 100}, {150, 150});
    // The centre pivot makes the offset count from the seal's middle: 100 in from the right and
    // bottom edges, with a size of 150, it leaves a margin of 25.
    seal.SetPivot({0.5f, 0.5f});
    seal.gameObject()->AddComponent<engine::Image>().sprite = engine::Sprite::Create(Picture("Letters/seal"));
    royal.gameObject()->SetActive(false);
    const Color ink(0.16f, 0.18f, 0.36f);
    // The body and signature hang on the sheet and not on a paper, so the same two texts serve
    // whichever paper is showing.
    engine::Text& body = SceneParts::Plain(*sheet.gameObject(), "Body", {0.5f, 0.5f}, {30, 60}, {560, 640}, 36, ink,
                                           engine::HorizontalAlignment::Left);
    body.verticalAlignment = engine::VerticalAlignment::Top;
    engine::Text& signature = SceneParts::Plain(*sheet.gameObject(), "Signature", {0.5f, 0.0f}, {40, 200}, {520, 60}, 38,
                                                ink, engine::HorizontalAlignment::Right);
    signature.fontStyle = engine::Text::FontStyle::Bold;
    letters.letterBody = &body;
    letters.letterSigniature = &signature;
    letters.defaultLetterParent = paper.gameObject();
    // The palace's paper goes with the palace's letter.
    for (const auto& letter : letters.handwrittenLetters)
        if (letter->letterCategory == Types::LetterCategory::QueenLetter) {
            // Both settings are needed: the first keeps the plain paper away, the second brings up
            // the palace's in its place. Other letters are left as they are.
            letter->showDefaultLetter = false;
            letter->toEnableForLetter.push_back(royal.gameObject());
        }
    // The close button's action outlives this function, so it keeps its own reference and checks
    // it on each click; if the UI manager is gone, the click does nothing.
    engine::Ref<UIStateManager> ui(&Find<UIStateManager>(parts.root));
    SceneParts::CloseButton(*sheet.gameObject(), [ui] {
        if (UIStateManager* states = ui.Get()) states->GoToRoom();
    });
    screen->SetActive(false);
    return screen;
}

}  // namespace

// The caller should keep the returned screen, since SetUpStates needs it. The three steps before
// it leave their results in the room and the managers.
GameObject* Build(const Parts& parts) {
    DressWindows(parts);
    Drapes(parts);
    Radio(parts);
    return LetterScreen(parts);
}

// Call after Build, once the UI manager has its record for the letter state.
void SetUpStates(UIStateManager& ui, GameObject* root, GameObject* letterScreen, GameObject* roomRig) {
    // Held by reference, so the assignments below change the manager's own record and not a copy.
    UIStateManager::UIState& state = ui.GetUIStateObjectFromState(UIStateManager::UIStateType::LetterState);
    // The letter is read from the room's own view, with the screen laid over it.
    state.cameraPosition = roomRig;
    state.UIObject = letterScreen;
    state.ManagerObject = Find<LetterManager>(root).gameObject();
}

}  // namespace ZedoRodaRoomDress
