/*
 * Builds the object trees of the card and booster views in code and wires their parts into the
 * handler components that fill them later. CardFace and CardStrip lay out a flat card and
 * BoosterFace a flat pack; WorldCard and WorldBooster make their counterparts from quads, cubes
 * and surface text. The flat and the world card share the boxes below, measured in frame pixels,
 * so changing a box moves the part in both. Pictures that depend on the card start without a
 * sprite or texture, and the handler supplies them.
 */
#include "game/room/CardViews.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/ImageImporters.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SurfaceText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/room/BoosterUIElementHandler.h"
#include "game/room/CardImageHandler.h"
#include "game/room/FoilTextureShimmerEffect.h"
#include "game/room/PhysicalArtRenderer.h"
#include "game/room/PhysicalBoosterHandler.h"
#include "game/room/TwoDCardArtRenderer.h"
#include "game/room/WorldCardHandler.h"
#include "game/ui/UIElementAnimate.h"
#include "qblib/Utils/QBUtils.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace CardViews {

namespace {

// The frame picture's windows, in its pixels from the top left (the card art tool draws them).
struct Box {
    float x, y, w, h;
    Vector2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
};
constexpr Box kTitle{48, 10, 154, 30};
// The signs share their centres alone: LayFace gives their sizes in pixels, WorldCard in card
// widths, so a new size has to be set in both.
constexpr Vector2 kPowerCentre{26, 26};
constexpr Vector2 kAbilityCentre{224, 26};
constexpr Box kArtWindow{16, 46, 218, 150};
constexpr Box kColourWord{20, 201, 96, 20};
constexpr Box kSetLetter{174, 201, 28, 20};
constexpr Box kSetIcon{206, 201, 20, 20};
constexpr Box kText{22, 230, 206, 82};
constexpr Box kArtist{20, 321, 190, 18};
// The art is fitted to the art goal, then scaled so that it covers the window with a margin on
// every side for the card's art placement to move it in.
constexpr float kArtCover = 1.2f;
// The card art pictures' proportions (the card art tool draws them 240 x 165).
constexpr float kArtAspect = 240.0f / 165.0f;

const Color kInk(0.12f, 0.1f, 0.09f);
const Color kPaleInk(0.96f, 0.94f, 0.9f);

// An overlay picture; a data folder without it (a test's) gives none, and the overlay shows nothing.
std::shared_ptr<engine::Sprite> Picture(const std::string& name) {
    // With an error code the test answers false for a missing folder instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::path(engine::Assets::Root()) / "CardOverlays" / (name + ".png"), ec))
        return nullptr;
    engine::RegisterImageImporters();  // the views may be built before the catalogue's pictures load
    return QBUtils::LoadAssetSync<engine::Sprite>("CardOverlays/" + name);
}

// ---- flat views ----

// A rectangle of the face, placed by its top left corner in frame pixels.
engine::RectTransform& Place(GameObject& parent, const std::string& name, const Box& box) {
    auto& rect = engine::RectTransform::Create(parent, name);
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0.5f, 0.5f});
    // A box counts y down from the top while the rectangle counts it up, hence the minus: kTitle
    // {48, 10, 154, 30} has its middle at {125, -25}.
    rect.SetAnchoredPosition({box.x + box.w * 0.5f, -(box.y + box.h * 0.5f)});
    rect.SetSizeDelta({box.w, box.h});
    return rect;
}

engine::Image& Picture(GameObject& parent, const std::string& name, const Box& box,
                       std::shared_ptr<engine::Sprite> sprite, Color colour = Color::white()) {
    auto& image = Place(parent, name, box).gameObject()->AddComponent<engine::Image>();
    image.sprite = std::move(sprite);
    image.color = colour;
    // The picture lets the pointer through to whatever lies behind it.
    image.raycastTarget = false;
    return image;
}

// A picture laid over the face, hidden until shown; without its picture file it shows nothing.
GameObject* Overlay(GameObject& parent, const std::string& name, const Box& box, const std::string& picture,
                    Color colour = Color::white()) {
    auto sprite = Picture(picture);
    // An image without a sprite draws a plain rectangle in its colour, as the pack's body does, so
    // a missing picture is made transparent. The object exists all the same, and the handler can
    // switch it on and off without a special case.
    if (!sprite) colour.a = 0.0f;
    GameObject* go = Picture(parent, name, box, std::move(sprite), colour).gameObject();
    go->SetActive(false);
    return go;
}

