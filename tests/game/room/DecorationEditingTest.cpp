// Decoration editing: the spots' states, the selector panel, placing, moving and removing, the
// room-wide kinds, cycling, and the room coming back the same from the save slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DecorationFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/room/DecorationModeButton.h"
#include "game/room/DecorationRemoveFromSpotCollider.h"
#include "game/room/PictureFrameHandler.h"
#include "game/room/WorldDecorationHandler.h"

namespace decorationtest {
namespace {

struct DecorationEditing : DecorationFixture {
    bool Lit(int spot) const { return spots[static_cast<std::size_t>(spot)]->highlightMesh->activeSelf(); }
    bool Clickable(int spot) const { return spots[static_cast<std::size_t>(spot)]->GetComponent<engine::BoxCollider>()->enabled(); }
    float PanelX() const { return panel->transform()->localPosition().x; }
    void Select(int spot) { spots[static_cast<std::size_t>(spot)]->HandleSelection(); }
    void Pick(int decoration) {
        MwButtons::DecorationSelector* tile = TileOf(decoration);
        ASSERT_NE(tile, nullptr) << At(decoration)->name;
        tile->HandleSelection();
    }
};

TEST_F(DecorationEditing, SpotsLightUpOnlyForKindsThePlayerHasSomethingToPlace) {
    OpenRoom();
    // Owned: the defaults and the cactus (small). Small spots light, big stays dark; a poster
    // spot lights for the set poster the player was mailed (a poster counts even as a default).
    decorations->ClaimDecoration(decorations->decorations.back(), false);
    StartEditing();
    EXPECT_TRUE(Lit(0) && Lit(1));
    EXPECT_TRUE(Clickable(0) && Clickable(1));
    EXPECT_FALSE(Lit(2));
    EXPECT_FALSE(Clickable(2));
    EXPECT_TRUE(Lit(3));
    EXPECT_TRUE(crossIcon->activeSelf());
    // The room-wide switches show for kinds with something besides the default.
    std::vector<bool> shown;
    for (auto* s : switches) shown.push_back(s->gameObject()->activeSelf());
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false, false}));
    // The card stands cannot be clicked while decorating.
    ASSERT_FALSE(stands->cardDisplayColliders.empty());
    for (const auto& c : stands->cardDisplayColliders) EXPECT_FALSE(c->enabled());
    StopEditing();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Lit(i) || Clickable(i)) << i;
    EXPECT_FALSE(crossIcon->activeSelf());
    for (const auto& c : stands->cardDisplayColliders) EXPECT_TRUE(c->enabled());
    // Owning a fern and a rug lights the big spot and the rug switch the next time editing begins.
    decorations->ClaimDecoration(At(kFern), false);
    decorations->ClaimDecoration(At(kRoundRug), false);
    StartEditing();
    EXPECT_TRUE(Lit(2));
    EXPECT_TRUE(switches[0]->gameObject()->activeSelf());
}

TEST_F(DecorationEditing, ASpotOpensTheSelectorOnItsSideWithTheOwnedDecorationsOfItsKind) {
    OpenRoom();
    decorations->ClaimDecoration(At(kLavaLamp), false);
    decorations->ClaimDecoration(At(kMountain), false);
    decorations->ClaimDecoration(Trophy(), false);
    StartEditing();
    Select(1);
    EXPECT_TRUE(decorations->selectorOpen);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(PanelX(), -290.0f);
    EXPECT_TRUE(spots[1]->Selected());
    EXPECT_TRUE(spots[1]->selectionMesh->activeSelf());
    EXPECT_TRUE(removeButton->activeSelf());
    // Catalogue first, the island's after; a decoration in the room shows faded.
    const auto tiles = Tiles();
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[0]->decoration, At(kCactus));
    EXPECT_EQ(tiles[1]->decoration, At(kLavaLamp));
    EXPECT_EQ(tiles[2]->decoration, Trophy());
    EXPECT_FLOAT_EQ(Alpha(tiles[0]), 0.6f);
    EXPECT_FLOAT_EQ(Alpha(tiles[1]), 1.0f);
    EXPECT_EQ(tiles[1]->decorationImage->sprite, At(kLavaLamp)->image);
    EXPECT_EQ(tiles[1]->highlightImage->sprite, At(kLavaLamp)->image);
    EXPECT_TRUE(tiles[1]->tooltipText.empty());
    // The poster spot's panel opens on the right, and the first spot is no longer selected.
    Select(3);
    EXPECT_EQ(PanelX(), 290.0f);
    EXPECT_FALSE(spots[1]->Selected());
    ASSERT_EQ(Tiles().size(), 1u);
    EXPECT_EQ(Tiles()[0]->decoration, At(kMountain));
    // With the cursor over the panel a spot behind it cannot be opened.
    decorations->ToggleCursorInDecorationSelecor(true);
    Select(1);
    EXPECT_FALSE(spots[1]->Selected());
    EXPECT_EQ(decorations->currentSpotCollider.Get(), spots[3]);
}

