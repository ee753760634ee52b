#include "scenes/DevToolsScene.h"

#include <string>

#include "devtools/CardCreationManager.h"
#include "devtools/DevToolsManager.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/TextAccessor.h"
#include "game/core/TimerUtility.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/SliderHandler.h"
#include "scenes/SceneParts.h"

using engine::Color;
using engine::GameObject;
using namespace SceneParts;

namespace {

const Color kPanel(0.13f, 0.12f, 0.17f, 1.0f);
const Color kButton(0.85f, 0.6f, 0.27f, 1.0f);
const Color kSlot(0.22f, 0.21f, 0.28f, 1.0f);

MwButtons::GenericUIButton& MenuButton(GameObject& parent, const std::string& label, engine::Vector2 at,
                                       std::function<void()> action) {
    auto& box = Panel(parent, label, {0.5f, 0.5f}, at, {520, 96}, kButton);
    box.SetPivot({0.5f, 0.5f});
    Plain(*box.gameObject(), "Label", {0.5f, 0.5f}, {0, 0}, {520, 96}, 40, Color(0.1f, 0.08f, 0.1f)).SetText(label);
    box.gameObject()->AddComponent<engine::BoxCollider2D>().size = {520, 96};
    auto& button = box.gameObject()->AddComponent<MwButtons::GenericUIButton>();
    button.canBeSelected = true;
    button.selectEvent.AddListener(std::move(action));
    return button;
}

engine::Text& Field(GameObject& parent, const std::string& label, const std::string& value, float y) {
    Plain(parent, label + "Label", {0, 1}, {80, y}, {260, 60}, 30, Color(0.8f, 0.8f, 0.85f), engine::HorizontalAlignment::Left)
        .SetText(label);
    auto& box = Panel(parent, label + "Field", {0, 1}, {340, y}, {640, 60}, kSlot);
    auto& text = Plain(*box.gameObject(), "Text", {0.5f, 0.5f}, {0, 0}, {600, 56}, 28, Color::white(),
                       engine::HorizontalAlignment::Left);
    text.SetText(value);
    return text;
}

}  // namespace