engine::Text& Words(GameObject& parent, const std::string& name, const Box& box, float size, const Color& colour,
                    engine::HorizontalAlignment align, bool wrap, bool bold = false) {
    auto& text = Place(parent, name, box).gameObject()->AddComponent<engine::Text>();
    text.fontSize = size;
    text.color = colour;
    text.horizontalAlignment = align;
    text.verticalAlignment = engine::VerticalAlignment::Middle;
    text.enableWordWrapping = wrap;
    // Names and flavour texts are printed as they stand, with no part of them read as markup.
    text.richText = false;
    text.raycastTarget = false;
    if (bold) text.fontStyle = engine::Text::FontStyle::Bold;
    return text;
}

// The frame's size scaled to fit the holder's rectangle, centred in it.
engine::RectTransform& FittedFace(GameObject& holder, const std::string& name, Vector2 frameSize) {
    auto& face = engine::RectTransform::Create(holder, name);
    face.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    face.SetPivot({0.5f, 0.5f});
    face.SetAnchoredPosition({0, 0});
    face.SetSizeDelta(frameSize);
    const auto* outer = holder.GetComponent<engine::RectTransform>();
    const Vector2 room = outer ? outer->size() : frameSize;
    // The smaller ratio keeps the proportions: a frame of 50 x 200 in a holder of 100 x 100 gets
    // min(2, 0.5) = 0.5. The floor of 0.01 keeps the scale above zero for a holder that has no
    // size. The size is read once, here, so the holder needs its final size before the face is
    // built.
    const float scale = std::max(0.01f, std::min(room.x / frameSize.x, room.y / frameSize.y));
    face.transform()->SetLocalScale({scale, scale, 1.0f});
    // The holder's own placeholder picture gives way to the face.
    if (auto* background = holder.GetComponent<engine::Image>()) background->color.a = 0.0f;
    return face;
}

// The masked art window with its fitted, movable art.
TwoDCardArtRenderer& ArtWindow(GameObject& parent, const Box& window, const Color& ground) {
    auto& frame = Place(parent, "ArtWindow", window);
    // This ground shows wherever the art, once moved, leaves part of the window uncovered.
    frame.gameObject()->AddComponent<engine::Image>().color = ground;
    frame.gameObject()->AddComponent<engine::Mask>();
    auto& renderer = frame.gameObject()->AddComponent<TwoDCardArtRenderer>();
    // The nesting splits the work: ArtResize keeps the fixed cover scale, ArtOffset is handed to
    // the renderer for the card's placement, and Art holds the picture. Both outer rectangles have
    // no size, so they act as points in the middle of the window.
    auto& resize = engine::RectTransform::Create(*frame.gameObject(), "ArtResize");
    resize.SetSizeDelta({0, 0});
    const float fittedWidth = renderer.artGoalSize.y * kArtAspect;
    // The larger ratio covers the window both ways. The goal height cancels out in the result: for
    // the card's 218 x 150 window the art is drawn 180 high and about 262 wide, against the 261.6
    // that the width needs.
    const float scale = std::max(window.w * kArtCover / fittedWidth, window.h * kArtCover / renderer.artGoalSize.y);
    resize.transform()->SetLocalScale({scale, scale, 1.0f});
    auto& offset = engine::RectTransform::Create(*resize.gameObject(), "ArtOffset");
    offset.SetSizeDelta({0, 0});
    auto& art = engine::RectTransform::Create(*offset.gameObject(), "Art");
    auto& image = art.gameObject()->AddComponent<engine::Image>();
    image.raycastTarget = false;
    renderer.artOffset = &offset;
    renderer.rt = &art;
    renderer.image = &image;
    return renderer;
}

