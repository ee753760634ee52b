#include "scenes/ZedoRodaPhone.h"

#include <stdexcept>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/format/Json.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisedText.h"
#include "game/events/AcceptedBountiesUiManager.h"
#include "game/events/AttributeBountyUIHandler.h"
#include "game/events/BountyBoard.h"
#include "game/events/PhoneManager.h"
#include "game/flow/DayEventManager.h"
#include "game/room/AmbientRotation.h"
#include "game/room/BasicTranslation.h"
#include "game/room/ScriptedNpcSchedule.h"
#include "game/ui/FocusOnMouseHover.h"
#include "game/ui/HighlightDotHandler.h"
#include "game/ui/NotificationCircle.h"
#include "game/ui/RoomFocusManager.h"
#include "game/ui/UIStateManager.h"
#include "scenes/SceneParts.h"
#include "scenes/ShopCast.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using SceneParts::Box;

namespace {

const char* const kPhoneFile = "scenes/zedoRoda/phone";
const Color kPanel(0.16f, 0.14f, 0.22f, 0.94f), kRow(0.26f, 0.23f, 0.34f, 1.0f), kGold(0.98f, 0.82f, 0.35f);
const Vector2 kRowSize{460, 150};

template <class T>
T& Find(GameObject& root) {
    T* found = root.GetComponentInChildren<T>(true);
    if (!found) throw std::logic_error("The shop's manager list has no " + engine::DottedName(typeid(T)));
    return *found;
}

engine::Json::Value ReadJson(const std::string& key) {
    auto handle = engine::Assets::LoadAsset<engine::TextAsset>(key);
    if (!handle.Succeeded()) throw std::runtime_error("Scene data '" + key + "' could not be loaded: " + handle.error);
    return engine::Json::Parse(handle.result->text(), key + ".json");
}

engine::Text& Words(GameObject& parent, const std::string& name, const std::string& english, Vector2 anchor,
                    Vector2 position, Vector2 size, int fontSize, const Color& colour,
                    engine::HorizontalAlignment align) {
    return SceneParts::Words(parent, name, english, anchor, position, size, fontSize, colour, align);
}

// The phone on the counter, its handset that wobbles while it rings, its click target and the
// dot over it.
GameObject* BuildPhone(const ZedoRodaPhone::Parts& parts, PhoneManager& phoneManager, BountyBoard& board) {
    const Color body(0.62f, 0.12f, 0.14f), dark(0.2f, 0.08f, 0.08f);
    GameObject* phone = GameObject::CreateChild(parts.room, "Phone");
    phone->transform()->SetLocalPosition({2.0f, 1.0f, 1.05f});
    Box(phone, "Body", {0, 0.06f, 0}, {0.34f, 0.12f, 0.26f}, body);
    Box(phone, "Dial", {0, 0.125f, -0.04f}, {0.14f, 0.01f, 0.14f}, Color(0.9f, 0.88f, 0.8f));
    GameObject* handset = GameObject::CreateChild(phone, "Handset");
    handset->transform()->SetLocalPosition({0, 0.15f, 0.06f});
    Box(handset, "Grip", {0, 0.02f, 0}, {0.38f, 0.05f, 0.08f}, dark);
    Box(handset, "Ear", {-0.17f, 0, 0}, {0.08f, 0.07f, 0.11f}, dark);
    Box(handset, "Mouth", {0.17f, 0, 0}, {0.08f, 0.07f, 0.11f}, dark);
    auto& wobble = handset->AddComponent<AmbientRotation>();
    wobble.toRotate = {0, 0, 9};
    wobble.tiltCurve = engine::AnimationCurve(
        {{0.0f, 0.0f}, {0.08f, 1.0f}, {0.16f, -1.0f}, {0.24f, 1.0f}, {0.32f, 0.0f}, {0.9f, 0.0f}});
    wobble.runOnPause = true;

    RoomFocusManager::FocussableObject focussable =
        SceneParts::HubObject(parts.room, "PhoneCollider", {2.0f, 1.12f, 1.05f}, {0.5f, 0.35f, 0.4f},
                              RoomFocusManager::FocussableObjectType::Phone, UIStateManager::UIStateType::PhoneState,
                              handset, "Phone", false);
    auto& hover = *focussable.colliderObject->GetComponent<FocusOnMouseHover>();
    hover.inactive = true;
    Find<RoomFocusManager>(*parts.root).focussableObjects.push_back(focussable);

    GameObject* dot = GameObject::CreateChild(parts.room, "PhoneDot");
    dot->transform()->SetLocalPosition({2.0f, 1.5f, 1.0f});
    dot->transform()->SetLocalScale({0.11f, 0.11f, 0.11f});
    dot->AddComponent<engine::MeshRenderer>().material()->SetColor(engine::Material::kBaseColor,
                                                                   Color(0.98f, 0.72f, 0.18f));
    dot->AddComponent<HighlightDotHandler>().dotMesh = dot;
    dot->SetActive(false);

    // The note that flies from the phone (or a visitor) to the requests tab when one is taken.
    GameObject* flyTo = GameObject::CreateChild(parts.room, "RequestsLanding");
    flyTo->transform()->SetLocalPosition({4.2f, 2.2f, 0.6f});
    phoneManager.bountyToFlyPosition = flyTo;
    engine::Ref<GameObject> room(parts.room);
    phoneManager.physicalBountyObject = [](GameObject* parent) {
        GameObject* note = Box(parent, "RequestNote", {0, 0, 0}, {0.16f, 0.02f, 0.11f}, Color(0.96f, 0.94f, 0.86f));
        auto& slide = note->AddComponent<BasicTranslation>();
        slide.curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.8f, 1.0f);
        slide.randomizeStartAmount = 0.0f;
        slide.destroyOnEnd = true;
        return note;
    };
    GameObject* star = Box(parts.room, "PhoneReputationStar", {2.0f, 1.7f, 1.0f}, {0.12f, 0.12f, 0.02f}, kGold);
    star->SetActive(false);
    phoneManager.phoneReputationNotifier = star;
    phoneManager.roomManager = parts.room;
    phoneManager.phone = phone;
    phoneManager.phoneHandset = handset;
    phoneManager.phoneCollider = &hover;
    phoneManager.bountyBoard = &board;
    board.phone = phone;
    board.phoneHandset = handset;
    return dot;
}

