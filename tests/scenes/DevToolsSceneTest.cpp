// The developer scene drawn offscreen at 1280 x 720 and played with the pointer: its menu, the
// card editor with a catalogue card loaded and previewed and its art picker, and the set editor
// over a copy of the set list, with cards dragged into its slots.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "devtools/CanvasScreenshot.h"
#include "devtools/CardCreationManager.h"
#include "devtools/DevToolsManager.h"
#include "devtools/SetCreationManager.h"
#include "devtools/SetEditorElements.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ScreenCapture.h"
#include "engine/testing/HeadlessGame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/room/CardImageHandler.h"
#include "game/room/TwoDCardArtRenderer.h"
#include "game/ui/SliderHandler.h"
#include "engine/core/Transform.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/GenericUIButton.h"
#include "scenes/GameScenes.h"
#include "support/OffscreenWindow.h"
#include "support/ShopProcessState.h"
#include "support/TempFolder.h"
#include "support/TestOutput.h"

namespace {

using MwButtons::SetEditorCard;
using engine::GameObject;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct DevToolsSceneTest : ::testing::Test {
    testsupport::TempFolder saves;
    testsupport::TempFolder data;
    std::unique_ptr<engine::test::HeadlessGame> game;
    std::unique_ptr<engine::SdlWindow> window;
    DevToolsManager* manager = nullptr;
    SetCreationManager* sets = nullptr;

    void SetUp() override {
        testsupport::ResetShopProcessState(saves.path());
        game = std::make_unique<engine::test::HeadlessGame>(1.0f / 60.0f);
        window = testsupport::OffscreenWindow();
        game->SetRenderSystem(window.get());
        GameScenes::RegisterAll();
        game->Start();
        engine::SceneManager::LoadScene("devTools");
        game->Step(2);
        manager = GameObject::FindObjectsOfType<DevToolsManager>(true).front();
        sets = GameObject::FindObjectsOfType<SetCreationManager>(true).front();
        // The set editor saves into a copy of the set list with the symbols beside it.
        std::filesystem::copy_file(std::string(CARDSHOP_DATA_DIR) + "/setList.json", data / "setList.json");
        std::filesystem::copy(std::string(CARDSHOP_DATA_DIR) + "/Set Icons", data / "Set Icons");
        sets->dataFolder = data.path();
    }
    void TearDown() override {
        engine::SceneManager::Reset();
        game->SetRenderSystem(nullptr);
        game.reset();
        window.reset();
    }
    void Shoot(const std::string& name) {
        game->Step();
        std::string error;
        ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(testsupport::TestOutputPath(name), &error)) << error;
    }
    // The window point at the middle of a screen element (the screen canvas is in window pixels).
    static engine::Vector2 Middle(const GameObject& object) {
        engine::Vector3 corners[4];
        object.GetComponent<engine::RectTransform>()->GetWorldCorners(corners);
        const engine::Vector3 p = (corners[0] + corners[2]) * 0.5f;
        return {p.x, p.y};
    }
    void ClickOn(const GameObject& object) {
        game->input().MoveMouseTo(Middle(object));
        game->Step(2);
        game->input().SetMouseButton(0, true);
        game->Step(3);
        game->input().SetMouseButton(0, false);
        game->Step(3);
    }
    // Presses the shown button of that name with the pointer.
    void Press(const std::string& name) {
        for (auto* button : GameObject::FindObjectsOfType<MwButtons::GenericUIButton>())
            if (button->gameObject()->name() == name && button->gameObject()->activeInHierarchy()) return ClickOn(*button->gameObject());
        ADD_FAILURE() << "no button " << name << " on the screen";
    }
    // A pad button pressed and let go.
    void Pad(engine::ActionButton button) {
        game->input().SetButton(button, true);
        game->Step(2);
        game->input().SetButton(button, false);
        game->Step(4);
    }
    GameObject* Focused() const {
        auto* pad = GameObject::FindObjectsOfType<ControllerManager>().front();
        auto* node = pad->CurrentlyFocussedSelectable();
        return node ? node->gameObject() : nullptr;
    }
    // Walks the controller's focus to the object with the pad, the way its centre lies (the other
    // way round when that way leads nowhere); false when it cannot get there.
    bool Reach(const GameObject& target) {
        for (int step = 0; step < 60 && Focused() != &target; ++step) {
            if (!Focused()) return false;
            const engine::Vector2 d = Middle(target) - Middle(*Focused());
            const bool vertical = std::fabs(d.y) >= std::fabs(d.x);
            const engine::ActionButton ways[2] = {
                vertical ? (d.y > 0 ? engine::ActionButton::DPadUp : engine::ActionButton::DPadDown)
                         : (d.x > 0 ? engine::ActionButton::DPadRight : engine::ActionButton::DPadLeft),
                vertical ? (d.x > 0 ? engine::ActionButton::DPadRight : engine::ActionButton::DPadLeft)
                         : (d.y > 0 ? engine::ActionButton::DPadUp : engine::ActionButton::DPadDown)};
            const GameObject* before = Focused();
            Pad(ways[0]);
            if (Focused() == before && std::fabs(vertical ? d.x : d.y) > 1.0f) Pad(ways[1]);
            if (Focused() == before) return false;
        }
        return Focused() == &target;
    }
    GameObject* Shown(const std::string& name) {
        for (auto* button : GameObject::FindObjectsOfType<MwButtons::GenericUIButton>())
            if (button->gameObject()->name() == name) return button->gameObject();
        return nullptr;
    }
    // Walks to the shown button of that name and selects it with the pad.
    void PadPress(const std::string& name) {
        GameObject* button = Shown(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(Reach(*button)) << "the pad does not reach " << name << " from " << (Focused() ? Focused()->name() : "nothing");
        Pad(engine::ActionButton::SelectButton);
    }
    // Drags one object's card onto another with the mouse.
    void Drag(const GameObject& from, const GameObject& to) {
        game->input().MoveMouseTo(Middle(from));
        game->Step(2);
        game->input().SetMouseButton(0, true);
        game->Step(3);
        game->input().MoveMouseTo(Middle(to));
        game->Step(3);
        game->input().SetMouseButton(0, false);
        game->Step(3);
    }
    // The entry of the list of cards in no set that shows that card.
    GameObject* Entry(const Types::Card& card) {
        for (const auto& child : sets->collectionScrollArea->children())
            if (auto* face = child->GetComponent<CardImageHandler>(); face && face->GetCard() && face->GetCard()->id == card.id)
                return child.get();
        return nullptr;
    }
    std::vector<std::int32_t> Listed() const {
        std::vector<std::int32_t> ids;
        for (const auto& card : sets->listedCards) ids.push_back(card->id);
        return ids;
    }
};

std::size_t Count(const std::vector<engine::Ref<SetEditorCard>>& slots) { return slots.size(); }

}  // namespace