// The face's parts over the frame; with printed words off (a face too small to read) the name,
// flavour and artist are left out.
void LayFace(CardImageHandler& handler, GameObject& face, bool printedWords) {
    // Later siblings are drawn over earlier ones, so the order here is the layering: the frame
    // first, then art, signs and words, and last the overlays that must cover them.
    handler.cardTemplateGO = &Picture(face, "Frame", {0, 0, kFaceSize.x, kFaceSize.y}, nullptr);
    // Hidden because an image without a sprite would be a white rectangle; SetSprite switches the
    // object on with its first picture.
    handler.cardTemplateGO->gameObject()->SetActive(false);
    TwoDCardArtRenderer& art = ArtWindow(face, kArtWindow, Color(0.1f, 0.1f, 0.12f));
    handler.cardArtRenderer = &art;
    // Two steps up from Art, past ArtOffset, lies ArtResize. A level added or removed in ArtWindow
    // would make this pick the wrong object.
    handler.cardArtResizeParent = art.rt->transform()->parent()->parent()->gameObject();
    handler.cardArtGO = art.image->gameObject();
    // Half the size is taken off the centre to get the corner: 26 - 17 = 9, so the power's box is
    // {9, 9, 34, 34}.
    handler.powerGO = &Picture(face, "Power", {kPowerCentre.x - 17, kPowerCentre.y - 17, 34, 34}, nullptr);
    handler.abilityGO = &Picture(face, "Ability", {kAbilityCentre.x - 15, kAbilityCentre.y - 15, 30, 30}, nullptr);
    handler.setIcon = &Picture(face, "SetIcon", kSetIcon, nullptr);
    // Each picture shows once a card gives it one.
    for (engine::Image* part : {handler.powerGO.Get(), handler.abilityGO.Get(), handler.setIcon.Get()})
        part->gameObject()->SetActive(false);
    // Without printed words these references stay unset, and CardImageHandler skips unset parts.
    // CardStrip relies on this to put in labels of its own.
    if (printedWords) {
        handler.titleGO = &Words(face, "Title", kTitle, 19, kInk, engine::HorizontalAlignment::Center, false, true);
        handler.setLetter = &Words(face, "SetLetter", kSetLetter, 16, kPaleInk, engine::HorizontalAlignment::Right, false, true);
        auto& plate = Place(face, "ColourWord", kColourWord);
        plate.gameObject()->AddComponent<engine::Image>().color = Color(0, 0, 0, 0.55f);
        handler.colourblindParent = plate.gameObject();
        // The word is a child of the plate, so its box counts from the plate's corner and not from
        // the frame's; it keeps 4 pixels free on either side. Hiding the plate hides the word with
        // it.
        handler.colourName = &Words(*plate.gameObject(), "Word", {4, 0, kColourWord.w - 8, kColourWord.h}, 13, kPaleInk,
                                    engine::HorizontalAlignment::Left, false, true);
        plate.gameObject()->SetActive(false);
        handler.descriptionGO = &Words(face, "Description", kText, 15, kInk, engine::HorizontalAlignment::Center, true);
        handler.artistNameGO = &Words(face, "Artist", kArtist, 11, kPaleInk, engine::HorizontalAlignment::Left, false);
    }
    const Box whole{0, 0, kFaceSize.x, kFaceSize.y};
    handler.damageTexture = Overlay(face, "Damage", whole, "damage");
    GameObject* shine = Overlay(face, "Shine", whole, "shine", Color(1, 1, 1, 0.6f));
    auto& shimmer = shine->AddComponent<FoilTextureShimmerEffect>();
    shimmer.image = shine->GetComponent<engine::Image>();
    shimmer.alphaMin = 0.35f;
    shimmer.alphaMax = 0.85f;
    shimmer.curveSpeed = 0.6f;
    // The curve ends at the value it starts from, so the loop runs on without a jump.
    shimmer.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    shimmer.curve.SetPostWrapMode(engine::WrapMode::Loop);
    handler.shinyTexture = shine;
    // The tear reaches 4 pixels past the title's box on all sides: {44, 6, 162, 38}.
    handler.nameTearImage = Overlay(face, "NameTear", {kTitle.x - 4, kTitle.y - 4, kTitle.w + 8, kTitle.h + 8}, "tear");
    // The trending mark: a flame at the top right corner with a glow pulsing behind it.
    GameObject* glow = Overlay(face, "TrendingFire", {206, -16, 56, 56}, "glow", Color(1.0f, 0.55f, 0.15f, 0.85f));
    auto& pulse = glow->AddComponent<UIElementAnimate>();
    pulse.curve = engine::AnimationCurve({{0.0f, 0.0f}, {0.45f, 1.0f}, {0.9f, 0.0f}});
    pulse.curve.SetPostWrapMode(engine::WrapMode::Loop);
    pulse.animateScale = true;
    pulse.finalSize = {1.25f, 1.25f, 1.0f};
    pulse.animateOnEnable = true;
    handler.trendingFireParticles = glow;
    // Flame and glow share the centre {234, 12}, so the pulse grows evenly around the flame, and
    // the flame is made second to lie in front. Both boxes start at a negative y and stick out
    // above the frame.
    handler.trendingIndicator = Overlay(face, "Trending", {214, -8, 40, 40}, "flame");
}

}  // namespace

