#include "scenes/IslandMapBuilder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>

#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/format/Json.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerUtility.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/InputManager.h"
#include "island/IslandInventoryManager.h"
#include "island/IslandManager.h"
#include "island/IslandMapManager.h"
#include "island/IslandNodeCollider.h"
#include "scenes/SceneParts.h"

namespace {

using CardGameIsland::IslandMapManager;
using CardGameIsland::IslandNodeCollider;
using engine::Color;
using engine::GameObject;
using engine::Json;
using engine::Vector2;
using NodeType = IslandNodeCollider::IslandNodeType;
using MapState = IslandMapManager::MapState;
using SceneParts::Panel;
using SceneParts::Plain;
using SceneParts::Words;

constexpr float kNodeSize = 96.0f;
const Color kSea(0.16f, 0.45f, 0.62f);
const Color kDimmed(0.7f, 0.7f, 0.7f, 1.0f);

// The node types and arenas by the names the scene data gives them, in their numbering's order.
constexpr std::array<const char*, 11> kTypeNames = {"Battle",       "Shop",         "Mystery",  "FinalBattle",
                                                    "BattleBrain",  "BattleBraun",  "BattleBeauty", "Campfire",
                                                    "FreeCard",     "StartingNode", "BattleNoModifier"};
constexpr std::array<const char*, 8> kArenaNames = {"Jungle",    "Castle",        "RugHouse", "Beach",
                                                    "PicnicArea", "Graveyard", "JapaneseHouse", "Lake"};

template <std::size_t N>
std::int32_t IndexOf(const std::array<const char*, N>& names, const Json::Value& value, const std::string& where) {
    if (!value.is_string()) throw std::runtime_error(where + " is not a name");
    const std::string name = value.get<std::string>();
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<std::int32_t>(i);
    throw std::runtime_error(where + ": '" + name + "' is not one of the names it can be");
}

NodeType TypeNamed(const Json::Value& value, const std::string& where) {
    return static_cast<NodeType>(IndexOf(kTypeNames, value, where));
}

Vector2 Pair(const Json::Value& v, const std::string& where) {
    if (!v.is_array() || v.size() != 2) throw std::runtime_error(where + " is not two numbers");
    return {Json::ToFloat(v[0], where), Json::ToFloat(v[1], where)};
}

// ---- Pictures ----

std::shared_ptr<engine::Sprite> Disc() {
    return SceneParts::Drawn(64, 64, [](float u, float v) {
        const float dx = u - 0.5f, dy = v - 0.5f, r = std::sqrt(dx * dx + dy * dy);
        if (r > 0.48f) return Color(0, 0, 0, 0);
        if (r > 0.42f) return Color(0.12f, 0.1f, 0.08f);
        const float light = 0.9f + 0.25f * (dy - dx);
        return Color(light, light, light);
    });
}

std::shared_ptr<engine::Sprite> RingPicture() {
    return SceneParts::Drawn(64, 64, [](float u, float v) {
        const float dx = u - 0.5f, dy = v - 0.5f, r = std::sqrt(dx * dx + dy * dy);
        return r > 0.4f && r < 0.49f ? Color(1.0f, 0.95f, 0.45f) : Color(0, 0, 0, 0);
    });
}

// The island: a sand shape with a green heart and a lighter shore, on the sea.
std::shared_ptr<engine::Sprite> IslandPicture() {
    return SceneParts::Drawn(384, 216, [](float u, float v) {
        const float dx = (u - 0.5f) / 0.48f, dy = (v - 0.5f) / 0.44f;
        const float wobble = 0.06f * std::sin(u * 23.0f) + 0.05f * std::cos(v * 17.0f);
        const float r = std::sqrt(dx * dx + dy * dy) + wobble;
        if (r > 1.0f) return Color(0, 0, 0, 0);
        if (r > 0.92f) return Color(0.93f, 0.88f, 0.7f);
        if (r > 0.72f) return Color(0.9f, 0.8f, 0.55f);
        return Color(0.36f + 0.08f * std::sin(u * 40.0f), 0.6f, 0.3f);
    });
}

// The walking figure: a head and a body over two legs, which swing apart in the step frames.
std::shared_ptr<engine::Sprite> FigurePicture(float stride) {
    return SceneParts::Drawn(40, 64, [stride](float u, float v) {
        const float hx = u - 0.5f, hy = v - 0.82f;
        if (hx * hx + hy * hy < 0.022f) return Color(0.98f, 0.82f, 0.62f);
        if (v > 0.36f && v < 0.7f && std::abs(u - 0.5f) < 0.26f) return Color(0.95f, 0.55f, 0.12f);
        const float spread = 0.12f + stride * (0.36f - v);
        if (v <= 0.36f && (std::abs(u - 0.5f - spread) < 0.07f || std::abs(u - 0.5f + spread) < 0.07f))
            return Color(0.2f, 0.22f, 0.45f);
        return Color(0, 0, 0, 0);
    });
}

struct IconLook {
    Color colour;
    const char* glyph;
};

IconLook LookOf(const std::string& icon, const std::string& where) {
    static const std::map<std::string, IconLook> looks = {
        {"battle", {Color(0.86f, 0.3f, 0.26f), "VS"}},     {"final", {Color(0.55f, 0.2f, 0.6f), "!!"}},
        {"shop", {Color(0.95f, 0.72f, 0.2f), "$"}},        {"mystery", {Color(0.5f, 0.55f, 0.65f), "?"}},
        {"campfire", {Color(0.95f, 0.5f, 0.15f), "^"}},    {"card", {Color(0.35f, 0.7f, 0.4f), "+1"}},
        {"start", {Color(0.3f, 0.6f, 0.85f), "*"}},
    };
    const auto it = looks.find(icon);
    if (it == looks.end()) throw std::runtime_error(where + ": there is no icon called '" + icon + "'");
    return it->second;
}

Color ModifierColour(const std::string& sprite) {
    if (sprite == "ModifierBrain") return Color(0.45f, 0.7f, 1.0f);
    if (sprite == "ModifierBrawn") return Color(1.0f, 0.45f, 0.3f);
    return Color(1.0f, 0.55f, 0.85f);
}

// ---- Scene data ----

void ReadMap(const Json::Value& data, const std::string& file, IslandMapManager& map, IslandManager& island) {
    const auto& nodes = data.at("nodes");
    if (!nodes.is_array() || nodes.empty()) throw std::runtime_error(file + ": nodes is not a list of nodes");
    map.nodesParent.clear();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const auto& entry = nodes[i];
        const std::string where = file + ", node " + std::to_string(i);
        auto node = std::make_unique<IslandNodeCollider>();
        node->nodeType = TypeNamed(entry.at("type"), where + ", type");
        node->startingNode = node->nodeType == NodeType::StartingNode;
        node->position = Pair(entry.at("position"), where + ", position");
        node->opponentName = entry.value("opponent", std::string());
        if (entry.contains("arena"))
            node->arenaType =
                static_cast<CardGameIsland::CardGameArenaManagers::ArenaType>(IndexOf(kArenaNames, entry.at("arena"), where + ", arena"));
        node->scoreToWin = entry.contains("score") ? Json::ToInt32(entry.at("score"), where + ", score", 1, 1000) : 20;
        map.nodesParent.push_back(std::move(node));
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const std::string where = file + ", node " + std::to_string(i) + ", next";
        const auto& next = nodes[i].value("next", Json::Value::array());
        for (const auto& id : next) {
            const std::int32_t to = Json::ToInt32(id, where, 0, static_cast<std::int32_t>(nodes.size()) - 1);
            if (static_cast<std::size_t>(to) == i) throw std::runtime_error(where + " leads to the node itself");
            map.nodesParent[i]->nextNodes.push_back(map.nodesParent[static_cast<std::size_t>(to)].get());
        }
    }
    for (const char* bag : {"battleNodeTypes", "mysteryNodeTypes"}) {
        auto& contents = std::string(bag) == "battleNodeTypes" ? map.battleNodeTypes : map.mysteryNodeTypes;
        contents.clear();
        for (const auto& type : data.at(bag)) contents.push_back(TypeNamed(type, file + ", " + bag));
    }
    map.iconMapping.clear();
    for (const auto& [type, icon] : data.at("icons").items()) {
        const std::string where = file + ", icons";
        LookOf(icon.get<std::string>(), where);
        map.iconMapping.push_back({TypeNamed(Json::Value(type), where), icon.get<std::string>()});
    }
    const auto& abilities = data.at("modifierAbilities");
    if (!abilities.is_array() || abilities.size() != 3)
        throw std::runtime_error(file + ": modifierAbilities needs the Brain, Brawn and Beauty abilities' names");
    island.modifierAbilityNames.clear();
    for (const auto& name : abilities) {
        std::string lower = name.get<std::string>();
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        island.modifierAbilityNames.push_back(lower);
    }
}