TEST_F(DecorationEditing, PickingMovesADecorationFromSpotToSpotAndTheTilesFadeAsTheyGoIn) {
    OpenRoom();
    decorations->ClaimDecoration(At(kLavaLamp), false);
    StartEditing();
    Select(1);
    Pick(kCactus);  // the cactus moves from spot 0 to spot 1
    EXPECT_EQ(spots[1]->DecorationInSpot(), At(kCactus));
    EXPECT_EQ(spots[0]->DecorationInSpot(), nullptr);
    EXPECT_EQ(InSpot(1), "Cactus");
    EXPECT_EQ(InSpot(0), "");
    EXPECT_FALSE(spots[0]->shadow->activeSelf());
    EXPECT_TRUE(spots[1]->shadow->activeSelf());
    EXPECT_EQ(At(kCactus)->CurrentSpotIndex(), 1);
    EXPECT_TRUE(At(kCactus)->GetInRoom());
    // After a pick, tiles in the room show 0.4 (not the 0.6 they open with).
    EXPECT_FLOAT_EQ(Alpha(TileOf(kCactus)), 0.4f);
    EXPECT_FLOAT_EQ(Alpha(TileOf(kLavaLamp)), 1.0f);
    // The lamp takes the spot: the cactus leaves the room.
    Pick(kLavaLamp);
    EXPECT_EQ(InSpot(1), "Lava Lamp");
    EXPECT_FALSE(At(kCactus)->GetInRoom());
    EXPECT_EQ(At(kCactus)->CurrentSpotIndex(), -1);
    EXPECT_FLOAT_EQ(Alpha(TileOf(kCactus)), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(TileOf(kLavaLamp)), 0.4f);
    // Removed from the spot the panel is open for.
    decorations->RemoveDecorationFromCurrentSpot();
    EXPECT_EQ(InSpot(1), "");
    EXPECT_FALSE(At(kLavaLamp)->GetInRoom());
    EXPECT_FLOAT_EQ(Alpha(TileOf(kLavaLamp)), 1.0f);
}

TEST_F(DecorationEditing, RemovingTakesOnlyFromTheSpotTheSelectorIsOpenFor) {
    OpenRoom();
    StartEditing();
    // Nothing selected yet: nothing happens.
    decorations->RemoveDecorationFromCurrentSpot();
    decorations->AltSelectPressed();
    EXPECT_EQ(InSpot(0), "Cactus");
    // The cactus's spot was opened and closed, then the wall switch's panel: the alternate
    // select there must not empty the spot left behind.
    decorations->ClaimDecoration(At(kStripes), false);
    Select(0);
    decorations->CloseDecorationSelector();
    decorations->OpenDecorationSelector(switches[2]);
    EXPECT_FALSE(removeButton->activeSelf());
    EXPECT_EQ(PanelX(), -290.0f);
    decorations->AltSelectPressed();
    EXPECT_EQ(InSpot(0), "Cactus");
    EXPECT_TRUE(At(kCactus)->GetInRoom());
    // The spot's own handle empties it, and an empty spot stays as it is.
    engine::GameObject& handle = game.SpawnChild(*spots[0]->selectionMesh.Get(), "Remove");
    auto& remove = handle.AddComponent<DecorationRemoveFromSpotCollider>();
    remove.HandleSelection();
    EXPECT_EQ(InSpot(0), "");
    EXPECT_FALSE(At(kCactus)->GetInRoom());
    remove.HandleSelection();
    EXPECT_EQ(spots[0]->DecorationInSpot(), nullptr);
}