// The handler sits on the holder itself and the drawn parts hang under a scaled child, so another
// component on the holder can find it with GetComponent, as CardHoverPreview does in its Awake.
CardImageHandler& CardFace(GameObject& holder) {
    auto& handler = holder.AddComponent<CardImageHandler>();
    LayFace(handler, *FittedFace(holder, "Face", kFaceSize).gameObject(), true);
    return handler;
}

CardImageHandler& CardStrip(GameObject& holder) {
    auto& handler = holder.AddComponent<CardImageHandler>();
    auto* outer = holder.GetComponent<engine::RectTransform>();
    // The row is measured once, and all that follows is derived from this size; a holder without a
    // rectangle is laid out as 280 x 90.
    const Vector2 room = outer ? outer->size() : Vector2{280, 90};
    // The small face at the left, as high as the row.
    const float faceHeight = room.y, faceWidth = faceHeight * kFaceSize.x / kFaceSize.y;
    auto& left = engine::RectTransform::Create(holder, "Small");
    left.SetAnchors({0, 0.5f}, {0, 0.5f});
    left.SetPivot({0, 0.5f});
    left.SetAnchoredPosition({0, 0});
    left.SetSizeDelta({faceWidth, faceHeight});
    // The small face goes without printed words; the name, colour word and set letter are wired
    // below instead. The description and artist stay unset.
    LayFace(handler, *FittedFace(*left.gameObject(), "Face", kFaceSize).gameObject(), false);
    if (auto* background = holder.GetComponent<engine::Image>()) background->color.a = 0.0f;
    // Beside it, in the row's own units: the name, then the colour word and the set.
    const float x = faceWidth + 10, width = room.x - x - 4;
    // Places a box by its top left corner, with `top` counted down from the row's upper edge. In a
    // row of 280 x 90, with a face 1.4 times as high as wide, the face takes about 64, so x is
    // about 74 and width about 202.
    const auto row = [&](const std::string& name, float top, float w, float h) -> engine::RectTransform& {
        auto& rect = engine::RectTransform::Create(holder, name);
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetPivot({0, 1});
        rect.SetAnchoredPosition({x, -top});
        rect.SetSizeDelta({w, h});
        return rect;
    };
    const auto label = [&](engine::RectTransform& rect, float size, bool bold) -> engine::Text& {
        auto& text = rect.gameObject()->AddComponent<engine::Text>();
        text.fontSize = size;
        text.color = Color::white();
        text.verticalAlignment = engine::VerticalAlignment::Middle;
        text.enableWordWrapping = false;
        text.richText = false;
        text.raycastTarget = false;
        if (bold) text.fontStyle = engine::Text::FontStyle::Bold;
        return text;
    };
    handler.titleGO = &label(row("Title", room.y * 0.08f, width, room.y * 0.42f), room.y * 0.27f, true);
    auto& plate = row("ColourWord", room.y * 0.56f, width * 0.45f, room.y * 0.3f);
    plate.gameObject()->AddComponent<engine::Image>().color = Color(0, 0, 0, 0.45f);
    handler.colourblindParent = plate.gameObject();
    handler.colourName = &label(plate, room.y * 0.2f, true);
    handler.colourName->horizontalAlignment = engine::HorizontalAlignment::Center;
    plate.gameObject()->SetActive(false);
    handler.setLetter = &label(row("SetLetter", room.y * 0.56f, width * 0.5f, room.y * 0.3f), room.y * 0.22f, false);
    // The helper put the letter at the row's left, where the colour word is. It moves to the
    // middle: the word ends at 45% of the width and the letter starts at 50%, so they don't
    // overlap when colourblind mode shows the word.
    handler.setLetter->gameObject()->GetComponent<engine::RectTransform>()->SetAnchoredPosition({x + width * 0.5f, -room.y * 0.56f});
    return handler;
}