// A dotted path from one node to the next, under the nodes.
void Path(GameObject& layer, Vector2 from, Vector2 to) {
    const Vector2 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    const int dots = std::max(1, static_cast<int>(length / 30.0f));
    for (int i = 1; i < dots; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(dots);
        auto& dot = Panel(layer, "Dot", {0, 0}, from + d * t, {10, 10}, Color(0.45f, 0.3f, 0.18f, 0.9f));
        dot.SetPivot({0.5f, 0.5f});
    }
}

MwButtons::GenericUIButton& ButtonOn(engine::RectTransform& rect, Vector2 size) {
    rect.gameObject()->AddComponent<engine::BoxCollider2D>().size = size;
    auto& button = rect.gameObject()->AddComponent<MwButtons::GenericUIButton>();
    button.canBeSelected = true;
    return button;
}

GameObject& CornerButton(GameObject& layer, const std::string& name, const std::string& words, Vector2 position,
                         std::function<void()> action) {
    auto& rect = Panel(layer, name, {0, 0}, position, {200, 76}, Color(0.14f, 0.2f, 0.3f, 0.92f));
    rect.SetPivot({0.5f, 0.5f});
    Words(*rect.gameObject(), "Label", words, {0.5f, 0.5f}, {0, 0}, {190, 70}, 34);
    ButtonOn(rect, {200, 76}).selectEvent.AddListener(std::move(action));
    return *rect.gameObject();
}

}  // namespace