TEST_F(DevToolsSceneTest, TheMenuLeadsToTheCardEditorWhoseControlsAndArtPickerWorkWithThePointer) {
    EXPECT_EQ(CardLibraryManager::GetAllCards().size(), 162u);
    ASSERT_TRUE(manager->menuUI->activeSelf());
    Shoot("devtools_menu.png");

    Press("Card editor");
    ASSERT_TRUE(manager->cardCreationUI->activeSelf());
    EXPECT_FALSE(manager->menuUI->activeSelf());
    auto* editor = manager->cardEditor.Get();
    editor->LoadCard(*CardLibraryManager::GetCardById(143));
    game->Step(2);
    EXPECT_EQ(manager->preview.name->text(), "Leviathan of the Outer Shoals");
    EXPECT_TRUE(manager->preview.art->sprite);
    EXPECT_TRUE(manager->preview.frame->sprite);
    Shoot("devtools_card_editor.png");

    const std::int32_t power = editor->GetCurrentCard()->power;
    Press("Power +");
    EXPECT_EQ(editor->GetCurrentCard()->power, power == editor->maxPower ? editor->minPower : power + 1);

    // The art picker: a tile chosen becomes the card's art and the editor comes back.
    Press("Art");
    ASSERT_TRUE(editor->artSelectionUI->activeSelf());
    ASSERT_EQ(editor->artScrollManager->children().size(), CardLibraryManager::GetAllCardArt().size());
    Shoot("devtools_art_picker.png");
    GameObject* tile = editor->artScrollManager->children()[3].get();
    ClickOn(*tile);
    EXPECT_FALSE(editor->artSelectionUI->activeSelf());
    EXPECT_TRUE(manager->cardCreationUI->activeSelf());
    EXPECT_EQ(editor->currentArt, CardLibraryManager::GetAllCardArt()[3]);

    Press("Back");
    EXPECT_TRUE(manager->menuUI->activeSelf());
}