BoosterUIElementHandler& BoosterFace(GameObject& holder) {
    auto& handler = holder.AddComponent<BoosterUIElementHandler>();
    GameObject& pack = *FittedFace(holder, "Pack", kFaceSize).gameObject();
    const Color grey(0.56f, 0.56f, 0.6f);
    auto& body = Picture(pack, "Body", {8, 14, 234, 322}, nullptr, grey);
    body.color.a = 1.0f;
    // The body goes into the base list, the crimps and the band into the brighter one. A coloured
    // part added here has to join one of the lists, or it keeps the grey it was made with.
    handler.elementsToRecolourBase.emplace_back(&body);
    // The crimps run from x 4 to 246, 4 pixels past the body on either side, and overlap its top
    // and bottom by 6 so that no gap shows between them.
    for (const Box& crimp : {Box{4, 0, 242, 20}, Box{4, 330, 242, 20}}) {
        auto& strip = Picture(pack, "Crimp", crimp, nullptr, grey);
        handler.elementsToRecolourBrighter.emplace_back(&strip);
    }
    // This window is closer to a square than the card's, so its height decides the scale: the art
    // is drawn 204 high and about 297 wide, which leaves more room to move it sideways than up or
    // down.
    TwoDCardArtRenderer& art = ArtWindow(pack, {26, 96, 198, 170}, Color(0.1f, 0.1f, 0.12f));
    handler.artRenderer = &art;
    auto& band = Picture(pack, "Band", {8, 36, 234, 50}, nullptr, grey);
    band.color.a = 1.0f;
    handler.elementsToRecolourBrighter.emplace_back(&band);
    handler.boosterName = &Words(pack, "Name", {14, 38, 222, 46}, 24, kInk, engine::HorizontalAlignment::Center, false, true);
    // An overlay starts hidden, but no handler switches the sheen, so it is turned on here.
    // Without its picture it stays transparent.
    Overlay(pack, "Sheen", {8, 14, 234, 322}, "sheen", Color(1, 1, 1, 0.5f))->SetActive(true);
    return handler;
}

// ---- objects ----