// A row of the requests panel: the wanted card in words, the reward, the days left, and what a
// dragged card over it shows.
GameObject* Row(GameObject* section) {
    int placed = 0;
    for (const auto& child : section->children())
        if (engine::Ref<GameObject>(child.get())) ++placed;
    auto& rect = engine::RectTransform::Create(*section, "Request");
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({0, -kRowSize.y * 0.5f - 10 - static_cast<float>(placed) * (kRowSize.y + 12)});
    rect.SetSizeDelta(kRowSize);
    rect.gameObject()->AddComponent<engine::Image>().color = kRow;
    auto& box = rect.gameObject()->AddComponent<engine::BoxCollider2D>();
    box.isTrigger = true;
    box.size = kRowSize;
    auto& row = rect.gameObject()->AddComponent<MwButtons::AttributeBountyUIHandler>();
    // The wanted card's lines, one under the other at the row's left.
    auto& linesRect = engine::RectTransform::Create(*rect.gameObject(), "Lines");
    linesRect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    linesRect.SetPivot({0.0f, 1.0f});
    linesRect.SetAnchoredPosition({14, -8});
    linesRect.SetSizeDelta({340, kRowSize.y - 40});
    auto& grid = linesRect.gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid.constraintCount = 1;
    grid.cellSize = {340, 30};
    GameObject& lines = *linesRect.gameObject();
    row.descriptiveLine = &Words(lines, "Line", "", {0.0f, 1.0f}, {0, 0}, {340, 30}, 22, Color::white(),
                                 engine::HorizontalAlignment::Left);
    row.reward = &Words(*rect.gameObject(), "Reward", "", {1.0f, 1.0f}, {-12, -10}, {140, 36}, 26, kGold,
                        engine::HorizontalAlignment::Right);
    row.timeLimit = &Words(*rect.gameObject(), "Days", "", {1.0f, 0.0f}, {-12, 10}, {140, 30}, 20,
                           Color(0.8f, 0.8f, 0.9f), engine::HorizontalAlignment::Right);
    row.dropCardHereText = Words(*rect.gameObject(), "DropHere", "Drop a card here", {0.0f, 0.0f}, {14, 8}, {300, 30},
                                 18, Color(0.75f, 0.75f, 0.85f), engine::HorizontalAlignment::Left)
                               .gameObject();
    GameObject& feedback = *engine::RectTransform::Create(*rect.gameObject(), "Feedback").gameObject();
    feedback.GetComponent<engine::RectTransform>()->StretchToParent();
    auto& fits = SceneParts::Panel(feedback, "Fits", {0.0f, 0.0f}, {0, 0}, {kRowSize.x, 6}, Color(0.3f, 0.85f, 0.4f));
    auto& misfits =
        SceneParts::Panel(feedback, "DoesNotFit", {0.0f, 0.0f}, {0, 0}, {kRowSize.x, 6}, Color(0.9f, 0.3f, 0.3f));
    fits.gameObject()->SetActive(false);
    misfits.gameObject()->SetActive(false);
    row.legitimateCardObjects.emplace_back(fits.gameObject());
    row.illegitimateCardObjects.emplace_back(misfits.gameObject());
    auto& rep = Words(feedback, "Rep", "", {0.0f, 0.0f}, {14, 8}, {160, 30}, 20, Color::white(),
                      engine::HorizontalAlignment::Left);
    row.repModText = &rep;
    feedback.SetActive(false);
    row.cardFeedbackParent = &feedback;
    auto& tick =
        SceneParts::Panel(*rect.gameObject(), "Done", {0.5f, 0.5f}, {0, 0}, {64, 64}, Color(0.3f, 0.85f, 0.4f));
    tick.gameObject()->SetActive(false);
    row.completeTick = tick.gameObject();
    return rect.gameObject();
}