TEST_F(DecorationEditing, RoomWideKindsChangeTheirObjectsAndHaveNoRemoveButtonExceptTheRug) {
    OpenRoom();
    decorations->UnlockAllDecorations();
    StartEditing();
    for (auto* s : switches) EXPECT_TRUE(s->gameObject()->activeSelf()) << Types::EnumName(s->category);
    struct Row {
        MwButtons::DecorationSwitchCollider* from;
        bool removable;
    };
    for (const Row& r : {Row{switches[0], true}, Row{switches[1], false}, Row{switches[2], false}, Row{switches[3], false}}) {
        r.from->HandleSelection();
        EXPECT_EQ(decorations->currentlyBrowsingCategory, r.from->category);
        EXPECT_EQ(removeButton->activeSelf(), r.removable) << Types::EnumName(r.from->category);
    }
    // Floor and rug: one object on at a time.
    decorations->SetFloor(At(kMarble));
    EXPECT_FALSE(floors[0]->activeSelf());
    EXPECT_TRUE(floors[1]->activeSelf());
    EXPECT_FALSE(At(kOak)->GetInRoom());
    decorations->SetRug(At(kRoundRug));
    EXPECT_TRUE(rugs[0]->activeSelf());
    EXPECT_FALSE(rugs[1]->activeSelf());
    // Browsing rugs, the remove action rolls the rug away.
    switches[0]->HandleSelection();
    decorations->AltSelectPressed();
    EXPECT_FALSE(rugs[0]->activeSelf());
    EXPECT_FALSE(At(kRoundRug)->GetInRoom());
    // Walls: the texture (or the default one) and the colour on every segment.
    decorations->SetWall(At(kStripes));
    for (auto* w : walls) {
        const auto& m = w->GetComponent<engine::MeshRenderer>()->material();
        EXPECT_EQ(m->mainTexture(), At(kStripes)->wallTexture->texture());
        EXPECT_EQ(m->color(), engine::Color::white());
    }
    EXPECT_FALSE(At(kPlaster)->GetInRoom());
    // Curtains: the double layout takes the fabric; each layout shows for its own kind.
    decorations->SetCurtain(At(kVelvet));
    for (auto* c : doubleCurtains) {
        EXPECT_TRUE(c->activeSelf());
        const auto& m = c->GetComponent<engine::MeshRenderer>()->material();
        EXPECT_EQ(m->mainTexture(), At(kVelvet)->curtainMaterial->mainTexture());
        EXPECT_EQ(m->GetTextureScale(engine::Material::kBaseMap), engine::Vector2(2, 1));
        EXPECT_FLOAT_EQ(m->color().a, 0.9f);
    }
    EXPECT_FALSE(smallCurtain->activeSelf());
    decorations->SetCurtain(At(kLace));
    for (auto* c : doubleCurtains) EXPECT_FALSE(c->activeSelf());
    EXPECT_TRUE(smallCurtain->activeSelf());
    EXPECT_FALSE(largeCurtain->activeSelf());
    EXPECT_FALSE(At(kVelvet)->GetInRoom());
    EXPECT_TRUE(At(kLace)->GetInRoom());
}