namespace {

// A quad of the card, at a point of the frame picture (pixels from the top left), a little in
// front of the frame by `lift` (card widths).
GameObject* Part(GameObject* face, const std::string& name, Vector2 framePoint, Vector2 size, float lift,
                 std::shared_ptr<engine::Texture> texture, Color tint, engine::Transform* anchor) {
    GameObject* go = GameObject::CreateChild(face, name);
    // Turns frame pixels into card widths around the card's middle. The 0.7 is half the height in
    // card widths, so the middle lands on y = 0 as long as the frame is 1.4 times as high as wide.
    // Negative z is the front, so a positive lift brings the part towards the viewer.
    go->transform()->SetLocalPosition({framePoint.x / kFaceSize.x - 0.5f, (kFaceSize.y - framePoint.y) / kFaceSize.x - 0.7f, -lift});
    go->transform()->SetLocalScale({size.x, size.y, 1.0f});
    auto& r = go->AddComponent<engine::MeshRenderer>();
    r.mesh = engine::PrimitiveMesh::Quad;
    r.twoSided = true;
    r.sortAnchor = anchor;
    const auto& material = r.material();
    // Unlit, so the part shows its picture's own colours whatever light falls on the card.
    material->unlit = true;
    material->SetMainTexture(std::move(texture));
    material->SetColorValue(tint);
    return go;
}

engine::SurfaceText& Print(GameObject* face, const std::string& name, const Box& box, float size, const Color& colour,
                           engine::HorizontalAlignment align, bool wrap, bool bold, engine::Transform* anchor) {
    GameObject* go = GameObject::CreateChild(face, name);
    const Vector2 c = box.centre();
    // The same mapping as in Part, with the print fixed at a lift of 0.008, level with the signs
    // and in front of the art.
    go->transform()->SetLocalPosition({c.x / kFaceSize.x - 0.5f, (kFaceSize.y - c.y) / kFaceSize.x - 0.7f, -0.008f});
    auto& text = go->AddComponent<engine::SurfaceText>();
    text.size = {box.w / kFaceSize.x, box.h / kFaceSize.x};
    text.fontSize = size / kFaceSize.x;
    // Sizes come in frame pixels, so callers pass the same numbers as for the flat face. A text
    // too long for its box may shrink to half: a title of 19 goes down to 9.5 at the least.
    text.minimumFontSize = text.fontSize * 0.5f;
    text.color = colour;
    text.horizontalAlignment = align;
    text.enableWordWrapping = wrap;
    text.richText = false;
    text.bold = bold;
    text.shrinkToFit = true;
    text.pixelsPerUnit = 420.0f;
    text.sortAnchor = anchor;
    return text;
}

// The art of an object: a holder over the window (centre, width and proportions given), scaled
// so that the art quad's own scales give the window's proportions to the art's crop (see
// ImageUtility::AddAndCropSpriteToMesh).
PhysicalArtRenderer& ArtMesh(GameObject& parent, Vector3 centre, float windowWidth, float windowAspect,
                             engine::Transform* anchor) {
    // The quad is windowWidth wide, since k * quadX gives it back, and windowWidth / windowAspect
    // high. For the booster's aspect of 1.3, quadX is about 0.546 and quadY about 0.42; with a
    // width of 0.8, k is about 1.465 and the height about 0.615, which is 0.8 / 1.3.
    const float quadX = 0.71f / windowAspect, quadY = quadX * quadX / 0.71f, k = windowWidth / quadX;
    GameObject* holder = GameObject::CreateChild(&parent, "ArtHolder");
    holder->transform()->SetLocalPosition(centre);
    holder->transform()->SetLocalScale({k, k, k});
    GameObject* quad = GameObject::CreateChild(holder, "Art");
    quad->transform()->SetLocalScale({quadX, quadY, quadY});
    auto& mesh = quad->AddComponent<engine::MeshRenderer>();
    mesh.mesh = engine::PrimitiveMesh::Quad;
    mesh.twoSided = true;
    mesh.sortAnchor = anchor;
    mesh.material()->unlit = true;
    auto& art = quad->AddComponent<PhysicalArtRenderer>();
    art.cardArt = &mesh;
    return art;
}

}  // namespace

