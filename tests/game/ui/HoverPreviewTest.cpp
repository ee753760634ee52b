// The side panels' hover anchors and the card hover preview: what it shows and hides, where it
// stands at the screen's edges, and how it looks over a scrolling list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiSceneFixture.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ToTextUtilities.h"
#include "game/events/AcceptedBountiesUiManager.h"
#include "game/market/CardPriceManager.h"
#include "game/market/CardPriceUiElement.h"
#include "game/room/CardImageHandler.h"
#include "game/room/CardHoverCloneHandler.h"
#include "game/room/CardHoverPreview.h"
#include "game/ui/HoverCloseAnchor.h"
#include "game/ui/KVPTextHandler.h"
#include "game/ui/KeepUiElementInScreenBounds.h"
#include "game/ui/ScreenSizeUtility.h"
#include "game/ui/ScrollContainerLogic.h"
#include "support/OffscreenWindow.h"
#include "support/PictureFolder.h"
#include "game/core/TextAccessor.h"
#include "support/TestOutput.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

RectTransform& Box(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
    auto& rect = RectTransform::Create(parent, name);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

engine::Text& Words(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                    float fontSize, const std::string& text = {}) {
    auto& label = Box(parent, name, anchor, position, size).gameObject()->AddComponent<engine::Text>();
    label.fontSize = fontSize;
    label.SetText(text);
    return label;
}

// On the 1280 x 720 screen, with the software cursor and the scene's one hover preview: a dark
// panel with the card face (its label shows the card's name and power), the price block with the
// market and purchase price, the purchase row, the price-history hint and the tag block.
struct HoverScene : UiSceneFixture {
    testsupport::PictureFolder pictures{{"Swift"}, {"art_0"}};
    GameObject* canvas = nullptr;
    CardHoverCloneHandler* hover = nullptr;
    RectTransform* tooltip = nullptr;
    engine::Text* marketPrice = nullptr;
    engine::Text* paidPrice = nullptr;
    GameObject* historyHint = nullptr;
    GameObject* booster = nullptr;

    void SetUp() override {
        UiSceneFixture::SetUp();
        ScreenSizeUtility::screenSize = Vector2(1280, 720);
        CardLibraryManager::ResetForTests();
        CardPriceManager::ResetForTests();
        LocalisationUtility::ResetForTests();
        LocalisationUtility::Initialize(
            "Key;English(Corrected);French;Spanish;Russian;Chinese;Japanese\n"
            "From booster;From booster;Tiré d'un booster;De un sobre;Из бустера;来自补充包;ブースターから\n"
            "Price;Price;Prix;Precio;Цена;价格;価格\nReputation;Reputation;Réputation;Reputación;Репутация;声望;評判\n"
            "Ember Fox;Ember Fox;;;;;\nTide Golem;Tide Golem;;;;;\nMoss Warden;Moss Warden;;;;;\n"
            "Glass Heron;Glass Heron;;;;;\nStorm Lynx;Storm Lynx;;;;;\nDune Sage;Dune Sage;;;;;\n");
        // The small catalogue with names a player would read.
        TextAccessor data;
        data.abilities = R"({"Items":[{"id":0,"name":"Swift"}]})";
        data.cardList = R"({"Items":[{"id":0,"name":"Ember Fox","power":3},{"id":1,"name":"Tide Golem","power":6},)"
                        R"({"id":2,"name":"Moss Warden","power":4},{"id":3,"name":"Glass Heron","power":2},)"
                        R"({"id":4,"name":"Storm Lynx","power":5,"rarity":1},{"id":5,"name":"Dune Sage","power":7,"rarity":2}]})";
        data.setList = R"({"Items":[{"id":0,"name":"*Dawn","cards":[0,1,2,3,4,5]}]})";
        data.setDesciption = R"({"Items":[]})";
        CardLibraryManager::GenerateLibraryFromFile(data);
        CardLibraryManager::LockAllSets();
        CardLibraryManager::ReleaseSet(0);
        for (int id = 0; id < 6; ++id)
            CardPriceManager::cardPrices[CardPriceManager::GetKey(id)] = engine::Decimal::FromScaled(250 + 125 * id, 2);

        auto& cam = game.Spawn("Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>().backgroundColor = Color(0.1f, 0.12f, 0.18f);
        canvas = &game.Spawn("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<engine::Canvas>();

        auto& cursorRect = RectTransform::Create(*canvas, "Cursor");
        cursorRect.SetAnchors({0, 0}, {0, 0});
        cursorRect.SetSizeDelta({12, 12});
        cursorRect.gameObject()->SetTag("Cursor");
        cursorRect.gameObject()->AddComponent<engine::Image>().color = Color::white();
        cursorRect.gameObject()->AddComponent<engine::BoxCollider2D>().isTrigger = true;
        cursor->cursorObject = cursorRect.gameObject();
    }
    void TearDown() override {
        UiSceneFixture::TearDown();
        ScreenSizeUtility::ResetForTests();
        CardPriceManager::ResetForTests();
        CardLibraryManager::ResetForTests();
        LocalisationUtility::ResetForTests();
    }

    // Call before Begin(); the canvas's last child, so it is drawn over the rest.
    void BuildTooltip() {
        tooltip = &Box(*canvas, "Tooltip", {0, 0}, {0, 0}, {250, 190});
        tooltip->SetPivot({0.5f, 0.5f});
        tooltip->gameObject()->AddComponent<engine::Image>().color = Color(0.05f, 0.06f, 0.09f, 0.95f);
        GameObject& panel = *tooltip->gameObject();
        auto& faceHolder = Box(panel, "Flat", {0, 1}, {12, -12}, {100, 140});
        auto& face = Box(*faceHolder.gameObject(), "Face", {0.5f, 0.5f}, {0, 0}, {100, 140});
        face.SetPivot({0.5f, 0.5f});
        face.gameObject()->AddComponent<engine::Image>().color = Color(0.85f, 0.72f, 0.3f);
        auto& faceImage = face.gameObject()->AddComponent<CardImageHandler>();
        auto& faceLabel = Words(*face.gameObject(), "Label", {0.5f, 0.5f}, {0, 0}, {96, 120}, 19);
        faceLabel.gameObject()->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
        faceLabel.color = Color(0.1f, 0.1f, 0.1f);
        faceLabel.horizontalAlignment = engine::HorizontalAlignment::Center;
        faceLabel.verticalAlignment = engine::VerticalAlignment::Middle;
        auto& prices = Box(panel, "Prices", {1, 1}, {-10, -14}, {120, 110});
        auto& priceElement = prices.gameObject()->AddComponent<CardPriceUiElement>();
        marketPrice = &Words(*prices.gameObject(), "Market", {0, 1}, {0, 0}, {120, 36}, 26, "");
        marketPrice->color = Color(0.4f, 0.95f, 0.6f);
        auto& row = Box(*prices.gameObject(), "Paid", {0, 1}, {0, -44}, {120, 30});
        paidPrice = &Words(*row.gameObject(), "Text", {0, 1}, {0, 0}, {120, 30}, 18, "");
        priceElement.price = marketPrice;
        priceElement.purchasedPrice = paidPrice;
        historyHint = Words(panel, "History", {0, 0}, {12, 8}, {226, 24}, 15, "Click for the price history").gameObject();
        booster = Box(panel, "Booster", {0, 1}, {12, -12}, {100, 140}).gameObject();
        booster->AddComponent<engine::Image>().color = Color(0.6f, 0.2f, 0.5f);

        auto& handler = game.Spawn("HoverClone").AddComponent<CardHoverCloneHandler>();
        handler.parentContainer = tooltip->gameObject();
        handler.twoDcardElement = &faceImage;
        handler.priceInfos = prices.gameObject();
        handler.cardPrice = &priceElement;
        handler.purchasedPriceSection = row.gameObject();
        handler.clickForPriceHistory = historyHint;
        handler.boosterElement = booster;
        handler.hoverXOffset = 0.12f;
        handler.hoverYOffset = 0.2f;
        hover = &handler;
        cursor->cardHoverClone = hover;
        tooltip->gameObject()->SetActive(false);
    }

    static std::shared_ptr<Types::PhysicalCard> Copy(int cardId, const std::string& serial, bool fromBooster = false) {
        auto copy = std::make_shared<Types::PhysicalCard>();
        copy->card = CardLibraryManager::GetCardById(cardId);
        copy->serialNumber = serial;
        copy->condition = Types::CardCondition::Mint;
        copy->purchasedAt = engine::Decimal::FromScaled(300, 2);
        copy->fromBooster = fromBooster;
        return copy;
    }
    bool Shown() const { return tooltip->gameObject()->activeSelf(); }
    void FingerAt(Vector2 at) {
        game.input().MoveMouseTo(at);
        game.input().TouchDown(1, at);
        game.input().held().mouseFromTouch = true;
        game.input().SetMouseButton(0, true);
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Placement

TEST_F(HoverScene, ThePreviewFollowsThePointerAndStaysOnTheScreenAtItsEdges) {
    BuildTooltip();
    Begin();
    struct Case {
        const char* where;
        Vector2 pointer;
        Vector3 expected;
    };
    // 0.12 of the width beside the pointer, a fifth of the way up to the top.
    const Case cases[] = {
        {"left edge: as if at 22 %", {20, 360}, {0.22f * 1280 + 153.6f, 360 + 72, 0}},
        {"left half: to the right", {500, 100}, {500 + 153.6f, 100 + 124, 0}},
        {"right half: flipped to the left", {1260, 360}, {1260 - 153.6f, 360 + 72, 0}},
        {"top edge: barely raised", {900, 700}, {900 - 153.6f, 700 + 4, 0}},
        {"bottom edge", {700, 10}, {700 - 153.6f, 10 + 142, 0}},
    };
    for (const Case& c : cases) {
        FingerAt(c.pointer);
        game.Step(40);
        const Vector3 at = tooltip->transform()->position();
        EXPECT_NEAR(at.x, c.expected.x, 0.5f) << c.where;
        EXPECT_NEAR(at.y, c.expected.y, 0.5f) << c.where;
        EXPECT_GE(at.x - 125, 0.0f) << c.where << ": the panel's left side is on the screen";
        EXPECT_LE(at.x + 125, 1280.0f) << c.where << ": and its right side";
    }
    // The position without the left-edge limit (no caller uses it).
    const Vector3 unlimited = hover->GetContainerPositionForScreenSize({1280, 720}, {20, 360, 0});
    EXPECT_NEAR(unlimited.x, 20 + 153.6f, 1e-3f);
    // No screen measured: the goal is the pointer itself.
    const Vector3 none = hover->GetContainerPositionForScreenSize({0, 0}, {20, 360, 0});
    EXPECT_EQ(none.x, 20.0f);
}

TEST_F(HoverScene, FloatingPanelsAreKeptInsideTheCanvasReferenceSize) {
    auto& scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1920, 1080};
    auto& panel = Box(*canvas, "Panel", {0, 0}, {0, 0}, {200, 150});
    auto& keep = panel.gameObject()->AddComponent<KeepUiElementInScreenBounds>();
    keep.positionElement = panel.gameObject();
    keep.sizeElement = panel.gameObject();
    keep.xOffset = 100;
    keep.yOffset = 100;
    Begin();
    ASSERT_EQ(keep.Bounds(), Vector2(1920, 1080));
    const float s = 1280.0f / 1920.0f;  // canvas units to screen pixels
    struct Case {
        const char* where;
        Vector2 units, expected;
    };
    const Case cases[] = {
        {"inside", {900, 500}, {900, 500}},
        {"past the right edge", {1880, 500}, {1680, 500}},
        {"high up but below the top (the fixed 600 pushed it down)", {900, 700}, {900, 700}},
        {"past the top", {900, 1050}, {900, 850}},
        {"past the top right corner", {1900, 1000}, {1700, 800}},
    };
    for (const Case& c : cases) {
        panel.transform()->SetPosition({c.units.x * s, c.units.y * s, 0});
        game.Step();
        const Vector3 at = panel.transform()->position();
        EXPECT_NEAR(at.x / s, c.expected.x, 0.5f) << c.where;
        EXPECT_NEAR(at.y / s, c.expected.y, 0.5f) << c.where;
    }
}

// ---------------------------------------------------------------------------------------------
// What is shown and what hides it

TEST_F(HoverScene, EachEndFocusHidesOnlyItsOwnPreviewAndForceUnfocusHidesAny) {
    BuildTooltip();
    Begin();
    const auto boosterA = std::make_shared<Types::Booster>();
    boosterA->set = CardLibraryManager::GlobalSetList().front();
    const auto boosterB = std::make_shared<Types::Booster>(*boosterA);
    const auto cardC = CardLibraryManager::GetCardById(2);
    const auto cardD = CardLibraryManager::GetCardById(3);

    hover->StartFocus(boosterA);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(booster->activeSelf());
    hover->EndFocus(boosterB);
    EXPECT_TRUE(Shown()) << "another booster record leaves it up";
    hover->EndFocus(boosterA);
    EXPECT_FALSE(Shown());

    hover->StartFocus(Copy(1, "S-1"), true, true, true, false, -1.0f, std::nullopt);
    hover->EndFocus(Copy(1, "S-1"));
    EXPECT_FALSE(Shown()) << "another record of the same serial number hides it";

    hover->StartFocus(cardC, true);
    hover->EndFocus(cardD);
    EXPECT_TRUE(Shown());
    hover->ForceUnfocus();
    EXPECT_FALSE(Shown()) << "a catalogue card's preview does not stay up";
    EXPECT_FALSE(hover->focussed);

    hover->StartFocus(boosterA);
    hover->ForceUnfocus();
    EXPECT_FALSE(Shown()) << "nor a booster's, after a copy was shown before";
}

TEST_F(HoverScene, ACopyShowsItsPurchaseRowAndACopyFromABoosterSaysSo) {
    BuildTooltip();
    Begin();
    hover->StartFocus(Copy(4, "S-4"), true, true, true, false, -1.0f, std::nullopt);
    EXPECT_TRUE(hover->purchasedPriceSection.Get()->activeSelf());
    EXPECT_TRUE(historyHint->activeSelf());
    EXPECT_FALSE(booster->activeSelf());
    EXPECT_TRUE(hover->focussed);

    hover->StartFocus(Copy(4, "S-5", true), true, true, false, false, -1.0f, std::nullopt);
    EXPECT_EQ(paidPrice->text(), "From booster");
    EXPECT_EQ(marketPrice->color, ToTextUtilities::GetNeutralColour());
    EXPECT_FALSE(historyHint->activeSelf());

    hover->StartFocus(Copy(4, "S-6"), true, false, false, false, -1.0f, std::nullopt);
    EXPECT_FALSE(hover->purchasedPriceSection.Get()->activeSelf()) << "no purchase price asked for";
}

TEST_F(HoverScene, ATagWithoutADescriptionShowsItsPriceAndReputationRows) {
    BuildTooltip();
    auto& block = Box(*tooltip->gameObject(), "Tag", {0, 0}, {0, -60}, {250, 60});
    hover->tagParent = block.gameObject();
    auto& description = Words(*block.gameObject(), "Description", {0, 1}, {0, 0}, {250, 24}, 16);
    hover->tagDescription = &description;
    for (int i = 0; i < 2; ++i) {
        auto& row = Box(*block.gameObject(), "Row" + std::to_string(i), {0, 1}, {0, -24.0f * i}, {250, 24});
        auto& kvp = row.gameObject()->AddComponent<KVPTextHandler>();
        kvp.key = Words(*row.gameObject(), "Key", {0, 0}, {0, 0}, {120, 24}, 16).gameObject();
        kvp.value = Words(*row.gameObject(), "Value", {1, 0}, {0, 0}, {120, 24}, 16).gameObject();
        hover->tagKVPs.emplace_back(&kvp);
    }
    Begin();
    auto tag = std::make_shared<Types::Tag>();
    tag->name = "Bright";
    tag->priceModifier = 1.2f;
    tag->reputationAmount = 2;
    hover->SetTag(tag);
    EXPECT_TRUE(block.gameObject()->activeSelf());
    EXPECT_FALSE(description.gameObject()->activeSelf());
    const auto text = [&](int row, const char* part) {
        const KVPTextHandler& kvp = *hover->tagKVPs[static_cast<std::size_t>(row)].Get();
        const GameObject* object = std::string(part) == "Key" ? kvp.key.Get() : kvp.value.Get();
        return object->GetComponent<engine::Text>()->text();
    };
    EXPECT_EQ(text(0, "Key"), "Price");
    EXPECT_EQ(text(0, "Value"), "<" + ToTextUtilities::positiveColourHex + ">>");
    EXPECT_EQ(text(1, "Key"), "Reputation");
    tag->priceModifier = 0.8f;
    hover->SetTag(tag);
    EXPECT_EQ(text(0, "Value"), "<" + ToTextUtilities::negativeColourHex + "><");

    tag->descriptionText = "Sells at once";
    hover->SetTag(tag);
    EXPECT_TRUE(description.gameObject()->activeSelf());
    EXPECT_FALSE(hover->tagKVPs[0].Get()->gameObject()->activeSelf());
}

// ---------------------------------------------------------------------------------------------
// The card element that asks for the preview

namespace {
struct RecordingClone : CardHoverCloneHandler {
    using CardHoverCloneHandler::EndFocus;
    using CardHoverCloneHandler::StartFocus;
    std::vector<std::string> calls;
    void StartFocus(const std::shared_ptr<Types::PhysicalCard>& card, bool tooltip, bool purchased, bool history,
                    bool threeD, float pitch, const std::optional<engine::Decimal>& price) override {
        calls.push_back("copy " + card->serialNumber + (tooltip && purchased && history && threeD ? "" : " ?") +
                        (pitch == 0.5f && !price ? "" : " ?"));
    }
    void StartFocus(const std::shared_ptr<Types::Card>& card, bool tooltip) override {
        calls.push_back("card " + card->name + (tooltip ? "" : " ?"));
    }
    void EndFocus(const std::shared_ptr<Types::PhysicalCard>& card) override { calls.push_back("end copy " + card->serialNumber); }
    void EndFocus(const std::shared_ptr<Types::Card>& card) override { calls.push_back("end card " + card->name); }
};
}  // namespace

TEST_F(HoverScene, ACardElementShowsItsCopyOrItsCatalogueCardWhileFocusedAndEndsItWhenHidden) {
    auto& clone = game.Spawn("Clone").AddComponent<RecordingClone>();
    cursor->cardHoverClone = &clone;
    auto& owned = Box(*canvas, "Owned", {0, 0}, {200, 300}, {100, 140});
    owned.SetPivot({0.5f, 0.5f});
    owned.gameObject()->AddComponent<CardImageHandler>();
    // The element's trigger box is scene data: the preview button leaves the button's own set-up
    // to its first focus.
    owned.gameObject()->AddComponent<engine::BoxCollider2D>().size = {100, 140};
    auto& ownedPreview = owned.gameObject()->AddComponent<MwButtons::CardHoverPreview>();
    ownedPreview.physicalCard = Copy(0, "S-9");
    ownedPreview.showTooltipInfo = true;
    ownedPreview.hoverSfxPitchOffset = 0.5f;
    auto& shop = Box(*canvas, "Shop", {0, 0}, {500, 300}, {100, 140});
    shop.SetPivot({0.5f, 0.5f});
    shop.gameObject()->AddComponent<CardImageHandler>().card = CardLibraryManager::GetCardById(5);
    shop.gameObject()->AddComponent<engine::BoxCollider2D>().size = {100, 140};
    auto& shopPreview = shop.gameObject()->AddComponent<MwButtons::CardHoverPreview>();
    shopPreview.showTooltipInfo = true;
    Begin();
    FingerAt({200, 300});
    game.Step(3);
    FingerAt({500, 300});
    game.Step(3);
    shop.gameObject()->SetActive(false);
    const std::vector<std::string> expected = {"copy S-9", "end copy S-9", "card Dune Sage", "end card Dune Sage"};
    EXPECT_EQ(clone.calls, expected) << "the pointer leaving the first, and the second hidden under it, end each";
}

// ---------------------------------------------------------------------------------------------
// Side panel anchors

TEST_F(HoverScene, OnATouchScreenOnlyTheTagPanelKeepsItsCloseAreaAndTheOwnedCardsStripSitsHigher) {
    const auto anchor = [&](const char* name) -> MwButtons::HoverCloseAnchor& {
        auto& object = Box(*canvas, name, {0, 0}, {600, 300}, {300, 300}).gameObject()->AddComponent<MwButtons::HoverCloseAnchor>();
        return object;
    };
    auto& owned = anchor("OwnedArea");
    owned.cardInventory = true;
    auto& requests = anchor("RequestsArea");
    requests.bounties = true;
    auto& feed = anchor("FeedArea");
    feed.twitter = true;
    auto& tagArea = anchor("TagArea");
    tagArea.tags = true;
    auto& strip = Box(*canvas, "OwnedStrip", {0, 0}, {0, 100}, {40, 120}).gameObject()->AddComponent<MwButtons::HoverOpenAnchor>();
    strip.cardInventory = true;
    Begin();
    game.input().TouchDown(1, {5, 5});
    game.Step(2);
    EXPECT_FALSE(owned.gameObject()->activeSelf());
    EXPECT_FALSE(requests.gameObject()->activeSelf());
    EXPECT_FALSE(feed.gameObject()->activeSelf());
    EXPECT_TRUE(tagArea.gameObject()->activeSelf());
    EXPECT_NEAR(strip.transform()->position().y, 100 + MwButtons::HoverOpenAnchor::kTouchLift, 1e-3f);
    strip.ToggleBigCollider(true);
    EXPECT_NEAR(strip.transform()->localPosition().x, strip.defaultPosition.x - 130, 1e-3f);
    EXPECT_NEAR(strip.transform()->position().y, 100 + MwButtons::HoverOpenAnchor::kTouchLift, 1e-3f) << "the wide strip stays lifted";
    strip.ToggleBigCollider(false);

    game.input().TouchUp(1);
    game.input().MoveMouseTo({10, 10});
    game.Step(2);
    EXPECT_TRUE(owned.gameObject()->activeSelf()) << "back to the mouse, the panels close when it leaves them";
    EXPECT_TRUE(feed.gameObject()->activeSelf());
    EXPECT_NEAR(strip.transform()->position().y, 100, 1e-3f);
}

TEST_F(HoverScene, ACloseAreaMarksThePointerOverItsPanelUntilItLeaves) {
    auto& panel = managers->AddComponent<OwnedCardsUIManager>();
    ManagerUtility::staticManagers.emplace_back(&panel);
    auto& area = Box(*canvas, "OwnedArea", {0, 0}, {600, 300}, {300, 300});
    area.SetPivot({0.5f, 0.5f});
    auto& close = area.gameObject()->AddComponent<MwButtons::HoverCloseAnchor>();
    close.cardInventory = true;
    Begin();
    game.input().MoveMouseTo({600, 300});
    game.Step(3);
    EXPECT_TRUE(panel.cursorInCollider);
    EXPECT_EQ(close.checkUnfocussedTimer < 0.2f, true);
    game.input().MoveMouseTo({1100, 650});
    game.Step(3);
    EXPECT_FALSE(panel.cursorInCollider);
    EXPECT_LT(close.checkUnfocussedTimer, -1e30f) << "no recheck until the pointer comes back";
}

// ---------------------------------------------------------------------------------------------
// Pictures

namespace {
struct HoverScreenshot : HoverScene {
    std::unique_ptr<engine::SdlWindow> window;
    ScrollContainerLogic* list = nullptr;
    std::vector<RectTransform*> tiles;

    void SetUp() override {
        HoverScene::SetUp();
        window = testsupport::OffscreenWindow();
        game.SetRenderSystem(window.get());
        Words(*canvas, "Heading", {0, 1}, {40, -30}, {600, 50}, 34, "Cards in stock").color = Color(0.95f, 0.85f, 0.5f);

        // A two-column list of catalogue cards in a 430 x 520 window at the left, with its bar.
        auto& frame = Box(*canvas, "List", {0, 0.5f}, {40, -20}, {430, 520});
        frame.gameObject()->AddComponent<engine::Image>().color = Color(0.18f, 0.2f, 0.27f);
        auto& viewport = RectTransform::Create(*frame.gameObject(), "Viewport");
        viewport.StretchToParent();
        viewport.gameObject()->AddComponent<engine::Mask>();
        auto& section = RectTransform::Create(*viewport.gameObject(), "Section");
        section.SetAnchors({0, 1}, {1, 1});
        section.SetPivot({0.5f, 1});
        section.SetSizeDelta({0, 520});
        auto& grid = section.gameObject()->AddComponent<engine::GridLayoutGroup>();
        grid.cellSize = {190, 160};
        grid.spacing = {14, 14};
        grid.padding.left = 14;
        grid.padding.top = 14;
        grid.constraintCount = 2;
        for (int i = 0; i < 12; ++i) {
            auto& cell = RectTransform::Create(*section.gameObject(), "Card" + std::to_string(i));
            const float shade = 0.55f + 0.06f * static_cast<float>(i % 5);
            cell.gameObject()->AddComponent<engine::Image>().color = Color(shade, shade * 0.75f, 0.3f);
            auto& label = Words(*cell.gameObject(), "Label", {0.5f, 0.5f}, {0, 0}, {180, 150}, 24);
            label.gameObject()->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
            label.color = Color(0.08f, 0.08f, 0.1f);
            label.horizontalAlignment = engine::HorizontalAlignment::Center;
            label.verticalAlignment = engine::VerticalAlignment::Middle;
            cell.gameObject()->AddComponent<engine::BoxCollider2D>().size = grid.cellSize;
            auto& face = cell.gameObject()->AddComponent<CardImageHandler>();
            face.SetCard(CardLibraryManager::GetCardById(i % 6));
            auto& preview = cell.gameObject()->AddComponent<MwButtons::CardHoverPreview>();
            preview.showTooltipInfo = true;
            preview.isDirectionalSelectable = true;
            tiles.push_back(&cell);
        }
        auto& bar = Box(*frame.gameObject(), "Handle", {1, 1}, {-4, -4}, {12, 90});
        bar.gameObject()->AddComponent<engine::Image>().color = Color(0.9f, 0.9f, 0.95f, 0.7f);
        list = &frame.gameObject()->AddComponent<ScrollContainerLogic>();
        list->scrollingSectionObject = section.gameObject();
        list->gridLayoutObject = section.gameObject();
        list->scrollBar = &bar;
        BuildTooltip();
        hover->hoverXOffset = 0.25f;  // clear of the list
    }
    void TearDown() override {
        game.SetRenderSystem(nullptr);
        window.reset();
        HoverScene::TearDown();
    }
};
}  // namespace

TEST_F(HoverScreenshot, AScrolledListWithItsBarAndTheHoverPreviewOfACard) {
    Begin();
    ASSERT_GT(list->scrollMax, 0.0f);
    // A finger drags the list up by 150 px and lets go.
    FingerAt({250, 200});
    game.Step(3);
    for (int f = 1; f <= 20; ++f) {
        game.input().MoveMouseTo({250, 200 + 7.5f * static_cast<float>(f)});
        game.input().TouchMove(1, {250, 200 + 7.5f * static_cast<float>(f)});
        game.Step();
    }
    game.input().TouchUp(1);
    game.input().SetMouseButton(0, false);
    game.StepSeconds(1.5f);
    ASSERT_GT(list->currentScrollPosition, 40.0f);
    EXPECT_LT(list->scrollBar.Get()->anchoredPosition().y, -4.0f) << "the bar moved down with the content";
    std::string error;
    ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(testsupport::TestOutputPath("scroll_list_with_bar.png"), &error))
        << error;

    // The finger rests on the third card: its preview opens beside it.
    const Vector3 third = tiles[2]->transform()->position();
    FingerAt({third.x, third.y});
    game.Step(40);
    ASSERT_TRUE(tooltip->gameObject()->activeSelf());
    EXPECT_GT(tooltip->transform()->position().x, third.x) << "to the right of the pointer in the left half";
    ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(testsupport::TestOutputPath("card_hover_preview.png"), &error))
        << error;
}

TEST_F(HoverScene, OnTheIslandAControllerDrawsTheLineFromThePreviewToTheCard) {
    BuildTooltip();
    auto& line = Box(*canvas, "Line", {0, 0}, {100, 100}, {10, 4});
    line.transform()->SetLocalScale({2, 1, 1});
    hover->cgiCardControllerLine = &line;
    line.gameObject()->SetActive(false);
    Begin();
    controller->controllerActive = true;
    hover->StartFocusForCardGameIsland(Copy(3, "S-3"), {400, 500}, CardHoverCloneHandler::kNoPowerOverride);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(line.gameObject()->activeSelf());
    EXPECT_NEAR(line.transform()->localEulerAngles().z, 53.13f, 0.05f) << "turned towards the card";
    EXPECT_NEAR(line.sizeDelta().x, 250.0f, 0.01f) << "as long as the way there, in its own scale";
    hover->EndFocus(Copy(3, "S-3"));
    EXPECT_FALSE(line.gameObject()->activeSelf());
    controller->controllerActive = false;
}