TEST_F(DecorationEditing, CyclingStepsThroughTheOwnedOnesAndSaysSoWhenThereIsNone) {
    OpenRoom();
    // Only the current floor owned: the same floor goes back.
    decorations->SwitchFloorTexture();
    EXPECT_EQ(decorations->currentFloor, At(kOak));
    EXPECT_TRUE(At(kOak)->GetInRoom());
    EXPECT_TRUE(floors[0]->activeSelf());
    decorations->ClaimDecoration(At(kMarble), false);
    decorations->SwitchFloorTexture();
    EXPECT_EQ(decorations->currentFloor, At(kMarble));
    decorations->SwitchFloorTexture();
    EXPECT_EQ(decorations->currentFloor, At(kOak));  // round again
    // A kind with nothing owned shows the message for a second and changes nothing.
    EXPECT_EQ(decorations->GetNextOwnedTemplateOfType(Category::BigDecoration, nullptr), nullptr);
    EXPECT_TRUE(noneOwnedMessage->activeSelf());
    StartEditing();  // the message counts down while the manager runs
    game.StepSeconds(1.05f);
    EXPECT_FALSE(noneOwnedMessage->activeSelf());
    // A spot of a room-wide kind cycles when selected.
    spots[2]->category = Category::BigDecoration;
    decorations->ClaimDecoration(At(kFern), false);
    decorations->ClaimDecoration(At(kShellChime), false);
    spots[2]->category = Category::Floor;  // as a floor spot would
    Select(2);
    EXPECT_EQ(spots[2]->DecorationInSpot(), At(kMarble));
    EXPECT_TRUE(spots[2]->Selected());
}

TEST_F(DecorationEditing, BackClosesThePanelFirstAndThenLeavesEditing) {
    OpenRoom();
    ui->SwitchState(UIStateManager::UIStateType::EditDecorationsState);
    StartEditing();
    Select(0);
    decorations->BackButtonPressed();
    EXPECT_FALSE(decorations->selectorOpen);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(spots[0]->Selected());
    EXPECT_EQ(ui->GetCurrentState(), UIStateManager::UIStateType::EditDecorationsState);
    decorations->BackButtonPressed();
    EXPECT_EQ(ui->GetCurrentState(), UIStateManager::UIStateType::RoomState);
    // The mode button goes in from the room and out again, and does nothing elsewhere.
    auto& button = modeButton->AddComponent<MwButtons::DecorationModeButton>();
    button.HandleSelection();
    EXPECT_EQ(ui->GetCurrentState(), UIStateManager::UIStateType::EditDecorationsState);
    button.HandleSelection();
    EXPECT_EQ(ui->GetCurrentState(), UIStateManager::UIStateType::RoomState);
    ui->SwitchState(UIStateManager::UIStateType::LaptopState);
    button.HandleSelection();
    EXPECT_EQ(ui->GetCurrentState(), UIStateManager::UIStateType::LaptopState);
}

// ---- the room from the save slot ----

using Saved = std::shared_ptr<SaveUtility::SavedDecoration>;

Saved Record(const Types::Decoration& d, bool inRoom, int spot = -1) {
    auto record = std::make_shared<SaveUtility::SavedDecoration>(d);
    record->inRoom = inRoom;
    record->decorSpotIndex = spot;
    return record;
}

TEST_F(DecorationEditing, TheSlotKeepsEveryOwnedDecorationWithItsSpotInCatalogueOrderThenTheIslands) {
    OpenRoom();
    decorations->ClaimDecoration(Trophy(), false);
    decorations->ClaimDecoration(At(kFern), false);
    decorations->AddDecorationToSpot(spots[2], At(kFern));
    decorations->AddDecorationToSpot(spots[3], Trophy());
    const auto saved = decorations->GetOwnedDecorations();
    std::vector<std::string> rows;
    for (const auto& r : saved)
        rows.push_back(r->name + (r->inRoom ? " in " : " out ") + std::to_string(r->decorSpotIndex) + " " +
                       Types::EnumName(r->decorationCategory));
    EXPECT_EQ(rows, (std::vector<std::string>{"Oak Boards in -1 Floor", "Welcome Mat in -1 FloorCovering", "Plaster in -1 Wall",
                                              "Cactus in -1 SmallDecoration", "Fern in 2 BigDecoration",
                                              "Island Trophy in 3 SmallDecoration"}));
    EXPECT_EQ(saved.back()->id, DecorationManager::islandDecorationIdOffset);
}

