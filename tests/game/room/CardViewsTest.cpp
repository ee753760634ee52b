// The card and booster views over the shipped catalogue: what a flat face and a card object show
// for each kind of copy (and what a reused view forgets), the art's fitting and placement, the
// shiny card's sliding art, the boosters' colours and the shared render textures.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SurfaceText.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/HeadlessGame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/LegendaryCardManager.h"
#include "game/core/ColourblindManager.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/TextAccessor.h"
#include "game/room/BoosterUIElementHandler.h"
#include "game/room/CardImageHandler.h"
#include "game/room/CardViews.h"
#include "game/room/FoilTextureShimmerEffect.h"
#include "game/room/ImageUtility.h"
#include "game/room/PhysicalArtRenderer.h"
#include "game/room/PhysicalBoosterHandler.h"
#include "game/room/RenderTextureManager.h"
#include "game/room/TwoDCardArtRenderer.h"
#include "game/room/WorldCardHandler.h"
#include "support/LoggedErrors.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using Types::CardColour;
using Types::CardCondition;
using Types::CardRarity;
using CardRef = std::shared_ptr<Types::Card>;
using CopyRef = std::shared_ptr<Types::PhysicalCard>;

// Gives each test the shipped card library and its texts, a manager root and an empty canvas.
// Tests add their views to this and then start the game themselves, so that fields can still be
// changed before the start.
struct CardViewsFixture : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;
    engine::test::HeadlessGame game;
    GameObject* root = nullptr;
    GameObject* canvas = nullptr;
    ColourblindManager* colourblind = nullptr;
    LegendaryCardManager* legendaries = nullptr;

    void SetUp() override {
        engine::Assets::SetRoot(CARDSHOP_DATA_DIR);
        // The registry, the library and the localisation are static, so leftovers of an earlier
        // test go before anything is filled. Texts and cards then come from the same loaded data.
        ManagerUtility::staticManagers.clear();
        CardLibraryManager::ResetForTests();
        LocalisationUtility::ResetForTests();
        const auto data = TextAccessor::LoadFromData();
        LocalisationUtility::Initialize(data->localisation);
        CardLibraryManager::GenerateLibraryFromFile(*data);
        root = &game.Spawn("Managers");
        game.SpawnChild(*root, "Registry").AddComponent<ManagerUtility>();
        colourblind = &game.SpawnChild(*root, "Colourblind").AddComponent<ColourblindManager>();
        legendaries = &game.SpawnChild(*root, "Legendaries").AddComponent<LegendaryCardManager>();
        canvas = &game.Spawn("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        loggedErrors.Verify();
        ManagerUtility::staticManagers.clear();
        CardLibraryManager::ResetForTests();
        LocalisationUtility::ResetForTests();
    }

    // Makes a rectangle under the canvas, into which the caller has a flat view built. It needs
    // the canvas from SetUp, and the object belongs to the game, not to the caller.
    GameObject& Holder(const std::string& name, Vector2 size = CardViews::kFaceSize) {
        auto& rect = engine::RectTransform::Create(*canvas, name);
        rect.SetSizeDelta(size);
        return *rect.gameObject();
    }
    // Takes the first match in library order, so repeated calls give the same card, and null if no
    // card has both the rarity and the colour.
    static CardRef CardOf(CardRarity rarity, CardColour colour) {
        for (const auto& c : CardLibraryManager::GetAllCards())
            if (c->rarity == rarity && c->colour == colour) return c;
        return nullptr;
    }
    // Only the wear and the shine vary between tests; the other arguments are fixed, so
    // differences between two views of one card come from those two alone.
    static CopyRef Copy(const CardRef& card, CardCondition condition, bool shiny) {
        return CardLibraryManager::GeneratePhysicalCard(card, condition, engine::Decimal(1), false, shiny, 0);
    }
    // A card of no set: the catalogue maps no set to its id.
    static CardRef Unsetted(const CardRef& like) {
        // A copy is changed, not the library's shared card. It keeps its rarity, colour, ability
        // and texts, so the rest of the face can still be filled and only the search for a set
        // fails.
        auto card = std::make_shared<Types::Card>(*like);
        card->id = 100000;
        return card;
    }
};