WorldCardHandler& WorldCard(GameObject* parent, const std::string& name, float width, GameObject* handlerHolder) {
    GameObject* root = parent ? GameObject::CreateChild(parent, name) : GameObject::Create(name);
    // The handler may sit on an object other than the card it drives; without a holder it goes on
    // the card's root. The quads and texts hang under the root in both cases.
    auto& view = (handlerHolder ? handlerHolder : root)->AddComponent<WorldCardHandler>();
    engine::Transform* anchor = root->transform();
    GameObject* reference = GameObject::CreateChild(root, "ParallaxReference");
    reference->transform()->SetLocalEulerAngles({0, 180, 0});
    view.parallaxReference = reference->transform();
    GameObject* face = GameObject::CreateChild(root, "Face");
    // The face carries the width as its scale, so everything under it is measured in card widths
    // and the root stays unscaled.
    face->transform()->SetLocalScale({width, width, width});
    view.cardSide = face;

    const Vector2 middle{kFaceSize.x * 0.5f, kFaceSize.y * 0.5f};
    const Vector2 whole{1.0f, kFaceSize.y / kFaceSize.x};
    view.cardFrame = Part(face, "Frame", middle, whole, 0.0f, nullptr, Color::white(), anchor)->GetComponent<engine::MeshRenderer>();
    // Lies in the very place of the solid frame, so it starts hidden; with both on, the two quads
    // would compete for the same depth.
    GameObject* see = Part(face, "FrameTransparent", middle, whole, 0.0f, nullptr, Color(1, 1, 1, 0.5f), anchor);
    see->SetActive(false);
    view.cardFrameTransparent = see->GetComponent<engine::MeshRenderer>();
    // The back, seen from behind.
    GameObject* back = Part(face, "Back", middle, whole, -0.002f, Picture("back") ? Picture("back")->texture() : nullptr,
                            Color::white(), anchor);
    // Turned round and one-sided, the back can't be seen from the front. It lies 0.002 behind the
    // two-sided frame, so from behind it covers the frame's mirrored picture.
    back->transform()->SetLocalEulerAngles({0, 180, 0});
    back->GetComponent<engine::MeshRenderer>()->twoSided = false;

    const Vector2 window = kArtWindow.centre();
    // The depths, from the frame forward, are art 0.004, colour plate 0.006, words and signs 0.008
    // and overlays 0.012. A part set at the wrong depth would vanish behind another or flicker
    // against it.
    view.physicalArtRenderer =
        &ArtMesh(*face, {window.x / kFaceSize.x - 0.5f, (kFaceSize.y - window.y) / kFaceSize.x - 0.7f, -0.004f},
                 kArtWindow.w / kFaceSize.x, kArtWindow.w / kArtWindow.h, anchor);

    view.cardTitle = &Print(face, "Title", kTitle, 19, kInk, engine::HorizontalAlignment::Center, false, true, anchor);
    view.cardPower = Part(face, "Power", kPowerCentre, {0.136f, 0.136f}, 0.008f, nullptr, Color::white(), anchor)
                         ->GetComponent<engine::MeshRenderer>();
    view.cardAbility = Part(face, "Ability", kAbilityCentre, {0.12f, 0.12f}, 0.008f, nullptr, Color::white(), anchor)
                           ->GetComponent<engine::MeshRenderer>();
    view.setImage = Part(face, "SetIcon", kSetIcon.centre(), {kSetIcon.w / kFaceSize.x, kSetIcon.h / kFaceSize.x}, 0.008f,
                         nullptr, Color::white(), anchor)
                        ->GetComponent<engine::MeshRenderer>();
    view.cardSetNameIcon = &Print(face, "SetLetter", kSetLetter, 16, kPaleInk, engine::HorizontalAlignment::Right, false, true, anchor);
    GameObject* plate = Part(face, "ColourWord", kColourWord.centre(), {kColourWord.w / kFaceSize.x, kColourWord.h / kFaceSize.x},
                             0.006f, nullptr, Color(0, 0, 0, 0.55f), anchor);
    view.colourblindParent = plate->GetComponent<engine::MeshRenderer>();
    // The word lies on its plate; undoing the plate's scale keeps its letters in proportion.
    auto& word = Print(plate, "Word", {kColourWord.x + 4, kColourWord.y, kColourWord.w - 8, kColourWord.h}, 13, kPaleInk,
                       engine::HorizontalAlignment::Left, false, true, anchor);
    const Vector3 plateScale = plate->transform()->localScale();
    // Print worked out a place on the face, but the word is a child of the plate, so it goes to
    // the plate's middle instead. The step of 0.002 from the plate's 0.006 brings it level with
    // the other words.
    word.transform()->SetLocalPosition({0, 0, -0.002f});
    // A plate scaled 0.4 x 0.1 would squash the letters; the word's 2.5 x 10 multiplies out to 1 x
    // 1 again.
    word.transform()->SetLocalScale({1.0f / plateScale.x, 1.0f / plateScale.y, 1.0f});
    view.colourblindText = &word;
    plate->SetActive(false);
    view.cardDescription = &Print(face, "Description", kText, 15, kInk, engine::HorizontalAlignment::Center, true, false, anchor);
    view.cardArtistName = &Print(face, "Artist", kArtist, 11, kPaleInk, engine::HorizontalAlignment::Left, false, false, anchor);

    const auto overlay = [&](const std::string& partName, const std::string& picture, Vector2 at, Vector2 size, Color tint) {
        // Without a texture the quad would be a plain sheet over the card, so a missing picture
        // gets a transparent tint. The object is still made, and the view's references stay
        // filled.
        const auto sprite = Picture(picture);
        GameObject* go = Part(face, partName, at, size, 0.012f, sprite ? sprite->texture() : nullptr,
                              sprite ? tint : Color(0, 0, 0, 0), anchor);
        go->SetActive(false);
        return go;
    };
    view.damageTextureFront = overlay("DamageFront", "damage", middle, whole, Color::white());
    GameObject* damageBack = overlay("DamageBack", "damage", middle, whole, Color::white());
    damageBack->transform()->SetLocalEulerAngles({0, 180, 0});
    // Part put the quad at z -0.012, in front of the card. Adding 0.016 moves it to 0.004, past
    // the back at 0.002, so from behind the damage lies over the back.
    damageBack->transform()->SetLocalPosition(damageBack->transform()->localPosition() + Vector3(0, 0, 0.016f));
    damageBack->GetComponent<engine::MeshRenderer>()->twoSided = false;
    view.damageTextureBack = damageBack;
    view.shinyMaterial = overlay("Shine", "shine", middle, whole, Color(1, 1, 1, 0.55f));
    view.nameTear = overlay("NameTear", "tear", kTitle.centre(), {(kTitle.w + 8) / kFaceSize.x, (kTitle.h + 8) / kFaceSize.x},
                            Color::white());
    return view;
}