// The framing sliders are dragged with the pointer: the art of the preview and of the export
// card grows and moves with them, and the card keeps the framing it is given.
TEST_F(DevToolsSceneTest, DraggingTheFramingSlidersScalesAndMovesTheArtOfBothViews) {
    Press("Card editor");
    auto* editor = manager->cardEditor.Get();
    editor->LoadCard(*CardLibraryManager::GetCardById(143));
    game->Step(2);
    const auto& card = *editor->GetCurrentCard();
    // The knob held and carried to a point of the track, with time for the cursor to get there.
    auto drag = [&](MwButtons::SliderHandler* slider, const char* to) {
        game->input().MoveMouseTo(Middle(*slider->selector.Get()));
        game->Step(10);
        game->input().SetMouseButton(0, true);
        game->Step(10);
        game->input().MoveMouseTo(Middle(*slider->gameObject()->FindChild(to)));
        game->Step(20);
        game->input().SetMouseButton(0, false);
        game->Step(2);
    };
    drag(editor->sizeFactorSlider.Get(), "High");
    EXPECT_NEAR(editor->sizeFactorSlider->value, 1.0f, 0.02f);
    EXPECT_NEAR(card.artSize, 2.0f, 0.04f);
    drag(editor->artXPositionSlider.Get(), "Low");
    EXPECT_NEAR(card.artXPosition, -1.0f, 0.04f);
    // Halfway up the y slider: no offset up or down.
    drag(editor->artYPositionSlider.Get(), "Groove");
    EXPECT_NEAR(card.artYPosition, 0.0f, 0.04f);
    // Each slider let go stays where it was left while the others move.
    EXPECT_NEAR(card.artSize, 2.0f, 0.04f);
    EXPECT_NEAR(card.artXPosition, -1.0f, 0.04f);
    drag(editor->artXPositionSlider.Get(), "Groove");
    EXPECT_NEAR(card.artXPosition, 0.0f, 0.04f);
    game->Step();

    TwoDCardArtRenderer* views[] = {manager->preview.artFraming.Get(), manager->preview.screenshotCard->cardArtRenderer.Get()};
    for (TwoDCardArtRenderer* art : views) {
        ASSERT_NE(art, nullptr);
        const engine::Transform* moved = art->artOffset->transform();
        EXPECT_NEAR(moved->localScale().x, card.artSize, 1e-3f);
        EXPECT_NEAR(moved->localPosition().x, art->artStartingPosition.x + art->artSize.x * card.artXPosition * card.artSize, 0.5f);
        EXPECT_NEAR(moved->localPosition().y, art->artStartingPosition.y + art->artSize.y * card.artYPosition * card.artSize, 0.5f);
        EXPECT_EQ(art->image->sprite, editor->currentArt);
    }
    Shoot("devtools_card_editor_framed.png");
}