TEST_F(DecorationEditing, TheRoomComesBackAsSavedWhateverOrderTheCatalogueListsItsRugsIn) {
    OpenRoom();
    // As a room decorated by the player writes it: the round rug, listed before the default mat,
    // stands, the mat is rolled away; the starting cactus was moved from spot 0 to spot 1.
    const std::vector<Saved> saved = {
        Record(*At(kOak), false),         Record(*At(kMarble), true),  Record(*At(kRoundRug), true),
        Record(*At(kWelcomeMat), false),  Record(*At(kPlaster), false), Record(*At(kStripes), true),
        Record(*At(kVelvet), true),       Record(*At(kCactus), true, 1), Record(*At(kLavaLamp), false),
        Record(*At(kFern), true, 2),      Record(*Trophy(), true, 3)};
    decorations->LoadOwnedDecorations(saved);
    EXPECT_EQ(decorations->currentRug, At(kRoundRug));
    EXPECT_TRUE(rugs[0]->activeSelf());
    EXPECT_FALSE(rugs[1]->activeSelf());
    EXPECT_TRUE(At(kRoundRug)->GetInRoom());
    EXPECT_FALSE(At(kWelcomeMat)->GetInRoom());
    EXPECT_EQ(decorations->currentFloor, At(kMarble));
    EXPECT_TRUE(floors[1]->activeSelf() && !floors[0]->activeSelf());
    EXPECT_EQ(decorations->currentWall, At(kStripes));
    EXPECT_EQ(walls[0]->GetComponent<engine::MeshRenderer>()->material()->mainTexture(), At(kStripes)->wallTexture->texture());
    EXPECT_EQ(decorations->currentCurtain, At(kVelvet));
    EXPECT_TRUE(doubleCurtains[0]->activeSelf());
    // Each decoration stands once, where it stood.
    EXPECT_EQ(InSpot(0), "");
    EXPECT_EQ(InSpot(1), "Cactus");
    EXPECT_EQ(InSpot(2), "Fern");
    EXPECT_EQ(InSpot(3), "Island Trophy");
    EXPECT_EQ(spots[0]->DecorationInSpot(), nullptr);
    EXPECT_TRUE(Trophy()->GetOwned());
    EXPECT_TRUE(At(kLavaLamp)->GetOwned());
    EXPECT_FALSE(At(kLavaLamp)->GetInRoom());
    // Saved again, the same room.
    std::vector<std::string> again;
    for (const auto& r : decorations->GetOwnedDecorations())
        if (r->inRoom) again.push_back(r->name + " " + std::to_string(r->decorSpotIndex));
    EXPECT_EQ(again, (std::vector<std::string>{"Marble Tiles -1", "Round Rug -1", "Mint Stripes -1", "Velvet Drapes -1",
                                               "Cactus 1", "Fern 2", "Island Trophy 3"}));
}

TEST_F(DecorationEditing, AStartingDecorationTakenOutStaysOutAndUnknownRecordsArePassedOver) {
    OpenRoom();
    auto unknown = std::make_shared<SaveUtility::SavedDecoration>();
    unknown->id = 4242;
    unknown->inRoom = true;
    decorations->LoadOwnedDecorations({Record(*At(kCactus), false), Record(*At(kWelcomeMat), false), unknown,
                                       Record(*At(kLavaLamp), true, 17)});
    EXPECT_EQ(InSpot(0), "");
    EXPECT_FALSE(At(kCactus)->GetInRoom());
    EXPECT_TRUE(At(kCactus)->GetOwned());
    EXPECT_FALSE(rugs[1]->activeSelf());
    EXPECT_FALSE(At(kWelcomeMat)->GetInRoom());
    // A spot the room does not have: owned, not placed.
    EXPECT_TRUE(At(kLavaLamp)->GetOwned());
    EXPECT_FALSE(At(kLavaLamp)->GetInRoom());
}

// ---- the decoration's pictures ----