void DevToolsScene::Build() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>().backgroundColor = Color(0.07f, 0.07f, 0.09f, 1.0f);

    GameObject* root = GameObject::Create("Managers");
    root->AddComponent<TimerUtility>();
    GameObject* canvas = ScreenCanvas("Canvas", {1920, 1080});

    // The workbench first: it builds the catalogue the editors read.
    GameObject* bench = GameObject::CreateChild(root, "DevTools");
    bench->SetActive(false);
    auto& manager = bench->AddComponent<DevToolsManager>();
    manager.textAccessor = TextAccessor::LoadFromData();
    bench->SetActive(true);

    // The menu.
    auto& menu = engine::RectTransform::Create(*canvas, "Menu");
    menu.StretchToParent();
    Plain(*menu.gameObject(), "Title", {0.5f, 1}, {0, -150}, {1200, 100}, 64, Color::white()).SetText("Developer tools");
    MenuButton(*menu.gameObject(), "Card editor", {0, 60}, [&manager] { manager.GoToCardCreation(); });
    MenuButton(*menu.gameObject(), "Set editor", {0, -70}, [&manager] { manager.GoToSetCreation(); });
    manager.menuUI = menu.gameObject();

    // The card editor: the card's fields on the left, its preview on the right.
    auto& cards = Panel(*canvas, "CardEditor", {0.5f, 0.5f}, {0, 0}, {1920, 1080}, kPanel);
    cards.SetPivot({0.5f, 0.5f});
    GameObject* cardEditor = cards.gameObject();
    Plain(*cardEditor, "Title", {0, 1}, {80, -70}, {900, 80}, 48, Color::white(), engine::HorizontalAlignment::Left)
        .SetText("Card editor");
    auto& editor = cardEditor->AddComponent<CardCreationManager>();
    editor.dataFolder = engine::Assets::Root();
    for (auto* slider : {&editor.sizeFactorSlider, &editor.artXPositionSlider, &editor.artYPositionSlider})
        *slider = &GameObject::CreateChild(cardEditor, "Slider")->AddComponent<MwButtons::SliderHandler>();
    manager.preview.fieldName = &Field(*cardEditor, "Name", "", -200);
    manager.preview.fieldArtist = &Field(*cardEditor, "Artist", "", -290);
    manager.preview.fieldFlavour = &Field(*cardEditor, "Flavour", "", -380);
    float x = 80;
    for (const char* control : {"Ability", "Colour", "Power -", "Power +", "Art", "Save"}) {
        auto& button = Panel(*cardEditor, control, {0, 1}, {x, -500}, {140, 70}, kButton);
        Plain(*button.gameObject(), "Label", {0.5f, 0.5f}, {0, 0}, {140, 70}, 26, Color(0.1f, 0.08f, 0.1f)).SetText(control);
        x += 156;
    }
    // The preview, framed as the game's card face: frame, art, power and ability.
    auto& face = Rect(*cardEditor, "Preview", {1, 0.5f}, {0.5f, 0.5f}, {-420, 0}, {440, 616});
    auto& frame = Rect(*face.gameObject(), "Frame", {0.5f, 0.5f}, {0, 0}, {440, 616});
    auto& art = Rect(*face.gameObject(), "Art", {0.5f, 0.5f}, {0, 90}, {360, 300});
    auto& power = Rect(*face.gameObject(), "Power", {0, 1}, {0, 1}, {26, -26}, {80, 80});
    auto& ability = Rect(*face.gameObject(), "Ability", {1, 1}, {1, 1}, {-26, -26}, {80, 80});
    manager.preview.art = &art.gameObject()->AddComponent<engine::Image>();
    manager.preview.frame = &frame.gameObject()->AddComponent<engine::Image>();
    manager.preview.power = &power.gameObject()->AddComponent<engine::Image>();
    manager.preview.ability = &ability.gameObject()->AddComponent<engine::Image>();
    manager.preview.name = &Plain(*face.gameObject(), "Name", {0.5f, 0}, {0, 170}, {400, 50}, 30, Color::black());
    manager.preview.details = &Plain(*cardEditor, "Details", {1, 0.5f}, {-420, -400}, {640, 140}, 24, Color(0.85f, 0.85f, 0.9f));
    manager.cardEditor = &editor;
    manager.cardCreationUI = cardEditor;

    // The set editor: the current set's name and its twelve slots, and the cards in no set.
    auto& sets = Panel(*canvas, "SetEditor", {0.5f, 0.5f}, {0, 0}, {1920, 1080}, kPanel);
    sets.SetPivot({0.5f, 0.5f});
    GameObject* setEditor = sets.gameObject();
    Plain(*setEditor, "Title", {0, 1}, {80, -70}, {900, 80}, 48, Color::white(), engine::HorizontalAlignment::Left)
        .SetText("Set editor");
    Field(*setEditor, "Set name", "", -170);
    const struct {
        const char* rarity;
        int count;
        float y;
    } rows[] = {{"Rare", 1, -300}, {"Uncommon", 4, -500}, {"Common", 7, -700}};
    for (const auto& row : rows)
        for (int i = 0; i < row.count; ++i) {
            auto& slot = Panel(*setEditor, std::string(row.rarity) + std::to_string(i), {0, 1},
                               {80.0f + static_cast<float>(i) * 176.0f, row.y}, {160, 180}, kSlot);
            Plain(*slot.gameObject(), "Hint", {0.5f, 0.5f}, {0, 0}, {150, 170}, 22, Color(0.75f, 0.75f, 0.8f))
                .SetText(std::string("Drag ") + row.rarity + " card here");
        }
    auto& owned = Panel(*canvas, "OwnedCards", {1, 0.5f}, {-40, 0}, {520, 900}, Color(0.18f, 0.17f, 0.23f));
    owned.SetPivot({1, 0.5f});
    std::string list = "Cards in no set\n";
    int shown = 0;
    for (const auto& card : CardLibraryManager::GetAllCards())
        if (!CardLibraryManager::GetSetForCard(*card) && shown++ < 20) list += card->name + "\n";
    if (shown == 0) list += "(every card is in a set)";
    Plain(*owned.gameObject(), "List", {0.5f, 0.5f}, {0, 0}, {480, 860}, 26, Color::white()).SetText(list);
    manager.setCreationUI = setEditor;
    manager.ownedCardsUI = owned.gameObject();

    manager.GoToMenu();
}