struct Row {
    CardRarity rarity;
    CardColour colour;
    CardCondition condition;
    bool shiny;
    bool colourblind;
};
// Run in this order on one view: every rarity and colour, and each row changes the wear, the
// shine or the colour-blind option from the row before, so the view must forget what it showed.
const Row kRows[] = {
    {CardRarity::Common, CardColour::Green, CardCondition::Used, false, true},
    {CardRarity::Uncommon, CardColour::Blue, CardCondition::Mint, true, false},
    {CardRarity::Rare, CardColour::Yellow, CardCondition::Used, true, true},
    {CardRarity::Common, CardColour::Purple, CardCondition::Mint, false, true},
    {CardRarity::Rare, CardColour::Black, CardCondition::Mint, false, false},
    {CardRarity::Uncommon, CardColour::Green, CardCondition::Used, true, false},
};

// Names the row in failure messages, since the loops below run all rows through the same
// expectations.
std::string Described(const Row& r) {
    return Types::EnumName(r.rarity) + " " + Types::EnumName(r.colour) + " " + Types::EnumName(r.condition) +
           (r.shiny ? " shiny" : "") + (r.colourblind ? " colour-blind" : "");
}

}  // namespace

TEST_F(CardViewsFixture, AFlatFaceShowsEachCopyAsItIsAndForgetsWhatTheCardBeforeShowed) {
    // One face is built once and reused for all rows; a new face for each row could not show
    // anything left over from the one before.
    CardImageHandler& face = CardViews::CardFace(Holder("Face"));
    game.Start();
    for (const Row& r : kRows) {
        SCOPED_TRACE(Described(r));
        const CardRef card = CardOf(r.rarity, r.colour);
        ASSERT_TRUE(card);
        // The option is switched before the copy is shown, so this covers a card shown under the
        // new setting, not a switch while a card is already on display.
        colourblind->SetColourblindMode(r.colourblind);
        const CopyRef copy = Copy(card, r.condition, r.shiny);
        face.SetPhysicalCard(copy);
        EXPECT_EQ(face.GetPhysicalCard(), copy);
        EXPECT_EQ(face.GetCard(), card);
        EXPECT_EQ(face.cardTemplateGO->sprite, CardLibraryManager::GetCardTemplateSprite(*card));
        // The line above asks the library for the sprite, as the view does, and would pass if the
        // library picked a wrong one. The name, such as \"Common Green\", ties the result to the
        // row itself.
        EXPECT_EQ(face.cardTemplateGO->sprite->name, Types::EnumName(r.rarity) + " " + Types::EnumName(r.colour));
        EXPECT_EQ(face.cardArtRenderer->image->sprite, CardLibraryManager::GetCardArtSprite(*card));
        EXPECT_EQ(face.titleGO->text(), card->LocalisedName());
        EXPECT_EQ(face.descriptionGO->text(), card->LocalisedDescription());
        EXPECT_EQ(face.artistNameGO->text(), card->LocalisedArtistName());
        EXPECT_EQ(face.powerGO->sprite, CardLibraryManager::GetPowerSprite(card->power));
        EXPECT_EQ(face.abilityGO->sprite, CardLibraryManager::GetAbilitySprite(card->ability->id));
        // These compare with the row's value instead of only expecting true, so a mark left on by
        // the row before fails as surely as one that is missing.
        EXPECT_EQ(face.damageTexture->activeSelf(), r.condition == CardCondition::Used);
        EXPECT_EQ(face.shinyTexture->activeSelf(), r.shiny);
        EXPECT_EQ(face.colourblindParent->activeSelf(), r.colourblind);
        if (r.colourblind) EXPECT_EQ(face.colourName->text(), LocalisationUtility::GetLocalisation(Types::EnumName(r.colour)));
        const auto set = CardLibraryManager::GetSetForCard(*card);
        EXPECT_TRUE(face.setLetter->gameObject()->activeSelf());
        // The letter is derived from the set's localised name, so it follows the language and not
        // the set's id.
        EXPECT_EQ(face.setLetter->text(), Types::Set::SymbolOf(set->LocalisedName()));
        EXPECT_EQ(face.setIcon->sprite, CardLibraryManager::GetSetIcon(*set));
        EXPECT_FALSE(face.nameTearImage->activeSelf());
    }

    // A card of no set shows neither the icon nor the letter of the set shown before; the next
    // card of a set shows its own again.
    const CardRef loose = Unsetted(CardOf(CardRarity::Common, CardColour::Blue));
    face.SetCard(loose);
    EXPECT_FALSE(face.setIcon->gameObject()->activeSelf());
    EXPECT_FALSE(face.setLetter->gameObject()->activeSelf());
    // A catalogue card after a worn shiny copy: no wear, no shine, and no copy behind it.
    face.SetPhysicalCard(Copy(CardOf(CardRarity::Rare, CardColour::Blue), CardCondition::Used, true));
    const CardRef catalogue = CardOf(CardRarity::Common, CardColour::Yellow);
    face.SetCard(catalogue);
    EXPECT_FALSE(face.damageTexture->activeSelf());
    EXPECT_FALSE(face.shinyTexture->activeSelf());
    EXPECT_TRUE(face.setLetter->gameObject()->activeSelf());
    EXPECT_EQ(face.GetCard(), catalogue);
    EXPECT_EQ(face.GetPhysicalCard(), nullptr);
    // The tear and the trending mark are switched by their own calls and not by the copy's state;
    // the rows above expect the tear to stay hidden after each card is set.
    face.ToggleNameTear(true);
    EXPECT_TRUE(face.nameTearImage->activeSelf());
    face.ToggleTrendingIndicator(true);
    EXPECT_TRUE(face.trendingIndicator->activeSelf() && face.trendingFireParticles->activeSelf());
}

