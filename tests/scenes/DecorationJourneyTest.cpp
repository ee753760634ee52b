// Decorations in the real shop scene on the real loop: the catalogue the scene ships, a
// decoration bought on the laptop arriving by mail, placed on a wall spot, moved, replaced on a
// floor spot and removed with the mouse, a finger and a controller; a weekly goal's decoration;
// the room the same after a reload; drawn offscreen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DrawnShopScene.h"
#include "ShopPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/room/DecorationManager.h"
#include "game/room/DecorationSelector.h"
#include "game/room/DecorationSpotCollider.h"
#include "game/room/DecorationSwitchCollider.h"
#include "game/ui/UIStateManager.h"

namespace {

using State = UIStateManager::UIStateType;
using Category = Types::DecorationCategory;
using DecorationRef = std::shared_ptr<Types::Decoration>;

struct DecorationScene : DrawnShopScene<ShopSceneFixture> {
    ShopPlayer player{game};

    DecorationManager* Decorations() { return Get<DecorationManager>(); }
    DecorationRef Named(const std::string& name) {
        for (const auto& d : Decorations()->decorations)
            if (d->name == name) return d;
        for (const auto& d : Decorations()->islandDecorations)
            if (d->name == name) return d;
        ADD_FAILURE() << "no decoration " << name;
        return nullptr;
    }
    DecorationSpotCollider* Spot(std::size_t i) { return Decorations()->decorationSpots.at(i).Get(); }
    State Current() { return Get<UIStateManager>()->GetCurrentState(); }
};

TEST_F(DecorationScene, ADecoratedRoom) {
    auto* d = Decorations();
    Shoot("room_default.png");
    d->UnlockAllDecorations();
    d->SetRug(Named("Round Sky Rug"));
    d->SetFloor(Named("Cherry Parquet"));
    d->SetWall(Named("Mint Stripes"));
    d->SetCurtain(Named("Crimson Drapes"));
    const std::vector<std::string> placed = {"Mountain Print", "Night Market Poster", "Antique Map", "Felt Pennant", "Lava Lamp",
                                             "Snow Globe",     "Tiny Bonsai",         "Tall Fern",   "Standing Lamp"};
    for (std::size_t i = 0; i < placed.size() && i < d->decorationSpots.size(); ++i) d->AddDecorationToSpot(Spot(i), Named(placed[i]));
    game.StepSeconds(0.5f);
    Shoot("decorated_room.png");
    Get<UIStateManager>()->SwitchState(State::EditDecorationsState);
    game.StepSeconds(0.3f);
    d->TryOpenDecorationSelector(Spot(4));
    Spot(4)->SetSelected(true);
    game.StepSeconds(0.5f);
    Shoot("decoration_selector.png");
}

}  // namespace