// The catalogue list loads a card into the editor; saving puts the edited card in place of the
// card chosen, or appends it, and the game's reader reads the card list back from the data folder.
TEST_F(DevToolsSceneTest, TheCatalogueListLoadsACardAndSavesTheEditedOneInPlaceOrAsNew) {
    std::filesystem::copy_file(std::string(CARDSHOP_DATA_DIR) + "/cardList.json", data / "cardList.json");
    Press("Card editor");
    auto* editor = manager->cardEditor.Get();
    editor->dataFolder = data.path();
    auto entryFor = [&](std::int32_t id) -> GameObject* {
        for (const auto& child : editor->collectionScrollArea->children())
            if (auto* face = child->GetComponent<CardImageHandler>(); face && face->GetCard() && face->GetCard()->id == id)
                return child.get();
        return nullptr;
    };

    Press("Load");
    ASSERT_TRUE(editor->cardList->activeSelf());
    EXPECT_FALSE(manager->cardCreationUI->activeSelf());
    EXPECT_FALSE(editor->saveCardUI->activeSelf());
    ASSERT_EQ(editor->collectionScrollArea->children().size(), 162u);
    Shoot("devtools_card_list.png");
    ClickOn(*entryFor(143));
    ASSERT_TRUE(manager->cardCreationUI->activeSelf());
    EXPECT_FALSE(editor->cardList->activeSelf());
    EXPECT_EQ(editor->GetCurrentCard()->name, "Leviathan of the Outer Shoals");
    EXPECT_EQ(editor->GetCurrentCard()->id, 162);

    editor->UpdateName("Leviathan Reborn");
    Press("Power -");
    const std::int32_t power = editor->GetCurrentCard()->power;
    Press("Save");
    ASSERT_TRUE(editor->saveCardUI->activeSelf());
    Shoot("devtools_card_save.png");
    ClickOn(*entryFor(143));
    EXPECT_TRUE(manager->cardCreationUI->activeSelf());
    EXPECT_FALSE(editor->cardList->activeSelf());
    EXPECT_FALSE(editor->saveCardUI->activeSelf());
    const std::string written = ReadAll(data / "cardList.json");
    EXPECT_NE(written.find("\"name\": \"Leviathan Reborn\""), std::string::npos);
    EXPECT_EQ(written.find("Leviathan of the Outer Shoals"), std::string::npos);
    ASSERT_EQ(CardLibraryManager::GetAllCards().size(), 162u);  // read back from the written file
    EXPECT_EQ(CardLibraryManager::GetCardById(143)->name, "Leviathan Reborn");
    EXPECT_EQ(CardLibraryManager::GetCardById(143)->power, power);

    Press("Save");
    Press("Save as new card");
    EXPECT_TRUE(manager->cardCreationUI->activeSelf());
    ASSERT_EQ(CardLibraryManager::GetAllCards().size(), 163u);
    EXPECT_EQ(CardLibraryManager::GetCardById(162)->name, "Leviathan Reborn");
    EXPECT_EQ(editor->GetCurrentCard()->id, 162);
    // The list, opened again, shows the catalogue as read back, and Cancel leads back.
    Press("Load");
    EXPECT_EQ(editor->collectionScrollArea->children().size(), 163u);
    Press("Cancel");
    EXPECT_TRUE(manager->cardCreationUI->activeSelf());
}

// Left Alt in the card editor captures the export card's canvas alone and writes it as
// <set>_<card>.png; the editor's canvas is back afterwards and the card keeps the catalogue's id.
TEST_F(DevToolsSceneTest, LeftAltExportsTheEditedCardAloneAndPutsTheScreenBack) {
    auto* onAlt = GameObject::FindObjectsOfType<CardScreenshotOnAlt>().front();
    onAlt->folder = data / "CardImages";
    Press("Card editor");
    auto* editor = manager->cardEditor.Get();
    editor->LoadCard(*CardLibraryManager::GetCardById(143));
    game->Step(2);
    ASSERT_NE(editor->GetCurrentCard()->id, 143) << "loading gives the copy a new id";
    engine::Canvas* main = GameObject::Find("Canvas")->GetComponent<engine::Canvas>();
    engine::Canvas* exported = onAlt->canvasToSreenShot.Get();

    game->input().SetKey(engine::KeyCode::LeftAlt, true);
    game->Step(1);
    game->input().SetKey(engine::KeyCode::LeftAlt, false);
    EXPECT_FALSE(main->enabled()) << "the other canvases are hidden for the capture";
    EXPECT_EQ(exported->gameObject()->parent(), onAlt->gameObject());
    game->Step(3);
    ASSERT_EQ(onAlt->lastError, "");
    const std::string set = Types::Set::WithoutSymbol(CardLibraryManager::GetSetForCard(*CardLibraryManager::GetCardById(143))->name);
    EXPECT_EQ(onAlt->lastFile,
              (std::filesystem::path(data.path()) / "CardImages" / (set + "_Leviathan of the Outer Shoals.png")).string());
    EXPECT_TRUE(std::filesystem::exists(onAlt->lastFile));
    EXPECT_EQ(editor->GetCurrentCard()->id, 143);
    EXPECT_TRUE(main->enabled());
    EXPECT_EQ(exported->gameObject()->parent(), nullptr);
    std::filesystem::copy_file(onAlt->lastFile, testsupport::TestOutputPath("devtools_card_export.png"),
                               std::filesystem::copy_options::overwrite_existing);
}