TEST_F(CardViewsFixture, ACardObjectShowsEachCopyAsItIsAndForgetsWhatTheCardBeforeShowed) {
    // The same rows run against the card object, which shows its parts through materials and
    // textures where the flat face uses sprites.
    WorldCardHandler& view = CardViews::WorldCard(nullptr, "Card", 0.5f);
    game.Start();
    for (const Row& r : kRows) {
        SCOPED_TRACE(Described(r));
        const CardRef card = CardOf(r.rarity, r.colour);
        colourblind->SetColourblindMode(r.colourblind);
        const CopyRef copy = Copy(card, r.condition, r.shiny);
        view.SetCard(copy);
        EXPECT_EQ(view.GetPhysicalCard(), copy);
        // The view holds either a copy or a catalogue card: with a copy this field is null, and
        // further down a card without a copy leaves GetPhysicalCard null.
        EXPECT_EQ(view.card, nullptr);
        EXPECT_EQ(view.cardFrame->material()->mainTexture(), CardLibraryManager::GetCardTemplateTexture(*card));
        // The object has two frames, one of them transparent, and both must carry the same
        // template, or the card would change its look when one stands in for the other.
        EXPECT_EQ(view.cardFrameTransparent->material()->mainTexture(), CardLibraryManager::GetCardTemplateTexture(*card));
        EXPECT_EQ(view.cardTitle->text(), card->LocalisedName());
        EXPECT_TRUE(view.cardTitle->gameObject()->activeSelf());
        EXPECT_EQ(view.cardPower->material()->mainTexture(), CardLibraryManager::GetPowerTexture(card->power));
        EXPECT_EQ(view.cardAbility->material()->mainTexture(), CardLibraryManager::GetAbilityTexture(card->ability->id));
        EXPECT_EQ(view.physicalArtRenderer->artMaterial->mainTexture(), CardLibraryManager::GetCardArtTexture(*card).texture);
        // This flag decides whether the art slides as the card turns, so it has to follow the
        // shine of each copy.
        EXPECT_EQ(view.physicalArtRenderer->parralaxArt, r.shiny);
        EXPECT_EQ(view.damageTextureFront->activeSelf(), r.condition == CardCondition::Used);
        // Wear is shown on both sides of the object, so a view that reset only the front would
        // fail on the next mint row.
        EXPECT_EQ(view.damageTextureBack->activeSelf(), r.condition == CardCondition::Used);
        EXPECT_EQ(view.shinyMaterial->activeSelf(), r.shiny);
        EXPECT_EQ(view.colourblindParent->gameObject()->activeSelf(), r.colourblind);
        if (r.colourblind) EXPECT_EQ(view.colourblindText->text(), LocalisationUtility::GetLocalisation(Types::EnumName(r.colour)));
        const auto set = CardLibraryManager::GetSetForCard(*card);
        EXPECT_TRUE(view.cardSetNameIcon->gameObject()->activeSelf());
        EXPECT_EQ(view.cardSetNameIcon->text(), Types::Set::SymbolOf(set->LocalisedName()));
        EXPECT_EQ(view.setImage->material()->mainTexture(), CardLibraryManager::GetSetIcon(*set)->texture());
    }
    view.SetCard(Unsetted(CardOf(CardRarity::Common, CardColour::Blue)));
    EXPECT_FALSE(view.cardSetNameIcon->gameObject()->activeSelf());
    EXPECT_EQ(view.GetPhysicalCard(), nullptr);
    const CardRef catalogue = CardOf(CardRarity::Rare, CardColour::Purple);
    view.SetCard(catalogue);
    EXPECT_TRUE(view.cardSetNameIcon->gameObject()->activeSelf()) << "a card of a set shows its letter again";
    EXPECT_FALSE(view.physicalArtRenderer->parralaxArt);
    EXPECT_FALSE(view.shinyMaterial->activeSelf());
    EXPECT_EQ(view.GetCard(), catalogue);

    view.ToggleNameTear(true);
    EXPECT_TRUE(view.nameTear->activeSelf());
    EXPECT_FALSE(view.cardTitle->gameObject()->activeSelf());
    // The very same card is set again, and that alone must take the tear away and bring the title
    // back. SetCard therefore cannot return early because the card has not changed.
    view.SetCard(catalogue);
    EXPECT_FALSE(view.nameTear->activeSelf());
    EXPECT_TRUE(view.cardTitle->gameObject()->activeSelf());
}