// The requests tab at the room's right edge, its badge, and the panel it opens.
void BuildPanel(const ZedoRodaPhone::Parts& parts, AcceptedBountiesUiManager& panel, BountyBoard& board) {
    GameObject& requests = *engine::RectTransform::Create(*parts.canvas, "Requests").gameObject();
    requests.GetComponent<engine::RectTransform>()->StretchToParent();
    auto& tab = SceneParts::Panel(requests, "RequestsTab", {1.0f, 0.5f}, {0, 120}, {130, 110}, kPanel);
    Words(*tab.gameObject(), "Title", "Requests", {0.5f, 0.5f}, {0, 0}, {126, 40}, 22, kGold,
          engine::HorizontalAlignment::Center);
    auto& badge =
        SceneParts::Panel(*tab.gameObject(), "Badge", {0.0f, 1.0f}, {-8, 8}, {44, 44}, Color(0.86f, 0.22f, 0.25f));
    auto& circle = badge.gameObject()->AddComponent<NotificationCircle>();
    circle.number = Words(*badge.gameObject(), "Number", "", {0.5f, 0.5f}, {0, 0}, {44, 44}, 24, Color::white(),
                          engine::HorizontalAlignment::Center)
                        .gameObject();
    board.bountyNotiCircle = badge.gameObject();
    board.requestsAnchor = tab.gameObject();
    panel.bountyNotiCircle = badge.gameObject();
    panel.hoverOpenSections.emplace_back(tab.gameObject());

    const Vector2 size{kRowSize.x + 40, 720};
    auto& open = SceneParts::Panel(requests, "RequestsPanel", {1.0f, 0.5f}, {-10, 0}, size, kPanel);
    Words(*open.gameObject(), "Title", "Requests", {0.5f, 1.0f}, {0, -12}, {size.x - 20, 44}, 32, kGold,
          engine::HorizontalAlignment::Center);
    auto& section = engine::RectTransform::Create(*open.gameObject(), "Rows");
    section.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    section.SetPivot({0.5f, 1.0f});
    section.SetAnchoredPosition({0, -64});
    section.SetSizeDelta({size.x, size.y - 64});
    auto& area = open.gameObject()->AddComponent<engine::BoxCollider2D>();
    area.isTrigger = true;
    area.size = size;
    area.offset = {-size.x * 0.5f, 0};
    area.SetEnabled(false);
    panel.hoverCloseArea = &area;
    panel.bountiesUI = open.gameObject();
    panel.bountiesScrollingSection = section.gameObject();
    panel.rowTemplate = Row;
    open.gameObject()->SetActive(false);
    tab.gameObject()->SetActive(board.RequestsUnlocked());
}

}  // namespace

ZedoRodaPhone::Built ZedoRodaPhone::Build(const Parts& parts) {
    auto& phoneManager = Find<PhoneManager>(*parts.root);
    auto& board = Find<BountyBoard>(*parts.root);
    Built built;
    built.dot = BuildPhone(parts, phoneManager, board);
    BuildPanel(parts, Find<AcceptedBountiesUiManager>(*parts.root), board);
    auto& calls = phoneManager.gameObject()->AddComponent<ScriptedNpcSchedule>();
    calls.scripts = ShopCast::ReadScripts(ReadJson(kPhoneFile).at("calls"), std::string(kPhoneFile) + ".json, calls");
    Find<DayEventManager>(*parts.root).phoneCallSchedule = &calls;
    return built;
}

void ZedoRodaPhone::SetUpStates(UIStateManager& ui, const Built& built) {
    for (auto& state : ui.states)
        if (state.type == UIStateManager::UIStateType::PhoneState) {
            state.notificationObject = built.dot->GetComponent<HighlightDotHandler>();
            state.disableNotificationDot = true;
        }
}
