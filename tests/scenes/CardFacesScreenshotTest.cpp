// Card faces in the real shop, drawn offscreen: the hover preview turning a shiny copy in 3D and
// a card on a stand seen up close.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DrawnShopScene.h"
#include "ShopSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/SurfaceText.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/InventoryManager.h"
#include "game/room/CardHoverCloneHandler.h"
#include "game/room/PhysicalArtRenderer.h"
#include "game/room/RenderTextureManager.h"
#include "game/room/WorldCardHandler.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/ui/CursorManager.h"

namespace {

using CardRef = std::shared_ptr<Types::PhysicalCard>;

// Card faces are checked here both through the state of their objects and through pictures
// rendered offscreen. Copy builds a physical card of a chosen condition and shininess; one test
// feeds it to the cursor's hover preview, the other puts it on a shop stand. Each test then steps
// the game so that the view comes up, compares the view's card with the one it was given and
// shoots a picture. Pixel reads one point back from the rendered frame.
struct CardFacesFixture : DrawnShopScene<ShopSceneFixture> {
    CardRef Copy(std::int32_t id, Types::CardCondition condition, bool shiny) {
        return CardLibraryManager::GeneratePhysicalCard(CardLibraryManager::GetCardById(id), condition, engine::Decimal(1),
                                                        false, shiny, 0);
    }
    // Captured rows count from the bottom, while callers count from the top of a picture 720 high,
    // so the row is flipped: 360 from the top reads row 359. Each call captures the whole frame
    // again.
    static engine::Color32 Pixel(int x, int yFromTop) {
        return engine::ScreenCapture::CaptureScreenshotAsTexture()->GetPixel32(x, 719 - yFromTop);
    }
};

}  // namespace

TEST_F(CardFacesFixture, TheHoverPreviewTurnsAShinyCopyInThreeDAndItsArtSlides) {
    auto* hover = Get<CursorManager>()->cardHoverClone.Get();
    ASSERT_TRUE(hover);
    auto* textures = Get<RenderTextureManager>();
    auto* listener = textures->ListenerFor(RenderTextureManager::RenderTextureType::ThreeDCard);
    ASSERT_TRUE(listener && listener->objectToEnable);
    EXPECT_FALSE(listener->objectToEnable->activeSelf()) << "the preview's camera rests while nothing shows it";

    // The checks below need both properties: the Used condition brings up the damage texture, and
    // the shiny flag the shiny layer.
    const CardRef shiny = Copy(CardLibraryManager::GetReleasedCards().at(2)->id, Types::CardCondition::Used, true);
    hover->StartFocus(shiny, true, true, false, true, -1.0f, std::nullopt);
    game.StepSeconds(0.2f);
    WorldCardHandler* card = hover->threeDCard.Get();
    ASSERT_TRUE(card && card->gameObject()->activeInHierarchy());
    EXPECT_TRUE(listener->objectToEnable->activeSelf());
    EXPECT_EQ(card->physicalCard, shiny);
    EXPECT_TRUE(card->shinyMaterial->activeSelf());
    EXPECT_TRUE(card->damageTextureFront->activeSelf());
    PhysicalArtRenderer* art = card->physicalArtRenderer.Get();
    ASSERT_TRUE(art && art->parralaxArt);
    // The first sample is taken with the preview already running, the second 0.9 s later. Only a
    // difference is required, because the slide follows the sway and may go either way.
    const float before = art->artMaterial->GetTextureOffset(engine::Material::kBaseMap).x;
    game.StepSeconds(0.9f);
    EXPECT_NE(art->artMaterial->GetTextureOffset(engine::Material::kBaseMap).x, before) << "the swaying card's art slides";
    Shoot("card_hover_shiny_3d.png");

    hover->ForceUnfocus();
    game.Step(2);
    // The card is still read through the pointer taken earlier, so ending the focus has to switch
    // it off rather than destroy it.
    EXPECT_FALSE(card->gameObject()->activeInHierarchy());
    EXPECT_FALSE(listener->objectToEnable->activeSelf()) << "the camera stops with the last one to show its picture";
}

TEST_F(CardFacesFixture, ACardOnAStandUpClose) {
    auto* stands = Get<CardsForSaleManager>();
    auto* inventory = Get<InventoryManager>();
    const auto cards = CardLibraryManager::GetReleasedCards();
    const CardRef mint = Copy(cards.at(5)->id, Types::CardCondition::Mint, false);
    inventory->AddCardToInventory(mint, false, true);
    stands->AddCardToDisplay(mint, 0);
    game.StepSeconds(1.5f);  // the placing sparkle is over
    engine::GameObject* stand = stands->cardDisplays.at(0).Get();
    ASSERT_TRUE(stand);
    auto* view = stand->GetComponentInChildren<WorldCardHandler>();
    ASSERT_TRUE(view);
    ASSERT_EQ(view->physicalCard, mint);
    EXPECT_EQ(view->cardTitle->text(), mint->card->LocalisedName());

    // A camera over the stand's shoulder, drawn over the room's.
    // In the shop's scene (the test's own empty one is gone).
    engine::GameObject& close = *engine::GameObject::Create("CloseUp");
    const engine::Vector3 target = view->transform()->position();
    // The camera stands 0.25 to the side, 0.2 up and 0.85 back along z, about 0.91 from the card
    // and so well beyond the near plane of 0.05. The position must be set first, since the
    // rotation is worked out from it.
    close.transform()->SetPosition(target + engine::Vector3(0.25f, 0.2f, -0.85f));
    close.transform()->SetRotation(engine::Quaternion::LookRotation(target - close.transform()->position(), engine::Vector3::up()));
    auto& camera = close.AddComponent<engine::Camera>();
    camera.depth = 50.0f;
    camera.fieldOfView = 50.0f;
    camera.nearClipPlane = 0.05f;
    camera.backgroundColor = engine::Color(0.2f, 0.18f, 0.16f);
    Shoot("card_on_stand.png");
    const engine::Color32 middle = Pixel(640, 360);
    EXPECT_GT(middle.r + middle.g + middle.b, 60) << "the card's art fills the middle of the view";
}