TEST_F(DevToolsSceneTest, TheShippedSetsOpenWithAWarningAndSaveBackByteForByte) {
    const std::string before = ReadAll(data / "setList.json");
    Press("Set editor");
    ASSERT_TRUE(manager->setCreationUI->activeSelf());
    ASSERT_EQ(sets->setObjects.size(), 9u);
    EXPECT_EQ(sets->currentSetIndex, 8u);
    const auto& last = sets->setObjects.back();
    EXPECT_EQ(Count(last.rares), 2u);
    EXPECT_EQ(Count(last.uncommons), 4u);
    EXPECT_EQ(Count(last.commons), 12u);
    for (const auto* slots : {&last.rares, &last.uncommons, &last.commons})
        for (const auto& slot : *slots) EXPECT_TRUE(slot->Holds());
    EXPECT_NE(sets->warning->text().find("2 Rare, 4 Uncommon and 12 Common"), std::string::npos) << sets->warning->text();
    EXPECT_TRUE(Listed().empty()) << "every shipped card is in a set";
    Shoot("devtools_set_editor.png");

    Press("Save");
    EXPECT_EQ(sets->noti->textArea->text(), "SAVED!");
    EXPECT_EQ(ReadAll(data / "setList.json"), before);
    EXPECT_EQ(CardLibraryManager::GlobalSetList().size(), 9u);

    Press("Back");
    EXPECT_TRUE(manager->menuUI->activeSelf());
    EXPECT_FALSE(sets->enabled());
}

TEST_F(DevToolsSceneTest, ANewSetTakesDraggedCardsOfEachSlotsRarityAndSavesOnceFullAndNamed) {
    Press("Set editor");
    // The last set's cards become free for a new one.
    const std::vector<std::int32_t> freed = CardLibraryManager::GlobalSetList().back()->cards;
    Press("Remove set");
    ASSERT_EQ(sets->setObjects.size(), 8u);
    Press("Add set");
    ASSERT_EQ(sets->setObjects.size(), 9u);
    auto& fresh = sets->setObjects.back();
    ASSERT_EQ(Count(fresh.rares), 1u);
    ASSERT_EQ(Count(fresh.uncommons), 4u);
    ASSERT_EQ(Count(fresh.commons), 7u);
    EXPECT_EQ(sets->warning->text(), "");
    EXPECT_EQ(fresh.rares[0]->dragText->GetComponent<engine::Text>()->text(), "Drag Rare card here");
    sets->RenderCardList();
    game->Step();
    ASSERT_EQ(Listed().size(), freed.size());

    std::vector<std::shared_ptr<Types::Card>> byRarity[3];
    for (std::int32_t id : freed) {
        auto card = CardLibraryManager::GetCardById(id);
        byRarity[static_cast<int>(card->rarity)].push_back(card);
    }
    // A Common card dropped on the Rare slot is refused; the Rare card is taken, and no longer listed.
    Drag(*Entry(*byRarity[0][0]), *fresh.rares[0]->gameObject());
    EXPECT_FALSE(fresh.rares[0]->Holds());
    Drag(*Entry(*byRarity[2][0]), *fresh.rares[0]->gameObject());
    ASSERT_TRUE(fresh.rares[0]->Holds());
    EXPECT_EQ(fresh.rares[0]->HeldCard()->id, byRarity[2][0]->id);
    const auto listed = Listed();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), byRarity[2][0]->id), 0);
    // A second Rare dropped on the filled slot takes its place.
    Drag(*Entry(*byRarity[2][1]), *fresh.rares[0]->gameObject());
    EXPECT_EQ(fresh.rares[0]->HeldCard()->id, byRarity[2][1]->id);
    Shoot("devtools_set_editor_new_set.png");

    Press("Save");
    EXPECT_EQ(sets->noti->textArea->text(), "Set is missing cards");
    auto copy = [](const std::shared_ptr<Types::Card>& card) {
        auto c = std::make_shared<Types::PhysicalCard>();
        c->card = card;
        c->condition = Types::CardCondition::Mint;
        return c;
    };
    for (std::size_t i = 0; i < 4; ++i) fresh.uncommons[i]->SetCard(copy(byRarity[1][i]));
    for (std::size_t i = 0; i < 7; ++i) fresh.commons[i]->SetCard(copy(byRarity[0][i]));
    Press("Save");
    EXPECT_EQ(sets->noti->textArea->text(), "Enter a Set name to save");

    sets->UpdateCurrentSetName("✹Tide Market");
    Press("Save");
    EXPECT_EQ(sets->noti->textArea->text(), "SAVED!");
    // The game's reader has the new set, its cards Rare first, then Uncommon, then Common.
    ASSERT_EQ(CardLibraryManager::GlobalSetList().size(), 9u);
    const auto& saved = *CardLibraryManager::GlobalSetList().back();
    EXPECT_EQ(saved.name, "✹Tide Market");
    ASSERT_EQ(saved.cards.size(), 12u);
    EXPECT_EQ(saved.cards[0], byRarity[2][1]->id);
    EXPECT_EQ(saved.cards[1], byRarity[1][0]->id);
    EXPECT_EQ(saved.cards[11], byRarity[0][6]->id);
}