TEST_F(CardViewsFixture, ALegendaryCardTakesItsMaterialAndItsTitleWithoutAnAddedSpace) {
    auto legendary = std::make_shared<Types::LegendaryCard>();
    legendary->name = "Ferryman's Lantern";
    // The unlock condition is the key that joins the parts: SetLegendaryCard receives only this
    // value, and both the card's name and its material are found through it.
    legendary->unlockCondition = Types::LegendaryCardUnlock::TalkToRarire;
    legendaries->legendaryCards = {legendary};
    LegendaryCardManager::LegendaryCardMaterialMapping mapping;
    mapping.legendaryCardUnlock = Types::LegendaryCardUnlock::TalkToRarire;
    mapping.material = engine::Material::Create("Lantern face");
    legendaries->legendaryCardMaterialMappings = {mapping};

    WorldCardHandler& view = CardViews::WorldCard(nullptr, "Card", 0.5f);
    // The legendary parts are put together by hand and assigned to the view's fields before the
    // game starts. The particles are a list, so one entry is enough to check them.
    GameObject* face = view.cardSide.Get();
    auto* background = GameObject::CreateChild(face, "Legendary");
    view.legendaryCardBackground = &background->AddComponent<engine::MeshRenderer>();
    view.legendaryCardOverlay = GameObject::CreateChild(face, "Glow");
    view.legendaryParticles = {engine::Ref<GameObject>(GameObject::CreateChild(face, "Spark"))};
    view.legendaryCardName = &engine::RectTransform::Create(*canvas, "Name").gameObject()->AddComponent<engine::Text>();
    game.Start();

    view.SetCard(CardOf(CardRarity::Common, CardColour::Green));
    // A common card with a torn name is shown first, so the legendary face has something to cover
    // and a tear to clear.
    view.ToggleNameTear(true);
    view.SetLegendaryCard(Types::LegendaryCardUnlock::TalkToRarire);
    EXPECT_EQ(view.legendaryCard, Types::LegendaryCardUnlock::TalkToRarire);
    EXPECT_EQ(view.legendaryCardBackground->material(), mapping.material);
    EXPECT_TRUE(view.legendaryCardOverlay->activeSelf());
    EXPECT_FALSE(view.nameTear->activeSelf());
    // Showing the card leaves its particles off; they wait for the separate call below.
    EXPECT_FALSE(view.legendaryParticles[0]->activeSelf());
    EXPECT_EQ(view.legendaryCardName->text(), LocalisationUtility::GetLocalisation("Legendary Card:") + legendary->LocalisedName());
    // The label ends in a colon and the name follows at once. Searching the whole text for a colon
    // with a space catches a space added by the code as well as one in the localised label.
    EXPECT_EQ(view.legendaryCardName->text().find(": "), std::string::npos);
    view.EnableLegendaryParticles();
    EXPECT_TRUE(view.legendaryParticles[0]->activeSelf());
    // A card shown after the legendary hides the legendary's face.
    view.SetCard(CardOf(CardRarity::Common, CardColour::Green));
    // The overlay is checked together with the stored condition, because a condition left set
    // would make the view report a legendary it no longer shows.
    EXPECT_FALSE(view.legendaryCardOverlay->activeSelf());
    EXPECT_FALSE(view.legendaryCard.has_value());
}