const IslandMapView::NodeView* IslandMapView::ViewOf(const IslandNodeCollider* node) const {
    for (const auto& view : nodes)
        if (view.node == node) return &view;
    return nullptr;
}

void IslandMapView::Update() {
    auto* input = ManagerUtility::FindManager<InputManager>();
    if (!input || !input->GetInput() || !island || !map || island->IslandPaused()) return;
    const auto selectIfShown = [](const engine::Ref<GameObject>& ref) {
        GameObject* object = ref.Get();
        if (!object || !object->activeInHierarchy()) return;
        if (auto* button = object->GetComponent<MwButtons::GenericUIButton>()) button->Select();
    };
    if (input->GetPressingBack()) selectIfShown(backButton);
    if (input->GetLeftTriggerDown()) selectIfShown(deckButton);
    if (input->GetRightTriggerDown() && !map->animatingMovement) selectIfShown(rulesButton);
}

void IslandMapView::LateUpdate() {
    GameObject* layer = screen.Get();
    if (!layer || !island || !map) return;
    const bool onMap = island->currentState == static_cast<std::int32_t>(IslandManager::CardGameIslandState::Map);
    if (layer->activeSelf() != onMap) layer->SetActive(onMap);
    if (!onMap) return;
    const MapState state = map->CurrentState();
    const bool dialogue = state == MapState::MapDialogue;
    const IslandNodeCollider* focussed = nullptr;
    for (auto& view : nodes) {
        IslandNodeCollider* node = view.node;
        const IconLook look = LookOf(node->iconName, "the map");
        if (auto* icon = view.icon.Get()) icon->color = node->active ? look.colour : look.colour * kDimmed;
        if (auto* glyph = view.glyph.Get()) glyph->SetText(look.glyph);
        if (auto* ring = view.selectableRing.Get(); ring && ring->activeSelf() != node->selectable)
            ring->SetActive(node->selectable);
        if (auto* arrival = view.arrival.Get(); arrival && arrival->activeSelf() != (node == map->CurrentNode()))
            arrival->SetActive(node == map->CurrentNode());
        if (auto* button = view.button.Get()) {
            button->canBeSelected = node->selectable;
            button->canBeFocussed = node->focusable && !dialogue;
            const auto* up = ViewOf(node->upSelectionObject);
            const auto* down = ViewOf(node->downSelectionObject);
            button->upSelectionObject = up ? up->button.Get() : nullptr;
            button->downSelectionObject = down ? down->button.Get() : nullptr;
            if (button->focussed) focussed = node;
        }
        if (auto* modifier = view.modifierIcon.Get()) {
            const bool shown = !node->modifierIconName.empty();
            if (modifier->gameObject()->activeSelf() != shown) modifier->gameObject()->SetActive(shown);
            if (shown) modifier->color = ModifierColour(node->modifierIconName);
        }
    }
    if (auto* movement = mapMovement.Get()) movement->SetAnchoredPosition(map->mapMovementPosition);
    if (auto* figure = player.Get()) figure->SetAnchoredPosition(map->playerPosition + Vector2{0, kNodeSize / 2 + 42});
    if (auto* image = playerImage.Get()) {
        static const auto standing = FigurePicture(0.0f);
        static const auto step1 = FigurePicture(0.35f);
        static const auto step2 = FigurePicture(-0.1f);
        image->sprite = map->playerSprite == map->playerStep1   ? step1
                        : map->playerSprite == map->playerStep2 ? step2
                                                                : standing;
    }
    if (inventory) {
        if (auto* text = coins.Get()) text->SetText(inventory->coinCount);
        if (auto* text = tokens.Get()) text->SetText(inventory->tokenCount);
    }
    const bool waiting = state == MapState::WaitingForNodeSelection;
    const bool away = map->CurrentNode() && map->CurrentNode()->nodeType != NodeType::StartingNode;
    const auto show = [](const engine::Ref<GameObject>& ref, bool on) {
        if (GameObject* object = ref.Get(); object && object->activeSelf() != on) object->SetActive(on);
    };
    show(deckButton, waiting);
    show(rulesButton, waiting && away);
    show(backButton, state == MapState::PreviewMap);
    show(inventoryDisplay, !dialogue);
    show(nodesLayer, !dialogue);
    if (auto* notice = saveNotice.Get()) {
        const bool on = map->saveGameNotificationShown && waiting;
        if (on) notice->SetText(map->saveGameNotification);
        show(engine::Ref<GameObject>(notice->gameObject()), on);
    }
    show(preview, focussed && !focussed->descriptionText.empty());
    if (auto* text = previewText.Get(); text && focussed) text->SetText(focussed->descriptionText);
}