TEST_F(DevToolsSceneTest, RemovingSetsShowsTheirNeighbourAndSymbolsCycleOnlyToFreeOnes) {
    Press("Set editor");
    const std::string second = sets->setObjects[1].name, eighth = sets->setObjects[7].name;
    // A later set removed shows the one before it.
    Press("Remove set");
    EXPECT_EQ(sets->CurrentSet()->name, eighth);
    // With every symbol in use, cycling keeps the set's symbol; with one free it takes that one.
    const auto* symbol = sets->CurrentSet()->setSymbol;
    ASSERT_EQ(sets->setSymbols.size(), 9u);
    const auto* freed = &sets->setSymbols[0];
    for (const auto& s : sets->setSymbols)
        if (!sets->SymbolInUse(&s)) freed = &s;
    Press("Symbol");
    EXPECT_EQ(sets->CurrentSet()->setSymbol, freed);
    Press("Symbol");
    EXPECT_EQ(sets->CurrentSet()->setSymbol, symbol) << "only the symbol it gave up is free";
    sets->AddNewSet();
    const auto* full = sets->CurrentSet()->setSymbol;
    sets->ToggleCurrentSetSymbol();
    EXPECT_EQ(sets->CurrentSet()->setSymbol, full);

    // The first set removed shows the next one.
    while (sets->currentSetIndex > 0) Press("<");
    EXPECT_EQ(sets->backArrow->color, engine::Color(0.45f, 0.45f, 0.45f, 1.0f));
    Press("Remove set");
    EXPECT_EQ(sets->currentSetIndex, 0u);
    EXPECT_EQ(sets->CurrentSet()->name, second);
    // Removing the only set leaves one new empty set.
    while (sets->setObjects.size() > 1) sets->RemoveCurrentSet();
    sets->RemoveCurrentSet();
    ASSERT_EQ(sets->setObjects.size(), 1u);
    EXPECT_EQ(sets->CurrentSet()->name, "");
    EXPECT_EQ(Count(sets->CurrentSet()->commons), 7u);
    EXPECT_EQ(Listed().size(), CardLibraryManager::GetAllCards().size());
}