TEST_F(CardViewsFixture, ArtIsFittedToTheGoalByItsLongSideAndPlacedByTheCard) {
    struct Fit {
        Vector2 size, fitted;
    };
    // Wide art is fitted by height and tall art by width, and the other side follows: 1000 x 500
    // becomes 854 high and 2 * 854 = 1708 wide, while 500 x 1000 becomes 713.8 wide and 1427.6
    // high. A square is treated as tall, so 800 x 800 ends at 713.8 on both sides and does not
    // reach the height of 854.
    for (const Fit& f : {Fit{{1000, 500}, {1708, 854}}, Fit{{500, 1000}, {713.8f, 1427.6f}}, Fit{{800, 800}, {713.8f, 713.8f}},
                         Fit{{240, 165}, {854.0f * 240 / 165, 854}}}) {
        const Vector2 got = ImageUtility::ScaleVectorToAspect(f.size, {713.8f, 854.0f});
        EXPECT_NEAR(got.x, f.fitted.x, 0.01f) << f.size.x << " x " << f.size.y;
        EXPECT_NEAR(got.y, f.fitted.y, 0.01f) << f.size.x << " x " << f.size.y;
    }

    CardImageHandler& face = CardViews::CardFace(Holder("Face"));
    game.Start();
    TwoDCardArtRenderer& art = *face.cardArtRenderer;
    // The resting place has to be read before the first card is set, since placing a card moves
    // this same object.
    const engine::Vector3 start = art.artOffset->transform()->localPosition();
    const CardRef card = CardOf(CardRarity::Uncommon, CardColour::Yellow);
    face.SetCard(card);
    const Vector2 fitted = ImageUtility::ScaleVectorToAspect(CardLibraryManager::GetCardArtSprite(*card)->rect().size(),
                                                             art.artGoalSize);
    EXPECT_NEAR(art.rt->sizeDelta().x, fitted.x, 0.01f);
    EXPECT_NEAR(art.artOffset->transform()->localScale().x, card->artSize, 1e-6f);
    const engine::Vector3 at = art.artOffset->transform()->localPosition();
    // The card's position is a share of the fitted art, and it grows with the card's art size: art
    // fitted to 1000 wide with a position of 0.1 and a size of 1.5 moves by 150 from the start.
    EXPECT_NEAR(at.x, start.x + fitted.x * card->artXPosition * card->artSize, 0.01f);
    EXPECT_NEAR(at.y, start.y + fitted.y * card->artYPosition * card->artSize, 0.01f);
    // A second card is placed from the same start, not from where the first one left the art.
    const CardRef other = CardOf(CardRarity::Common, CardColour::Black);
    face.SetCard(other);
    // If moves were added up, the first card's shift would still be in this value. The fitted size
    // is read from the renderer here, so the check is about the placement alone.
    EXPECT_NEAR(art.artOffset->transform()->localPosition().x,
                start.x + art.artSize.x * other->artXPosition * other->artSize, 0.01f);
}

