#include "scenes/ZedoRodaRequests.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisedText.h"
#include "game/events/AcceptedBountiesUiManager.h"
#include "game/events/AcceptedBountyUiHandler.h"
#include "game/events/AttributeBountyUIHandler.h"
#include "game/events/BountyBoard.h"
#include "game/events/BountyCompleteButton.h"
#include "game/events/CloseAcceptedBountiesButton.h"
#include "game/events/NewBountyUIManager.h"
#include "game/market/CardNameUIElement.h"
#include "game/room/CardImageHandler.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/HoverCloseAnchor.h"
#include "game/ui/NotificationCircle.h"
#include "game/ui/ScrollContainerLogic.h"
#include "game/ui/ToggleOnMobile.h"
#include "game/ui/UIElementAnimate.h"
#include "game/ui/UIStateManager.h"
#include "scenes/SceneParts.h"

namespace ZedoRodaRequests {
namespace {

using engine::Color;
using engine::GameObject;
using engine::HorizontalAlignment;
using engine::Vector2;
using SceneParts::Panel;
using SceneParts::Plain;

const Color kPanel(0.11f, 0.13f, 0.19f, 0.96f), kPaper(0.95f, 0.93f, 0.87f), kInk(0.13f, 0.12f, 0.11f);
const Color kGold(0.95f, 0.78f, 0.35f), kReward(0.1f, 0.5f, 0.3f), kMuted(0.45f, 0.43f, 0.4f);
const Vector2 kRowSize{560, 190}, kLineSize{380, 34};

engine::Text& Words(GameObject& parent, const std::string& name, const std::string& english, Vector2 anchor, Vector2 position,
                    Vector2 size, int fontSize, const Color& colour, HorizontalAlignment align = HorizontalAlignment::Center) {
    engine::Text& text = Plain(parent, name, anchor, position, size, fontSize, colour, align);
    text.SetText(english);
    text.gameObject()->AddComponent<LocalisedText>().englishText = english;
    return text;
}

// A column laid out top-down in cells of one size, placed by one anchor (also its pivot).
GameObject* Column(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size, Vector2 cell,
                   float spacing) {
    auto& rect = SceneParts::Rect(parent, name, anchor, position, size);
    auto& grid = rect.gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = cell;
    grid.spacing = {0, spacing};
    grid.constraintCount = 1;
    return rect.gameObject();
}

// A tick drawn in white, to tint.
std::shared_ptr<engine::Sprite> Tick() {
    constexpr int n = 32;
    auto texture = engine::Texture2D::Create(n, n, Color(1, 1, 1, 0));
    const auto stroke = [&](float x0, float y0, float x1, float y1) {
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float px = x + 0.5f, py = y + 0.5f, dx = x1 - x0, dy = y1 - y0;
                const float t = std::fmax(0.0f, std::fmin(1.0f, ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy)));
                if (std::hypot(px - (x0 + t * dx), py - (y0 + t * dy)) <= 3.0f) texture->SetPixel(x, y, Color::white());
            }
    };
    stroke(5, 16, 13, 7);
    stroke(13, 7, 27, 25);
    texture->Apply();
    return engine::Sprite::Create(texture);
}

// A description line: its text, an ability icon as its first child and a set's glyph as its
// second, both hidden until a line asks for them. Laid out by the lines' grid.
ObjectTemplate Line(int fontSize) {
    return [fontSize](GameObject* parent) {
        GameObject* line = GameObject::CreateChild(parent, "Line");
        line->AddComponent<engine::RectTransform>().SetSizeDelta(kLineSize);
        auto& text = line->AddComponent<engine::Text>();
        text.fontSize = static_cast<float>(fontSize);
        text.color = kInk;
        text.horizontalAlignment = HorizontalAlignment::Left;
        text.verticalAlignment = engine::VerticalAlignment::Middle;
        Panel(*line, "Icon", {0, 0.5f}, {2, 0}, {28, 28}, Color::white()).gameObject()->SetActive(false);
        auto& glyph = Panel(*line, "Glyph", {0, 0.5f}, {2, 0}, {28, 28}, kInk);
        Plain(*glyph.gameObject(), "Letter", {0.5f, 0.5f}, {0, 0}, {28, 28}, 20, kPaper);
        glyph.gameObject()->SetActive(false);
        return line;
    };
}