// A controller alone: focus hops between the shown buttons of each screen and the select button
// presses them; the sliders move with left and right; every screen leads back to the menu.
TEST_F(DevToolsSceneTest, TheControllerAloneReachesAndUsesEveryScreensControlsAndLeavesThem) {
    std::filesystem::copy_file(std::string(CARDSHOP_DATA_DIR) + "/cardList.json", data / "cardList.json");
    auto* editor = manager->cardEditor.Get();
    editor->dataFolder = data.path();
    game->input().ConnectController();
    Pad(engine::ActionButton::DPadDown);
    game->Step(2);
    ASSERT_NE(Focused(), nullptr) << "the menu's first button takes the focus";
    EXPECT_EQ(Focused()->name(), "Card editor");
    Pad(engine::ActionButton::DPadDown);
    EXPECT_EQ(Focused()->name(), "Set editor");

    PadPress("Card editor");
    ASSERT_TRUE(manager->cardCreationUI->activeSelf());
    game->Step(2);
    EXPECT_EQ(Focused()->name(), "NameField");
    PadPress("Colour");
    EXPECT_EQ(editor->GetCurrentCard()->colour, Types::CardColour::Blue);
    const std::int32_t power = editor->GetCurrentCard()->power;
    PadPress("Power +");
    EXPECT_EQ(editor->GetCurrentCard()->power, power + 1);
    ASSERT_TRUE(Reach(*Shown("Art size")));
    const float size = editor->sizeFactorSlider->value;
    Pad(engine::ActionButton::DPadRight);
    Pad(engine::ActionButton::DPadRight);
    EXPECT_NEAR(editor->sizeFactorSlider->value, size + 0.1f, 1e-4f);
    EXPECT_EQ(Focused()->name(), "Art size") << "left and right move the knob, not the focus";
    Pad(engine::ActionButton::DPadLeft);
    EXPECT_NEAR(editor->sizeFactorSlider->value, size + 0.05f, 1e-4f);
    Shoot("devtools_card_editor_controller.png");

    // The art picker: a tile chosen with the pad becomes the card's art.
    PadPress("Art");
    ASSERT_TRUE(editor->artSelectionUI->activeSelf());
    game->Step(2);
    GameObject* tile = editor->artScrollManager->children()[20].get();
    ASSERT_TRUE(Reach(*tile));
    Pad(engine::ActionButton::SelectButton);
    EXPECT_EQ(editor->currentArt, CardLibraryManager::GetAllCardArt()[20]);
    ASSERT_TRUE(manager->cardCreationUI->activeSelf());

    // The catalogue list: a card loaded with the pad; the list's Cancel leads back.
    PadPress("Load");
    ASSERT_TRUE(editor->cardList->activeSelf());
    game->Step(2);
    GameObject* entry = editor->collectionScrollArea->children()[30].get();
    ASSERT_TRUE(Reach(*entry));
    Pad(engine::ActionButton::SelectButton);
    EXPECT_EQ(editor->GetCurrentCard()->name, CardLibraryManager::GetAllCards()[30]->name);
    PadPress("Save");
    ASSERT_TRUE(editor->saveCardUI->activeSelf());
    game->Step(2);
    PadPress("Cancel");
    EXPECT_TRUE(manager->cardCreationUI->activeSelf());
    game->Step(2);
    PadPress("Back");
    ASSERT_TRUE(manager->menuUI->activeSelf());

    // The set editor: its buttons, and a card carried from the list into a new set's slot.
    game->Step(2);
    PadPress("Set editor");
    ASSERT_TRUE(manager->setCreationUI->activeSelf());
    game->Step(2);
    PadPress("Remove set");
    EXPECT_EQ(sets->setObjects.size(), 8u);
    PadPress("Add set");
    ASSERT_EQ(sets->setObjects.size(), 9u);
    sets->RenderCardList();
    game->Step(2);
    std::shared_ptr<Types::Card> rare;
    for (const auto& card : sets->listedCards)
        if (card->rarity == Types::CardRarity::Rare && Entry(*card) && Entry(*card)->activeSelf()) rare = card;
    ASSERT_TRUE(rare);
    ASSERT_TRUE(Reach(*Entry(*rare)));
    Pad(engine::ActionButton::SelectButton);
    auto& slot = *sets->setObjects.back().rares[0];
    ASSERT_TRUE(Reach(*slot.gameObject()));
    Pad(engine::ActionButton::SelectButton);
    ASSERT_TRUE(slot.Holds());
    EXPECT_EQ(slot.HeldCard()->id, rare->id);
    PadPress("<");
    EXPECT_EQ(sets->currentSetIndex, 7u);
    PadPress(">");
    EXPECT_EQ(sets->currentSetIndex, 8u);
    PadPress("Back");
    EXPECT_TRUE(manager->menuUI->activeSelf());
}