IslandMapView& IslandMapBuilder::Build(const Parts& parts) {
    const std::string file = std::string(kMapFile) + ".json";
    auto handle = engine::Assets::LoadAsset<engine::TextAsset>(kMapFile);
    if (!handle.Succeeded())
        throw std::runtime_error("Scene data '" + file + "' could not be loaded: " + handle.error);
    const Json::Value data = Json::Parse(handle.result->text(), file);
    ReadMap(data, file, *parts.map, *parts.island);

    auto& view = GameObject::CreateChild(parts.managerRoot, "MapView")->AddComponent<IslandMapView>();
    view.island = parts.island;
    view.map = parts.map;
    view.inventory = parts.inventory;

    auto& screenRect = engine::RectTransform::Create(*parts.canvas, "IslandMap");
    screenRect.StretchToParent();
    GameObject& screen = *screenRect.gameObject();
    view.screen = &screen;
    screen.AddComponent<engine::Image>().color = kSea;
    // The island and its nodes drift with the map's offset together.
    auto& movement = SceneParts::Rect(screen, "MapMovement", {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    view.mapMovement = &movement;
    auto& island = SceneParts::Rect(*movement.gameObject(), "Island", {0.5f, 0.5f}, {0, -10}, {1840, 900});
    auto& islandImage = island.gameObject()->AddComponent<engine::Image>();
    islandImage.sprite = IslandPicture();
    // The map's own units: from the screen's bottom left corner, as the scene data places the nodes.
    auto& layer = SceneParts::Rect(*movement.gameObject(), "Nodes", {0, 0}, {0, 0}, {1920, 1080});
    layer.SetPivot({0, 0});
    view.nodesLayer = layer.gameObject();

    IslandMapManager& map = *parts.map;
    for (const auto& node : map.nodesParent)
        for (const auto* next : node->nextNodes) Path(*layer.gameObject(), node->position, next->position);

    const auto disc = Disc();
    const auto ring = RingPicture();
    for (std::size_t i = 0; i < map.nodesParent.size(); ++i) {
        IslandNodeCollider* node = map.nodesParent[i].get();
        IslandMapView::NodeView nodeView;
        nodeView.node = node;
        auto& rect = SceneParts::Rect(*layer.gameObject(), "Node" + std::to_string(i), {0, 0}, {0.5f, 0.5f},
                                      node->position, {kNodeSize, kNodeSize});
        auto& selectable = SceneParts::Rect(*rect.gameObject(), "Selectable", {0.5f, 0.5f}, {0, 0},
                                            {kNodeSize + 34, kNodeSize + 34});
        selectable.gameObject()->AddComponent<engine::Image>().sprite = ring;
        selectable.gameObject()->SetActive(false);
        nodeView.selectableRing = selectable.gameObject();
        auto& arrival = SceneParts::Rect(*rect.gameObject(), "Arrival", {0.5f, 0.5f}, {0, 0},
                                         {kNodeSize + 14, kNodeSize + 14});
        auto& arrivalImage = arrival.gameObject()->AddComponent<engine::Image>();
        arrivalImage.sprite = disc;
        arrivalImage.color = Color(1.0f, 1.0f, 1.0f, 0.55f);
        arrival.gameObject()->SetActive(false);
        nodeView.arrival = arrival.gameObject();
        auto& icon = SceneParts::Rect(*rect.gameObject(), "Icon", {0.5f, 0.5f}, {0, 0}, {kNodeSize, kNodeSize});
        auto& iconImage = icon.gameObject()->AddComponent<engine::Image>();
        iconImage.sprite = disc;
        nodeView.icon = &iconImage;
        // The glyph follows the icon the node shows: a Mystery node keeps its question mark.
        auto& glyph = Plain(*icon.gameObject(), "Glyph", {0.5f, 0.5f}, {0, 0}, {kNodeSize, kNodeSize}, 38,
                            Color(0.1f, 0.08f, 0.06f));
        nodeView.glyph = &glyph;
        auto& modifier = SceneParts::Rect(*rect.gameObject(), "Modifier", {1, 1}, {0.5f, 0.5f}, {-6, -6}, {44, 44});
        auto& modifierImage = modifier.gameObject()->AddComponent<engine::Image>();
        modifierImage.sprite = disc;
        Plain(*modifier.gameObject(), "Amount", {0.5f, 0.5f}, {0, 0}, {44, 44}, 22, Color(0.05f, 0.05f, 0.1f))
            .SetText("+" + std::to_string(IslandManager::kModifierAmount));
        modifier.gameObject()->SetActive(false);
        nodeView.modifierIcon = &modifierImage;
        auto& button = ButtonOn(rect, {kNodeSize, kNodeSize});
        button.canBeSelected = false;
        button.selectEvent.AddListener([&map, node] { map.NodeSelected(*node); });
        nodeView.button = &button;
        view.nodes.push_back(std::move(nodeView));
    }

    auto& figure = SceneParts::Rect(*layer.gameObject(), "Player", {0, 0}, {0.5f, 0.5f}, {0, 0}, {50, 80});
    view.player = &figure;
    view.playerImage = &figure.gameObject()->AddComponent<engine::Image>();

    // The run's coins and tokens, top left.
    auto& purse = Panel(screen, "Inventory", {0, 1}, {30, -30}, {330, 140}, Color(0.08f, 0.1f, 0.16f, 0.85f));
    purse.SetPivot({0, 1});
    view.inventoryDisplay = purse.gameObject();
    auto& coin = SceneParts::Rect(*purse.gameObject(), "CoinIcon", {0, 1}, {0.5f, 0.5f}, {44, -40}, {44, 44});
    coin.gameObject()->AddComponent<engine::Image>().sprite = SceneParts::CoinPicture();
    view.coins = &Plain(*purse.gameObject(), "Coins", {0, 1}, {80, -40}, {220, 56}, 38, Color(1.0f, 0.86f, 0.35f),
                        engine::HorizontalAlignment::Left);
    view.coins.Get()->gameObject()->GetComponent<engine::RectTransform>()->SetPivot({0, 0.5f});
    auto& tokenDisc = SceneParts::Rect(*purse.gameObject(), "TokenIcon", {0, 1}, {0.5f, 0.5f}, {44, -100}, {40, 40});
    auto& tokenImage = tokenDisc.gameObject()->AddComponent<engine::Image>();
    tokenImage.sprite = disc;
    tokenImage.color = Color(0.62f, 0.42f, 0.92f);
    view.tokens = &Plain(*purse.gameObject(), "Tokens", {0, 1}, {80, -100}, {220, 56}, 38, Color(0.85f, 0.78f, 1.0f),
                         engine::HorizontalAlignment::Left);
    view.tokens.Get()->gameObject()->GetComponent<engine::RectTransform>()->SetPivot({0, 0.5f});

    IslandManager* islandManager = parts.island;
    view.deckButton = &CornerButton(screen, "ViewDeck", "Deck", {140, 70}, [islandManager] { islandManager->ViewDeckState(); });
    view.rulesButton =
        &CornerButton(screen, "ViewRules", "Rules", {370, 70}, [islandManager] { islandManager->ViewRulesState(false); });
    view.backButton =
        &CornerButton(screen, "Back", "Back", {140, 70}, [islandManager] { islandManager->ReturnToStoredState(); });
    view.backButton.Get()->SetActive(false);

    auto& notice = Plain(screen, "SaveNotice", {0.5f, 1}, {0, -50}, {700, 60}, 34, Color(1, 1, 1));
    view.saveNotice = &notice;
    notice.gameObject()->SetActive(false);

    auto& preview = Panel(screen, "NodePreview", {0.5f, 0}, {0, 30}, {620, 120}, Color(0.08f, 0.1f, 0.16f, 0.9f));
    preview.SetPivot({0.5f, 0});
    view.preview = preview.gameObject();
    view.previewText = &Plain(*preview.gameObject(), "Text", {0.5f, 0.5f}, {0, 0}, {600, 110}, 32, Color(1, 1, 1));
    preview.gameObject()->SetActive(false);
    return view;
}