TEST_F(CardViewsFixture, ObjectArtIsCroppedToItsMeshPlacedByTheCardAndSlidesOnAShinyCardAsItTurns) {
    struct Crop {
        float width, height;
        engine::Vector3 meshScale;
        Vector2 tiling;
    };
    GameObject& mesh = game.Spawn("Mesh");
    auto& renderer = mesh.AddComponent<engine::MeshRenderer>();
    // On a mesh of 0.5 by 0.4, the wide picture is tiled 0.71 / 1.0 * 0.85 = 0.6035 across and
    // 0.85 down. The tall one keeps its full width, at 1, and is tiled 0.74 / 0.8 = 0.925 down.
    for (const Crop& c : {Crop{200, 100, {0.5f, 0.4f, 1}, {0.71f / (0.5f * 2) * 0.85f, 0.85f}},
                          Crop{100, 200, {0.5f, 0.4f, 1}, {1.0f, 0.74f / (0.4f * 2)}}}) {
        // The mesh's scale enters the tiling, so it must be set before the crop is worked out.
        mesh.transform()->SetLocalScale(c.meshScale);
        // The texture is only 2 by 2, and the width and height are passed beside it, so the crop
        // must go by the stated size and not by the texture's own pixels.
        const auto material = ImageUtility::AddAndCropSpriteToMesh({engine::Texture2D::Create(2, 2), c.width, c.height}, renderer);
        EXPECT_NEAR(material->GetTextureScale(engine::Material::kBaseMap).x, c.tiling.x, 1e-5f) << c.width << " x " << c.height;
        EXPECT_NEAR(material->GetTextureScale(engine::Material::kBaseMap).y, c.tiling.y, 1e-5f) << c.width << " x " << c.height;
        EXPECT_EQ(material, renderer.material()) << "the mesh's own material";
    }

    WorldCardHandler& view = CardViews::WorldCard(nullptr, "Card", 0.5f);
    game.Start();
    const CardRef card = CardOf(CardRarity::Rare, CardColour::Green);
    view.SetCard(Copy(card, CardCondition::Mint, true));
    PhysicalArtRenderer& art = *view.physicalArtRenderer;
    // The sign is turned because a texture offset moves the part that is sampled: sampling further
    // to one side makes the picture appear to move to the other.
    EXPECT_NEAR(art.defaultArtOffset.x, -card->artXPosition, 1e-6f);
    EXPECT_NEAR(art.defaultArtOffset.y, -card->artYPosition, 1e-6f);
    // Tiling is divided by the art size, since sampling less of the texture enlarges the picture:
    // a size of 2 halves the tiling and doubles the art.
    EXPECT_NEAR(art.artMaterial->GetTextureScale(engine::Material::kBaseMap).x, art.defaultTiling.x / card->artSize, 1e-6f);
    // At rest the card faces the player: its art sits where the card puts it.
    game.Step();
    EXPECT_NEAR(art.artMaterial->GetTextureOffset(engine::Material::kBaseMap).x, art.defaultArtOffset.x, 1e-4f);
    // Turned 20 degrees either way, the art slides 20 degrees' worth the other way.
    for (float yaw : {20.0f, -20.0f}) {
        // Both signs are needed because a turn of -20 degrees can also be read back as 340. Used
        // unchanged, 340 would push the art seventeen times as far, and the wrong way.
        view.transform()->SetLocalEulerAngles({0, yaw, 0});
        game.Step();
        EXPECT_NEAR(art.artMaterial->GetTextureOffset(engine::Material::kBaseMap).x,
                    art.defaultArtOffset.x - yaw / art.foilOffsetFactor, 1e-3f) << yaw;
        // A turn about the vertical axis moves the art sideways only, so the other offset stays
        // where the card put it.
        EXPECT_NEAR(art.artMaterial->GetTextureOffset(engine::Material::kBaseMap).y, art.defaultArtOffset.y, 1e-6f);
    }
    // A card without shine holds its art still.
    view.SetCard(Copy(card, CardCondition::Mint, false));
    // The card is the same one and turned further than before, so only the missing shine can
    // explain art at rest. It also shows that the earlier slide leaves nothing behind.
    view.transform()->SetLocalEulerAngles({0, 35, 0});
    game.Step();
    EXPECT_NEAR(art.artMaterial->GetTextureOffset(engine::Material::kBaseMap).x, art.defaultArtOffset.x, 1e-6f);
}