// One accepted request: the wanted card in words on the left, the reward and the days left on
// the right, the drop hint below them; while a card hovers, whether it fits and what it does to
// the reputation; on a hand-in, the card's face and the tick.
ObjectTemplate Row(std::shared_ptr<engine::Sprite> tick) {
    return [tick](GameObject* parent) {
        GameObject* row = GameObject::CreateChild(parent, "Request");
        auto& rect = row->AddComponent<engine::RectTransform>();
        rect.SetSizeDelta(kRowSize);
        rect.SetPivot({0.5f, 0.5f});
        row->AddComponent<engine::Image>().color = kPaper;
        row->AddComponent<engine::BoxCollider2D>().size = kRowSize;
        auto& h = row->AddComponent<MwButtons::AttributeBountyUIHandler>();
        h.canBeSelected = true;
        h.isDirectionalSelectable = true;
        // A controller steps through the rows while it holds a card: the focused one lights up.
        h.recolourOnFocus = true;
        h.defaultColour = kPaper;
        h.focusColour = Color(1.0f, 0.97f, 0.72f);

        GameObject* lines = Column(*row, "Lines", {0, 1}, {16, -14}, {kLineSize.x, 162}, kLineSize, 4);
        h.lineTemplate = Line(22);
        h.largeLineTemplate = Line(25);
        h.descriptiveLine = h.lineTemplate(lines)->GetComponent<engine::Text>();

        h.reward = &Plain(*row, "Reward", {1, 1}, {-16, -12}, {150, 44}, 32, kReward, HorizontalAlignment::Right);
        h.reward->fontStyle = engine::Text::FontStyle::Bold;
        h.timeLimit = &Plain(*row, "Days", {1, 1}, {-16, -58}, {150, 30}, 20, kInk, HorizontalAlignment::Right);
        h.dropCardHereText =
            Words(*row, "DropHint", "Drop a card here", {1, 0}, {-16, 12}, {170, 56}, 18, kMuted, HorizontalAlignment::Right)
                .gameObject();

        auto& feedback = SceneParts::Rect(*row, "Feedback", {1, 0}, {-16, 10}, {230, 80});
        GameObject* fits = Words(*feedback.gameObject(), "Fits", "This card fits", {1, 0}, {0, 0}, {230, 30}, 18,
                                 Color(0.1f, 0.55f, 0.25f), HorizontalAlignment::Right)
                               .gameObject();
        GameObject* misfits = Words(*feedback.gameObject(), "DoesNotFit", "This card does not fit", {1, 0}, {0, 0}, {230, 30}, 18,
                                    Color(0.8f, 0.15f, 0.2f), HorizontalAlignment::Right)
                                  .gameObject();
        fits->SetActive(false);
        misfits->SetActive(false);
        h.legitimateCardObjects.emplace_back(fits);
        h.illegitimateCardObjects.emplace_back(misfits);
        auto& preview = Panel(*feedback.gameObject(), "Rep", {1, 0}, {0, 36}, {110, 36}, Color(0.13f, 0.12f, 0.11f, 0.9f));
        h.repModText = &Plain(*preview.gameObject(), "Text", {0.5f, 0.5f}, {0, 0}, {106, 34}, 20, Color::white());
        preview.gameObject()->SetActive(false);
        feedback.gameObject()->SetActive(false);
        h.cardFeedbackParent = feedback.gameObject();

        // The handed-in card rises over the row's right end; the tick follows.
        auto& card = Panel(*row, "HandedIn", {1, 0.5f}, {-180, 0}, {120, 170}, Color::white());
        card.gameObject()->AddComponent<CardImageHandler>();
        card.gameObject()->SetActive(false);
        h.animatedCard = card.gameObject();
        auto& done = Panel(*row, "Tick", {1, 0.5f}, {-40, 0}, {64, 64}, Color(0.1f, 0.62f, 0.32f));
        done.gameObject()->GetComponent<engine::Image>()->sprite = tick;
        done.gameObject()->SetActive(false);
        h.completeTick = done.gameObject();
        return row;
    };
}

// A row of the card-list kind: the reward, the days, the wanted cards' names and the hand-in
// button. The panel never draws one.
ObjectTemplate CardListRow() {
    return [](GameObject* parent) {
        GameObject* row = GameObject::CreateChild(parent, "CardListRequest");
        row->AddComponent<engine::RectTransform>().SetSizeDelta(kRowSize);
        row->AddComponent<engine::Image>().color = kPaper;
        auto& h = row->AddComponent<AcceptedBountyUiHandler>();
        h.rewardGo = Plain(*row, "Reward", {1, 1}, {-16, -12}, {150, 44}, 32, kReward, HorizontalAlignment::Right).gameObject();
        h.timeLimitGo = Plain(*row, "Days", {1, 1}, {-16, -58}, {150, 30}, 20, kInk, HorizontalAlignment::Right).gameObject();
        h.cardListGO = Column(*row, "Cards", {0, 1}, {16, -14}, {kLineSize.x, 162}, kLineSize, 4);
        h.cardNamePrefab = [](GameObject* list) {
            GameObject* line = GameObject::CreateChild(list, "Card");
            line->AddComponent<engine::RectTransform>().SetSizeDelta(kLineSize);
            auto& name = line->AddComponent<MwButtons::CardNameUIElement>();
            name.text = &Plain(*line, "Name", {0, 0.5f}, {0, 0}, kLineSize, 22, kInk, HorizontalAlignment::Left);
            return line;
        };
        auto& complete = Panel(*row, "HandIn", {1, 0}, {-16, 12}, {140, 48}, kGold);
        complete.gameObject()->AddComponent<MwButtons::BountyCompleteButton>();
        h.completeButtonGo = complete.gameObject();
        h.canTurnInColor = kGold;
        h.cannotTurnInColor = kMuted;
        return row;
    };
}

}  // namespace