TEST_F(DecorationEditing, TheMailShowsAPictureOrTheFramedSetPoster) {
    OpenRoom([this] {
        decorations->setPosterTemplate = [](engine::GameObject* parent) {
            engine::GameObject* frame = engine::GameObject::CreateChild(parent, "PosterFrame");
            auto& handler = frame->AddComponent<PictureFrameHandler>();
            handler.artRenderer = &engine::GameObject::CreateChild(frame, "Art")->AddComponent<engine::MeshRenderer>();
            handler.setSymbol = &engine::GameObject::CreateChild(frame, "Symbol")->AddComponent<engine::MeshRenderer>();
            return frame;
        };
    });
    engine::GameObject& element = game.Spawn("MailDecoration");
    auto& view = element.AddComponent<WorldDecorationHandler>();
    auto& picture = game.SpawnChild(element, "Picture").AddComponent<engine::SpriteRenderer>();
    picture.transform()->SetLocalScale({2, 2, 2});
    view.decorationImage = &picture;
    view.throwawayImage = &game.SpawnChild(element, "Prepared").AddComponent<engine::Image>();
    engine::GameObject& posterObject = game.SpawnChild(element, "Poster");
    auto& frame = posterObject.AddComponent<PictureFrameHandler>();
    frame.artRenderer = &game.SpawnChild(posterObject, "Art").AddComponent<engine::MeshRenderer>();
    view.setPoster = &frame;
    view.RenderDecoration(At(kLavaLamp));
    EXPECT_FALSE(posterObject.activeSelf());
    EXPECT_TRUE(picture.gameObject()->activeSelf());
    EXPECT_EQ(picture.sprite, At(kLavaLamp)->image);
    // The picture's scale is divided by its height over 500 (8 pixels here).
    EXPECT_FLOAT_EQ(picture.transform()->localScale().x, 2.0f / (8.0f / 500.0f));
    const auto poster = decorations->GetSetPoster(*CardLibraryManager::setList.at(0));
    view.RenderDecoration(poster);
    EXPECT_TRUE(posterObject.activeSelf());
    EXPECT_FALSE(picture.gameObject()->activeSelf());
    EXPECT_EQ(frame.card, CardLibraryManager::GetCardById(5));  // the set's Rare card
    // The poster's own template carries the card too; a copy placed in a spot is framed alike.
    decorations->AddDecorationToSpot(spots[3], poster);
    auto* placed = spots[3]->decorParent->GetComponentInChildren<PictureFrameHandler>(true);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->card, CardLibraryManager::GetCardById(5));
}

TEST_F(DecorationEditing, APosterFrameMovesItsArtUpAndTakesACardDroppedOnIt) {
    OpenRoom();
    engine::GameObject& o = game.Spawn("Frame");
    auto& frame = o.AddComponent<PictureFrameHandler>();
    frame.artRenderer = &game.SpawnChild(o, "Art").AddComponent<engine::MeshRenderer>();
    const auto offset = [&] { return frame.artRenderer->material()->GetTextureOffset(engine::Material::kBaseMap); };
    const auto art = CardLibraryManager::cardArtSpriteMapping.at(2)->uvRect();
    frame.AddCard(CardLibraryManager::GetCardById(2));
    EXPECT_FLOAT_EQ(offset().y, art.y + 0.05f);
    // A card with a fudge entry moves once more.
    frame.cardOffsetFudgeFactors[3] = {0.0f, -0.04f};
    frame.AddCard(CardLibraryManager::GetCardById(3));
    EXPECT_FLOAT_EQ(offset().y, CardLibraryManager::cardArtSpriteMapping.at(3)->uvRect().y + 0.05f - 0.04f);
    // A dragged copy let go over the focused frame.
    auto* cursor = ManagerUtility::GetManager<CursorManager>();
    cursor->draggingPhysicalCard = true;
    cursor->currentlyDraggingCard = Copy(4);
    frame.cursorManager = cursor;
    frame.inputManager = ManagerUtility::GetManager<InputManager>();
    frame.HandleFocusUpdate();  // the select button is not let go this frame
    EXPECT_EQ(frame.card, CardLibraryManager::GetCardById(4)) << "released state: the button is up";
}

}  // namespace
}  // namespace decorationtest