PhysicalBoosterHandler& WorldBooster(GameObject& holder, float width) {
    auto& view = holder.AddComponent<PhysicalBoosterHandler>();
    engine::Transform* anchor = holder.transform();
    // All measures follow from the width: a pack 1 wide is 1.48 high and 0.09 deep.
    const float height = width * 1.48f, depth = width * 0.09f;
    const auto cube = [&](const std::string& name, Vector3 position, Vector3 scale) {
        GameObject* go = GameObject::CreateChild(&holder, name);
        go->transform()->SetLocalPosition(position);
        go->transform()->SetLocalScale(scale);
        auto& r = go->AddComponent<engine::MeshRenderer>();
        r.sortAnchor = anchor;
        r.material()->SetColorValue(PhysicalBoosterHandler::kUncolouredPack);
        return &r;
    };
    view.baseColourObjects.emplace_back(cube("Body", {0, 0, 0}, {width, height, depth}));
    // A little wider than the body and moved forward, so that their faces don't coincide: the
    // band's front is at 0.6 of the depth, the body's at 0.5. It covers the heights from 0.225 to
    // 0.395, clear of the art, whose top is near 0.118.
    view.lighterColourObjects.emplace_back(cube("Band", {0, height * 0.31f, -depth * 0.1f}, {width * 1.01f, height * 0.17f, depth}));
    // Centred on the body's edge, so half of the crimp sticks out and half is sunk in the body,
    // which leaves no seam.
    view.lighterColourObjects.emplace_back(cube("CrimpTop", {0, height * 0.5f, 0}, {width * 1.02f, height * 0.04f, depth * 0.6f}));
    view.lighterColourObjects.emplace_back(cube("CrimpBottom", {0, -height * 0.5f, 0}, {width * 1.02f, height * 0.04f, depth * 0.6f}));

    // The art window below the band, cropped as on a card.
    view.boosterArt = &ArtMesh(holder, {0, -height * 0.09f, -depth * 0.56f}, width * 0.8f, 1.3f, anchor);

    GameObject* title = GameObject::CreateChild(&holder, "Name");
    // At 0.62 of the depth the name stands just in front of the band's face at 0.6; any less than
    // that and the band would hide it.
    title->transform()->SetLocalPosition({0, height * 0.31f, -depth * 0.62f});
    auto& name = title->AddComponent<engine::SurfaceText>();
    name.size = {width * 0.94f, height * 0.15f};
    name.fontSize = height * 0.09f;
    name.minimumFontSize = height * 0.04f;
    name.shrinkToFit = true;
    name.bold = true;
    name.color = kInk;
    name.enableWordWrapping = false;
    name.richText = false;
    // Divided by the width, so a pack of any size has 256 text pixels across and the name is
    // equally sharp in proportion.
    name.pixelsPerUnit = 256.0f / width;
    name.sortAnchor = anchor;
    view.boosterName = &name;
    return view;
}

}  // namespace CardViews