void Build(const Parts& parts) {
    AcceptedBountiesUiManager& panel = *parts.panel;
    GameObject& canvas = *parts.canvas;

    // The panel slides in over the room's right side, over the feed's place (the two take turns).
    auto& ui = Panel(canvas, "Requests", {1, 0.5f}, {-24, 0}, {600, 900}, kPanel);
    Words(*ui.gameObject(), "Title", "Requests", {0.5f, 1}, {0, -18}, {560, 48}, 34, kGold);
    // The rows scroll inside a masked view; a controller steps through them while it holds a card.
    // The band over the first row leaves room for the put-back mark of a card held over it.
    auto& view = SceneParts::Rect(*ui.gameObject(), "RowsView", {0.5f, 1}, {0, -130}, {kRowSize.x, 750});
    view.SetPivot({0.5f, 1});
    view.gameObject()->AddComponent<engine::Image>().color = Color(0, 0, 0, 0);
    view.gameObject()->AddComponent<engine::Mask>().showMaskGraphic = false;
    GameObject* rows = Column(*view.gameObject(), "Rows", {0.5f, 1}, {0, 0}, {kRowSize.x, 750}, kRowSize, 14);
    auto& scroll = view.gameObject()->AddComponent<ScrollContainerLogic>();
    scroll.scrollingSectionObject = rows;
    scroll.gridLayoutObject = rows;
    panel.bountiesScrollingSection = rows;
    panel.attributeBounty = Row(Tick());
    panel.acceptedBountyPrefab = CardListRow();
    panel.newsTab = parts.newsTab;
    panel.bountyBoard = parts.board->gameObject();
    auto& offered = ui.gameObject()->AddComponent<NewBountyUIManager>();
    offered.bountyBoard = parts.board->gameObject();

    // The left trigger's hint: the owned cards open beside the panel; it pulses until used.
    auto& hint = Panel(*ui.gameObject(), "CardsHint", {0, 1}, {24, -18}, {64, 44}, kGold);
    Plain(*hint.gameObject(), "Glyph", {0.5f, 0.5f}, {0, 0}, {64, 44}, 24, kInk).SetText("LT");
    auto& pulse = hint.gameObject()->AddComponent<UIElementAnimate>();
    pulse.animateScale = true;
    pulse.finalSize = {1.15f, 1.15f, 1.15f};
    pulse.curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.6f, 1.0f);
    panel.leftTriggerIconAnimate = &pulse;
    hint.gameObject()->AddComponent<ToggleOnMobile>();  // no trigger to press on a touch screen

    ui.gameObject()->SetActive(false);
    panel.bountiesUI = ui.gameObject();

    // The tab under the feed's, with the count of accepted requests; shown while requests are
    // part of the game and the room allows them. Its handle steps aside while the panel is open.
    auto& tab = SceneParts::Rect(canvas, "RequestsTab", {1, 0.5f}, {0, -180}, {64, 150});
    auto& handle = Panel(*tab.gameObject(), "Handle", {0.5f, 0.5f}, {0, 0}, {64, 150}, kPanel);
    Words(*handle.gameObject(), "Label", "Requests", {0.5f, 0.5f}, {0, 0}, {150, 40}, 20, kGold)
        .transform()
        ->SetLocalEulerAngles({0, 0, 90});
    panel.hoverOpenSections.emplace_back(handle.gameObject());
    // A tap on the handle opens the panel; the panel's close button shuts it again.
    handle.gameObject()->AddComponent<engine::BoxCollider2D>().size = {64, 150};
    auto& open = handle.gameObject()->AddComponent<MwButtons::OpenAnchorClickCollider>();
    open.bounties = true;
    open.canBeSelected = true;
    SceneParts::CloseButton<MwButtons::CloseAcceptedBountiesButton>(*ui.gameObject());
    auto& badge = Panel(*tab.gameObject(), "Badge", {0, 1}, {-14, 14}, {40, 40}, Color(0.86f, 0.22f, 0.25f));
    auto& circle = badge.gameObject()->AddComponent<NotificationCircle>();
    circle.number = Plain(*badge.gameObject(), "Number", {0.5f, 0.5f}, {0, 0}, {40, 40}, 22, Color::white()).gameObject();
    tab.gameObject()->SetActive(false);
    panel.bountyNotiCircle = badge.gameObject();
    parts.board->bountyNotiCircle = badge.gameObject();
    parts.board->requestsAnchor = tab.gameObject();
    parts.ui->requests = tab.gameObject();
}

}  // namespace ZedoRodaRequests