TEST_F(CardViewsFixture, AFoilOffsetFactorOfZeroIsTheScenesDataErrorAtItsStart) {
    WorldCardHandler& view = CardViews::WorldCard(nullptr, "Broken card", 0.5f);
    // The factor divides the turning angle. It is set before the game starts, so the check made at
    // the start sees the 0.
    view.physicalArtRenderer->foilOffsetFactor = 0.0f;
    game.Start();
    // The capture must exist before the step, because the message is logged during that step and
    // not when the factor is assigned.
    engine::LogCapture log;
    game.Step();
    EXPECT_TRUE(log.Contains("'Art' has a foil offset factor of 0")) << "the scene's start names the art";
    view.SetCard(Copy(CardOf(CardRarity::Rare, CardColour::Green), CardCondition::Mint, true));
    game.Step(2);  // the shine's slide does not divide by it either
    // Dividing by 0 would give infinity, or no number at all for an angle of 0, and this check
    // rejects both.
    EXPECT_TRUE(std::isfinite(view.physicalArtRenderer->artMaterial->GetTextureOffset(engine::Material::kBaseMap).x));
}

TEST_F(CardViewsFixture, TheShineOfAFlatFaceFollowsItsCurveBetweenItsBounds) {
    CardImageHandler& face = CardViews::CardFace(Holder("Face"));
    game.Start();
    face.SetPhysicalCard(Copy(CardOf(CardRarity::Rare, CardColour::Blue), CardCondition::Mint, true));
    // The effect sits on the shine's own object, which the shiny copy has just switched on.
    auto* shimmer = face.shinyTexture->GetComponent<FoilTextureShimmerEffect>();
    ASSERT_TRUE(shimmer);
    // The timer may begin anywhere in this range, so the expectations below are worked out from
    // its current value and not from a fixed one.
    EXPECT_GE(shimmer->curveTimer, 0.1f);
    EXPECT_LE(shimmer->curveTimer, 1.0f);
    for (int i = 0; i < 30; ++i) {
        game.Step();
        const float a = shimmer->image->color.a;
        // The curve's value is stretched between the two bounds: with bounds of 0.2 and 0.6, a
        // curve value of 0.5 gives 0.4. The timer is read after the step, so the picture must have
        // been written with the timer's latest value.
        EXPECT_NEAR(a, shimmer->alphaMin + shimmer->curve.Evaluate(shimmer->curveTimer) * (shimmer->alphaMax - shimmer->alphaMin), 1e-5f);
        // The formula alone would allow a curve that leaves 0 to 1 to overshoot; these two checks
        // rule that out, with a little room for rounding.
        EXPECT_GE(a, shimmer->alphaMin - 1e-5f);
        EXPECT_LE(a, shimmer->alphaMax + 1e-5f);
    }
}

TEST_F(CardViewsFixture, BoostersTakeTheirSetsArtNameAndColoursAndAnUncolouredSetStillGetsOne) {
    BoosterUIElementHandler& flat = CardViews::BoosterFace(Holder("Pack"));
    GameObject& pack = game.Spawn("Pack3D");
    PhysicalBoosterHandler& object = CardViews::WorldBooster(pack, 0.3f);
    game.Start();
    const auto set = CardLibraryManager::setList.at(2);
    auto booster = std::make_shared<Types::Booster>();
    booster->set = set;
    flat.SetBooster(booster);
    // The packs are expected to show this same card, which holds only while the library's choice
    // for a set is the same each time it is asked.
    const CardRef art = CardLibraryManager::GetBoosterCardImageForSet(*set);
    EXPECT_EQ(art->rarity, CardRarity::Rare);
    EXPECT_EQ(flat.artRenderer->image->sprite, CardLibraryManager::GetCardArtSprite(*art));
    EXPECT_EQ(flat.boosterName->text(), set->LocalisedName());
    for (const auto& image : flat.elementsToRecolourBase) EXPECT_EQ(image->color, set->GetSetBoosterColour());
    for (const auto& image : flat.elementsToRecolourBrighter) EXPECT_EQ(image->color, set->GetSetLighterColour());

    object.SetBooster(booster);
    EXPECT_EQ(object.boosterName->text(), set->LocalisedName());
    EXPECT_EQ(object.boosterArt->artMaterial->mainTexture(), CardLibraryManager::GetCardArtTexture(*art).texture);
    // A pack's art stays still, unlike that of a shiny card, though both are drawn by the same
    // kind of renderer.
    EXPECT_FALSE(object.boosterArt->parralaxArt);
    engine::MeshRenderer& body = *object.baseColourObjects.at(0);
    EXPECT_EQ(body.material()->color(), set->GetSetBoosterColour());
    // Kept so that the end of the test can tell a recoloured material from a newly made one.
    const auto ownMaterial = body.material();

    // A set without a colour: the flat pack keeps the colours it had; the object gets a
    // colour of its own, not a clear one, on the same material as before.
    auto plain = std::make_shared<Types::Set>(*set);
    // The colour is cleared on a copy, so the library's set keeps its own and can still supply the
    // expected value for the flat pack below.
    plain->setBoosterColour.clear();
    auto plainBooster = std::make_shared<Types::Booster>();
    plainBooster->set = plain;
    flat.SetBooster(plainBooster);
    for (const auto& image : flat.elementsToRecolourBase) EXPECT_EQ(image->color, set->GetSetBoosterColour());
    object.SetBooster(plainBooster);
    EXPECT_EQ(body.material()->color(), PhysicalBoosterHandler::kUncolouredPack);
    // An alpha of 1 is checked separately because a cleared colour could otherwise leave the
    // lighter parts invisible.
    EXPECT_EQ(object.lighterColourObjects.at(0)->material()->color().a, 1.0f);
    EXPECT_EQ(body.material(), ownMaterial) << "one material per part, recoloured for each pack";
}

TEST_F(CardViewsFixture, ARenderTextureRigRunsFromItsFirstViewerToItsLastAndAPictureNoRigDrawsIsNamed) {
    auto& textures = game.SpawnChild(*root, "RenderTextures").AddComponent<RenderTextureManager>();
    GameObject& rig = game.Spawn("Rig");
    // The rig starts with no subscribers, and the manager must switch it off at the start although
    // it was spawned active.
    textures.listeners.push_back({RenderTextureManager::RenderTextureType::ThreeDCard, &rig, {}});
    GameObject& first = game.Spawn("First");
    GameObject& second = game.Spawn("Second");
    // Both viewers are switched off before they get their component, so neither is showing the
    // picture when the game starts.
    first.SetActive(false);
    second.SetActive(false);
    // The type is left at its default here, which has to be the one the rig was listed under for
    // the rig to react.
    first.AddComponent<RenderTextureSubscriber>();
    second.AddComponent<RenderTextureSubscriber>();
    game.Start();
    EXPECT_FALSE(rig.activeSelf()) << "off until something shows its picture";
    first.SetActive(true);
    second.SetActive(true);
    EXPECT_TRUE(rig.activeSelf());
    first.SetActive(false);
    EXPECT_TRUE(rig.activeSelf()) << "the second viewer still shows it";
    // The second viewer is already active, so this must not enter it again. Counted twice, it
    // would leave an entry behind and the rig would run on after it had gone.
    second.SetActive(true);
    EXPECT_EQ(textures.ListenerFor(RenderTextureManager::RenderTextureType::ThreeDCard)->subscribedSceneObjects.size(), 1u);
    // Destruction has to unsubscribe just as switching off does, and it takes effect at once, with
    // no step between.
    engine::DestroyImmediate(&second);
    EXPECT_FALSE(rig.activeSelf()) << "a destroyed viewer leaves too";

    engine::LogCapture log;
    GameObject& lost = game.Spawn("Fireflies view");
    // No listener was added for this type. It is chosen after the component is added, and the
    // message comes in the following step, naming both the viewer and the picture.
    lost.AddComponent<RenderTextureSubscriber>().typeToSubscribeTo = RenderTextureManager::RenderTextureType::Fireflies;
    game.Step();
    EXPECT_TRUE(log.Contains("'Fireflies view' shows the render texture Fireflies, which no camera rig"));
}
